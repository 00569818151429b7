#include "crvm2/reportforms/universal_report.h"

namespace crvm2::reportforms {

const std::vector<UniversalCode>& universalCodes()
{
    static const std::vector<UniversalCode> c = {
        {"01", "Summary - Costs by Type", 'A'},
        {"02", "Summary - Billing & Income", 'B'},
        {"03", "Summary - Costs vs. Billing", 'C'},
        {"04", "Summary - Comprehensive", 'D'},
        {"05", "Summary - Work in Progress", 'F'},
        {"06", "Summary - WIP by Manager", 'G'},
        {"07", "Summary - Blended Report", 'H'},
        {"08", "Analysis - Complete", 'A'},
        {"09", "Analysis - Budget Only", 'Q'},
        {"10", "Analysis - Cost vs. Budget", 'B'},
        {"11", "Analysis - Job Manager", 'C'},
        {"12", "Analysis - Purchase Order", 'D'},
        {"13", "Analysis - Budget Revision", 'E'},
        {"14", "Analysis - Job Position", 'F'},
        {"15", "Analysis - Comparison", 'G'},
        {"16", "Analysis - Estimated vs. Actual", 'H'},
        {"17", "Analysis - Paid vs. Unpaid Invoices", 'I'},
        {"18", "Analysis - Cost vs. Revenue", 'J'},
        {"19", "Analysis - Job Status Report", 'L'},
        {"20", "Analysis - Trade Analysis", 'M'},
        {"21", "Analysis - Job Cost Sheet by Code", 'O'},
        {"22", "Analysis - Revised Estimates", 'K'},
        {"23", "Bonding - Short Format", 'S'},
        {"24", "Bonding - Long Format", 'L'},
        {"25", "Bonding - Short Modified", 'C'},
        {"26", "Detail - Detail Listing", 'D'},
        {"27", "Detail - Detail Listing (Summarize Labor)", 'L'},
        {"28", "Detail - Detail by Cost Code", 'A'},
        {"29", "Detail - Summary Listing", 'S'},
        {"30", "A/P History", 0},
        {"31", "A/P Subcontract Status", 0},
        {"32", "A/R History", 0},
        {"33", "A/R Job Status", 0},
    };
    return c;
}

const UniversalCode* universalCode(const std::string& code)
{
    for (const UniversalCode& c : universalCodes())
        if (code == c.code)
            return &c;
    return nullptr;
}

std::vector<std::string> includedReports(const std::string& codes)
{
    std::vector<std::string> names;
    for (size_t i = 0; i + 1 < codes.size(); i += 2)
        if (const UniversalCode* c = universalCode(codes.substr(i, 2)))
            names.push_back(c->name);
    return names;
}

namespace {
std::string quoted(const std::string& id)
{
    std::string q;
    for (char c : id)
        q += c == '\'' ? std::string("''") : std::string(1, c);
    return q;
}
} // namespace

std::string BuildJobFilter(int selection, const std::string& from, const std::string& to,
                           const std::vector<std::string>& jobs)
{
    std::string f;
    if (selection == 1) {
        f = " JCC:JobID>='" + quoted(from) + "' AND JCC:JobID<='" + quoted(to) + "' AND";
    } else if (selection == 2 && !jobs.empty()) {
        if (jobs.size() > 1)
            f += " (";
        for (const std::string& j : jobs)
            f += " JCC:JobID='" + quoted(j) + "' OR";
        f.resize(f.size() - 3);
        if (jobs.size() > 1)
            f += ")";
        f += " AND";
    }
    f += " JCH:Active AND ~JCH:Closed AND ~JCH:Closed AND";
    f.resize(f.size() - 4);
    return f;
}

} // namespace crvm2::reportforms
