// Change Limits: the ledger's own limits window in place of a filter, for the four report types
// that have one.
#include "crvdata/CRHEADER.h"
#include "crvdata/GLLIMITS.h"
#include "crvdata/JCLIMITS.h"
#include "crvm2/lensgrid/designer/designer.h"
#include "crvm2/lensgrid/designer/designer_data.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/siblings/crvgl/crvgl.h"
#include "platform/siblings/crvjc/crvjc.h"

namespace crvm2::lensgrid {

using namespace crvdata;

void StandardLimitWindow()
{
    const std::string kept(REPORTFILTER.view().substr(0, 250));
    const std::string type = CRH.ReportType.str();
    const std::string name = ("Lensgrid " + type).substr(0, 30);
    const bool gl = type == "Transaction Report" || type == "Detail by Account" || type == "Check Registers";
    if (gl) {
        GLLIMITS.open();
        GLLIMITS.clear();
        GLL.LimitID = CRH.LimitID;
        GLOBALREQUEST = CRH.LimitID && GLLIMITS.fetch(GLLIMITS.KeyLimitID) == 0 ? 2 : 1;
        if (GLOBALREQUEST == 1)
            GLLIMITS.clear();
        if (type == "Transaction Report")
            crvgl::UPDATEGLTRANSLIMITS();
        else
            crvgl::UPDATEGLDETAILLIMITS();
        if (GLOBALRESPONSE == 1) {
            CRH.LimitID = GLL.LimitID;
            if (GLLIMITS.fetch(GLLIMITS.KeyLimitID) == 0) {
                GLL.Title = name;
                GLL.Description = name;
                GLLIMITS.put();
            }
            DesignerDirty = 1;
        }
        GLLIMITS.close();
    } else if (type == "Job Cost Detail Listing") {
        JCLIMITS.open();
        JCLIMITS.clear();
        JCL.LimitID = CRH.LimitID;
        GLOBALREQUEST = CRH.LimitID && JCLIMITS.fetch(JCLIMITS.KeyLimitID) == 0 ? 2 : 1;
        if (GLOBALREQUEST == 1)
            JCLIMITS.clear();
        crvjc::UPDATEJCDETAILLIMITS();
        if (GLOBALRESPONSE == 1) {
            CRH.LimitID = JCL.LimitID;
            if (JCLIMITS.fetch(JCLIMITS.KeyLimitID) == 0) {
                JCL.Report = name;
                JCL.ReportTitle = name;
                JCLIMITS.put();
            }
            DesignerDirty = 1;
        }
        JCLIMITS.close();
    }
    REPORTFILTER = kept;
}

} // namespace crvm2::lensgrid
