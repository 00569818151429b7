#include "crvm2/overview/activity/cash/eq_distribution.h"

#include "crvdata/EQCODE.h"
#include "crvdata/EQHEADERALIAS.h"
#include "crvdata/EQLOG.h"
#include "crvdata/GLMASTER.h"
#include "crvdata/JCCOST.h"
#include "crvdata/JCHEADER.h"
#include "crvdata/PREMP.h"
#include "platform/runtime/values/str.h"

namespace crvm2::cash {

using namespace crvdata;

namespace {

// The code, " -  " and its description; only the code when the record is not found.
std::string clipped(std::string_view s)
{
    const size_t e = s.find_last_not_of(' ');
    return e == std::string_view::npos ? std::string() : std::string(s.substr(0, e + 1));
}

std::string codeLine(std::string_view code, bool found, std::string_view description)
{
    std::string s = clipped(code);
    if (found)
        s += " -  " + clipped(description);
    return s;
}

std::string category()
{
    EQCODE.clear();
    EQD.CategoryID = EQL.Category;
    const bool found = EQCODE.fetch(EQCODE.KeyCategoryID) == 0;
    return codeLine(EQL.Category.view(), found, EQD.Description.view());
}

} // namespace

Distribution distributionOf()
{
    Distribution d;
    if (EQL.DetailType == "G/L Account" || EQL.DetailType == "G/L") {
        GLMASTER.clear();
        GLM.AccountNumber = EQL.GLAccount;
        const bool found = GLMASTER.fetch(GLMASTER.KeyAccount) == 0;
        d.first = codeLine(EQL.GLAccount.view(), found, GLM.Description.view());
        d.firstPrompt = "Account:";
        d.secondPrompt.clear();
    } else if (EQL.DetailType == "Job") {
        JCHEADER.clear();
        JCH.JobID = EQL.JobID;
        const bool job = JCHEADER.fetch(JCHEADER.KeyJobID) == 0;
        d.first = codeLine(EQL.JobID.view(), job, JCH.JobName.view());
        d.firstPrompt = "Job:";
        // The entry's cost code is the cost line's entry mask: the line is found by job and mask.
        JCCOST.clear();
        JCC.JobEntryMask = std::string(EQL.JobID.view()) + std::string(EQL.CostCode.view());
        const bool line = JCCOST.fetch(JCCOST.KeyRecordID) == 0;
        d.second = codeLine(EQL.CostCode.view(), line, JCC.Description.view());
        d.secondPrompt = "Cost Code:";
    } else if (EQL.DetailType == "Equipment") {
        EQHEADERALIAS.clear();
        EQH1.EquipmentID = EQL.ChargedEquipmentID;
        const bool found = EQHEADERALIAS.fetch(EQHEADERALIAS.KeyEquipmentID) == 0;
        d.first = codeLine(EQL.ChargedEquipmentID.view(), found, EQH1.Description.view());
        d.firstPrompt = "Equipment:";
        d.second = category();
        d.secondPrompt = "Category:";
    } else if (EQL.DetailType == "Maintenance") {
        d.first = category();
        d.firstPrompt = "Category:";
        d.secondPrompt.clear();
    }
    return d;
}

std::string employeeName()
{
    if (EQL.EmployeeID == 0)
        return {};
    PREMP.clear();
    PRE.EmployeeID = EQL.EmployeeID;
    if (PREMP.fetch(PREMP.KeyEmployeeID) != 0)
        return {};
    return "(" + std::to_string(EQL.EmployeeID) + ") " + PRE.FullName.str();
}

} // namespace crvm2::cash
