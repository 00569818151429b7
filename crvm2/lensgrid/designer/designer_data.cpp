#include "crvm2/lensgrid/designer/designer_data.h"

#include <cctype>
#include <string>

namespace crvm2::lensgrid {

void fillConstantQueue()
{
    static const char* const constants[][2] = {
        {"Today", "Today's Date"},
        {"CurFP", "Current Fiscal Period"},
        {"Seg1", "GL Account Segment 1 Digits"},
        {"Seg2", "GL Account Segment 2 Digits"},
        {"Seg3", "GL Account Segment 3 Digits"},
        {"DepSeg", "GL Account Department Segment"},
        {"RetEarn", "Retained Earnings Account"},
        {"CurEarn", "Current Earnings Account"},
        {"MAcct", "Missing Accounts"},
        {"JNL", "Job Number Length"},
        {"CCL", "Cost Code Length"},
        {"CCMethod", "Completed Cost Method"},
    };
    ConstantQueue.free();
    for (auto& c : constants) {
        ConstantQueue.CQNAME = c[0];
        ConstantQueue.CQDESCRIPTION = c[1];
        ConstantQueue.add();
    }
    ConstantQueue.CQDESCRIPTION = "";
}

void fillOperatorQueue()
{
    OperatorQueue.free();
    for (const char* op : kOperators) {
        OperatorQueue.XFQNAME = op;
        OperatorQueue.add();
    }
}

void fillFunctionQueue(bool withNotEqual)
{
    static const char* const functions[][2] = {
        {"is greater than", ">"},
        {"is less than", "<"},
        {"is equal to", "="},
        {"is not equal to", "NOT="},
        {"contains", "contains"},
        {"and", "and"},
        {"or", "or"},
        {"not", "not"},
        {"Left", "LEFT(field,characters)"},
        {"Right", "RIGHT(field,characters)"},
        {"Mid", "MID(field,start[,characters])"},
        {"Len", "Length - LEN(field)"},
        {"Upper", "Upper Case - UPPER(field)"},
        {"Lower", "Lower Case - LOWER(field)"},
        {"List", "LIST(field,\"value\",\"value\",\"value\")"},
        {"Date", "DATE(mm,dd,yy)"},
        {"Year", "YEAR(field)"},
        {"Month", "MONTH(field)"},
        {"Day", "DAY(field)"},
        {"Abs", "Absolute Value - ABS(field)"},
        {"Round", "ROUND(field,places)"},
        {"Int", "Integer of - INT(field)"},
    };
    FunctionQueue.free();
    for (auto& f : functions) {
        if (!withNotEqual && std::string_view(f[0]) == "is not equal to")
            continue;
        FunctionQueue.FNQNAME = f[0];
        FunctionQueue.FNQDESCRIPTION = f[1];
        FunctionQueue.add();
    }
    FunctionQueue.FNQDESCRIPTION = "";
}

std::string functionWord(std::string_view name)
{
    static const char* const words[][2] = {
        {"is greater than", ">"}, {"is less than", "<"}, {"is equal to", "="}, {"is not equal to", "NOT="},
        {"contains", " contains "}, {"and", " AND "}, {"or", " OR "}, {"not", "NOT"},
    };
    name = crv::clipView(name);
    for (auto& w : words)
        if (name == w[0])
            return w[1];
    return std::string(name) + "(";
}

std::string constantWord(std::string_view name)
{
    name = crv::clipView(name);
    return name == "Today" ? std::string("Today()") : "{" + std::string(name) + "}";
}

std::string insertWord(std::string_view text, std::string_view word, size_t limit)
{
    const std::string_view bare = crv::clipView(word);
    const bool spaced = bare == " AND" || bare == " OR" || bare == " contains";
    const size_t start = FilterCursorStart ? FilterCursorStart - 1u : 0u;
    const std::string_view clipped = crv::clipView(text);
    // A caret beyond the text's end inserts at the end, not after blanks; but the one blank a
    // spaced word left behind it is the text's own, though a padded text cannot show it.
    const size_t blank = start > clipped.size() && clipped.size() < text.size() ? 1 : 0;
    const std::string head = std::string(text.substr(0, std::min(start, clipped.size()))) + std::string(blank, ' ');
    const size_t restFrom = FilterCursorEnd > 0 ? size_t(FilterCursorEnd) : start;
    const std::string_view rest = restFrom < clipped.size() ? clipped.substr(restFrom) : std::string_view();
    std::string out = std::string(head) + std::string(bare) + (spaced ? " " : "") + std::string(rest);
    if (out.size() > limit)
        out.resize(limit);
    FilterCursorStart = uint16_t(head.size() + bare.size() + (spaced ? 1 : 0) + 1);
    FilterCursorEnd = 0;
    return out;
}

std::string capitalizedWords(std::string_view text)
{
    std::string out(text);
    bool start = true;
    for (char& c : out) {
        if (start && std::isalpha(static_cast<unsigned char>(c)))
            c = char(std::toupper(static_cast<unsigned char>(c)));
        start = c == ' ';
    }
    return out;
}

} // namespace crvm2::lensgrid
