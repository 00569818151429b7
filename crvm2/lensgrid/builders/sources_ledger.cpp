// The general-ledger report types: ledger lines, accounts and their period balances.
#include <map>

#include "crvdata/APINV.h"
#include "crvdata/APINVPMT.h"
#include "crvdata/APVENDOR.h"
#include "crvdata/ARCUST.h"
#include "crvdata/ARINV.h"
#include "crvdata/GLBAL.h"
#include "crvdata/GLFISCAL.h"
#include "crvdata/GLMASTER.h"
#include "crvdata/GLREC.h"
#include "crvdata/GLRECTRN.h"
#include "crvdata/GLTRANS.h"
#include "crvdata/JCHEADER.h"
#include "crvdata/PREMP.h"
#include "crvm2/lensgrid/builders/row_values.h"
#include "crvm2/lensgrid/engine/working_data.h"
#include "platform/runtime/values/text.h"

namespace crvm2::lensgrid {

using namespace crvdata;

namespace {

thread_local LedgerLimits limits;

std::string lineId() { return std::to_string(GLT.RecordID); }

void fetchAccount(Build& b)
{
    b.fetch(GLMASTER, GLMASTER.KeyAccount.index, GLT.AccountNumber.clip().empty(), crv::upper(GLT.AccountNumber.clip()),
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

SourceSpec transactionReport()
{
    SourceSpec s;
    s.reportType = "Transaction Report";
    s.source = 11;
    s.primary.file = LG_FILE(GLTRANS);
    s.primary.key = GLTRANS.KeyRecordID.index;
    s.primary.needs = lineNeeds({"GLT:AccountNumber", "GLT:FiscalPeriod", "GLT:JobID", "GLT:CostCode", "GLT:CostType"});
    s.beforePrepare = [](Build&) { limits = readLedgerLimits(false); };
    s.primary.skip = [](Build&) { return !limits.admits(); };
    s.primary.load = [](Build& b) {
        setLineSign(true);
        if (b.needs({"Active", "Account Description"}, {"GLM:Active", "GLM:Description"}))
            fetchAccount(b);
        describeLine(b);
    };
    s.related = withDescribeFiles({LG_FILE(GLMASTER)});
    s.rowId = lineId;
    return s;
}

SourceSpec detailByAccount()
{
    SourceSpec s = transactionReport();
    s.reportType = "Detail by Account";
    s.source = 12;
    s.primary.key = GLTRANS.KeyAccountFP.index;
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
            name += ", " + std::string(ARC.CustomerName.clip());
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

SourceSpec checkRegisters()
{
    SourceSpec s;
    s.reportType = "Check Registers";
    s.source = 13;
    s.primary.file = LG_FILE(GLTRANS);
    s.primary.key = GLTRANS.KeyAccountNumber.index;
    s.primary.needs = lineNeeds({"GLT:AccountNumber", "GLT:FiscalPeriod", "GLT:JobID", "GLT:CostCode",
                                 "GLT:CostType", "GLT:JournalNo"});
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

SourceSpec chartOfAccounts()
{
    SourceSpec s;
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

SourceSpec trialBalance()
{
    SourceSpec s;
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

SourceSpec subsidiarySchedule()
{
    // No catalog and no binding: it builds nothing; its drill-down reads the account.
    SourceSpec s;
    s.reportType = "Subsidiary Schedule";
    return s;
}

} // namespace

void addLedgerSpecs(std::vector<SourceSpec>& out)
{
    out.push_back(transactionReport());
    out.push_back(detailByAccount());
    out.push_back(checkRegisters());
    out.push_back(chartOfAccounts());
    out.push_back(trialBalance());
    out.push_back(subsidiarySchedule());
}

} // namespace crvm2::lensgrid
