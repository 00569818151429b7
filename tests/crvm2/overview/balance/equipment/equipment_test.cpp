// The equipment overview headless over the fixture company: the year's cost, income and profit
// of each piece agree with SQL over EQPRIOR and EQPRIORC, and the chain from the list to one
// ledger line opens each window on the record chosen.
#include <gtest/gtest.h>

#include "balance_company.h"
#include "crvm2/frame/procedure_registry.h"
#include "crvm2/overview/balance/equipment/equipment.h"
#include "crvm2/overview/balance/equipment/equipment_year.h"
#include "crvm2/overview/balance/ledger/ledger.h"
#include "platform/runtime/values/picture.h"
#include "platform/runtime/window/headless.h"
#include "platform/runtime/window/threads.h"

namespace {

using namespace baltest;

std::string money(int64_t cents) { return crv::format(crv::Value(crv::Decimal<15, 2>(double(cents) / 100)), "n-19.2"); }

class Equipment : public BalanceCompanyTest {
protected:
    void SetUp() override
    {
        BalanceCompanyTest::SetUp();
        for (auto [name, proc] : procs_)
            crvm2::registerProcedure(name, proc);
    }
    void TearDown() override
    {
        for (auto [name, proc] : procs_)
            crvm2::registerProcedure(name, nullptr);
        BalanceCompanyTest::TearDown();
    }
    // The year's figures of one piece by SQL: a missing record counts as zero.
    int64_t sqlCost(const std::string& id) const
    {
        return q("SELECT COALESCE(SUM(p.Amount),0) FROM EQCOST c JOIN EQPRIORC p ON p.EquipmentID=c.EquipmentID AND "
                 "p.Category=c.CostCategory AND p.Year=2026 WHERE c.EquipmentID='" + id + "'");
    }
    int64_t sqlIncome(const std::string& id, const char* column) const
    {
        return q(std::string("SELECT COALESCE(SUM(") + column + "),0) FROM EQPRIOR WHERE Year=2026 AND EquipmentID='" + id + "'");
    }
    const std::vector<std::pair<const char*, crvm2::Procedure>> procs_ = {
        {"OVVIEWEQHEADER", crvm2::OVViewEQHeader}, {"OVVIEWEQCOST", crvm2::OVViewEQCost},
        {"OVVIEWTRANSACTION", crvm2::OVViewTransaction}};
};

TEST_F(Equipment, YearFiguresEqualSqlOverTheYearFiles)
{
    ASSERT_EQ(crvdata::CURRENTFISCALPERIOD, 3u);
    int32_t year = 0;
    std::vector<crvm2::equipment::YearFigures> f;
    const std::vector<std::string> ids = {"EX-1", "TR'2", "ZZ-9"};
    crv::runMain([&] {
        year = crvm2::equipment::equipmentYear();
        for (const std::string& id : ids)
            f.push_back(crvm2::equipment::yearFigures(id, year));
    });
    EXPECT_EQ(year, 2026);
    for (size_t i = 0; i < ids.size(); ++i) {
        std::string id = ids[i];
        for (size_t at = id.find('\''); at != std::string::npos; at = id.find('\'', at + 2))
            id.insert(at, "'");
        const int64_t cost = sqlCost(id), internal = sqlIncome(id, "InternalIncome"), rental = sqlIncome(id, "RentalIncome");
        EXPECT_EQ(f[i].cost.raw(), cost) << ids[i];
        EXPECT_EQ(f[i].internalIncome.raw(), internal) << ids[i];
        EXPECT_EQ(f[i].rentalIncome.raw(), rental) << ids[i];
        EXPECT_EQ(f[i].profit.raw(), internal + rental - cost) << ids[i];
    }
    // 2025's records never count; a piece without records has nothing.
    EXPECT_EQ(f[0].cost.raw(), 150000);
    EXPECT_EQ(f[0].profit.raw(), -25000);
    EXPECT_EQ(f[2].profit.raw(), 0);
}

TEST_F(Equipment, ListShowsEachPiecesYearAndTheTotals)
{
    crv::Script s;
    s.window("Equipment Cost Overview").read("list").press("&Close");
    crv::HeadlessDisplay d(s);
    crv::runMain([] { crvm2::OVBrowseEQHeader(); });
    d.check();
    const std::string& r = d.reading("list");
    EXPECT_NE(r.find("EX-1 | Excavator | 1,500.00 | 1,000.00 | 250.00 | -250.00"), std::string::npos) << r;
    EXPECT_NE(r.find("TR'2 | O'Neil Truck | 450.00 | 0.00 | 0.00 | -450.00"), std::string::npos) << r;
    EXPECT_NE(r.find("ZZ-9 | Idle Trailer | 0.00 | 0.00 | 0.00 | 0.00"), std::string::npos) << r;
    const int64_t cost = sqlCost("EX-1") + sqlCost("TR''2");
    EXPECT_NE(line(r, "?TOTALCOST").find(money(cost)), std::string::npos) << r;
    EXPECT_NE(line(r, "?TOTALPROFIT").find(money(sqlIncome("EX-1", "InternalIncome+RentalIncome") - cost)), std::string::npos);
}

TEST_F(Equipment, ChainFromTheListToOneLedgerLine)
{
    // Two ledger lines of EX-1's fuel: a debit and an unposted credit.
    crv::runMain([] {
        GLTRANS.open();
        for (auto [side, amount, quantity] : {std::tuple{"D", 100.0, 2.0}, {"C", 30.0, 1.0}}) {
            post(200, "EQ", "5000", side, amount, 3, side[0] == 'D');
            GLT.SubsidiaryID = "E";
            GLT.SubsidiaryCode = "EX-1FUEL";
            GLT.EquipmentID = "EX-1";
            GLT.CostCategory = "FUEL";
            GLT.SubsidiaryQuantity = quantity;
            GLT.SubsidiaryUnit = "GAL";
            ASSERT_EQ(GLTRANS.put(), 0);
        }
        GLTRANS.close();
    });
    crv::Script s;
    s.window("Equipment Cost Overview").choose("?List", 1).press("&View Equipment").press("&Close");
    s.window("Equipment Overview  (EX-1 - Excavator)")
        .tab("Costs by Category / Income")
        .read("overview")
        .choose("?CostList", 1)
        .press("&View Cost Category")
        .press("Close");
    s.window("Cost Category Overview  (Equip EX-1, Category FUEL - Fuel and Oil)")
        .read("category")
        .choose("?List", 1)
        .press("&View Transaction")
        .press("Close");
    s.window("Reviewing a Transaction").read("line").press("Close");
    crv::HeadlessDisplay d(s);
    crv::runMain([] { crvm2::OVBrowseEQHeader(); });
    d.check();
    const std::string& o = d.reading("overview");
    // Cumulative 7,500 of cost against 9,000 of income; the year 1,500 against 1,250; the
    // month (period 3) 400 against none.
    EXPECT_NE(line(o, "?TOTALCOSTS1 ").find("7,500.00"), std::string::npos) << o;
    EXPECT_NE(line(o, "?TOTALCOSTS2 ").find("1,500.00"), std::string::npos) << o;
    EXPECT_NE(line(o, "?TOTALCOSTS3 ").find("400.00"), std::string::npos) << o;
    EXPECT_NE(line(o, "?TOTALINCOME2 ").find("1,250.00"), std::string::npos) << o;
    EXPECT_NE(line(o, "?PROFIT1 ").find("1,500.00"), std::string::npos) << o;
    EXPECT_NE(line(o, "?PROFIT2 ").find("-250.00"), std::string::npos) << o;
    EXPECT_NE(line(o, "?PROFIT3 ").find("-400.00"), std::string::npos) << o;
    const std::string& c = d.reading("category");
    EXPECT_NE(c.find("-30.00"), std::string::npos) << c; // the credit, negated, unposted yet listed
    EXPECT_NE(c.find("-1.00"), std::string::npos);
    EXPECT_NE(line(c, "?EQPC:Amount ").find("1,200.00"), std::string::npos) << c;
    EXPECT_NE(line(c, "?EQPCM:Amount ").find("400.00"), std::string::npos) << c;
    const std::string& l = d.reading("line");
    EXPECT_NE(l.find("Fuel and Oil"), std::string::npos) << l;
    EXPECT_NE(l.find("Excavator"), std::string::npos);
}

TEST_F(Equipment, ViewRequestOpensNothingFurther)
{
    crv::Script s;
    s.window("View Record").read("view").press("Close");
    crv::HeadlessDisplay d(s);
    crv::runMain([] {
        EQCOST.open();
        EQC.RecordID = "TR'2FUEL";
        ASSERT_EQ(EQCOST.fetch(EQCOST.KeyRecordID), 0);
        EQCOST.close();
        GLOBALREQUEST = 6;
        crvm2::OVViewEQCost();
    });
    d.check();
    const std::string& v = d.reading("view");
    EXPECT_NE(v.find("button ?VIEW \"&View Transaction\" [disabled]"), std::string::npos) << v;
    EXPECT_NE(v.find("button ?SENDTO [disabled]"), std::string::npos) << v;
    // No month record: the figure shows blank.
    EXPECT_NE(line(v, "?EQPCM:Amount ").find("= \"\""), std::string::npos) << v;
}

} // namespace
