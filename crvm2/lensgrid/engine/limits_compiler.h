#pragma once
// The simple filter: a view's CRLIMITS elements (field, operator, value, joined by AND or OR)
// compiled into the caption-form filter text that the report view translates and evaluates.
// The designer and the report view both compile through here, so they agree on the text.
//
// Values enter the text safely: typed text goes between single quotes with its own quotes
// doubled ('O''Brien'), numbers and dates are written from their stored numbers, and the
// constant Today becomes TODAY().
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "crvdata/CRLIMITS.h"
#include "crvdata/LIMLIST.h"

namespace crvm2::lensgrid {

constexpr size_t kFilterLimit = 2000; // LOCALFILTER and CRH:Filter

struct CompiledFilter {
    std::string text;     // at most kFilterLimit characters, leading blanks removed
    bool tooLong = false; // elements from the first that did not fit whole were left out
    int readError = 0;    // a read of CRLIMITS or LIMLIST failed; text holds what came before
};

// Members of an element's value list in LL:KEYLIMIT order.
using ListMembers = std::function<std::vector<crvdata::LIMLIST_Record>(uint32_t limitId)>;

// Compiles elements given in CRL:KEYREPORTID order.
CompiledFilter compileElements(const std::vector<crvdata::CRLIMITS_Record>& elements, const ListMembers& members);

// Reads the view's elements and their value lists and compiles them; the record buffers of
// CRLIMITS and LIMLIST are left as they were. readError tells a file that could not be read.
CompiledFilter LimitsToFilter(uint32_t reportId);

// The designer's form: when the CRHEADER buffer's view has the simple filter kind, LOCALFILTER
// becomes its compiled elements; otherwise nothing changes. Returns what LimitsToFilter found.
CompiledFilter DesignerLimitsToFilter();

// The field kind of an element by its picture's second character: 'S' text, 'N' number, 'D' date,
// 0 for any other; decimal() tells a number with places.
char elementKind(std::string_view picture);
bool decimalPicture(std::string_view picture);

// A text value as a literal of the filter language: 'O''Brien'.
std::string quotedValue(std::string_view text);

} // namespace crvm2::lensgrid
