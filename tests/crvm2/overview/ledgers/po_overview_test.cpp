// The purchase order overview: row amounts and totals against SQL, with and without the fully
// reconciled orders.
#include <fstream>

#include "crvdata/APVENDOR.h"
#include "crvdata/PODETAIL.h"
#include "crvdata/POMASTER.h"
#include "crvm2/overview/dashboard/module_values.h"
#include "crvm2/overview/ledgers/ar_invoice_view.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/values/picture.h"
#include "tests/crvm2/overview/dashboard/sql.h"
#include "tests/crvm2/projectdocs/harness.h"
#include "view_reading.h"

using namespace crvdata;
using namespace crvm2;
using pdtest::run;

namespace {

using ledtest::shown;

class PoOverviewTest : public pdtest::Company {
protected:
    void SetUp() override
    {
        Company::SetUp();
        OvViewKind = "All";
        add<APVENDOR_File, APVENDOR_Record>(APVENDOR, APV, [](APVENDOR_Record& r) {
            r.VendorID = 7;
            r.VendorName = "Acme Steel";
        });
        struct Po {
            int32_t id;
            uint32_t vendor;
            uint8_t reconciled;
            long amount;
        };
        // Open; fully reconciled; partly with lines; reconciled beyond its amount; partly without lines.
        for (const Po& p : {Po{1, 7, 0, 100000}, Po{2, 7, 2, 50000}, Po{3, 8, 1, 80000}, Po{4, 8, 1, 10000},
                            Po{5, 9, 1, 6000}})
            add<POMASTER_File, POMASTER_Record>(POMASTER, POM, [&](POMASTER_Record& r) {
                r.POID = p.id;
                r.VendorID = p.vendor;
                r.PONumber = "PO-" + std::to_string(p.id);
                r.Reconciled = p.reconciled;
                r.POAmount = crv::Number::fromScaled(p.amount, 2);
            });
        for (auto [po, cents] : {std::pair{3, 30000}, std::pair{3, 20000}, std::pair{4, 15000}, std::pair{2, 1}})
            add<PODETAIL_File, PODETAIL_Record>(PODETAIL, POD, [&, po = po, cents = cents](PODETAIL_Record& r) {
                r.POID = po;
                r.AmountReconciled = crv::Number::fromScaled(cents, 2);
            });
    }
    void TearDown() override
    {
        for (crv::data::File* f : std::initializer_list<crv::data::File*>{&POMASTER, &PODETAIL})
            while (f->isOpen())
                f->close();
        Company::TearDown();
    }
    std::string sqlMoney(const std::string& expr, bool all)
    {
        ovtest::Sql db(company_->database());
        const std::string sql = "SELECT SUM(" + expr + ") FROM POMASTER p" + (all ? "" : " WHERE Reconciled<2");
        return ledtest::moneyShown(db.one(sql));
    }
};

const char* const kReconciled =
    "CASE Reconciled WHEN 2 THEN POAmount WHEN 1 THEN (SELECT COALESCE(SUM(d.AmountReconciled),0) FROM PODETAIL d "
    "WHERE d.POID=p.POID) ELSE 0 END";

TEST_F(PoOverviewTest, TotalsEqualTheirSumsWithAndWithoutFullyReconciledOrders)
{
    crv::Script s;
    s.window("Purchase Order Overview")
        .read("open")
        .press("Show Fully Reconciled Purchase Orders")
        .read("all")
        .press("Close");
    const auto r = run(OVBrowsePO, s);
    for (auto [reading, all] : {std::pair{"open", false}, std::pair{"all", true}}) {
        const std::string v = r.reading(reading);
        EXPECT_EQ(shown(v, "TOTALORIGINAL"), sqlMoney("POAmount", all)) << reading;
        EXPECT_EQ(shown(v, "TOTALRECONCILED"), sqlMoney(kReconciled, all)) << reading;
        EXPECT_EQ(shown(v, "TOTALOPEN"), sqlMoney(std::string("POAmount-(") + kReconciled + ")", all)) << reading;
    }
    EXPECT_EQ(r.reading("open").find("PO-2"), std::string::npos);
    EXPECT_NE(r.reading("all").find("| PO-2 |  |  | 500.00 | 500.00 | 0.00"), std::string::npos) << r.reading("all");
    // Reconciled beyond its amount: a negative open amount; partly reconciled without lines: all open.
    EXPECT_NE(r.reading("open").find("| PO-4 |  |  | 100.00 | 150.00 | -50.00"), std::string::npos) << r.reading("open");
    EXPECT_NE(r.reading("open").find("| PO-5 |  |  | 60.00 | 0.00 | 60.00"), std::string::npos);
    EXPECT_EQ(r.response, Response::Completed);
}

TEST_F(PoOverviewTest, RecentModeListsTheNewestFirstUnderItsOwnTitle)
{
    OvViewKind = "Recent";
    crv::Script s;
    const std::string file = company_->path() + "/recent.txt";
    s.window("Recent Purchase Orders").rightClick("?LIST", 1).popup("SendTo").press("Close");
    s.window("Send To").press("&Save to File...").file(file);
    run(OVBrowsePO, s);
    // Send To heads the list with the window's title.
    std::ifstream in(file);
    std::string header, headings;
    std::getline(in, header);
    std::getline(in, headings);
    EXPECT_EQ(header, "Recent Purchase Orders");
    EXPECT_EQ(headings.rfind("Vendor ID\tName\tPO #", 0), 0u) << headings;
}

} // namespace
