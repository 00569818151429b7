#include "crvm2/lensgrid/binding/bound_storage.h"

#include <string>

#include "crvdata/files.h"
#include "crvm2/lensgrid/engine/working_data.h"
#include "platform/runtime/values/text.h"

namespace crvm2::lensgrid::binding {
namespace {

using FileOfThread = crv::data::File& (*)();

// The files whose fields the tables bind; each call gives the calling thread's own buffer.
#define FILE_OF(F) +[]() -> crv::data::File& { return crvdata::F; }
const FileOfThread kFiles[] = {
    FILE_OF(APDETAIL), FILE_OF(APINV),    FILE_OF(APINVPMT), FILE_OF(APVENDOR),  FILE_OF(ARCUST),   FILE_OF(ARDETAIL),
    FILE_OF(ARINV),    FILE_OF(ARRCPT),   FILE_OF(ARSHIPTO), FILE_OF(CMACT),     FILE_OF(CMMASTER), FILE_OF(EQCOST),
    FILE_OF(EQCODE),   FILE_OF(EQHEADER), FILE_OF(EQLOG),    FILE_OF(EQPRIOR),   FILE_OF(EQPRIORC), FILE_OF(EQPRIORCM),
    FILE_OF(EQPRIORM), FILE_OF(EXPIRE),   FILE_OF(GLMASTER), FILE_OF(GLREC),     FILE_OF(GLTRANS),  FILE_OF(INMASTER),
    FILE_OF(JCCOST),   FILE_OF(JCCOD),    FILE_OF(JCCOH),    FILE_OF(JCCODE),    FILE_OF(JCHEADER), FILE_OF(JCPHASE),
    FILE_OF(NOTES),    FILE_OF(ORDETAIL), FILE_OF(ORHEADER), FILE_OF(ORQDET),    FILE_OF(ORQHEAD),  FILE_OF(POSTLOG),
    FILE_OF(PODETAIL), FILE_OF(POMASTER), FILE_OF(PRDED),    FILE_OF(PRDETAIL),  FILE_OF(PREMP),    FILE_OF(PREMPD),
    FILE_OF(PREMPHST), FILE_OF(PREMPL),   FILE_OF(PREMPS),   FILE_OF(PRFRINGE),  FILE_OF(PRLOCAL),  FILE_OF(PRPRIOR),
    FILE_OF(PRPRIORD), FILE_OF(PRPRIORL), FILE_OF(PRPRIORS), FILE_OF(PRSTATE),   FILE_OF(PRTIMDET), FILE_OF(PRTIMHD),
    FILE_OF(PRTRANS),  FILE_OF(PRTDED),   FILE_OF(PRUNDET),  FILE_OF(PRUNHD),    FILE_OF(PRUNTRAN), FILE_OF(PRUNTABL),
};
#undef FILE_OF

struct ModuleValue {
    const char* name;
    crv::VarRef (*ref)();
};
#define VALUE(name, var) {name, +[] { return crv::ref(var); }}
const ModuleValue kValues[] = {
    VALUE("MOD:ProjectManager", MOD_ProjectManager),
    VALUE("MOD:Superintendent", MOD_Superintendent),
    VALUE("MOD:OpenRetainage", MOD_OpenRetainage),
    VALUE("MOD:SubRetainage", MOD_SubRetainage),
    VALUE("MOD:OpenSubRetainage", MOD_OpenSubRetainage),
    VALUE("MOD:PendingChangeOrders", MOD_PendingChangeOrders),
    VALUE("SUMOrigBdgt", SUMOrigBdgt),
    VALUE("SUMCurBdgt", SUMCurBdgt),
    VALUE("SUMCostToDate", SUMCostToDate),
    VALUE("TLab", TLab), VALUE("TMat", TMat), VALUE("TSub", TSub),
    VALUE("TEqu", TEqu), VALUE("TGen", TGen), VALUE("TBur", TBur),
    VALUE("BLab", BLab), VALUE("BMat", BMat), VALUE("BSub", BSub),
    VALUE("BEqu", BEqu), VALUE("BGen", BGen), VALUE("BBur", BBur),
    VALUE("ManHours", ManHours),
    VALUE("Committed", Committed),
    VALUE("AddlCost", AddlCost),
    VALUE("CalcPercentComplete", CalcPercentComplete),
    VALUE("Projected", Projected),
    VALUE("DeterminedValue", DeterminedValue),
    VALUE("Str14", Str14),
    VALUE("Str30", Str30),
    VALUE("CDsign", CDsign),
    VALUE("GLDescDetail", GLDescDetail),
    VALUE("DebitAmount", DebitAmount),
    VALUE("CreditAmount", CreditAmount),
    VALUE("PreviousBalance", PreviousBalance),
    VALUE("EndingBalance", EndingBalance),
    VALUE("LastFP", LastFP),
    VALUE("FPLabel", FPLabel),
    VALUE("GenName", GenName),
    VALUE("SalesTax", SalesTax),
    VALUE("MOD:APVPaidLastYear", MOD_APVPaidLastYear),
    VALUE("MOD:APVPaidThisYear", MOD_APVPaidThisYear),
    VALUE("POQuantity", POQuantity),
    VALUE("InStock", InStock),
    VALUE("TempVendorName", TempVendorName),
    VALUE("SSN", SSN),
    VALUE("LastFPPosted", LastFPPosted),
    VALUE("MOD:MaritalStatus", MOD_MaritalStatus),
    VALUE("MOD:MonthsWorked", MOD_MonthsWorked),
    VALUE("MOD:PayPeriods", MOD_PayPeriods),
    VALUE("Amount401K", Amount401K),
    VALUE("Match401K", Match401K),
};
#undef VALUE

bool sameName(std::string_view a, std::string_view b) { return crv::upper(a) == crv::upper(b); }

crv::VarRef fieldOf(std::string_view prefix, std::string_view field)
{
    for (FileOfThread fileOf : kFiles) {
        crv::data::File& file = fileOf();
        const crv::data::FileDesc& d = file.desc();
        if (!sameName(d.prefix, prefix))
            continue;
        for (uint16_t i = 0; i < d.fieldCount; ++i) {
            const crv::data::FieldDesc& f = d.fields[i];
            if (sameName(f.name, field) && f.dim <= 1 && f.dim2 <= 1)
                return {f.kind, static_cast<char*>(file.record()) + f.offset, f.size, f.digits, f.places};
        }
        return {};
    }
    return {};
}

} // namespace

crv::VarRef boundStorage(std::string_view name)
{
    for (const ModuleValue& v : kValues)
        if (sameName(v.name, name))
            return v.ref();
    // DedAmt1 to DedAmt20: the deduction columns of Earnings Detail.
    if (name.size() > 6 && sameName(name.substr(0, 6), "DedAmt")) {
        const std::string digits(name.substr(6));
        if (digits.find_first_not_of("0123456789") == std::string::npos && digits.size() <= 2) {
            const int k = std::stoi(digits);
            if (k >= 1 && k <= 20 && digits[0] != '0')
                return crv::ref(DedAmt[k - 1]);
        }
        return {};
    }
    const size_t colon = name.find(':');
    if (colon == std::string_view::npos)
        return {};
    return fieldOf(name.substr(0, colon), name.substr(colon + 1));
}

} // namespace crvm2::lensgrid::binding
