#pragma once
// The designer's module-wide state: its flags, the word-insertion state it shares with the
// formula editor, and the lists it fills for itself and for the filter-element form.
#include <cstdint>

#include "platform/runtime/queue/queue.h"
#include "platform/runtime/values/str.h"

namespace crvm2::lensgrid {

inline uint8_t DesignerDirty = 0;      // the view changed while the designer was open
inline uint8_t FirstFilterElement = 0; // the element being edited leads the filter
inline char FormulaRequest = 'I';      // 'I' new, 'C' change: SetupFormula
inline char RunningTotalRequest = 'I'; // the same for SetupRunningTotal
inline uint16_t FilterCursorStart = 1; // insertion point, characters from 1
inline uint16_t FilterCursorEnd = 0;   // end of the selection, 0 none
inline crv::Str<50> FilterWord;

struct OperatorRow {
    crv::Str<30> XFQNAME;
};
struct FieldRow {
    crv::Str<30> FQNAME;
    crv::Str<12> FQPICTURE;
};
struct ConstantRow {
    crv::Str<20> CQNAME;
    crv::Str<50> CQDESCRIPTION;
};
struct FunctionRow {
    crv::Str<20> FNQNAME;
    crv::Str<50> FNQDESCRIPTION;
};
struct SortAvailableRow {
    crv::Str<30> SAFIELDNAME;
};
inline crv::QueueFields queueFields(OperatorRow& r) { return {{"XFQNAME", crv::ref(r.XFQNAME)}}; }
inline crv::QueueFields queueFields(FieldRow& r)
{
    return {{"FQNAME", crv::ref(r.FQNAME)}, {"FQPICTURE", crv::ref(r.FQPICTURE)}};
}
inline crv::QueueFields queueFields(ConstantRow& r)
{
    return {{"CQNAME", crv::ref(r.CQNAME)}, {"CQDESCRIPTION", crv::ref(r.CQDESCRIPTION)}};
}
inline crv::QueueFields queueFields(FunctionRow& r)
{
    return {{"FNQNAME", crv::ref(r.FNQNAME)}, {"FNQDESCRIPTION", crv::ref(r.FNQDESCRIPTION)}};
}
inline crv::QueueFields queueFields(SortAvailableRow& r) { return {{"SAFIELDNAME", crv::ref(r.SAFIELDNAME)}}; }

inline crv::Queue<OperatorRow> OperatorQueue;
inline crv::Queue<FieldRow> FieldQueue;
inline crv::Queue<ConstantRow> ConstantQueue;
inline crv::Queue<FunctionRow> FunctionQueue;
inline crv::Queue<SortAvailableRow> SortAvailableQueue;

// The ten simple-filter operators, in the order the operator list offers them.
inline constexpr const char* kOperators[] = {
    "is within this range:", "is greater than", "is less than", "is equal to", "is greater than or equal to",
    "is less than or equal to", "is not equal to", "contains", "begins with", "is in this list:",
};

// The lists as the designer fills them at open: the twelve constants, the operators, and the
// functions of the filter editor (withNotEqual) or of the formula editor.
void fillConstantQueue();
void fillOperatorQueue();
void fillFunctionQueue(bool withNotEqual);
// The word a function or constant entry inserts.
std::string functionWord(std::string_view name);
std::string constantWord(std::string_view name);

// Inserts word into text (of at most limit characters) at FilterCursorStart, replacing the
// selection up to FilterCursorEnd, and moves the insertion point past it. A spaced word
// (" AND ", " OR ", " contains ") keeps one blank after it. Returns the new text.
std::string insertWord(std::string_view text, std::string_view word, size_t limit);

// A capital at the start of each word: the "CAP" case of an entry.
std::string capitalizedWords(std::string_view text);

} // namespace crvm2::lensgrid
