#include "crvm2/lensgrid/builders/row_values.h"

#include <vector>

#include "crvdata/APINV.h"
#include "crvdata/APVENDOR.h"
#include "crvdata/ARCUST.h"
#include "crvdata/ARINV.h"
#include "crvdata/CRHEADER.h"
#include "crvdata/GLLIMITS.h"
#include "crvdata/GLTRANS.h"
#include "crvdata/JCHEADER.h"
#include "crvdata/JCLIMITS.h"
#include "crvdata/JCMANAGER.h"
#include "crvdata/PREMP.h"
#include "crvm2/lensgrid/engine/working_data.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/values/text.h"
#include "platform/runtime/window/dialogs.h"

namespace crvm2::lensgrid {

using namespace crvdata;

const std::vector<std::string> kLineNeeds = {"GLT:RecordID", "GLT:CreditDebit", "GLT:Amount"};

std::vector<std::string> describeNeeds(Build& b)
{
    if (!b.needs({"Detailed Description"}, {"GLDescDetail"}))
        return {};
    return {"GLT:JournalID",  "GLT:Description", "GLT:CheckNo",     "GLT:VendorID",
            "GLT:CustomerID", "GLT:EmployeeID",  "GLT:APInvoiceID", "GLT:ARInvoiceID"};
}

void setLineSign(bool sides)
{
    // Any code but "D" counts as a credit, as the ledger views of Lensgrid always have.
    const bool debit = GLT.CreditDebit == "D";
    CDsign = debit ? 1 : -1;
    if (!sides)
        return;
    DebitAmount = debit ? GLT.Amount.number() : crv::Number(0);
    CreditAmount = debit ? crv::Number(0) : GLT.Amount.number();
}

void describeLine(Build& b)
{
    if (!b.wants("GLDescDetail", {"Detailed Description"}, {"GLDescDetail"}))
        return;
    const std::string journal = crv::upper(GLT.JournalID.clip());
    const std::string check(GLT.CheckNo.clip());
    std::string source;
    if (journal == "A/P") {
        b.fetch(APVENDOR, APVENDOR.KeyVendorID.index, GLT.VendorID == 0, std::to_string(GLT.VendorID),
                [] { APV.VendorID = GLT.VendorID; });
        b.fetch(APINV, APINV.KeyInvoiceID.index, GLT.APInvoiceID == 0, std::to_string(GLT.APInvoiceID),
                [] { API.InvoiceID = GLT.APInvoiceID; });
        if (GLT.VendorID != 0)
            source = "(" + std::to_string(GLT.VendorID) + ") " + std::string(APV.VendorName.clip());
        if (!API.InvoiceNo.clip().empty())
            source += " (Inv#" + std::string(API.InvoiceNo.clip()) + ")";
    } else if (journal == "A/R" || journal == "S/J" || journal == "C/R") {
        b.fetch(ARCUST, ARCUST.KeyCustomerID.index, GLT.CustomerID == 0, std::to_string(GLT.CustomerID),
                [] { ARC.CustomerID = GLT.CustomerID; });
        b.fetch(ARINV, ARINV.KeyInvoiceID.index, GLT.ARInvoiceID == 0, std::to_string(GLT.ARInvoiceID),
                [] { ARI.InvoiceID = GLT.ARInvoiceID; });
        if (!check.empty())
            source = "CK#" + check;
        else if (GLT.CustomerID != 0)
            source = "(" + std::to_string(GLT.CustomerID) + ") " + std::string(ARC.CustomerName.clip());
        if (!ARI.InvoiceNo.clip().empty())
            source += " (Bill#" + std::string(ARI.InvoiceNo.clip()) + ")";
    } else if (journal == "P/R") {
        b.fetch(PREMP, PREMP.KeyEmployeeID.index, GLT.EmployeeID == 0, std::to_string(GLT.EmployeeID),
                [] { PRE.EmployeeID = uint16_t(GLT.EmployeeID); });
        if (!check.empty())
            source = "CK#" + check + "-";
        if (GLT.EmployeeID != 0) {
            source += "(" + std::to_string(GLT.EmployeeID) + ") " + std::string(PRE.LastName.clip());
            if (!PRE.FirstName.clip().empty())
                source += " " + std::string(PRE.FirstName.view().substr(0, 1));
        }
    }
    const std::string own(GLT.Description.clip());
    GLDescDetail = source.empty() ? own : source + " - " + own;
}

namespace {

// The job roles of the company, read once per build: the file has no key by job.
struct Managers {
    int build = -1;
    std::multimap<std::string, std::pair<std::string, uint16_t>> byJob; // job in capitals -> role, employee
};
thread_local Managers managers;

} // namespace

void setJobManagers(Build& b)
{
    MOD_ProjectManager = "";
    MOD_Superintendent = "";
    // Column names are compared without their trailing blanks, the titles likewise.
    const std::string pmTitle = crv::clip(GLO_PROJECTMANAGERTITLE), supTitle = crv::clip(GLO_SUPERINTENDENTTITLE);
    const bool wantPM = !pmTitle.empty() && b.needs({pmTitle}, {"MOD:ProjectManager"});
    const bool wantSup = !supTitle.empty() && b.needs({supTitle}, {"MOD:Superintendent"});
    if (!wantPM && !wantSup)
        return;
    if (managers.build != b.id()) {
        managers.byJob.clear();
        managers.build = b.id();
        if (JCMANAGER.open() == 0) {
            JCMANAGER.set();
            while (JCMANAGER.next() == 0)
                managers.byJob.emplace(crv::upper(JCM.JobID.clip()),
                                       std::make_pair(std::string(JCM.Role.clip()), JCM.EmployeeID));
            JCMANAGER.close();
        }
    }
    bool pmFound = !wantPM, supFound = !wantSup;
    auto [first, last] = managers.byJob.equal_range(crv::upper(JCH.JobID.clip()));
    for (auto it = first; it != last && !(pmFound && supFound); ++it) {
        const auto& [role, employee] = it->second;
        const bool pm = role == "Project Manager" && !pmFound;
        const bool sup = role == "Superintendent" && !supFound;
        if (!pm && !sup)
            continue;
        if (!b.fetch(PREMP, PREMP.KeyEmployeeID.index, false, std::to_string(employee),
                     [id = employee] { PRE.EmployeeID = id; }))
            continue;
        (pm ? MOD_ProjectManager : MOD_Superintendent) = PRE.FullName.view().substr(0, 30);
        (pm ? pmFound : supFound) = true;
    }
}

void setOpenRetainage()
{
    MOD_OpenRetainage = JCH.Retained.number() - JCH.RetainageBilled.number();
}

void setSalesTax()
{
    SalesTax = ARI.Tax1.number() + ARI.Tax2.number() + ARI.Tax3.number() + ARI.Tax4.number() + ARI.Tax5.number();
}

void setSSNText()
{
    const uint32_t n = uint32_t(PRE.SSN < 0 ? -int64_t(PRE.SSN) : PRE.SSN) % 1000000000u;
    char text[12];
    std::snprintf(text, sizeof text, "%03u-%02u-%04u", n / 1000000u, n / 10000u % 100u, n % 10000u);
    SSN = text;
}

bool LedgerLimits::admits() const
{
    if (!on)
        return true;
    const unsigned fp = unsigned(GLT.FiscalPeriod.number().toDouble());
    if (periods && (fp < periodFrom || fp > periodTo))
        return false;
    const std::string account = crv::upper(GLT.AccountNumber.clip());
    if (accounts && (account < accountFrom || account > accountTo))
        return false;
    const std::string job = crv::upper(GLT.JobID.clip());
    if (jobs && (job < jobFrom || job > jobTo))
        return false;
    const std::string code = crv::upper(GLT.CostCode.clip());
    if (codes && (code < codeFrom || code > codeTo))
        return false;
    if (!costTypes.empty() && costTypes.find(GLT.CostType.view()[0]) == std::string::npos)
        return false;
    return true;
}

namespace {

// A view's standard limits that name a record no longer there: every line shows, and the user
// is told so rather than left to take them for limited.
void limitsMissing(const char* file)
{
    if (CRH.LimitID == 0)
        return; // limits never set: every line, as the view was made
    crv::message("The limits of the view " + std::string(CRH.ReportTitle.clip()) + " (" + file + " record " +
                     std::to_string(CRH.LimitID) + ") are not in this company, so every line is shown.|Set them "
                     "again with Change Limits in the view's designer.",
                 "Lensgrid", crv::Icon::Exclamation);
}

} // namespace

LedgerLimits readLedgerLimits(bool jobLimits)
{
    LedgerLimits l;
    if (CRH.FILTERTYPE != 2)
        return l;
    TranslationSkipped = 1;
    // Only the working filter goes: the view's own text stays for saving.
    ViewFilter = "";
    ViewFilterExpr = "";
    auto up = [](std::string_view s) { return crv::upper(crv::clip(s)); };
    if (jobLimits) {
        if (JCLIMITS.open() != 0)
            return l;
        JCLIMITS.clear();
        JCL.LimitID = CRH.LimitID;
        const bool found = JCLIMITS.fetch(JCLIMITS.KeyLimitID) == 0;
        if (!found)
            limitsMissing("JCLimits");
        if (found) {
            l.on = true;
            l.jobs = JCL.SELECTEDJOBS != 0;
            l.jobFrom = up(JCL.JobFrom.view()), l.jobTo = up(JCL.JobTo.view());
            l.codes = JCL.SELECTEDCODES != 0;
            l.codeFrom = up(JCL.CodeFrom.view()), l.codeTo = up(JCL.CodeTo.view());
            const std::pair<uint8_t, char> types[] = {{JCL.TYPEL, 'L'}, {JCL.TYPEM, 'M'}, {JCL.TYPES, 'S'},
                                                      {JCL.TYPEE, 'E'}, {JCL.TYPEG, 'G'}, {JCL.TYPEB, 'B'}};
            for (auto [flag, type] : types)
                if (flag)
                    l.costTypes += type;
        }
        JCLIMITS.close();
        return l;
    }
    if (GLLIMITS.open() != 0)
        return l;
    GLLIMITS.clear();
    GLL.LimitID = CRH.LimitID;
    const bool found = GLLIMITS.fetch(GLLIMITS.KeyLimitID) == 0;
    if (!found)
        limitsMissing("GLLimits");
    if (found) {
        l.on = true;
        l.periods = GLL.FiscalPeriodSelect != 0;
        l.periodFrom = GLL.FiscalPeriodFrom, l.periodTo = GLL.FiscalPeriodTo;
        l.accounts = GLL.AccountSelect != 0;
        l.accountFrom = up(GLL.AccountFrom.view()), l.accountTo = up(GLL.AccountTo.view());
        l.jobs = GLL.SubsidiarySelect != 0 && !GLL.JobFrom.clip().empty();
        l.jobFrom = up(GLL.JobFrom.view()), l.jobTo = up(GLL.JobTo.view());
        l.codes = GLL.SubsidiarySelect != 0 && !GLL.CostCodeFrom.clip().empty();
        l.codeFrom = up(GLL.CostCodeFrom.view()), l.codeTo = up(GLL.CostCodeTo.view());
    }
    GLLIMITS.close();
    return l;
}

} // namespace crvm2::lensgrid
