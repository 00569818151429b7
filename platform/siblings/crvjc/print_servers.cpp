#include "platform/siblings/crvjc/print_servers.h"

#include <cstdlib>

#include "crvdata/JCLIMITS.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/values/text.h"
#include "platform/runtime/window/dialogs.h"

namespace crvjc {
namespace {

using namespace crvdata;

void serve(const char* name, long id)
{
    ServedReport s;
    s.server = name;
    s.limitId = id;
    if (JCLIMITS.open() == 0) {
        JCL.LimitID = uint32_t(id);
        s.limitsFound = JCLIMITS.fetch(JCLIMITS.KeyLimitID) == 0;
        if (s.limitsFound) {
            s.report = crv::clip(JCL.Report);
            s.jobFrom = crv::clip(JCL.JobFrom);
            s.jobTo = crv::clip(JCL.JobTo);
            s.codeFrom = crv::clip(JCL.CodeFrom);
            const std::pair<uint8_t, char> flags[] = {{JCL.TYPEL, 'L'}, {JCL.TYPEM, 'M'}, {JCL.TYPES, 'S'},
                                                      {JCL.TYPEE, 'E'}, {JCL.TYPEG, 'G'}, {JCL.TYPEB, 'B'}};
            for (auto [on, letter] : flags)
                if (on)
                    s.types += letter;
        }
        JCLIMITS.close();
    }
    servedReports().push_back(s);
}

long limitsFromFilter() { return std::atol(crv::clip(REPORTFILTER).c_str()); }

void savedLimits(const char* report)
{
    std::string list;
    if (JCLIMITS.open() == 0) {
        JCL.Report = report;
        JCLIMITS.set(JCLIMITS.KeyReport, JCLIMITS.KeyReport);
        while (JCLIMITS.next() == 0 && JCL.Report == report)
            list += "|" + crv::clip(JCL.ReportTitle);
        JCLIMITS.close();
    }
    crv::message(list.empty() ? std::string("No saved limits.") : "Saved limits:" + list, report, crv::Icon::Information);
}

} // namespace

std::vector<ServedReport>& servedReports()
{
    static std::vector<ServedReport> s;
    return s;
}

// The servers that take the limits id in REPORTFILTER leave it there for the caller.
void PRINTJCDETAILBUILD() { serve("PRINTJCDETAILBUILD", limitsFromFilter()); }
void PRINTJOBSUMMARYSERVER() { serve("PRINTJOBSUMMARYSERVER", limitsFromFilter()); }
void PRINTJCBONDSERVER() { serve("PRINTJCBONDSERVER", limitsFromFilter()); }
void JCANALYSISSERVER() { serve("JCANALYSISSERVER", long(JCLIMITID)); }
void JCANALYSISSERVER2() { serve("JCANALYSISSERVER2", long(JCLIMITID)); }
void BROWSEJCDETAILLIMITS() { savedLimits("Job Detail Listing"); }
void BROWSEJCSUMMARYLIMITS() { savedLimits("Summary Report"); }
void BROWSEJCBONDINGLIMITS() { savedLimits("Bonding Report"); }
void BROWSEJCANALYSISLIMITS() { savedLimits("Analysis Report"); }

} // namespace crvjc
