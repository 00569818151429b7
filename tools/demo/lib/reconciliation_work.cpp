#include "tools/demo/lib/reconciliation_work.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "crvdata/GLBATCH.h"
#include "crvdata/GLMASTER.h"
#include "crvdata/GLREC.h"
#include "crvdata/GLRECDET.h"
#include "crvdata/GLRECTRN.h"
#include "crvdata/GLTRANS.h"
#include "platform/runtime/data/errors.h"

namespace demo {

namespace {

using namespace crvdata;

void check(int e, const char* what)
{
    if (e)
        throw std::runtime_error(std::string(what) + ": " + crv::data::errorWithCode());
}

// The next number of a file without a numbering key.
uint32_t nextNumber(crv::data::File& f, const uint32_t& field)
{
    uint32_t top = 0;
    f.set();
    while (f.next() == 0)
        top = std::max(top, field);
    return top + 1;
}

std::string ofxDate(crv::Date d)
{
    return std::to_string(crv::year(d)) + digits(crv::month(d), 2) + digits(crv::day(d), 2);
}

std::string ofxAmount(int64_t cents)
{
    const int64_t a = cents < 0 ? -cents : cents;
    return std::string(cents < 0 ? "-" : "") + std::to_string(a / 100) + "." + digits(a % 100, 2);
}

// Monthly card statements: each clears the month's charges and the payment made in it.
void cardReconciliations(Books& b)
{
    const std::string account = b.accounts[size_t(b.chart.card)].number;
    const int statements = b.lastReconciled + 1;
    if (statements <= 0)
        return;
    struct CardLine {
        uint32_t record;
        int month;
        int64_t cents;
    };
    std::vector<CardLine> lines;
    check(GLTRANS.open(), "GLTrans");
    GLTRANS.clear();
    GLT.AccountNumber = account;
    GLTRANS.set(GLTRANS.KeyAccountNumber, GLTRANS.KeyAccountNumber);
    while (GLTRANS.next() == 0 && GLT.AccountNumber == crv::Str<12>(account)) {
        const int64_t cents = int64_t(GLT.Amount.raw());
        lines.push_back({GLT.RecordID, b.monthOf(GLT.TransDate), GLT.CreditDebit == "C" ? -cents : cents});
    }
    check(GLREC.open(), "GLRec");
    check(GLRECTRN.open(), "GLRecTrn");
    uint32_t link = nextNumber(GLRECTRN, GLRT.RecordID);
    int64_t balance = 0;
    for (int k = 0; k < statements; ++k) {
        int64_t charges = 0, payments = 0;
        for (const CardLine& l : lines)
            if (l.month == k)
                (l.cents < 0 ? charges : payments) += l.cents;
        const int64_t begin = balance;
        balance += charges + payments;
        const crv::Date end = b.monthEnd(k);
        GLREC.clear();
        check(GLREC.primeAutoInc(), "GLRec number");
        GLR.AccountNumber = account;
        GLR.StatementEndDate = end;
        GLR.CutoffDate = end;
        GLR.StatementBeginningBalance = money(begin);
        GLR.StatementEndingBalance = money(balance);
        GLR.StatementTotalChecks = money(-charges);
        GLR.StatementTotalDeposits = money(payments);
        GLR.ClearedChecks = money(charges);
        GLR.MarkedChecks = money(-charges);
        GLR.ClearedDeposits = money(payments);
        GLR.MarkedDeposits = money(payments);
        GLR.EndingBalance = money(balance);
        GLR.ComputerBeginningBalance = money(begin);
        GLR.CompletionDate = crv::Date(std::min<int32_t>(b.today, end + 6));
        check(GLREC.add(), "GLRec");
        b.wrote();
        for (const CardLine& l : lines) {
            if (l.month != k)
                continue;
            GLRECTRN.clear();
            GLRT.RecordID = link++;
            GLRT.GLTransID = l.record;
            GLRT.GLRecID = GLR.RecordID;
            check(GLRECTRN.add(), "GLRecTrn");
            b.wrote();
        }
    }
    // The lines those statements cleared.
    for (const CardLine& l : lines) {
        if (l.month >= statements)
            continue;
        GLTRANS.clear();
        GLT.RecordID = l.record;
        check(GLTRANS.fetch(GLTRANS.KeyRecordID), "GLTrans");
        GLT.ClearedStatus = "C";
        check(GLTRANS.put(), "GLTrans");
    }
    GLRECTRN.close();
    GLREC.close();
    GLTRANS.close();
}

// The operating account: its unfinished reconciliation of the current statement, and the
// bank's file of the lines cleared since the last finished one: those the books hold, a check
// cleared for less than the books say, and a few the books lack.
void currentStatement(Books& b, const std::string& folder)
{
    const std::string account = b.accounts[size_t(b.chart.cash)].number;
    if (b.lastReconciled < 0)
        return;
    const crv::Date begin = crv::Date(b.monthEnd(b.lastReconciled) + 1);
    struct FileLine {
        crv::Date date;
        int64_t cents;
        std::string fitId, checkNo, name;
    };
    std::vector<FileLine> file;
    // What the demo's statement lines hold already since the last statement: the same lines,
    // with the same identifiers, so an import finds them held.
    check(GLRECDET.open(), "GLRecDet");
    GLRECDET.clear();
    GLRD.GLAccount = account;
    GLRECDET.set(GLRECDET.KeyAccount, GLRECDET.KeyAccount);
    while (GLRECDET.next() == 0 && GLRD.GLAccount == crv::Str<12>(account))
        if (GLRD.Marked == 0)
            file.push_back({GLRD.Date, int64_t(GLRD.Amount.raw()), GLRD.FitID.str(), GLRD.CheckNo == "n/a" ? "" : GLRD.CheckNo.str(),
                            GLRD.Description.str()});
    GLRECDET.close();
    // The latest check the bank has not cleared yet clears now for 12.50 less.
    const ClearedLine* odd = nullptr;
    for (const ClearedLine& l : b.bank[0])
        if (l.statement < 0 && l.check && l.date >= begin && l.date <= b.today && l.signedCents < -50'00)
            odd = &l;
    if (odd)
        file.push_back({b.today, odd->signedCents + 12'50, "FITODD" + digits(odd->record, 10), odd->checkNo, odd->description});
    file.push_back({crv::Date(b.today - 1), 3'17, "FITINT" + ofxDate(b.today), "", "Interest earned"});
    file.push_back({b.today, -25'00, "FITWIRE" + ofxDate(b.today), "", "Outgoing wire fee"});

    // The bank's balance: what the last finished statement ended with, and the file's lines.
    int64_t opening = 0;
    check(GLREC.open(), "GLRec");
    GLREC.clear();
    GLR.AccountNumber = account;
    GLREC.set(GLREC.KeyAccountNumber, GLREC.KeyAccountNumber);
    uint32_t latest = 0;
    while (GLREC.next() == 0 && GLR.AccountNumber == crv::Str<12>(account))
        if (GLR.CompletionDate != 0 && GLR.RecordID > latest) {
            latest = GLR.RecordID;
            opening = int64_t(GLR.StatementEndingBalance.raw());
        }
    int64_t closing = opening;
    for (const FileLine& l : file)
        closing += l.cents;

    GLREC.clear();
    check(GLREC.primeAutoInc(), "GLRec number");
    GLR.AccountNumber = account;
    GLR.StatementBeginningBalance = money(opening);
    GLR.BankAccountID = "000123456789";
    // Begun and saved before the month's file came: the import sets its period and figures.
    check(GLREC.add(), "GLRec");
    b.wrote();
    GLREC.close();

    const std::filesystem::path path = std::filesystem::path(folder) / ("Bank Statement " + ofxDate(b.today) + ".ofx");
    std::ofstream out(path, std::ios::binary);
    out << "OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\nSECURITY:NONE\r\nENCODING:USASCII\r\nCHARSET:1252\r\n"
           "COMPRESSION:NONE\r\nOLDFILEUID:NONE\r\nNEWFILEUID:NONE\r\n\r\n<OFX>\r\n<SIGNONMSGSRSV1>\r\n<SONRS>\r\n<STATUS>\r\n"
           "<CODE>0\r\n<SEVERITY>INFO\r\n</STATUS>\r\n<DTSERVER>"
        << ofxDate(b.today)
        << "120000\r\n<LANGUAGE>ENG\r\n</SONRS>\r\n</SIGNONMSGSRSV1>\r\n<BANKMSGSRSV1>\r\n<STMTTRNRS>\r\n<TRNUID>1\r\n<STATUS>\r\n"
           "<CODE>0\r\n<SEVERITY>INFO\r\n</STATUS>\r\n<STMTRS>\r\n<CURDEF>USD\r\n<BANKACCTFROM>\r\n<BANKID>121000358\r\n"
           "<ACCTID>000123456789\r\n<ACCTTYPE>CHECKING\r\n</BANKACCTFROM>\r\n<BANKTRANLIST>\r\n<DTSTART>"
        << ofxDate(begin) << "\r\n<DTEND>" << ofxDate(b.today) << "\r\n";
    for (const FileLine& l : file) {
        out << "<STMTTRN>\r\n<TRNTYPE>" << (!l.checkNo.empty() ? "CHECK" : l.cents < 0 ? "DEBIT" : "CREDIT") << "\r\n<DTPOSTED>"
            << ofxDate(l.date) << "120000\r\n<TRNAMT>" << ofxAmount(l.cents) << "\r\n<FITID>" << l.fitId << "\r\n";
        if (!l.checkNo.empty())
            out << "<CHECKNUM>" << l.checkNo << "\r\n";
        out << "<NAME>" << l.name.substr(0, 32) << "\r\n</STMTTRN>\r\n";
    }
    out << "</BANKTRANLIST>\r\n<LEDGERBAL>\r\n<BALAMT>" << ofxAmount(closing) << "\r\n<DTASOF>" << ofxDate(b.today)
        << "120000\r\n</LEDGERBAL>\r\n</STMTRS>\r\n</STMTTRNRS>\r\n</BANKMSGSRSV1>\r\n</OFX>\r\n";
    out.close();
    if (!out)
        throw std::runtime_error("cannot write the statement file " + path.string());

    // The account reads that file when its reconciliation goes on.
    check(GLMASTER.open(), "GLMaster");
    GLMASTER.clear();
    GLM.AccountNumber = account;
    check(GLMASTER.fetch(GLMASTER.KeyAccount), "GLMaster");
    GLM.BankFilename = std::filesystem::absolute(path).string();
    check(GLMASTER.put(), "GLMaster");
    GLMASTER.close();
    if (b.progress)
        b.progress->step("bank statement file: " + std::to_string(file.size()) + " lines, " + path.filename().string());
}

// Posting leaves a bank or card line not yet cleared as 'N', which is what the worksheet lists.
void markOutstanding(Books& b)
{
    check(GLTRANS.open(), "GLTrans");
    for (int a : {b.chart.cash, b.chart.payrollCash, b.chart.card}) {
        const crv::Str<12> account = b.accounts[size_t(a)].number;
        std::vector<uint32_t> open;
        GLTRANS.clear();
        GLT.AccountNumber = account;
        GLTRANS.set(GLTRANS.KeyAccountNumber, GLTRANS.KeyAccountNumber);
        while (GLTRANS.next() == 0 && GLT.AccountNumber == account)
            if (GLT.ClearedStatus.blank())
                open.push_back(GLT.RecordID);
        for (uint32_t id : open) {
            GLTRANS.clear();
            GLT.RecordID = id;
            check(GLTRANS.fetch(GLTRANS.KeyRecordID), "GLTrans");
            GLT.ClearedStatus = "N";
            check(GLTRANS.put(), "GLTrans");
        }
    }
    GLTRANS.close();
}

} // namespace

// The ledger's open batch, where the missing bank lines of the current statement are recorded
// until it is posted.
void openBatch(Books& b)
{
    check(GLBATCH.open(), "GLBatch");
    GLBATCH.clear();
    GLB.BatchID = "1";
    GLB.Description = "Bank adjustments";
    check(GLBATCH.add(), "GLBatch");
    b.wrote();
    GLBATCH.close();
}

void writeReconciliationWork(Books& b, const std::string& folder)
{
    cardReconciliations(b);
    markOutstanding(b);
    currentStatement(b, folder);
    openBatch(b);
}

} // namespace demo
