#include "platform/siblings/crvap/aging_server.h"

#include "platform/siblings/crvap/crvap.h"

#include <cstdlib>

#include "crvdata/APLIMITS.h"
#include "platform/siblings/crvar/crvar.h"
#include "platform/siblings/crvar/listing.h"

namespace crvap {

using namespace crvdata;

void PRINTAPAGINGSERVER() { PRINTAPAGINGSTANDARD(); }

void PRINTAPSUBSTATSERVER()
{
    crvar::Opened files({&APLIMITS});
    APLIMITS.clear();
    APL.LimitID = int32_t(std::strtol(REPORTFILTER.str().c_str(), nullptr, 10));
    if (APLIMITS.fetch(APLIMITS.KeyLimitID) != 0) {
        crv::message("The limits of the report could not be found.", "A/P Subcontract Status", crv::Icon::Exclamation);
        return;
    }
    crvar::listJobsReport(APL.ReportTitle.str() + " - A/P Subcontract Status", APL.SELECTEDJOBS == 1 ? 1 : 0,
                          APL.JobFrom.str(), APL.JobTo.str());
}

} // namespace crvap
