#include "crvm2/lensgrid/engine/limits_compiler.h"

#include <fmt/format.h>

#include "crvdata/CRHEADER.h"
#include "crvm2/lensgrid/engine/working_data.h"
#include "platform/runtime/data/errors.h"
#include "platform/runtime/values/date.h"

namespace crvm2::lensgrid {

using namespace crvdata;

char elementKind(std::string_view picture)
{
    const char c = picture.size() > 1 ? char(std::toupper(static_cast<unsigned char>(picture[1]))) : 0;
    return c == 'S' || c == 'N' || c == 'D' ? c : 0;
}

bool decimalPicture(std::string_view picture) { return picture.find('.') != std::string_view::npos; }

std::string quotedValue(std::string_view text)
{
    std::string q = "'";
    for (char c : text) {
        q += c;
        if (c == '\'')
            q += '\'';
    }
    return q + "'";
}

namespace {

// A REAL as plain number text that the evaluator reads back: fixed point, no exponent, no
// trailing zeros.
std::string plainNumber(double v)
{
    std::string s = fmt::format("{:.6f}", v);
    while (!s.empty() && s.back() == '0')
        s.pop_back();
    if (!s.empty() && s.back() == '.')
        s.pop_back();
    return s == "-0" ? "0" : s;
}

std::string dateText(uint32_t dayNumber)
{
    const crv::Date d{int32_t(dayNumber)};
    return fmt::format("DATE({},{},{})", crv::month(d), crv::day(d), crv::year(d));
}

std::string comparisonSymbol(std::string_view op)
{
    static const std::pair<const char*, const char*> symbols[] = {
        {"is greater than", ">"},
        {"is less than", "<"},
        {"is equal to", "="},
        {"is greater than or equal to", ">="},
        {"is less than or equal to", "<="},
        {"contains", "contains"},
        {"is not equal to", "NOT="},
    };
    for (auto& [text, symbol] : symbols)
        if (op == text)
            return symbol;
    return {};
}

std::string_view trimmed(std::string_view s) { return crv::trimView(s); }

} // namespace

CompiledFilter compileElements(const std::vector<CRLIMITS_Record>& elements, const ListMembers& members)
{
    CompiledFilter out;
    std::string a, b; // an element of no kind compiles with what the one before left
    for (const CRLIMITS_Record& e : elements) {
        const std::string_view picture = e.FieldPicture.clip();
        const char kind = elementKind(picture);
        const std::string_view field = e.FieldName.clip();
        const std::string_view op = e.OPERATOR.clip();
        std::string typedPrefix; // the value as typed, for "begins with"
        if (!e.CONSTANT.blank()) {
            a = e.CONSTANT == "Today" ? std::string("TODAY()") : fmt::format("{{{}}}", e.CONSTANT.clip());
        } else if (kind == 'N' && decimalPicture(picture)) {
            a = plainNumber(e.REAL1);
            b = plainNumber(e.REAL2);
        } else if (kind == 'N') {
            a = std::to_string(e.NUMERICVALUE1);
            b = std::to_string(e.NUMERICVALUE2);
        } else if (kind == 'S') {
            typedPrefix = std::string(e.StringValue1.clip());
            a = quotedValue(e.StringValue1.clip());
            b = quotedValue(e.StringValue2.clip());
        } else if (kind == 'D') {
            a = dateText(e.NUMERICVALUE1);
            b = dateText(e.NUMERICVALUE2);
        }

        // The leading element joins nothing, whatever prefix it still carries.
        std::string term = " " + (out.text.empty() ? std::string() : std::string(e.PREFIX.clip()));
        if (op == "is within this range:") {
            term += fmt::format(" ({{{0}}} >= {1} AND {{{0}}} <= {2})", field, a, b);
        } else if (op == "begins with") {
            // Text compares the typed prefix over its own length; other kinds have no prefix of
            // their digits, so they compare as their kind does.
            if (kind == 'S' && e.CONSTANT.blank())
                term += fmt::format(" LEFT({{{}}},{}) = {}", field, typedPrefix.size(), a);
            else
                term += fmt::format(" {{{}}} = {}", field, a);
        } else if (op == "is in this list:") {
            term += " (";
            bool first = true;
            for (const LIMLIST_Record& m : members(e.LimitID)) {
                if (!first)
                    term += " OR";
                first = false;
                if (kind == 'S')
                    term += fmt::format(" {{{}}} = {}", field, quotedValue(m.LimitValue.clip()));
                else
                    term += fmt::format(" {{{}}} = {}", field, m.NumericValue);
            }
            term += ")";
        } else if (std::string s = comparisonSymbol(op); !s.empty()) {
            term += fmt::format(" {{{}}} {} {}", field, s, a);
        } else {
            continue;
        }
        std::string next = std::string(crv::clipView(out.text)) + term;
        if (trimmed(next).size() > kFilterLimit) {
            out.tooLong = true;
            break;
        }
        out.text = std::move(next);
    }
    out.text = std::string(trimmed(out.text));
    return out;
}

CompiledFilter LimitsToFilter(uint32_t reportId)
{
    // Counted opens: the files stay as open as the caller had them.
    struct Open {
        crv::data::File& f;
        int e;
        explicit Open(crv::data::File& f) : f(f), e(f.open()) {}
        ~Open()
        {
            if (e == 0)
                f.close();
        }
    } limits(CRLIMITS), lists(LIMLIST);
    if (limits.e || lists.e) {
        CompiledFilter failed;
        failed.readError = limits.e ? limits.e : lists.e;
        return failed;
    }
    const CRLIMITS_Record keepElement = CRL;
    int readError = 0;
    std::vector<CRLIMITS_Record> elements;
    CRLIMITS.clear();
    CRL.ReportID = reportId;
    CRLIMITS.set(CRLIMITS.KeyReportID, CRLIMITS.KeyReportID);
    int e = 0;
    while ((e = CRLIMITS.next()) == 0 && CRL.ReportID == reportId)
        elements.push_back(CRL);
    if (e != 0 && e != crv::data::NoRecordErr)
        readError = e;

    const LIMLIST_Record keep = LL;
    CompiledFilter out = compileElements(elements, [&](uint32_t limitId) {
        std::vector<LIMLIST_Record> members;
        LIMLIST.clear();
        LL.LimitFile = "CRLimits";
        LL.LimitID = int32_t(limitId);
        LIMLIST.set(LIMLIST.KeyLimit, LIMLIST.KeyLimit);
        int r = 0;
        while ((r = LIMLIST.next()) == 0 && LL.LimitFile == "CRLimits" && LL.LimitID == int32_t(limitId))
            members.push_back(LL);
        if (r != 0 && r != crv::data::NoRecordErr && !readError)
            readError = r;
        return members;
    });
    LL = keep;
    CRL = keepElement;
    if (!out.readError)
        out.readError = readError;
    return out;
}

CompiledFilter DesignerLimitsToFilter()
{
    if (CRH.FILTERTYPE != 1)
        return {};
    CompiledFilter out = LimitsToFilter(CRH.ReportID);
    LOCALFILTER = out.text;
    return out;
}

} // namespace crvm2::lensgrid
