// A company made before the payables account of an invoice became text, as that version made
// it (the account a scaled number, no stored layouts): opened by the program, its accounts are
// text again, the balance back-up files every open payable under its account, and the account
// change afterwards converts them with every other account.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include "crvm2/maintenance/maintenance.h"
#include "crvm2/overview/balance/backup/backup_figures.h"
#include "crvm2/overview/balance/balance_values.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/window/headless.h"
#include "platform/runtime/window/threads.h"
#include "tests/crvm2/maintenance/company.h"

namespace mttest {
namespace {

void write(const fs::path& folder, const std::string& statements)
{
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open((folder / "company.db").c_str(), &h), SQLITE_OK);
    char* why = nullptr;
    EXPECT_EQ(sqlite3_exec(h, statements.c_str(), nullptr, nullptr, &why), SQLITE_OK) << (why ? why : "");
    sqlite3_free(why);
    sqlite3_close(h);
}

// APINV as the earlier version made it: APAccount a decimal 15.2 kept scaled (200000.00 as
// 20000000), and no stored layout of any file.
void makeEarlierPayables(const fs::path& folder)
{
    const Db db(folder);
    std::string table = db.rows("SELECT sql FROM sqlite_master WHERE type='table' AND name='APINV'");
    const std::string text = "\"APAccount\" TEXT NOT NULL DEFAULT ''";
    const size_t at = table.find(text);
    ASSERT_NE(at, std::string::npos) << table;
    table.replace(at, text.size(), "\"APAccount\" INTEGER NOT NULL DEFAULT 0");
    const std::string indexes = db.rows("SELECT sql || ';' FROM sqlite_master WHERE type='index' AND tbl_name='APINV' AND sql IS NOT NULL");
    write(folder, "BEGIN; ALTER TABLE APINV RENAME TO _now; " + table + "; INSERT INTO APINV SELECT * FROM _now; DROP TABLE _now; " +
                      indexes + " UPDATE APINV SET APAccount = APAccount * 100 WHERE APAccount <> 0; DROP TABLE _layouts; COMMIT;");
}

struct Payables {
    std::string trade;
    std::vector<std::string> accounts; // "(account) description|ledger|subsidiary"
};

Payables payablesSide()
{
    crvm2::FPTo = uint16_t(crvdata::CURRENTFISCALPERIOD);
    crvm2::CalcBalanceBack();
    Payables p{crvm2::BalBack.APTRADE.toString(), {}};
    for (size_t i = 1; i <= crvm2::APQ.records(); ++i) {
        const auto& r = crvm2::APQ.entry(i);
        p.accounts.push_back(r.Account.str() + "|" + r.GLAmount.toString() + "|" + r.SubsidiaryAmount.toString());
    }
    return p;
}

using OldLayout = SmallCompany;

TEST_F(OldLayout, PayablesAccountsOfTheEarlierLayoutAreTextAgainAndFoundByTheBackUpAndTheAccountChange)
{
    const fs::path run = copy("earlier");
    crvdata::resetGlobals();
    crv::test::openAsProgram(run.string());
    const Payables now = payablesSide();
    ASSERT_FALSE(now.accounts.empty());
    crv::test::openAsProgram((*root_ / "other").string()); // lets go of the company

    makeEarlierPayables(run);
    ASSERT_NE(Db(run).rows("SELECT count(*) FROM APINV WHERE typeof(APAccount) = 'integer' AND APAccount >= 10000000"), "0\n");
    crvdata::resetGlobals();
    crv::test::openAsProgram(run.string());
    {
        const Db db(run);
        EXPECT_EQ(db.rows("SELECT count(*) FROM APINV WHERE typeof(APAccount) <> 'text'"), "0\n");
        EXPECT_EQ(db.rows("SELECT count(*) FROM APINV WHERE APAccount <> '' AND APAccount NOT IN (SELECT AccountNumber FROM GLMASTER)"),
                  "0\n");
    }
    const Payables opened = payablesSide();
    EXPECT_EQ(opened.trade, now.trade);
    EXPECT_EQ(opened.accounts, now.accounts);
    for (const std::string& a : opened.accounts)
        EXPECT_EQ(a.find("Does Not Exist"), std::string::npos) << a;

    // The account change that follows converts the invoices' accounts with the chart's.
    prepareAccountChange(5);
    crv::HeadlessDisplay hd(addSevenToEachAccount());
    crv::runMain(crvm2::ChangeGLAccount);
    hd.check();
    EXPECT_EQ(crvm2::maint::ConversionDone, 1);
    EXPECT_EQ(Db(run).rows("SELECT count(*) FROM APINV WHERE APAccount <> '' AND APAccount NOT IN (SELECT AccountNumber FROM GLMASTER)"),
              "0\n");
    const Payables changed = payablesSide();
    EXPECT_EQ(changed.trade, now.trade);
    ASSERT_EQ(changed.accounts.size(), now.accounts.size());
    for (const std::string& a : changed.accounts)
        EXPECT_EQ(a.find("Does Not Exist"), std::string::npos) << a;
}

} // namespace
} // namespace mttest
