#include "crvm2/lensgrid/engine/limits_to_filter.h"

#include <cctype>

#include "crvdata/CRLIMITS.h"
#include "crvdata/LIMLIST.h"
#include "platform/runtime/expr/expression.h"
#include "platform/runtime/values/date.h"
#include "platform/runtime/values/text.h"

namespace crvm2::lensgrid {
namespace {

using namespace crvdata;

std::string dateText(uint32_t days)
{
    const crv::Date d{int32_t(days)};
    return "DATE(" + std::to_string(crv::month(d)) + "," + std::to_string(crv::day(d)) + "," +
           std::to_string(crv::year(d)) + ")";
}

// The element's field kind from the second character of its picture: 'S', 'N', 'D' or other;
// a number with a point in its picture is a decimal ('R').
char fieldKind()
{
    const std::string_view p = CRL.FieldPicture.clip();
    const char k = p.size() >= 2 ? char(std::toupper(static_cast<unsigned char>(p[1]))) : 0;
    if (k == 'N' && p.find('.') != std::string_view::npos)
        return 'R';
    return k;
}

const char* symbolOf(std::string_view op)
{
    static const std::pair<const char*, const char*> ops[] = {
        {"is greater than", ">"},  {"is less than", "<"},  {"is equal to", "="},
        {"is greater than or equal to", ">="}, {"is less than or equal to", "<="},
        {"contains", "contains"}, {"is not equal to", "NOT="}};
    for (const auto& [text, symbol] : ops)
        if (op == text)
            return symbol;
    return nullptr;
}

// The members of a value list element, each as one term.
std::string listTerms(const std::string& field, bool text)
{
    std::string out;
    const bool wasOpen = LIMLIST.isOpen();
    if (!wasOpen && LIMLIST.open() != 0)
        return out;
    const int32_t id = int32_t(CRL.LimitID);
    LIMLIST.clear();
    LL.LimitFile = "CRLimits";
    LL.LimitID = id;
    bool first = true;
    if (LIMLIST.set(LIMLIST.KeyLimit, LIMLIST.KeyLimit) == 0)
        while (LIMLIST.next() == 0 && LL.LimitFile == "CRLimits" && LL.LimitID == id) {
            if (!first)
                out += " OR";
            first = false;
            out += " {" + field + "} = " +
                   (text ? crv::expr::quote(LL.LimitValue.clip()) : std::to_string(LL.NumericValue));
        }
    if (!wasOpen)
        LIMLIST.close();
    return out;
}

} // namespace

std::string LimitsToFilter(uint32_t reportId)
{
    std::string filter;
    const bool wasOpen = CRLIMITS.isOpen();
    if (!wasOpen && CRLIMITS.open() != 0)
        return filter;
    std::string a, b;
    CRLIMITS.clear();
    CRL.ReportID = reportId;
    if (CRLIMITS.set(CRLIMITS.KeyReportID, CRLIMITS.KeyReportID) == 0)
        while (CRLIMITS.next() == 0 && CRL.ReportID == reportId) {
            const char kind = fieldKind();
            if (!CRL.CONSTANT.blank()) {
                a = "{" + std::string(CRL.CONSTANT.clip()) + "}";
            } else if (kind == 'R') {
                a = crv::toText(CRL.REAL1), b = crv::toText(CRL.REAL2);
            } else if (kind == 'N') {
                a = std::to_string(CRL.NUMERICVALUE1), b = std::to_string(CRL.NUMERICVALUE2);
            } else if (kind == 'S') {
                a = crv::expr::quote(CRL.StringValue1.clip()), b = crv::expr::quote(CRL.StringValue2.clip());
            } else if (kind == 'D') {
                a = dateText(CRL.NUMERICVALUE1), b = dateText(CRL.NUMERICVALUE2);
            }
            const std::string p(CRL.PREFIX.clip()), f(CRL.FieldName.clip());
            const std::string_view op = CRL.OPERATOR.clip();
            filter = crv::clip(filter);
            if (op == "is within this range:") {
                filter += " " + p + " ({" + f + "} >= " + a + " AND {" + f + "} <= " + b + ")";
            } else if (const char* s = symbolOf(op)) {
                filter += " " + p + " {" + f + "} " + s + " " + a;
            } else if (op == "begins with") {
                // The length of the value itself, not of its quoted form with doubled quotes.
                const size_t n = kind == 'S' ? CRL.StringValue1.clip().size() : a.size();
                filter += " " + p + " LEFT({" + f + "}," + std::to_string(n) + ") = " + a;
            } else if (op == "is in this list:") {
                filter += " " + p + " (" + listTerms(f, kind == 'S');
                filter = crv::clip(filter) + ")";
            }
        }
    if (!wasOpen)
        CRLIMITS.close();
    const size_t start = filter.find_first_not_of(' ');
    filter = start == std::string::npos ? std::string() : filter.substr(start);
    return filter.substr(0, 2000);
}

} // namespace crvm2::lensgrid
