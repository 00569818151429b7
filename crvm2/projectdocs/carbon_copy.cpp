#include "crvm2/projectdocs/carbon_copy.h"

#include <fmt/format.h>

#include "crvdata/APVENDOR.h"
#include "crvdata/ARCUST.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/values/picture.h"
#include "platform/runtime/values/str.h"
#include "platform/runtime/values/text.h"
#include "platform/siblings/crvap/crvap.h"
#include "platform/siblings/crvar/crvar.h"

namespace crvm2::projectdocs {

using namespace crvdata;

std::vector<CarbonCopy> readCarbonCopies(std::string_view field)
{
    std::vector<CarbonCopy> v;
    const std::string_view s = crv::clipView(field);
    for (size_t p = 0; p + 6 <= s.size(); p += 6) {
        CarbonCopy c;
        c.kind = s[p];
        const std::string digits(crv::clipView(crv::left(s.substr(p + 1, 5))));
        c.id = crv::numeric(digits) ? uint32_t(crv::toNumber(digits).toDouble()) : 0;
        c.stored = std::string(s.substr(p, 6));
        v.push_back(c);
    }
    return v;
}

std::string writeCarbonCopies(const std::vector<CarbonCopy>& entries)
{
    std::string s;
    for (const CarbonCopy& c : entries)
        // An entry read from the field keeps its own characters: another program's "V02005"
        // stays so, not "V 2005".
        s = std::string(crv::clipView(s)) +
            (c.stored.size() == 6 && c.stored[0] == c.kind && readCarbonCopies(c.stored) == std::vector<CarbonCopy>{c}
                 ? c.stored
                 : c.kind + crv::format(crv::Value(c.id), "N_05"));
    return s;
}

std::string carbonCopyName(const CarbonCopy& entry)
{
    switch (entry.kind) {
    case 'O': return COMPANYNAME.str();
    case 'S':
    case 'V':
        APV.VendorID = entry.id;
        if (crvap::apvendorFiles().tryFetch(APVENDOR.KeyVendorID) == 0)
            return APV.VendorName.str();
        return fmt::format("Vendor {} (not on file)", entry.id);
    case 'C':
        ARC.CustomerID = entry.id;
        if (crvar::arcustFiles().tryFetch(ARCUST.KeyCustomerID) == 0)
            return ARC.CustomerName.str();
        return fmt::format("Customer {} (not on file)", entry.id);
    default: return fmt::format("{} {}", entry.kind, entry.id);
    }
}

} // namespace crvm2::projectdocs
