#include "crvm2/bankrec/worksheet_figures.h"

#include <algorithm>
#include <cctype>

#include "crvdata/APVENDOR.h"
#include "crvdata/ARCUST.h"
#include "crvdata/GLBAL.h"
#include "crvdata/GLFISCAL.h"
#include "crvdata/GLMASTER.h"
#include "crvdata/GLREC.h"
#include "crvdata/GLTRANS.h"
#include "crvdata/PREMP.h"
#include "crvm2/bankrec/rec_files.h"
#include "platform/runtime/data/errors.h"
#include "platform/runtime/window/dialogs.h"

namespace crvm2::bankrec {

using namespace crvdata;

namespace {

std::string upper(std::string_view s)
{
    std::string u(s);
    for (char& c : u)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return u;
}

bool isNumber(std::string_view s)
{
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The latest fiscal period: the highest number on file.
uint16_t latestPeriod()
{
    OpenFiles f({&GLFISCAL});
    GLFISCAL.clear();
    GLFISCAL.set(GLFISCAL.KeyFiscalPeriodDown);
    return GLFISCAL.next() == 0 ? GLF.FiscalPeriod : 0;
}

// GLBAL:RunningBalance of the account in the period; false when there is no such record.
bool runningBalance(const crv::Str<12>& account, uint16_t period, Amount& out)
{
    OpenFiles f({&GLBAL});
    GLBAL.clear();
    GLBAL_.AccountNumber = account;
    GLBAL_.FiscalPeriod = period;
    if (GLBAL.fetch(GLBAL.KeyAccountFP) != 0)
        return false;
    out = GLBAL_.RunningBalance;
    return true;
}

// A credit goes back onto the balance, anything else comes off.
void backOut(Amount& balance)
{
    if (GLT.CreditDebit == "C")
        balance.setRaw(balance.raw() + GLT.Amount.raw());
    else
        balance.setRaw(balance.raw() - GLT.Amount.raw());
}

// The account's entries of one cleared status, on GLT:KeyAccountCleared; with `only`, each row
// fills just those fields (and the key's), as a long account's list reads a few of many.
template <class F>
void forStatus(const crv::Str<12>& account, const char* status, F each, const crv::data::Fields* only = nullptr)
{
    GLTRANS.clear();
    GLT.AccountNumber = account;
    GLT.ClearedStatus = status;
    if (only)
        GLTRANS.set(GLTRANS.KeyAccountCleared, GLTRANS.KeyAccountCleared, *only);
    else
        GLTRANS.set(GLTRANS.KeyAccountCleared, GLTRANS.KeyAccountCleared);
    while (GLTRANS.next() == 0 && GLT.AccountNumber == account && GLT.ClearedStatus == std::string_view(status))
        each();
}

} // namespace

Amount signedAmount()
{
    Amount a = GLT.Amount;
    if (GLT.CreditDebit == "C")
        a.setRaw(-a.raw());
    return a;
}

std::string transactionDescription()
{
    std::string d = GLT.Description.str();
    const bool voidCheck = !GLT.CheckNo.blank() && GLT.CreditDebit == "D";
    auto named = [&](const std::string& name, uint32_t id) {
        if (!name.empty())
            d = name + " (" + std::to_string(id) + ")";
    };
    if (GLT.JournalID == "P/R" && GLT.EmployeeID > 0) {
        OpenFiles f({&PREMP});
        PREMP.clear();
        PRE.EmployeeID = GLT.EmployeeID;
        named(PREMP.fetch(PREMP.KeyEmployeeID) == 0 ? PRE.FullName.str() : std::string(), GLT.EmployeeID);
        if (voidCheck)
            d += " (Void Check)";
    } else if (GLT.JournalID == "A/P" && GLT.VendorID > 0) {
        OpenFiles f({&APVENDOR});
        APVENDOR.clear();
        APV.VendorID = GLT.VendorID;
        named(APVENDOR.fetch(APVENDOR.KeyVendorID) == 0 ? APV.VendorName.str() : std::string(), GLT.VendorID);
        if (voidCheck)
            d += " (Void Check)";
    } else if (GLT.JournalID == "C/R" && GLT.CustomerID > 0) {
        OpenFiles f({&ARCUST});
        ARCUST.clear();
        ARC.CustomerID = GLT.CustomerID;
        named(ARCUST.fetch(ARCUST.KeyCustomerID) == 0 ? ARC.CustomerName.str() : std::string(), GLT.CustomerID);
    }
    return d;
}

uint8_t checkSide()
{
    if (GLT.JournalID == "P/R" && GLT.EmployeeID > 0)
        return 1;
    if (GLT.JournalID == "A/P" && GLT.VendorID > 0)
        return GLT.APInvoiceID != 0 && GLT.CheckNo.blank() && GLT.CreditDebit == "D" ? 0 : 1;
    if (GLT.JournalID == "C/R" && GLT.CustomerID > 0)
        return 0;
    return GLT.CreditDebit == "C" ? 1 : 0;
}

bool beyondCutoff()
{
    if (GLR.CutoffDate != 0 && GLT.TransDate > GLR.CutoffDate)
        return true;
    return GLR.CutoffFP != 0 && GLT.FiscalPeriod.number() > crv::Number(int64_t(GLR.CutoffFP));
}

std::string sortCheckNo(std::string_view checkNo)
{
    std::string c(crv::clipView(checkNo));
    while (!c.empty() && c.front() == ' ')
        c.erase(c.begin());
    if (c.size() >= 2 && c[c.size() - 2] == ':')
        c.resize(c.size() - 2);
    if (isNumber(c) && c.size() < 15)
        c = std::string(15 - c.size(), '0') + c;
    return c;
}

bool loadAccountFigures()
{
    OpenFiles f({&GLMASTER, &GLTRANS, &GLBAL});
    const crv::Str<12> account = GLR.AccountNumber;
    GLMASTER.clear();
    GLM.AccountNumber = account;
    GLMASTER.fetch(GLMASTER.KeyAccount);
    LASTDEPOSITAMOUNT = Amount();
    const uint16_t period = latestPeriod();
    GLBAL.clear();
    GLBAL_.AccountNumber = account;
    GLBAL_.FiscalPeriod = period;
    GLBAL.set(GLBAL.KeyAccountFP, GLBAL.KeyAccountFP);
    const int e = GLBAL.next();
    if (e != 0 || GLBAL_.AccountNumber != account || GLBAL_.FiscalPeriod != period) {
        crv::message("Error" + std::to_string(e ? e : crv::data::NoRecordErr) + ", Can't find GLBAL where GLR:AccountNumber=" +
                     account.str() + " GLBAL:FiscalPeriod=" + std::to_string(period));
        return false;
    }
    CURRENTBALANCE = GLBAL_.RunningBalance;
    // The latest entry without a check number, read backwards from the latest period.
    GLTRANS.clear(1);
    GLT.AccountNumber = account;
    GLTRANS.set(GLTRANS.KeyAccountFP, GLTRANS.KeyAccountFP);
    while (GLTRANS.previous() == 0 && GLT.AccountNumber == account) {
        if (!GLT.CheckNo.blank())
            continue;
        LASTDEPOSITAMOUNT = signedAmount();
        LASTDEPOSITDATE = GLT.TransDate;
        break;
    }
    return true;
}

void computeAccountBalances()
{
    OpenFiles f({&GLTRANS, &GLBAL});
    Amount start;
    runningBalance(GLR.AccountNumber, latestPeriod(), start);
    COMPUTERBEGINNINGBALANCE = start;
    COMPUTERBALANCEIS = start;
    for (const char* status : {"N", "M", ""})
        forStatus(GLR.AccountNumber, status, [] {
            if (GLT.Posted == 0)
                return;
            backOut(COMPUTERBEGINNINGBALANCE);
            if (beyondCutoff())
                backOut(COMPUTERBALANCEIS);
        });
}

void computeBalanceAtCutoff()
{
    OpenFiles f({&GLTRANS, &GLBAL, &GLFISCAL});
    // The last period in file order, as the balance at the cutoff has always taken it.
    uint16_t period = 0;
    GLFISCAL.clear();
    GLFISCAL.set();
    while (GLFISCAL.next() == 0)
        period = GLF.FiscalPeriod;
    Amount start;
    runningBalance(GLR.AccountNumber, period, start);
    COMPUTERBALANCEIS = start;
    for (const char* status : {"", "N"})
        forStatus(GLR.AccountNumber, status, [] {
            if (GLT.Posted != 0 && beyondCutoff())
                backOut(COMPUTERBALANCEIS);
        });
}

std::string cutoffFPDescription(uint16_t period)
{
    OpenFiles f({&GLFISCAL});
    GLFISCAL.clear();
    GLF.FiscalPeriod = period;
    return GLFISCAL.fetch(GLFISCAL.KeyFiscalPeriodDown) == 0 ? GLF.Description.str() : std::string();
}

void snapshotStoredMarks()
{
    OpenFiles f({&GLTRANS});
    auto& fq = FlagQueue();
    fq.free();
    for (const char* status : {"N", "M"})
        forStatus(GLR.AccountNumber, status, [&] {
            fq.GLRECORDNO = GLT.RecordID;
            fq.CLEAREDSTATUS = GLT.ClearedStatus == "M" ? 2 : 1;
            fq.add();
        });
}

void loadLedgerList(bool keepMarks, const PayRights& rights)
{
    OpenFiles f({&GLTRANS, &PREMP});
    auto& q = LedgerQueue();
    auto& fq = FlagQueue();
    GLR.ClearedChecks = Amount();
    GLR.ClearedDeposits = Amount();
    q.free();
    const crv::Str<12> account = GLR.AccountNumber;
    // What the list, the description rule, the side and the cutoff read of an entry.
    const crv::data::Fields listed{&GLT.CheckNo,   &GLT.TransDate,  &GLT.Description, &GLT.CreditDebit, &GLT.Amount,
                                   &GLT.JournalID, &GLT.EmployeeID, &GLT.VendorID,    &GLT.CustomerID,  &GLT.APInvoiceID,
                                   &GLT.FiscalPeriod, &GLT.FiscalPeriodLabel, &GLT.RecordID};
    for (const char* status : {"N", "M"})
        forStatus(account, status, [&] {
            if (beyondCutoff())
                return;
            q.QCHECKNO = GLT.CheckNo;
            q.QTRANSDATE = GLT.TransDate;
            q.QDESCRIPTION = transactionDescription();
            q.QCHECK = checkSide();
            q.QFP = GLT.FiscalPeriodLabel;
            q.QRECORDID = GLT.RecordID;
            q.QAMOUNT = signedAmount();
            q.QMASKED = seesLine(rights, GLT) ? 0 : 1;
            bool marked = GLT.ClearedStatus == "M";
            if (keepMarks) {
                fq.GLRECORDNO = GLT.RecordID;
                if (fq.get(crv::asc(fq.GLRECORDNO)) == 0)
                    marked = fq.CLEAREDSTATUS == 2;
            }
            setMarked(q, marked);
            q.QSORTCHECKNO = sortCheckNo(GLT.CheckNo.view());
            q.add();
        }, &listed);
    q.sort(crv::asc(q.QSORTCHECKNO), crv::asc(q.QTRANSDATE), crv::asc(q.QDESCRIPTION));
    sumMarked();
}

void sumMarked()
{
    auto& q = LedgerQueue();
    int64_t checks = 0, deposits = 0;
    for (size_t i = 1; i <= q.records(); ++i) {
        const LedgerEntry& e = q.entry(i);
        if (e.QCLEARED == "M")
            (e.QCHECK == 1 ? checks : deposits) += int64_t(e.QAMOUNT.raw());
    }
    GLR.ClearedChecks.setRaw(checks);
    GLR.ClearedDeposits.setRaw(deposits);
}

void markListRange(size_t first, size_t last)
{
    auto& q = LedgerQueue();
    if (first > last)
        std::swap(first, last);
    for (size_t i = std::max<size_t>(first, 1); i <= last && i <= q.records(); ++i) {
        q.get(i);
        setMarked(q, true);
        q.put();
    }
    sumMarked();
}

void sortLedgerList(int column, bool descending)
{
    auto& q = LedgerQueue();
    auto key = [&](auto& field) { return descending ? crv::SortKey(crv::desc(field)) : crv::SortKey(crv::asc(field)); };
    switch (column) {
    case 2: q.sort(key(q.QSORTCHECKNO)); break;
    case 3: q.sort(key(q.QTRANSDATE)); break;
    case 4: q.sort(key(q.QAMOUNTUNTAGGED)); break;
    case 5: q.sort(key(q.QAMOUNTTAGGED)); break;
    case 6: q.sort(key(q.QDESCRIPTION)); break;
    case 7: q.sort(key(q.QFP)); break;
    case 8: q.sort(key(q.QRECORDID)); break;
    default: q.sort(crv::asc(q.QSORTCHECKNO), crv::asc(q.QTRANSDATE), crv::asc(q.QDESCRIPTION)); break;
    }
}

size_t searchLedgerList(const Search& s, size_t selected)
{
    auto& q = LedgerQueue();
    const size_t n = q.records();
    const std::string text(crv::clipView(s.text));
    auto matches = [&](const LedgerEntry& e) {
        if (s.type == "Check #")
            return !text.empty() && e.QCHECKNO == text;
        if (s.type == "Date")
            return s.date != 0 && e.QTRANSDATE == s.date;
        if (s.type == "Amount") {
            const auto a = s.amount.raw() < 0 ? -s.amount.raw() : s.amount.raw();
            const auto b = e.QAMOUNT.raw() < 0 ? -e.QAMOUNT.raw() : e.QAMOUNT.raw();
            return a != 0 && a == b;
        }
        if (s.type == "Description")
            return !text.empty() && upper(e.QDESCRIPTION.view()).find(upper(text)) != std::string::npos;
        if (s.type == "Fiscal Period")
            return !text.empty() && upper(e.QFP.clip()) == upper(text);
        if (s.type == "Record #")
            return s.record != 0 && e.QRECORDID == s.record;
        return false;
    };
    for (size_t k = 1; k <= n; ++k) {
        const size_t pos = (selected + k - 1) % n + 1;
        if (matches(q.entry(pos)))
            return pos;
    }
    return 0;
}

} // namespace crvm2::bankrec
