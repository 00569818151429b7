#pragma once
// A company with one electronically reconciled bank account, opened as the program opens it,
// a reconciliation in the worksheet's buffers, statement files written beside it, and the
// routines run headless with the message boxes answered by script.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "crvdata/GLMASTER.h"
#include "crvdata/GLREC.h"
#include "crvdata/GLRECDET.h"
#include "crvdata/GLTRANS.h"
#include "crvdata/files.h"
#include "crvm2/bankrec/finish.h"
#include "crvm2/bankrec/rec_lists.h"
#include "crvm2/bankrec/rec_values.h"
#include "crvm2/bankrec/worksheet_figures.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/files/temp_name.h"
#include "platform/runtime/window/headless.h"
#include "platform/runtime/window/threads.h"
#include "tests/platform/crvdata/open_company.h"
#include "tests/platform/runtime/data/fixture.h"

namespace importtest {

namespace fs = std::filesystem;
using namespace crvdata;
using crvm2::bankrec::Amount;

inline Amount money(const char* v)
{
    Amount a;
    a = *crv::Number::parse(v);
    return a;
}

struct Ofx {
    struct Trn {
        const char* posted;
        const char* amount;
        const char* fitId;
        const char* checkNo = nullptr;
        const char* name = "PAYEE";
    };
    std::string acctId = "000123456";
    std::string dtStart = "20270101", dtEnd = "20270131";
    std::string balAmt = "1000.00", dtAsOf = "20270131";
    std::vector<Trn> trns;

    std::string text() const
    {
        std::string s = "OFXHEADER:100\nDATA:OFXSGML\nVERSION:102\n\n<OFX>\n<BANKMSGSRSV1>\n<STMTTRNRS>\n<STMTRS>\n"
                        "<BANKACCTFROM>\n<ACCTID>" + acctId + "\n<ACCTTYPE>CHECKING\n</BANKACCTFROM>\n<BANKTRANLIST>\n";
        if (!dtStart.empty())
            s += "<DTSTART>" + dtStart + "\n";
        if (!dtEnd.empty())
            s += "<DTEND>" + dtEnd + "\n";
        for (const Trn& t : trns) {
            s += std::string("<STMTTRN>\n<TRNTYPE>OTHER\n<DTPOSTED>") + t.posted + "\n<TRNAMT>" + t.amount +
                 "\n<FITID>" + t.fitId + "\n";
            if (t.checkNo)
                s += std::string("<CHECKNUM>") + t.checkNo + "\n";
            s += std::string("<NAME>") + t.name + "\n</STMTTRN>\n";
        }
        s += "</BANKTRANLIST>\n<LEDGERBAL>\n<BALAMT>" + balAmt + "\n";
        if (!dtAsOf.empty())
            s += "<DTASOF>" + dtAsOf + "\n";
        return s + "</LEDGERBAL>\n</STMTRS>\n</STMTTRNRS>\n</BANKMSGSRSV1>\n</OFX>\n";
    }
};

class ImportCompany : public ::testing::Test {
public:
    void SetUp() override
    {
        registerAllFiles();
        company_ = std::make_unique<crv::test::TempCompany>();
        resetGlobals();
        crv::test::openAsProgram(company_->path());
        for (crv::data::File* f : files())
            ASSERT_EQ(f->open(), 0);
        GLMASTER.clear();
        GLM.AccountNumber = account;
        GLM.Description = "Operating Cash";
        GLM.AccountType = "C";
        GLM.Active = 1;
        GLM.AutoReconcile = 1;
        ASSERT_EQ(GLMASTER.add(), 0);
        crvm2::bankrec::LedgerQueue().free();
        crvm2::bankrec::UnrecQueue().free();
        crvm2::bankrec::DTASOF = 0;
    }
    void TearDown() override
    {
        for (crv::data::File* f : files())
            while (f->isOpen())
                f->close();
        crvm2::bankrec::LedgerQueue().free();
        crvm2::bankrec::UnrecQueue().free();
        company_.reset();
    }
    static std::initializer_list<crv::data::File*> files()
    {
        static const std::initializer_list<crv::data::File*> f{&GLMASTER, &GLTRANS, &GLREC, &GLRECDET};
        return f;
    }

    // The worksheet's buffers on a reconciliation of the account: new, or stored first.
    void reconciliation(bool stored = false, const char* bankAccountId = "")
    {
        GLREC.clear();
        GLR.AccountNumber = account;
        GLR.BankAccountID = bankAccountId;
        if (stored) {
            ASSERT_EQ(GLREC.primeAutoInc(), 0);
            ASSERT_EQ(GLREC.add(), 0);
        }
        GLMASTER.clear();
        GLM.AccountNumber = account;
        ASSERT_EQ(GLMASTER.fetch(GLMASTER.KeyAccount), 0);
        crvm2::bankrec::rememberWorksheetRecords(stored);
    }
    // The statement file the worksheet names, written beside the company.
    void statementFile(const Ofx& ofx) { statementFile(ofx.text()); }
    void statementFile(const std::string& text)
    {
        const fs::path p = fs::path(company_->path()) / ("statement" + std::to_string(++files_) + ".ofx");
        std::ofstream(p, std::ios::binary) << text;
        GLM.BankFilename = p.string();
    }

