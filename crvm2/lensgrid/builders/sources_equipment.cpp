// The equipment report types: cost categories of each unit, their ledger lines, the units, the
// categories and the usage log.
#include "crvdata/APINV.h"
#include "crvdata/APVENDOR.h"
#include "crvdata/ARCUST.h"
#include "crvdata/ARINV.h"
#include "crvdata/EQCODE.h"
#include "crvdata/EQCOST.h"
#include "crvdata/EQHEADER.h"
#include "crvdata/EQLOG.h"
#include "crvdata/EQPRIOR.h"
#include "crvdata/EQPRIORC.h"
#include "crvdata/EQPRIORCM.h"
#include "crvdata/EQPRIORM.h"
#include "crvdata/GLFISCAL.h"
#include "crvdata/GLTRANS.h"
#include "crvdata/PREMP.h"
#include "crvm2/lensgrid/builders/row_values.h"
#include "crvm2/lensgrid/engine/working_data.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/values/text.h"

namespace crvm2::lensgrid {

using namespace crvdata;

namespace {

std::string up(std::string_view s) { return crv::upper(crv::clip(s)); }

// The equipment year: the calendar year of the current period's end.
thread_local int32_t equipmentYear = 0;
void readEquipmentYear(Build&)
{
    equipmentYear = 0;
    if (GLFISCAL.open() != 0)
        return;
    GLF.FiscalPeriod = uint16_t(CURRENTFISCALPERIOD);
    if (GLFISCAL.fetch(GLFISCAL.KeyFiscalPeriodUp) == 0 && GLF.EndDate.days != 0)
        equipmentYear = crv::year(GLF.EndDate);
    GLFISCAL.close();
}

void fetchUnit(Build& b, const crv::Str<10>& id)
{
    b.fetch(EQHEADER, EQHEADER.KeyEquipmentID.index, id.clip().empty(), up(id.view()), [&id] { EQH.EquipmentID = id; });
}

void fetchCategory(Build& b)
{
    b.fetch(EQCODE, EQCODE.KeyCategoryID.index, EQC.CostCategory.clip().empty(), up(EQC.CostCategory.view()),
            [] { EQD.CategoryID = EQC.CostCategory; });
}

Walk costsOfUnit()
{
    Walk w;
    w.file = LG_FILE(EQCOST);
    w.key = EQCOST.KeyEquipmentID.index;
    w.from = [] { EQC.EquipmentID = EQH.EquipmentID; };
    w.inRange = [] { return up(EQC.EquipmentID.view()) == up(EQH.EquipmentID.view()); };
    w.needs = {"*"};
    return w;
}

SourcePlan equipmentAnalysis()
{
    SourcePlan s;
    s.reportType = "Equipment Analysis Reports";
    s.source = 21;
    s.primary.file = LG_FILE(EQHEADER);
    s.primary.key = EQHEADER.KeyEquipmentID.index;
    s.primary.needs = {"*"};
    s.related = {LG_FILE(EQCODE), LG_FILE(EQPRIORC), LG_FILE(EQPRIORCM)};
    s.begin = readEquipmentYear;
    Walk costs = costsOfUnit();
    costs.load = [](Build& b) {
        fetchCategory(b);
        const std::string key = up(EQC.EquipmentID.view()) + "|" + up(EQC.CostCategory.view());
        // A missing year or month reads as zero.
        b.fetch(EQPRIORC, EQPRIORC.KeyEquipmentCategoryYear.index, equipmentYear == 0, key, [] {
            EQPC.EquipmentID = EQC.EquipmentID;
            EQPC.Category = EQC.CostCategory;
            EQPC.Year = equipmentYear;
        });
        b.fetch(EQPRIORCM, EQPRIORCM.KeyEquipmentCategoryYearPeriod.index, equipmentYear == 0, key, [] {
            EQPCM.EquipmentID = EQC.EquipmentID;
            EQPCM.Category = EQC.CostCategory;
            EQPCM.Year = equipmentYear;
            EQPCM.FiscalPeriod = uint16_t(CURRENTFISCALPERIOD);
        });
    };
    s.children.push_back(costs);
    s.rowId = [] { return std::string(EQC.RecordID.clip()); };
    return s;
}

SourcePlan equipmentDetail()
{
    SourcePlan s;
    s.reportType = "Equipment Detail Reports";
    s.source = 22;
    s.primary.file = LG_FILE(EQCOST);
    s.primary.key = EQCOST.KeyEquipmentID.index;
    s.primary.needs = {"EQC:EquipmentID", "EQC:CostCategory", "EQC:RecordID"};
    s.related = {LG_FILE(EQHEADER), LG_FILE(EQCODE), LG_FILE(APVENDOR), LG_FILE(APINV),
                 LG_FILE(ARCUST),   LG_FILE(ARINV),  LG_FILE(PREMP)};
    s.primary.load = [](Build& b) {
        fetchUnit(b, EQC.EquipmentID);
        fetchCategory(b);
    };
    Walk lines;
    lines.file = LG_FILE(GLTRANS);
    lines.key = GLTRANS.KeySubsidiaryCode.index;
    lines.from = [] { GLT.SubsidiaryCode = EQC.RecordID.view(); };
    lines.inRange = [] { return up(GLT.SubsidiaryCode.view()) == up(EQC.RecordID.view()); };
    lines.needs = kLineNeeds;
    lines.needs.push_back("GLT:SubsidiaryCode");
    lines.moreNeeds = describeNeeds;
    lines.load = [](Build& b) {
        setLineSign(false);
        describeLine(b);
    };
    s.children.push_back(lines);
    s.rowId = [] { return std::to_string(GLT.RecordID); };
    return s;
}

SourcePlan equipmentListing()
{
    SourcePlan s;
    s.reportType = "Equipment Listing";
    s.source = 23;
    s.primary.file = LG_FILE(EQHEADER);
    s.primary.key = EQHEADER.KeyEquipmentID.index;
    s.primary.needs = {"EQH:EquipmentID"};
    s.related = {LG_FILE(EQPRIOR), LG_FILE(EQPRIORM)};
    s.begin = readEquipmentYear;
    s.primary.load = [](Build& b) {
        b.fetch(EQPRIOR, EQPRIOR.KeyEquipmentYear.index, equipmentYear == 0, up(EQH.EquipmentID.view()), [] {
            EQP.EquipmentID = EQH.EquipmentID;
            EQP.Year = equipmentYear;
        });
        b.fetch(EQPRIORM, EQPRIORM.KeyEquipmentYearPeriod.index, equipmentYear == 0, up(EQH.EquipmentID.view()), [] {
            EQPM.EquipmentID = EQH.EquipmentID;
            EQPM.Year = equipmentYear;
            EQPM.FiscalPeriod = uint16_t(CURRENTFISCALPERIOD);
        });
    };
    s.rowId = [] { return std::string(EQH.EquipmentID.clip()); };
    return s;
}

SourcePlan costCategoryListing()
{
    SourcePlan s;
    s.reportType = "Cost Category Listing";
    s.source = 24;
    s.primary.file = LG_FILE(EQCODE);
    s.primary.key = EQCODE.KeyCategoryID.index;
    s.primary.needs = {"EQD:CategoryID"};
    s.rowId = [] { return std::string(EQD.CategoryID.clip()); };
    return s;
}

SourcePlan usageLog()
{
    SourcePlan s;
    s.reportType = "Usage Log History";
    s.source = 25;
    s.primary.file = LG_FILE(EQLOG);
    s.primary.needs = {"EQL:EquipmentID", "EQL:LOGID"};
    s.related = {LG_FILE(EQHEADER)};
    s.primary.load = [](Build& b) { fetchUnit(b, EQL.EquipmentID); };
    s.rowId = [] { return std::to_string(EQL.LOGID); };
    return s;
}

} // namespace

void addEquipmentPlans(std::vector<SourcePlan>& out)
{
    out.push_back(equipmentAnalysis());
    out.push_back(equipmentDetail());
    out.push_back(equipmentListing());
    out.push_back(costCategoryListing());
    out.push_back(usageLog());
}

} // namespace crvm2::lensgrid
