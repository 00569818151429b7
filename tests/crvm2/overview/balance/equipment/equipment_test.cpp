// The equipment overview headless over the fixture company: the year's cost, income and profit
// of each piece agree with SQL over EQPRIOR and EQPRIORC, and the chain from the list to one
// ledger line opens each window on the record chosen.
#include <gtest/gtest.h>

#include "balance_company.h"
#include "crvdata/EQPRIORM.h"
#include "crvdata/NOTES.h"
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
        // Month income: EX-1's current month (period 3 of 2026) besides another month and the
        // same period of another year; TR'2's under its id in other letter case; none for ZZ-9.
        ASSERT_EQ(EQPRIORM.open(), 0);
        for (auto [id, year, period, internal, units, rental] :
             {std::tuple{"EX-1", 2026, 3, 300.0, 3.0, 50.0}, {"EX-1", 2026, 2, 999.0, 9.0, 0.0}, {"EX-1", 2025, 3, 888.0, 8.0, 0.0},
              {"tr'2", 2026, 3, 120.0, 2.0, 0.0}}) {
            EQPRIORM.clear();
            EQPM.EquipmentID = id;
            EQPM.Year = year;
            EQPM.FiscalPeriod = uint16_t(period);
            EQPM.InternalIncome = internal;
            EQPM.InternalUnits = units;
            EQPM.RentalIncome = rental;
            EQPM.RentalUnits = rental ? 1 : 0;
            EQPM.Units = units + EQPM.RentalUnits.toDouble();
            ASSERT_EQ(EQPRIORM.add(), 0) << crv::data::error();
        }
        EQPRIORM.close();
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
    // The current month's (period 3 of 2026); ids match in any letter case, as the key does.
    int64_t sqlMonthIncome(const std::string& id, const char* column) const
    {
        return q(std::string("SELECT COALESCE(SUM(") + column + "),0) FROM EQPRIORM WHERE Year=2026 AND FiscalPeriod=3 AND "
                 "upper(EquipmentID)=upper('" + id + "')");
    }
    int64_t sqlMonthCost(const std::string& id) const
    {
        return q("SELECT COALESCE(SUM(p.Amount),0) FROM EQCOST c JOIN EQPRIORCM p ON p.EquipmentID=c.EquipmentID AND "
                 "p.Category=c.CostCategory AND p.Year=2026 AND p.FiscalPeriod=3 WHERE c.EquipmentID='" + id + "'");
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

TEST_F(Equipment, MonthIncomeIsThePiecesOwnRecordForTheCurrentPeriod)
{
    struct Case {
        const char *id, *description;
        int64_t internal, rental; // cents
    };
    // Another month or year of EX-1 never counts; TR'2's record is found whatever its case;
    // ZZ-9 has none and shows 0.
    const std::vector<Case> cases = {{"EX-1", "Excavator", 30000, 5000}, {"TR'2", "O'Neil Truck", 12000, 0},
                                     {"ZZ-9", "Idle Trailer", 0, 0}};
    for (const Case& c : cases) {
        std::string quoted = c.id;
        if (size_t at = quoted.find('\''); at != std::string::npos)
            quoted.insert(at, "'");
        const int64_t internal = sqlMonthIncome(quoted, "InternalIncome"), rental = sqlMonthIncome(quoted, "RentalIncome");
        EXPECT_EQ(internal, c.internal) << c.id;
        EXPECT_EQ(rental, c.rental) << c.id;
        crvm2::equipment::YearIncome mi;
        crv::runMain([&] { mi = crvm2::equipment::monthIncome(c.id, 2026, 3); });
        EXPECT_EQ(mi.internal.amount.raw(), internal) << c.id;
        EXPECT_EQ(mi.rental.amount.raw(), rental) << c.id;
        EXPECT_EQ(mi.internal.units.raw(), sqlMonthIncome(quoted, "InternalUnits")) << c.id;

        crv::Script s;
        s.window(std::string("Equipment Overview  (") + c.id + " - " + c.description + ")")
            .tab("Costs by Category / Income")
            .read("overview")
            .press("Close");
        crv::HeadlessDisplay d(s);
        crv::runMain([&] {
            EQHEADER.open();
            EQH.EquipmentID = c.id;
            ASSERT_EQ(EQHEADER.fetch(EQHEADER.KeyEquipmentID), 0);
            EQHEADER.close();
            GLOBALREQUEST = 2;
            crvm2::OVViewEQHeader();
        });
        d.check();
        const std::string& o = d.reading("overview");
        auto shows = [&](const char* name, int64_t cents) {
            EXPECT_NE(line(o, std::string("?") + name + " ").find("\"" + money(cents) + "\""), std::string::npos)
                << c.id << " " << name << "\n" << o;
        };
        shows("INTERNALINCOME3", internal);
        shows("RENTALINCOME3", rental);
        shows("TOTALINCOME3", internal + rental);
        shows("PROFIT3", internal + rental - sqlMonthCost(quoted));
    }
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
    // month (period 3) 400 against 350.
    EXPECT_NE(line(o, "?TOTALCOSTS1 ").find("7,500.00"), std::string::npos) << o;
    EXPECT_NE(line(o, "?TOTALCOSTS2 ").find("1,500.00"), std::string::npos) << o;
    EXPECT_NE(line(o, "?TOTALCOSTS3 ").find("400.00"), std::string::npos) << o;
    EXPECT_NE(line(o, "?TOTALINCOME2 ").find("1,250.00"), std::string::npos) << o;
    EXPECT_NE(line(o, "?PROFIT1 ").find("1,500.00"), std::string::npos) << o;
    EXPECT_NE(line(o, "?PROFIT2 ").find("-250.00"), std::string::npos) << o;
    EXPECT_NE(line(o, "?TOTALINCOME3 ").find("350.00"), std::string::npos) << o;
    EXPECT_NE(line(o, "?PROFIT3 ").find("-50.00"), std::string::npos) << o;
    const std::string& c = d.reading("category");
    EXPECT_NE(c.find("-30.00"), std::string::npos) << c; // the credit, negated, unposted yet listed
    EXPECT_NE(c.find("-1.00"), std::string::npos);
    EXPECT_NE(line(c, "?EQPC:Amount ").find("1,200.00"), std::string::npos) << c;
    EXPECT_NE(line(c, "?EQPCM:Amount ").find("400.00"), std::string::npos) << c;
    const std::string& l = d.reading("line");
    EXPECT_NE(l.find("Fuel and Oil"), std::string::npos) << l;
    EXPECT_NE(l.find("Excavator"), std::string::npos);
}

TEST_F(Equipment, NotesAreTheEquipmentsOwnAndAddedThroughTheNoteForm)
{
    crv::runMain([] {
        NOTES.open();
        for (auto [kind, owner, heading] : {std::tuple{"EQHeader", "EX-1", "Other piece"}, {"JCHeader", "TR'2", "A job's"}}) {
            NOTES.clear();
            NOTES.primeAutoInc();
            NOTE.FileName = kind;
            NOTE.EntityID = owner;
            NOTE.Heading = heading;
            ASSERT_EQ(NOTES.add(), 0);
        }
        NOTES.close();
    });
    crv::Script s;
    s.window("Equipment Overview  (TR'2 - O'Neil Truck)")
        .tab("Notes")
        .read("before")
        .press("&Insert")
        .read("after")
        .press("Close");
    s.window("Adding a Note").type("NOTE:Heading", "Brakes").press("&OK");
    crv::HeadlessDisplay d(s);
    crv::runMain([] {
        EQHEADER.open();
        EQH.EquipmentID = "TR'2";
        ASSERT_EQ(EQHEADER.fetch(EQHEADER.KeyEquipmentID), 0);
        EQHEADER.close();
        GLOBALREQUEST = 2;
        crvm2::OVViewEQHeader();
    });
    d.check();
    EXPECT_EQ(d.reading("before").find("Other piece"), std::string::npos) << d.reading("before");
    EXPECT_EQ(d.reading("before").find("A job's"), std::string::npos);
    EXPECT_NE(d.reading("after").find("Brakes"), std::string::npos) << d.reading("after");
    EXPECT_EQ(q("SELECT COUNT(*) FROM NOTES WHERE FileName='EQHeader' AND EntityID='TR''2' AND Heading='Brakes'"), 1);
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