    // Runs proc on the program's thread with the script's answers; the message boxes shown.
    std::vector<std::string> run(crv::Script s, const std::function<void()>& proc)
    {
        crv::HeadlessDisplay hd(s);
        crv::runMain(proc);
        EXPECT_NO_THROW(hd.check());
        return hd.transcript();
    }

    uint32_t ledgerLine(const char* signedAmount, const char* checkNo = "", const char* account = nullptr,
                        const char* description = "Line")
    {
        GLTRANS.clear();
        GLTRANS.primeAutoInc();
        GLT.AccountNumber = account ? crv::Str<12>(account) : this->account;
        GLT.FiscalPeriod = 1;
        GLT.FiscalPeriodLabel = "01/27";
        GLT.JournalID = "G/J";
        GLT.TransDate = crv::date(1, 10, 2027);
        GLT.CheckNo = checkNo;
        GLT.ClearedStatus = "N";
        const Amount a = money(signedAmount);
        GLT.CreditDebit = a.raw() < 0 ? "C" : "D";
        GLT.Amount = a.raw() < 0 ? Amount(crv::Number() - a) : a;
        GLT.Description = description;
        GLT.Posted = 1;
        EXPECT_EQ(GLTRANS.add(), 0) << crv::data::errorWithCode();
        return GLT.RecordID;
    }
    uint32_t statementLine(uint8_t marked, const char* amount, crv::Date date, const char* checkNo = "n/a",
                           const char* account = nullptr)
    {
        GLRECDET.clear();
        GLRECDET.primeAutoInc();
        GLRD.GLAccount = account ? crv::Str<12>(account) : this->account;
        GLRD.FitID = "FIT" + std::to_string(GLRD.RecordID);
        GLRD.CheckNo = checkNo;
        GLRD.Date = date;
        GLRD.Amount = money(amount);
        GLRD.Marked = marked;
        EXPECT_EQ(GLRECDET.add(), 0);
        return GLRD.RecordID;
    }
    // The account's stored lines as "FITID date-day amount status", in record order.
    std::vector<std::string> lines(const char* account = nullptr)
    {
        const auto held = GLRD;
        std::vector<std::string> out;
        GLRECDET.clear();
        GLRECDET.set(GLRECDET.KeyRecordID);
        while (GLRECDET.next() == 0)
            if (GLRD.GLAccount == (account ? crv::Str<12>(account) : this->account))
                out.push_back(std::string(GLRD.FitID.clip()) + " " + std::to_string(crv::day(GLRD.Date)) + " " +
                              GLRD.Amount.toString() + " " + std::to_string(GLRD.Marked));
        GLRD = held;
        return out;
    }
    int marked(uint32_t record)
    {
        const auto held = GLRD;
        GLRECDET.clear();
        GLRD.RecordID = record;
        const int m = GLRECDET.fetch(GLRECDET.KeyRecordID) == 0 ? GLRD.Marked : -1;
        GLRD = held;
        return m;
    }
    std::string cleared(uint32_t record)
    {
        const auto held = GLT;
        GLTRANS.clear();
        GLT.RecordID = record;
        EXPECT_EQ(GLTRANS.fetch(GLTRANS.KeyRecordID), 0);
        const std::string s = GLT.ClearedStatus.str();
        GLT = held;
        return s;
    }
    // The worksheet's ledger marking list, loaded as the worksheet loads it.
    void loadLedgerList()
    {
        crvm2::PayRights all{true, true};
        crvm2::bankrec::loadLedgerList(false, all);
    }
    // Straight into the company's database, as another program would: a trigger that makes a
    // write fail part of the way through.
    void sql(const std::string& statement)
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(company_->database().c_str(), &db), SQLITE_OK);
        char* err = nullptr;
        EXPECT_EQ(sqlite3_exec(db, statement.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
        sqlite3_free(err);
        sqlite3_close(db);
    }
    // Whether the private work folder holds anything the import left.
    bool workFolderLeftovers()
    {
        fs::path folder;
        if (!crv::privateWorkFolder(folder))
            return false;
        for (const auto& e : fs::directory_iterator(folder))
            if (e.path().filename().string().starts_with("bankimport-"))
                return true;
        return false;
    }

    const crv::Str<12> account{"1010"};
    std::unique_ptr<crv::test::TempCompany> company_;
    int files_ = 0;
};

} // namespace importtest
