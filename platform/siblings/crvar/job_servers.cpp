// The job reports that other modules call by limits id, in their least form: the limits
// record's title and report, then one line per job of its range.
#include "crvdata/ARLIMITS.h"
#include "crvdata/JCHEADER.h"
#include "platform/siblings/crvar/crvar.h"
#include "platform/siblings/crvar/listing.h"

namespace crvar {

void listJobsReport(const std::string& title, uint8_t selection, const std::string& from, const std::string& to)
{
    Listing out(title, {{"Job", 1200}, {"Name", 4500}});
    Opened files({&JCHEADER});
    JCHEADER.set();
    while (JCHEADER.next() == 0) {
        const std::string id = JCH.JobID.str();
        if (selection == 1 && (id < from || id > to))
            continue;
        out.line({id, JCH.JobName.str()});
    }
    out.finish();
}

namespace {
void arServer(const char* report)
{
    Opened files({&ARLIMITS});
    ARLIMITS.clear();
    ARL.LimitID = uint32_t(std::strtoul(REPORTFILTER.str().c_str(), nullptr, 10));
    if (ARLIMITS.fetch(ARLIMITS.KeyLimitID) != 0) {
        crv::message("The limits of the report could not be found.", report, crv::Icon::Exclamation);
        return;
    }
    const bool range = !ARL.JobFrom.blank();
    listJobsReport(ARL.ReportTitle.str() + " - " + report, range ? 1 : 0, ARL.JobFrom.str(), ARL.JobTo.str());
}
} // namespace

void PRINTARHISTORY() { arServer("A/R History"); }
void PRINTARJOBSTATUS() { arServer("A/R Job Status"); }

} // namespace crvar
