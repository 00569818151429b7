#include "platform/crvdata/globals/company_globals.h"

#include <algorithm>

#include "crvdata/SYSTEMS.h"
#include "platform/crvdata/globals/globals.h"

namespace crvdata {

namespace {

// Job ids and cost codes are stored in 10 characters: a longer length from a damaged record
// would point past them.
constexpr uint8_t kStoredCodeWidth = 10;

void clearMirrors()
{
    ACCNUMLEN = {};
    JOBIDLEN = COSTCODELEN = 0;
    UDCOSTTYPE.clear();
    MULTIPLESTATEMENTS = DEPARTMENTSEGMENT = 0;
    PREVIEWPOSTINGREPORTS = PREVIEWCONFIRMATION = PREVIEWCHECKS = 0;
    GLO_CURRENCY = 0;
    GLO_PROJECTMANAGERTITLE.clear();
    GLO_SUPERINTENDENTTITLE.clear();
    GLO_VACATIONTITLE.clear();
    GLO_SICKTITLE.clear();
    COUNTRY.clear();
    ADVISEPOSTING = ADVISEBACKUP = ADVISERESTORE = 0;
    GLO_LOGUSERACTIVITY = 0;
    COMPANYNAME.clear();
    BACKUPTYPE = 0;
    TRACKPREMIUM = 0;
    CURRENTFISCALPERIOD = 0;
    CURRENTFPLABEL.clear();
    CSPECIFICCOLOR = 0;
    CBOXCOLOR = CTEXTCOLOR = 0;
    CTYPEFACE.clear();
    CFONTSIZE = CFONTSTYLE = 0;
}

void takeMirrors(const SYSTEMS_Record& s)
{
    ACCNUMLEN = {s.Segment1Digits, s.Segment2Digits, s.Segment3Digits};
    JOBIDLEN = std::min(s.JobNumberDigits, kStoredCodeWidth);
    COSTCODELEN = std::min(s.CostCodeDigits, kStoredCodeWidth);
    UDCOSTTYPE = s.UDCostType;
    MULTIPLESTATEMENTS = s.MULTIPLESTATEMENTS;
    DEPARTMENTSEGMENT = s.DepartmentSegment;
    PREVIEWPOSTINGREPORTS = s.PreviewPostingReports;
    PREVIEWCONFIRMATION = s.PreviewConfirmation;
    PREVIEWCHECKS = s.PreviewChecks;
    GLO_CURRENCY = s.CURRENCY;
    GLO_PROJECTMANAGERTITLE = s.ProjectManagerTitle;
    GLO_SUPERINTENDENTTITLE = s.SuperintendentTitle;
    GLO_VACATIONTITLE = s.VacationTitle;
    GLO_SICKTITLE = s.SickTitle;
    COUNTRY = s.COUNTRY == 1 ? "Canada" : "United States";
    ADVISEPOSTING = s.ADVISEPOSTING;
    ADVISEBACKUP = s.ADVISEBACKUP;
    ADVISERESTORE = s.ADVISERESTORE;
    GLO_LOGUSERACTIVITY = s.LOGUSERACTIVITY;
    COMPANYNAME = s.CompanyName;
    BACKUPTYPE = s.BACKUPTYPE;
    TRACKPREMIUM = s.TRACKPREMIUM;
    const crv::Number period = s.CURRENTFISCALPERIOD.number();
    CURRENTFISCALPERIOD = period < crv::Number(0) ? 0 : uint32_t(period.toInt());
    CURRENTFPLABEL = s.CurrentFPLabel;
    CSPECIFICCOLOR = s.USECOLOR;
    CBOXCOLOR = s.BoxColor;
    CTEXTCOLOR = s.TextColor;
    CTYPEFACE = s.TypeFace;
    CFONTSIZE = s.FontSize;
    CFONTSTYLE = s.FontStyle;
}

} // namespace

int loadCompanyGlobals()
{
    clearMirrors();
    // A file object of its own: a window holding the record in the thread's buffer keeps it,
    // with the row version its save is checked against.
    SYSTEMS_Record rec;
    crv::data::File systems(SYSTEMS_desc, &rec);
    if (int err = systems.open())
        return err;
    systems.clear();
    int err = systems.set();
    if (err == 0)
        err = systems.next();
    if (err == 0)
        takeMirrors(rec);
    systems.close();
    return err == 33 ? 0 : err; // an empty file is a company not set up yet
}

} // namespace crvdata
