#include "crvm2/projectdocs/rfi_addresses.h"

#include "platform/runtime/values/str.h"

namespace crvm2::projectdocs {

namespace {
std::string clipped(std::string_view s) { return std::string(crv::clipView(s)); }
bool blank(const std::string& s) { return crv::clipView(s).empty(); }
} // namespace

std::string cityLine(std::string_view city, std::string_view state, std::string_view zip)
{
    std::string line = blank(std::string(city)) ? clipped(state) : clipped(city) + ", " + clipped(state);
    return line + "  " + clipped(zip);
}

void closeUp(Lines& lines, std::initializer_list<size_t> blanksAt)
{
    for (size_t at : blanksAt) {
        if (!blank(lines[at]))
            continue;
        for (size_t i = at; i + 1 < lines.size(); ++i)
            lines[i] = lines[i + 1];
        lines.back().clear();
    }
}

Lines companyLines(const CompanyAddress& a)
{
    Lines l{clipped(a.address1), clipped(a.address2), cityLine(a.city, a.state, a.zip), clipped(a.phone)};
    if (!blank(a.fax))
        l[3] += "  FAX" + clipped(a.fax);
    closeUp(l, {2, 1, 0});
    return l;
}

namespace {
Lines block(const std::string& name, const std::string& kind, const Lines& company, const std::array<std::string, 3>* own)
{
    Lines l{name, "", "", ""};
    if (kind == "O")
        l = {name, company[0], company[1], company[2]};
    else if (own && (kind == "S" || kind == "V" || kind == "C"))
        l = {name, (*own)[0], (*own)[1], (*own)[2]};
    closeUp(l, {1, 0});
    return l;
}
} // namespace

Lines submittedBy(const RfiParties& p, const Lines& company)
{
    return block(clipped(p.from), clipped(p.fromType), company, nullptr);
}

Lines submittedTo(const RfiParties& p, const Lines& company)
{
    return block(clipped(std::string_view(p.sentTo).substr(0, std::min<size_t>(40, p.sentTo.size()))),
                 clipped(p.sentToType), company, &p.sentToAddress);
}

} // namespace crvm2::projectdocs
