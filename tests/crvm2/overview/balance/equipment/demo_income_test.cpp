// The equipment windows headless on the small demo company: the income each piece shows,
// cumulative, for the year and for the month, is what its income lines in the ledger post.
#ifdef CRV_WITH_QT_DISPLAY
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "balance_company.h"
#include "crvdata/EQHEADER.h"
#include "crvm2/overview/balance/equipment/equipment.h"
#include "platform/crvdata/company_open.h"
#include "platform/runtime/values/picture.h"
#include "platform/runtime/window/headless.h"
#include "platform/runtime/window/threads.h"
#include "sql.h"
#include "tests/platform/crvdata/generated_demo.h"

namespace {

namespace fs = std::filesystem;
using namespace crvdata;

std::string money(int64_t cents) { return crv::format(crv::Value(crv::Decimal<15, 2>(double(cents) / 100)), "n-19.2"); }

// Each piece's income lines, with the calendar year of their period's end.
const std::string kLines =
    "WITH fy AS (SELECT FiscalPeriod p, CAST(strftime('%Y', julianday('1801-01-01') + EndDate - 4) AS INTEGER) y "
    "FROM GLFISCAL), "
    "lines AS (SELECT t.EquipmentID e, fy.y y, t.FiscalPeriod p, "
    "CASE WHEN t.CreditDebit = 'C' THEN t.Amount ELSE -t.Amount END income FROM GLTRANS t JOIN fy ON fy.p = t.FiscalPeriod "
    "WHERE t.EquipmentID <> '' AND t.AccountNumber = "
    "(SELECT AccountNumber FROM GLMASTER WHERE Description = 'Equipment Internal Income')) ";

class DemoIncome : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerAllFiles();
        std::string tmpl = "/tmp/crv-eqincome-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        root_ = tmpl;
        demo::Options o;
        o.folder = root_.string();
        o.size = demo::Size::Small;
        std::string error;
        ASSERT_EQ(crv::test::generateDemo(o, error), 0) << error;
        resetGlobals();
        ASSERT_EQ(openCompanyFolder(root_.string(), root_.string()), "");
        USERID = "ADM";
        sql_ = std::make_unique<ovtest::Sql>((root_ / "company.db").string());
    }
    void TearDown() override
    {
        sql_.reset();
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    int64_t income(const std::string& id, const std::string& where) const
    {
        return sql_->one(kLines + "SELECT COALESCE(SUM(income), 0) FROM lines WHERE e = '" + id + "'" + where);
    }
    fs::path root_;
    std::unique_ptr<ovtest::Sql> sql_;
};

TEST_F(DemoIncome, ListAndOverviewShowTheIncomeTheLedgerPosts)
{
    const std::string period = std::to_string(CURRENTFISCALPERIOD);
    const std::string year = "(SELECT y FROM fy WHERE p = " + period + ")";
    std::vector<std::pair<std::string, std::string>> pieces;
    crv::runMain([&] {
        ASSERT_EQ(EQHEADER.open(), 0);
        EQHEADER.set(EQHEADER.KeyEquipmentID);
        while (EQHEADER.next() == 0)
            pieces.emplace_back(EQH.EquipmentID.clip(), EQH.Description.clip());
        EQHEADER.close();
    });
    ASSERT_FALSE(pieces.empty());
    ASSERT_GT(sql_->one(kLines + "SELECT count(*) FROM lines WHERE p = " + period), 0) << "usage in the current month";

    crv::Script s;
    s.window("Equipment Cost Overview").read("list").press("&Close");
    crv::HeadlessDisplay d(s);
    crv::runMain([] { crvm2::OVBrowseEQHeader(); });
    d.check();
    const std::string& list = d.reading("list");
    for (const auto& [id, description] : pieces) {
        const std::string row = baltest::line(list, id + " | ");
        std::string shown = money(income(id, " AND y = " + year));
        shown.erase(0, shown.find_first_not_of(' ')); // list cells are shown trimmed
        EXPECT_NE(row.find(" | " + shown + " | 0.00 | "), std::string::npos) << row << " against " << shown;
    }

    for (const auto& [id, description] : pieces) {
        crv::Script o;
        o.window("Equipment Overview  (" + id + " - " + description + ")")
            .tab("Costs by Category / Income")
            .read("overview")
            .press("Close");
        crv::HeadlessDisplay od(o);
        crv::runMain([id = id] {
            EQHEADER.open();
            EQH.EquipmentID = id;
            ASSERT_EQ(EQHEADER.fetch(EQHEADER.KeyEquipmentID), 0);
            EQHEADER.close();
            GLOBALREQUEST = 2;
            crvm2::OVViewEQHeader();
        });
        od.check();
        const std::string& r = od.reading("overview");
        const int64_t figures[] = {income(id, ""), income(id, " AND y = " + year), income(id, " AND p = " + period)};
        for (int c = 0; c < 3; ++c) {
            const std::string name = "?INTERNALINCOME" + std::to_string(c + 1) + " ";
            EXPECT_NE(baltest::line(r, name).find("\"" + money(figures[c]) + "\""), std::string::npos)
                << id << " " << name << "\n" << r;
        }
    }
}

} // namespace
#endif
