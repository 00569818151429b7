#include "platform/siblings/crvjc/print_servers.h"

#include "platform/siblings/crvjc/job_reports.h"

#include <cstdlib>

#include "crvdata/JCLIMITS.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/values/text.h"
#include "platform/siblings/crvar/crvar.h"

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
            s.managerId = JCL.ManagerID;
            s.supervisorId = JCL.SupervisorID;
            s.jobFrom = crv::clip(JCL.JobFrom);
            s.jobTo = crv::clip(JCL.JobTo);
            s.codeFrom = crv::clip(JCL.CodeFrom);
            s.reportFormat = crv::clip(JCL.ReportFormat);
            s.summaryFormat = crv::clip(JCL.SummaryFormat);
            s.summaryOption = crv::clip(JCL.SummaryOption);
            s.fieldReportsCurrent = JCL.FieldReportsCurrent;
            s.includeInactive = JCL.IncludeInactive;
            s.includeClosed = JCL.IncludeClosed;
            s.asOfDate = int32_t(JCL.AsOfDate);
            const std::pair<uint8_t, char> flags[] = {{JCL.TYPEL, 'L'}, {JCL.TYPEM, 'M'}, {JCL.TYPES, 'S'},
                                                      {JCL.TYPEE, 'E'}, {JCL.TYPEG, 'G'}, {JCL.TYPEB, 'B'}};
            for (auto [on, letter] : flags)
                if (on)
                    s.types += letter;
            // The universal job report gathers the reports as PDFs; only it asks for pages here.
            if (UNIVERSALREPORT == 1)
                crvar::listJobsReport(crv::clip(JCL.ReportTitle) + " - " + s.report + " " + s.reportFormat,
                                      JCL.SELECTEDJOBS, s.jobFrom, s.jobTo);
        }
        JCLIMITS.close();
    }
    servedReports().push_back(s);
    lastPrinted() = PrintedLimits{s.server, s.limitId, s.limitsFound, s.report, s.managerId, s.supervisorId};
}

long limitsFromFilter() { return std::atol(crv::clip(REPORTFILTER).c_str()); }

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

} // namespace crvjc
