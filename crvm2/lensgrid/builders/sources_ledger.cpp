// The general-ledger report types: ledger lines, accounts and their period balances.
#include <algorithm>
#include <climits>
#include <map>

#include "crvdata/APINV.h"
#include "crvdata/APINVPMT.h"
#include "crvdata/APVENDOR.h"
#include "crvdata/ARCUST.h"
#include "crvdata/ARINV.h"
#include "crvdata/EQHEADER.h"
#include "crvdata/GLBAL.h"
#include "crvdata/GLFISCAL.h"
#include "crvdata/GLMASTER.h"
#include "crvdata/GLREC.h"
#include "crvdata/GLRECTRN.h"
#include "crvdata/GLTRANS.h"
#include "crvdata/JCHEADER.h"
#include "crvdata/PREMP.h"
#include "crvdata/PRTRANS.h"
#include "crvm2/lensgrid/builders/row_values.h"
#include "crvm2/lensgrid/engine/working_data.h"
#include "platform/runtime/values/text.h"

namespace crvm2::lensgrid {

using namespace crvdata;

namespace {

thread_local LedgerLimits limits;

std::string lineId() { return std::to_string(GLT.RecordID); }

// What the limits test per line.
std::vector<std::string> limitsNeeds(Build&)
{
    if (!limits.on)
        return {};
    return {"GLT:FiscalPeriod", "GLT:AccountNumber", "GLT:JobID", "GLT:CostCode", "GLT:CostType"};
}

// What the limits test per line, and the detailed description, read.
std::vector<std::string> limitedNeeds(Build& b)
{
    std::vector<std::string> n = describeNeeds(b);
    for (std::string& l : limitsNeeds(b))
        n.push_back(std::move(l));
    return n;
}

// CDsign, and the sides only for a view that shows or reads them.
void setSign(Build& b)
{
    setLineSign(b.wants("LineSides", {"Debit Amount", "Credit Amount"}, {"DebitAmount", "CreditAmount"}));
}

void fetchAccount(Build& b)
{
    b.fetch(GLMASTER, GLMASTER.KeyAccount.index, GLT.AccountNumber.clip().empty(), GLT.AccountNumber.clip(),
            [] { GLM.AccountNumber = GLT.AccountNumber; });
}

std::vector<std::string> lineNeeds(std::initializer_list<const char*> more)
{
    std::vector<std::string> n = kLineNeeds;
    n.insert(n.end(), more.begin(), more.end());
    return n;
}

// The parties' files describeLine reads.
const std::vector<FileOf> kDescribeFiles = {LG_FILE(APVENDOR), LG_FILE(APINV), LG_FILE(ARCUST), LG_FILE(ARINV),
                                            LG_FILE(PREMP)};

std::vector<FileOf> withDescribeFiles(std::initializer_list<FileOf> more)
{
    std::vector<FileOf> f(more);
    f.insert(f.end(), kDescribeFiles.begin(), kDescribeFiles.end());
    return f;
}

// A view of a few periods reads their lines by KeyFiscalPeriod, not the whole ledger; any
// other reads the lines in the table's own order, which the auto-numbered record id follows
// (so the rows rarely need putting back), without a step through the record-id key per line.
bool narrowToPeriods(Build&, Walk& w)
{
    int64_t from = INT64_MIN, to = INT64_MAX;
    bool bounded = filterBounds(ViewFilterExpr.clip(), "GLT:FiscalPeriod", from, to);
    if (limits.on && limits.periods) {
        from = std::max<int64_t>(from, limits.periodFrom), to = std::min<int64_t>(to, limits.periodTo);
        bounded = true;
    }
    if (!bounded) {
        w.key = -1;
        return true;
    }
    from = std::clamp<int64_t>(from, -999, 999);
    w.key = GLTRANS.KeyFiscalPeriod.index;
    w.from = [from] { GLT.FiscalPeriod = crv::Number(int(from)); };
    w.inRange = [to] { return int64_t(GLT.FiscalPeriod.number().toInt()) <= to; };
    w.needs = {"GLT:FiscalPeriod"};
    return true;
}

SourcePlan transactionReport()
{
    SourcePlan s;
    s.reportType = "Transaction Report";
    s.source = 11;
    s.primary.file = LG_FILE(GLTRANS);
    s.primary.key = GLTRANS.KeyRecordID.index;
    s.primary.needs = lineNeeds({"GLT:AccountNumber"});
    s.primary.moreNeeds = limitedNeeds;
    s.beforePrepare = [](Build&) { limits = readLedgerLimits(false); };
    s.primary.skipNeeds = limitsNeeds;
    s.primary.skip = [](Build&) { return !limits.admits(); };
    s.primary.early = setSign;
    s.primary.earlyNames = {"CDsign", "DebitAmount", "CreditAmount"};
    s.primary.earlyNeeds = kLineNeeds;
    s.primary.load = [](Build& b) {
        setSign(b);
        if (b.wants("GLMASTER", {"Active", "Account Description"}, {"GLM:Active", "GLM:Description"}))
            fetchAccount(b);
        describeLine(b);
    };
    s.related = withDescribeFiles({LG_FILE(GLMASTER)});
    s.rowId = lineId;
    s.primary.order = [] { return uint64_t(GLT.RecordID); };
    s.primary.narrow = narrowToPeriods;
    return s;
}

SourcePlan detailByAccount()
{
    SourcePlan s = transactionReport();
    s.reportType = "Detail by Account";
    s.source = 12;
    s.primary.key = GLTRANS.KeyAccountFP.index;
    s.primary.narrow = nullptr; // its own key is bounded below, and its order is not record order
    s.primary.order = nullptr;
    // Account limits bound the walk itself; the rest are tested per line.
    s.primary.from = [] {
        GLT.AccountNumber = limits.accounts ? limits.accountFrom : std::string();
        GLT.FiscalPeriod = 0;
    };
    s.primary.inRange = [] { return !limits.accounts || crv::upper(GLT.AccountNumber.clip()) <= limits.accountTo; };
    return s;
}

// Check Registers: the payee's name of a check line.
struct Payees {
    int build = -1;
    std::map<int64_t, std::vector<uint32_t>> receiptCustomers; // C/R journal number -> customers in line order
};
thread_local Payees payees;

// The customers of the receipts journal, read once before the walk so that the walk needs no
// second place in the ledger.
void loadPayees(Build& b)
{
    payees = {};
    payees.build = b.id();
    if (!b.needs({"Name"}, {"GenName"}))
        return;
    GLTRANS.set(GLTRANS.KeyRecordID, {&GLT.JournalID, &GLT.JournalNo, &GLT.CustomerID});
    while (GLTRANS.next() == 0)
        if (GLT.JournalID == "C/R")
            payees.receiptCustomers[int64_t(GLT.JournalNo.number().toDouble())].push_back(GLT.CustomerID);
}

void setGenName(Build& b)
{
    // Cleared per line, so a line without a payee never shows the one before.
    GenName = "";
    if (!b.needs({"Name"}, {"GenName"}))
        return;
    std::string name;
    if (GLT.JournalID == "C/R") {
        uint32_t previous = 0;
        for (uint32_t customer : payees.receiptCustomers[int64_t(GLT.JournalNo.number().toDouble())]) {
            if (name.size() >= 40)
                break;
            if (customer == previous)
                continue;
            previous = customer;
            if (!b.fetch(ARCUST, ARCUST.KeyCustomerID.index, customer == 0, std::to_string(customer),
                         [customer] { ARC.CustomerID = customer; }))
                continue;
            name += (name.empty() ? "" : ", ") + std::string(ARC.CustomerName.clip());
        }
        if (!name.empty())
            GenName = name;
    }
    if (GLT.VendorID == 0 && !GLT.CheckNo.clip().empty()) {
        // The vendor of the first bill paid by the check; the narrowed line cannot be written back.
        if (APINVPMT.open() == 0) {
            APIP.CheckNumber = GLT.CheckNo;
            if (APINVPMT.set(APINVPMT.KeyCheckNumber, APINVPMT.KeyCheckNumber) == 0 && APINVPMT.next() == 0 &&
                crv::upper(APIP.CheckNumber.clip()) == crv::upper(GLT.CheckNo.clip()) &&
                b.fetch(APINV, APINV.KeyInvoiceID.index, false, std::to_string(APIP.InvoiceID),
                        [] { API.InvoiceID = APIP.InvoiceID; }))
                GLT.VendorID = API.VendorID;
            APINVPMT.close();
        }
    }
    if (GLT.VendorID != 0 && b.fetch(APVENDOR, APVENDOR.KeyVendorID.index, false, std::to_string(GLT.VendorID),
                                     [] { APV.VendorID = GLT.VendorID; }))
        GenName = APV.VendorName.clip();
}

SourcePlan checkRegisters()
{
    SourcePlan s;
    s.reportType = "Check Registers";
    s.source = 13;
    s.primary.file = LG_FILE(GLTRANS);
    s.primary.key = GLTRANS.KeyAccountNumber.index;
    s.primary.needs = lineNeeds({"GLT:AccountNumber", "GLT:JournalID", "GLT:JournalNo", "GLT:CheckNo",
                                 "GLT:VendorID", "GLT:JobID", "GLT:RecordID"});
    s.primary.moreNeeds = limitedNeeds;
    s.beforePrepare = [](Build&) { limits = readLedgerLimits(false); };
    s.primary.from = [] { GLT.AccountNumber = limits.accounts ? limits.accountFrom : std::string(); };
    s.primary.inRange = [] { return !limits.accounts || crv::upper(GLT.AccountNumber.clip()) <= limits.accountTo; };
    s.primary.skip = [](Build&) { return GLT.CheckNo.clip().empty() || !limits.admits(); };
    s.primary.load = [](Build& b) {
        setLineSign(true);
        fetchAccount(b);
        describeLine(b);
        b.fetch(JCHEADER, JCHEADER.KeyJobID.index, GLT.JobID.clip().empty(), crv::upper(GLT.JobID.clip()),
                [] { JCH.JobID = GLT.JobID; });
        // The reconciliation that cleared the line, through its link record.
        GLREC.clear();
        if (b.needs({"Cleared Date"}, {"GLR:CompletionDate"}) &&
            b.fetch(GLRECTRN, GLRECTRN.KeyGLTransID.index, false, std::to_string(GLT.RecordID),
                    [] { GLRT.GLTransID = GLT.RecordID; })) {
            b.forget(GLREC);
            b.fetch(GLREC, GLREC.KeyRecordID.index, false, std::to_string(GLRT.GLRecID), [] { GLR.RecordID = GLRT.GLRecID; });
        }
        setGenName(b);
    };
    s.related = withDescribeFiles({LG_FILE(GLMASTER), LG_FILE(GLRECTRN), LG_FILE(GLREC), LG_FILE(JCHEADER)});
    s.begin = loadPayees;
    s.rowId = lineId;
    return s;
}

SourcePlan chartOfAccounts()
{
    SourcePlan s;
    s.reportType = "Chart of Accounts Listing";
    s.source = 14;
    s.primary.file = LG_FILE(GLMASTER);
    s.primary.key = GLMASTER.KeyAccount.index;
    s.primary.needs = {"GLM:AccountNumber"};
    s.rowId = [] { return std::string(GLM.AccountNumber.clip()); };
    return s;
}

// Trial Balance: one row per account, from its balances period by period.
thread_local uint16_t highestPeriod = 0;
struct Period {
    uint16_t number;
    std::string label;
};
thread_local std::vector<Period> periods;

std::string periodLabel(uint16_t p)
{
    for (const Period& x : periods)
        if (x.number == p)
            return x.label;
    return {};
}

void trialBalanceAccount(Build& b)
{
    DebitAmount = 0;
    CreditAmount = 0;
    PreviousBalance = GLM.BeginningBalance.number();
    crv::Number passed = 0;
    int firstPassed = -1, ownHighest = -1;
    const bool sides = b.needs({"Debits", "Credits"}, {"DebitAmount", "CreditAmount"});
    // Every period on file counts, with a missing balance as 0, so an account's row never
    // depends on the accounts walked before it.
    for (const Period& p : periods) {
        GLBAL_.AccountNumber = GLM.AccountNumber;
        GLBAL_.FiscalPeriod = p.number;
        const crv::Number amount = GLBAL.fetch(GLBAL.KeyAccountFP) == 0 ? GLBAL_.Balance.number() : crv::Number(0);
        LastFP = p.number;
        FPLabel = p.label;
        if (!b.passes()) {
            if (b.stopped())
                return;
            if (firstPassed < 0)
                PreviousBalance = PreviousBalance.number() + amount;
            continue;
        }
        if (firstPassed < 0)
            firstPassed = p.number;
        passed += amount;
        ownHighest = p.number;
        highestPeriod = std::max(highestPeriod, p.number);
        if (sides) {
            GLT.AccountNumber = GLM.AccountNumber;
            GLT.FiscalPeriod = p.number;
            if (GLTRANS.set(GLTRANS.KeyAccountFP, GLTRANS.KeyAccountFP, {&GLT.Amount, &GLT.CreditDebit}) == 0)
                while (GLTRANS.next() == 0 && crv::upper(GLT.AccountNumber.clip()) == crv::upper(GLM.AccountNumber.clip()) &&
                       unsigned(GLT.FiscalPeriod.number().toDouble()) == p.number)
                    (GLT.CreditDebit == "D" ? DebitAmount : CreditAmount) =
                        (GLT.CreditDebit == "D" ? DebitAmount : CreditAmount).number() + GLT.Amount.number();
        }
    }
    EndingBalance = PreviousBalance.number() + passed;
    LastFP = uint16_t(ownHighest >= 0 ? ownHighest : highestPeriod);
    FPLabel = firstPassed >= 0 && firstPassed < LastFP ? std::string("-N/A-") : periodLabel(LastFP);
    b.offerRow();
}

SourcePlan trialBalance()
{
    SourcePlan s;
    s.reportType = "Trial Balance";
    s.source = 16;
    s.primary.file = LG_FILE(GLMASTER);
    s.primary.key = GLMASTER.KeyAccount.index;
    s.primary.needs = {"GLM:AccountNumber", "GLM:BeginningBalance"};
    s.related = {LG_FILE(GLBAL), LG_FILE(GLFISCAL), LG_FILE(GLTRANS)};
    s.begin = [](Build&) {
        highestPeriod = 0;
        periods.clear();
        GLFISCAL.set(GLFISCAL.KeyFiscalPeriodUp);
        while (GLFISCAL.next() == 0)
            periods.push_back({GLF.FiscalPeriod, std::string(GLF.FPLabel.clip())});
    };
    s.perRecord = trialBalanceAccount;
    s.rowId = [] { return std::string(GLM.AccountNumber.clip()); };
    return s;
}

// Cash Disbursements: one row per distribution line of a journal entry whose check line credits
// a cash account; the check's own figures beside each.
struct CheckLine {
    uint32_t recordId = 0;
    std::string account, accountDescription, checkNo, status, description, fpLabel;
    uint8_t active = 0;
    crv::Number amount, fp;
    crv::Date date;
};
thread_local std::map<int64_t, CheckLine> checks; // by journal number
thread_local CheckLine check;

int64_t journalOf() { return int64_t(GLT.JournalNo.number().toDouble()); }

void loadChecks(Build&)
{
    checks.clear();
    std::map<std::string, std::pair<bool, std::pair<std::string, uint8_t>>> accounts; // cash?, description, active
    GLTRANS.set(GLTRANS.KeyJournalNo, {&GLT.RecordID, &GLT.JournalNo, &GLT.CheckNo, &GLT.CreditDebit, &GLT.AccountNumber,
                                       &GLT.Amount, &GLT.TransDate, &GLT.ClearedStatus, &GLT.FiscalPeriod,
                                       &GLT.FiscalPeriodLabel, &GLT.Description});
    while (GLTRANS.next() == 0) {
        if (GLT.CreditDebit == "D" || GLT.CheckNo.clip().empty() || checks.count(journalOf()))
            continue;
        const std::string account = crv::upper(GLT.AccountNumber.clip());
        auto it = accounts.find(account);
        if (it == accounts.end()) {
            GLM.AccountNumber = GLT.AccountNumber;
            const bool found = GLMASTER.fetch(GLMASTER.KeyAccount) == 0;
            it = accounts.emplace(account, std::make_pair(found && GLM.AccountType == "C",
                                                          std::make_pair(std::string(GLM.Description.clip()), GLM.Active)))
                     .first;
        }
        if (!it->second.first)
            continue;
        CheckLine c;
        c.recordId = GLT.RecordID;
        c.account = GLT.AccountNumber.clip();
        c.accountDescription = it->second.second.first;
        c.active = it->second.second.second;
        c.checkNo = GLT.CheckNo.clip();
        c.status = GLT.ClearedStatus.clip();
        c.description = GLT.Description.clip();
        c.fpLabel = GLT.FiscalPeriodLabel.clip();
        c.amount = GLT.Amount.number();
        c.fp = GLT.FiscalPeriod.number();
        c.date = GLT.TransDate;
        checks[journalOf()] = std::move(c);
    }
    GLMASTER.clear();
}

Getter text(std::string CheckLine::*m) { return [m] { return crv::Value(check.*m); }; }
template <class T>
Getter field(const T& f) { return [&f] { return crv::Value(f); }; }

SourcePlan cashDisbursements()
{
    SourcePlan s;
    s.reportType = "Cash Disbursements";
    s.source = 15;
    s.primary.file = LG_FILE(GLTRANS);
    s.primary.key = GLTRANS.KeyJournalNo.index;
    s.primary.needs = {"*"};
    s.related = withDescribeFiles({LG_FILE(GLMASTER), LG_FILE(JCHEADER), LG_FILE(EQHEADER), LG_FILE(PRTRANS)});
    s.begin = loadChecks;
    s.primary.skip = [](Build&) {
        const auto it = checks.find(journalOf());
        if (it == checks.end() || it->second.recordId == GLT.RecordID)
            return true;
        check = it->second;
        return false;
    };
    s.primary.load = [](Build& b) {
        setLineSign(false);
        describeLine(b);
        fetchAccount(b);
        b.fetch(APVENDOR, APVENDOR.KeyVendorID.index, GLT.VendorID == 0, std::to_string(GLT.VendorID),
                [] { APV.VendorID = GLT.VendorID; });
        b.fetch(APINV, APINV.KeyInvoiceID.index, GLT.APInvoiceID == 0, std::to_string(GLT.APInvoiceID),
                [] { API.InvoiceID = GLT.APInvoiceID; });
        b.fetch(PREMP, PREMP.KeyEmployeeID.index, GLT.EmployeeID == 0, std::to_string(GLT.EmployeeID),
                [] { PRE.EmployeeID = uint16_t(GLT.EmployeeID); });
        b.fetch(PRTRANS, PRTRANS.KeyCheckNo.index, GLT.EmployeeID == 0 || check.checkNo.empty(),
                crv::upper(check.checkNo), [] { PRTR.CheckNo = check.checkNo; });
        b.fetch(JCHEADER, JCHEADER.KeyJobID.index, GLT.JobID.clip().empty(), crv::upper(GLT.JobID.clip()),
                [] { JCH.JobID = GLT.JobID; });
        b.fetch(EQHEADER, EQHEADER.KeyEquipmentID.index, GLT.EquipmentID.clip().empty(),
                crv::upper(GLT.EquipmentID.clip()), [] { EQH.EquipmentID = GLT.EquipmentID; });
    };
    s.captions = {
        {"Account Number", text(&CheckLine::account)},
        {"Check Number", text(&CheckLine::checkNo)},
        {"Fiscal Period", [] { return crv::Value(check.fp); }},
        {"Fiscal Period Label", text(&CheckLine::fpLabel)},
        {"Check Date", [] { return crv::Value(check.date); }},
        {"Check Status", text(&CheckLine::status)},
        {"Description", text(&CheckLine::description)},
        {"Account Description", text(&CheckLine::accountDescription)},
        {"Active", [] { return crv::Value(unsigned(check.active)); }},
        {"Detailed Description", field(GLDescDetail)},
        {"Check Amount", [] { return crv::Value(check.amount); }},
        {"Detail Amount", [] { return crv::Value(crv::Number(CDsign) * GLT.Amount.number()); }},
        {"Disbursement Account", field(GLT.AccountNumber)},
        {"Disbursement Description", field(GLM.Description)},
        {"Vendor ID", [] { return crv::Value(GLT.VendorID); }},
        {"Vendor Name", field(APV.VendorName)},
        {"Invoice Number", field(API.InvoiceNo)},
        {"Employee ID", [] { return crv::Value(GLT.EmployeeID); }},
        {"Employee Name", field(PRE.FullName)},
        {"First Name", field(PRE.FirstName)},
        {"Last Name", field(PRE.LastName)},
        {"Middle Name", field(PRE.Middle)},
        {"Period End Date", [] { return crv::Value(PRTR.PeriodEndDate); }},
        {"User ID", field(GLT.UserID)},
        {"Job Number", field(GLT.JobID)},
        {"Job Name", field(JCH.JobName)},
        {"Cost Code", field(GLT.EntryMask)},
        {"Equipment ID", field(GLT.EquipmentID)},
        {"Equipment Description", field(EQH.Description)},
        {"Cost Category", field(GLT.CostCategory)},
        {"Journal ID", field(GLT.JournalID)},
        {"Journal Number", [] { return crv::Value(GLT.JournalNo.number()); }},
        {"Line Number", [] { return crv::Value(GLT.LineNo.number()); }},
        {"Record Number", [] { return crv::Value(GLT.RecordID); }},
    };
    s.rowId = lineId;
    return s;
}

SourcePlan subsidiarySchedule()
{
    // No catalog and no binding: it builds nothing; its drill-down reads the account.
    SourcePlan s;
    s.reportType = "Subsidiary Schedule";
    return s;
}

} // namespace

void addLedgerPlans(std::vector<SourcePlan>& out)
{
    out.push_back(transactionReport());
    out.push_back(detailByAccount());
    out.push_back(checkRegisters());
    out.push_back(chartOfAccounts());
    out.push_back(cashDisbursements());
    out.push_back(trialBalance());
    out.push_back(subsidiarySchedule());
}

} // namespace crvm2::lensgrid
