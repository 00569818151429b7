// Forcing the receivables and payables defaults into customers and vendors through their
// windows: which records a choice of All, Range or List selects, which fields each setting
// writes, lists that select nothing or are too long, the kept choices, and the upgrade shell.
#include <sqlite3.h>

#include <map>

#include "crvdata/APDETAIL.h"
#include "crvdata/APLIMITS.h"
#include "crvdata/APVENDOR.h"
#include "crvdata/ARCUST.h"
#include "crvdata/ARLIMITS.h"
#include "crvdata/LIMLIST.h"
#include "crvm2/maintenance/force_customer_vendor.h"
#include "tests/crvm2/setup/harness.h"

using namespace crvdata;
using setuptest::line;

namespace {

struct Customer {
    double taxRate;
    std::string finance, dueTerms, dueType;
    int dueDays;
    std::string discTerms;
    int discDays;
    std::string discPercent;
};

class ForceDefaults : public setuptest::Company {
protected:
    void SetUp() override
    {
        setuptest::Company::SetUp();
        settings(0, [](SYSTEMS_Record& s) {
            s.SalesTaxRate = 8.25;
            s.FINANCECHARGERATE = crv::Number::parse("1.50").value();
            s.ARDueTerms = "Net 15";
            s.ARDUETYPE = "N";
            s.ARDUEDAYS = 15;
            s.ARDiscTerms = "2% 10 Net 30";
            s.ARDISCTYPE = "N";
            s.ARDISCDAYS = 10;
            s.ARDISCPERCENT = 2;
            s.APDueTerms = "Due 10th of next month"; // 22 characters: vendors keep 15
            s.APDUETYPE = "D";
            s.APDUEDAYS = 10;
            s.APDiscTerms = "1% 10";
            s.APDISCTYPE = "N";
            s.APDISCDAYS = 10;
            s.APDISCPERCENT = 1;
            s.DEFAULTAPTAX = 6.5;
            s.AccountsPayable = "2000";
            s.SubcontractsPayable = "2010";
        });
        ASSERT_EQ(ARCUST.open(), 0);
        for (uint32_t id = 1; id <= 6; ++id) {
            ARCUST.clear();
            ARC.CustomerID = id;
            ARC.CustomerName = "Customer " + std::to_string(id);
            ARC.TaxRate = 1;
            ARC.FinanceCharge = 0;
            ARC.DueTerms = "Old";
            ARC.DUETYPE = "X";
            ARC.DUEDAYS = 99;
            ARC.DISCOUNTTERMS = "Old";
            ARC.DISCDAYS = 99;
            ASSERT_EQ(ARCUST.add(), 0) << crv::data::error();
        }
        ARCUST.close();
        ASSERT_EQ(APVENDOR.open(), 0);
        for (uint32_t id = 1; id <= 4; ++id) {
            APVENDOR.clear();
            APV.VendorID = id * 10;
            APV.VendorName = "Vendor " + std::to_string(id);
            APV.DueTerms = "Old";
            APV.PRINTSTUBDETAIL = 1;
            APV.APAccount = "2999";
            APV.SubcontractAccount = "2998";
            ASSERT_EQ(APVENDOR.add(), 0) << crv::data::error();
        }
        APVENDOR.close();
    }
    void TearDown() override
    {
        for (crv::data::File* f : std::initializer_list<crv::data::File*>{&ARCUST, &APVENDOR, &ARLIMITS, &APLIMITS, &LIMLIST})
            while (f->isOpen())
                f->close();
        setuptest::Company::TearDown();
    }

    std::map<uint32_t, Customer> customers()
    {
        std::map<uint32_t, Customer> out;
        EXPECT_EQ(ARCUST.open(), 0);
        ARCUST.set(ARCUST.KeyCustomerID);
        while (ARCUST.next() == 0)
            out[ARC.CustomerID] = {ARC.TaxRate,        ARC.FinanceCharge.toString(), ARC.DueTerms.str(), ARC.DUETYPE.str(),
                                   ARC.DUEDAYS,        ARC.DISCOUNTTERMS.str(),      ARC.DISCDAYS,       ARC.DISCPERCENT.toString()};
        ARCUST.close();
        return out;
    }
    std::string customerText(uint32_t id)
    {
        const Customer c = customers()[id];
        return std::to_string(c.taxRate).substr(0, 4) + "|" + c.finance + "|" + c.dueTerms + "|" + c.dueType + "|" +
               std::to_string(c.dueDays) + "|" + c.discTerms + "|" + std::to_string(c.discDays) + "|" + c.discPercent;
    }
    std::string vendorText(uint32_t id)
    {
        EXPECT_EQ(APVENDOR.open(), 0);
        APVENDOR.clear();
        APV.VendorID = id;
        EXPECT_EQ(APVENDOR.fetch(APVENDOR.KeyVendorID), 0);
        const std::string t = APV.DueTerms.str() + "|" + APV.DUETYPE.str() + "|" + std::to_string(APV.DUEDAYS) + "|" +
                              APV.DISCOUNTTERMS.str() + "|" + std::to_string(APV.SALESTAXPERCENT).substr(0, 3) + "|" +
                              std::to_string(APV.PRINTSTUBDETAIL) + "|" + APV.APAccount.str() + "|" +
                              APV.SubcontractAccount.str();
        APVENDOR.close();
        return t;
    }
    // The list of the window's limits record, as the list window would have left it.
    void listMembers(const char* file, const char* type, int32_t limitId, const std::vector<uint32_t>& ids)
    {
        ASSERT_EQ(LIMLIST.open(), 0);
        for (uint32_t id : ids) {
            LIMLIST.clear();
            LL.LimitFile = file;
            LL.LimitID = limitId;
            LL.LimitType = type;
            LL.LimitValue = std::to_string(id);
            LL.NumericValue = id;
            ASSERT_EQ(LIMLIST.primeAutoInc(), 0);
            ASSERT_EQ(LIMLIST.add(), 0) << crv::data::error();
        }
        LIMLIST.close();
    }
    // Opens the window once so that it makes its limits record; the record's id.
    int32_t limitsId(bool ar)
    {
        crv::Script s;
        s.window(ar ? "ForceARDefaults" : "ForceAPDefaults").press("Close");
        setuptest::run(ar ? crvm2::ForceARDefaults : crvm2::ForceAPDefaults, s);
        crv::data::File& f = ar ? static_cast<crv::data::File&>(ARLIMITS) : APLIMITS;
        EXPECT_EQ(f.open(), 0);
        f.clear();
        ar ? (void)(ARL.Report = "Force AR Defaults") : (void)(APL.Report = "Force AP Defaults");
        EXPECT_EQ(ar ? ARLIMITS.fetch(ARLIMITS.KeyReport) : APLIMITS.fetch(APLIMITS.KeyReport), 0);
        const int32_t id = ar ? int32_t(ARL.LimitID) : APL.LimitID;
        f.close();
        return id;
    }
};

const char* kForced = "8.25|1.5|Net 15|N|15|2% 10 Net 30|10|2";
const char* kUntouched = "1.00|0|Old|X|99|Old|99|0";

TEST_F(ForceDefaults, AllRangeAndListSelectExactlyTheirCustomers)
{
    struct Case {
        const char* name;
        std::function<void(crv::WindowScript&)> choose;
        std::set<uint32_t> updated;
    };
    const int32_t id = limitsId(true);
    listMembers("ARLimits", "CustomerID", id, {1, 5, 6});
    listMembers("APLimits", "CustomerID", id, {2}); // another list with the same id: not this one
    listMembers("ARLimits", "JobID", id, {3});      // another kind of member: not this one
    const std::vector<Case> cases = {
        {"range", [](crv::WindowScript& w) { w.press("Range").type("ARL:CUSTOMERFROM", "2").type("ARL:CUSTOMERTO", "4"); },
         {2, 3, 4}},
        {"open start", [](crv::WindowScript& w) { w.press("Range").type("ARL:CUSTOMERFROM", "0").type("ARL:CUSTOMERTO", "2"); },
         {1, 2}},
        {"list", [](crv::WindowScript& w) { w.press("List"); }, {1, 5, 6}},
        {"all", [](crv::WindowScript& w) { w.press("All"); }, {1, 2, 3, 4, 5, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        crv::Script s;
        crv::WindowScript& w = s.window("ForceARDefaults");
        c.choose(w);
        w.press("Proceed")
            .answer("&Yes", "This process cannot be undone")
            .answer("OK", "The selected customers have been updated.");
        const setuptest::Run r = setuptest::run(crvm2::ForceARDefaults, s);
        EXPECT_EQ(r.response, 1);
        for (uint32_t customer = 1; customer <= 6; ++customer)
            EXPECT_EQ(customerText(customer), c.updated.count(customer) ? kForced : kUntouched) << customer;
        // Back as they were for the next case.
        ASSERT_EQ(ARCUST.open(), 0);
        ARCUST.set(ARCUST.KeyCustomerID);
        while (ARCUST.next() == 0) {
            ARC.TaxRate = 1, ARC.FinanceCharge = 0, ARC.DueTerms = "Old", ARC.DUETYPE = "X", ARC.DUEDAYS = 99;
            ARC.DISCOUNTTERMS = "Old", ARC.DISCTYPE = "", ARC.DISCDAYS = 99, ARC.DISCPERCENT = 0;
            ASSERT_EQ(ARCUST.put(), 0);
        }
        ARCUST.close();
    }
}

TEST_F(ForceDefaults, OnlyTheCheckedSettingsAreWritten)
{
    crv::Script s;
    s.window("ForceARDefaults")
        .read("open")
        .press("Sales Tax Rate:")
        .press("Finance Charge Rate:")
        .press("Discount Terms:")
        .press("Proceed")
        .answer("&Yes")
        .answer("OK");
    const setuptest::Run r = setuptest::run(crvm2::ForceARDefaults, s);
    // A new limits record starts with every setting checked and every customer chosen.
    const std::string open = r.reading("open");
    for (const char* check : {"ARL:PayStatusOpen", "ARL:PayStatusReady", "ARL:PAYSTATUSPAID", "ARL:PayStatusAsOf"})
        EXPECT_NE(line(open, std::string("check ") + check).find("= \"on\""), std::string::npos) << check << "\n" << open;
    EXPECT_NE(line(open, "option ?Selection ARL:SELECTEDCUSTOMERS").find("All"), std::string::npos) << open;
    EXPECT_NE(line(open, "entry ARL:CUSTOMERFROM").find("[disabled]"), std::string::npos) << open;
    EXPECT_NE(line(open, "button \"Edit Customer List\"").find("[disabled]"), std::string::npos) << open;
    EXPECT_NE(line(open, "string SYS:SalesTaxRate").find("8.25%"), std::string::npos) << open;
    for (uint32_t customer = 1; customer <= 6; ++customer)
        EXPECT_EQ(customerText(customer), "1.00|0|Net 15|N|15|Old|99|0");
    // The choices are there for the next run.
    crv::Script again;
    again.window("ForceARDefaults").read("again").press("Close");
    const setuptest::Run r2 = setuptest::run(crvm2::ForceARDefaults, again);
    EXPECT_NE(line(r2.reading("again"), "check ARL:PayStatusOpen").find("= \"off\""), std::string::npos);
    EXPECT_NE(line(r2.reading("again"), "check ARL:PAYSTATUSPAID").find("= \"on\""), std::string::npos);
}

TEST_F(ForceDefaults, AnEmptyOrTooLongListOrANoChangesNothingAndKeepsTheWindowOpen)
{
    const int32_t id = limitsId(true);
    const std::map<uint32_t, Customer> before = customers();
    struct Case {
        const char* name;
        std::vector<uint32_t> members; // added to the list first
        const char* press;
        const char* answer;
        const char* message;
    };
    std::vector<uint32_t> many;
    for (uint32_t i = 100; i < 400; ++i)
        many.push_back(i);
    const Case cases[] = {
        {"empty list", {}, "List", "OK", "The customer list is empty, so no customer is selected."},
        {"declined", {}, "All", "&No", "This process cannot be undone."},
        {"backwards range", {}, "Range", "OK", "The range is empty"},
        {"list too long", many, "List", "OK", "The customer list is too long"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        listMembers("ARLimits", "CustomerID", id, c.members);
        crv::Script s;
        crv::WindowScript& w = s.window("ForceARDefaults").press(c.press);
        if (std::string_view(c.press) == "Range")
            w.type("ARL:CUSTOMERFROM", "5").type("ARL:CUSTOMERTO", "2");
        w.press("Proceed").answer(c.answer, c.message).read("after").press("Close");
        const setuptest::Run r = setuptest::run(crvm2::ForceARDefaults, s);
        EXPECT_NE(line(r.reading("after"), "window"), "") << "still open";
        const std::map<uint32_t, Customer> now = customers();
        ASSERT_EQ(now.size(), before.size());
        for (const auto& [customer, was] : before)
            EXPECT_EQ(customerText(customer), kUntouched) << customer;
    }
}

TEST_F(ForceDefaults, VendorsTakeTheirTermsCutTheStubFlagAndAccountsOnlyWhenChecked)
{
    const int32_t id = limitsId(false);
    listMembers("APLimits", "VendorID", id, {20, 40});
    struct Case {
        const char* name;
        std::vector<const char*> presses;
        std::map<uint32_t, std::string> want;
    };
    const std::string old = "Old||0||0.0|1|2999|2998";
    const Case cases[] = {
        // A new record checks due and discount terms only; the stub flag and accounts start clear.
        {"defaults, all", {"All"},
         {{10, "Due 10th of nex|D|10|1% 10|0.0|1|2999|2998"}, {20, "Due 10th of nex|D|10|1% 10|0.0|1|2999|2998"},
          {30, "Due 10th of nex|D|10|1% 10|0.0|1|2999|2998"}, {40, "Due 10th of nex|D|10|1% 10|0.0|1|2999|2998"}}},
        {"list, tax, stub and accounts",
         {"List", "Due Terms:", "Discount Terms:", "Sales Tax Percent:", "Print Detail on Check Stub = FALSE",
          "Accounts Payable and Subcontracts Payable Accounts"},
         {{10, old}, {20, "Old||0||6.5|0|2000|2010"}, {30, old}, {40, "Old||0||6.5|0|2000|2010"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        crv::Script s;
        crv::WindowScript& w = s.window("ForceAPDefaults");
        for (const char* p : c.presses)
            w.press(p);
        w.press("Proceed").answer("&Yes", "apply the default settings").answer("OK", "The selected Vendors have been updated.");
        setuptest::run(crvm2::ForceAPDefaults, s);
        for (const auto& [vendor, text] : c.want)
            EXPECT_EQ(vendorText(vendor), text) << vendor;
        ASSERT_EQ(APVENDOR.open(), 0);
        APVENDOR.set(APVENDOR.KeyVendorID);
        while (APVENDOR.next() == 0) {
            APV.DueTerms = "Old", APV.DUETYPE = "", APV.DUEDAYS = 0, APV.DISCOUNTTERMS = "", APV.SALESTAXPERCENT = 0;
            APV.PRINTSTUBDETAIL = 1, APV.APAccount = "2999", APV.SubcontractAccount = "2998";
            ASSERT_EQ(APVENDOR.put(), 0);
        }
        APVENDOR.close();
        // The window's own check boxes start clear at every opening.
        crv::Script look;
        look.window("ForceAPDefaults").read("open").press("Close");
        const setuptest::Run r = setuptest::run(crvm2::ForceAPDefaults, look);
        EXPECT_NE(line(r.reading("open"), "check LOC:StubDetailOff").find("= \"off\""), std::string::npos);
        EXPECT_NE(line(r.reading("open"), "check LOC:Accounts").find("= \"off\""), std::string::npos);
    }
}

TEST_F(ForceDefaults, AnOptionsWindowsUnsavedEditsAreTheOnesForced)
{
    crv::Script s;
    s.window("ForceARDefaults").press("Proceed").answer("&Yes").answer("OK");
    setuptest::run(
        [] {
            // As the receivables options hold the settings while they call the window.
            ASSERT_EQ(SYSTEMS.open(), 0);
            SYSTEMS.set();
            ASSERT_EQ(SYSTEMS.next(), 0);
            SYS.ARDueTerms = "Net 45";
            crvm2::ForceARDefaults();
            SYSTEMS.close();
        },
        s);
    EXPECT_EQ(customers()[3].dueTerms, "Net 45");
    EXPECT_EQ(stored().ARDueTerms.clip(), "Net 15");
}

TEST_F(ForceDefaults, TheRangeIdsAreLookedUpAndAnUnknownOneOpensThePickList)
{
    crv::Script s;
    s.window("ForceARDefaults")
        .press("Range")
        .type("ARL:CUSTOMERFROM", "3")
        .type("ARL:CUSTOMERTO", "77") // no such customer: the pick list opens
        .type("ARL:CUSTOMERTO", "88") // again, and this time it is closed
        .read("cancelled")
        .press("?ToLookup")
        .read("picked")
        .press("Proceed")
        .answer("&Yes")
        .answer("OK");
    s.window("LookupARCust").choose("?List", "Customer 5").press("&Select");
    s.window("LookupARCust").press("&Close");
    s.window("LookupARCust").choose("?List", "Customer 4").press("&Select");
    const setuptest::Run r = setuptest::run(crvm2::ForceARDefaults, s);
    EXPECT_EQ(line(r.reading("cancelled"), "focus"), "focus entry ARL:CUSTOMERTO prompt \"To\"");
    EXPECT_NE(line(r.reading("cancelled"), "entry ARL:CUSTOMERTO").find("\"    88\""), std::string::npos)
        << r.reading("cancelled");
    EXPECT_NE(line(r.reading("picked"), "entry ARL:CUSTOMERTO").find("\"     4\""), std::string::npos) << r.reading("picked");
    for (uint32_t customer = 1; customer <= 6; ++customer)
        EXPECT_EQ(customerText(customer), customer >= 3 && customer <= 4 ? kForced : kUntouched) << customer;
}

TEST_F(ForceDefaults, WhenAnotherStationHoldsTheFileNothingIsWrittenAndTheUserIsTold)
{
    limitsId(true);
    // Another station in the middle of its own update of the company.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((company_->path() + "/company.db").c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    crv::Script s;
    s.window("ForceARDefaults")
        .press("Proceed")
        .answer("&Yes")
        .answer("OK", "Another station is updating the customers; nothing was changed.")
        .press("Close");
    s.outside.answer("OK", "Saving ARLimits"); // the choices cannot be kept either, and it says so
    setuptest::run(crvm2::ForceARDefaults, s);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    for (uint32_t customer = 1; customer <= 6; ++customer)
        EXPECT_EQ(customerText(customer), kUntouched) << customer;
}

TEST_F(ForceDefaults, AWriteThatFailsHalfwayKeepsNoneOfTheRun)
{
    // The disk refuses the fourth customer's record.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((company_->path() + "/company.db").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TRIGGER refuse BEFORE UPDATE ON ARCUST WHEN NEW.CustomerID = 4 "
                           "BEGIN SELECT RAISE(ABORT, 'disk full'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    crv::Script s;
    s.window("ForceARDefaults")
        .press("Proceed")
        .answer("&Yes")
        .answer("OK", "Saving ARCust|Nothing was changed.")
        .read("after")
        .press("Close");
    const setuptest::Run r = setuptest::run(crvm2::ForceARDefaults, s);
    EXPECT_NE(r.transcript().find("disk full"), std::string::npos) << r.transcript();
    for (uint32_t customer = 1; customer <= 6; ++customer)
        EXPECT_EQ(customerText(customer), kUntouched) << customer;
}

TEST_F(ForceDefaults, TheUpgradeShellShowsNoProgressAndChangesNothing)
{
    crv::Script s;
    s.window("UpgradeAccountNumbers").read("open").close();
    const setuptest::Run r = setuptest::run(crvm2::UpgradeAccountNumbers, s);
    EXPECT_EQ(r.response, 2);
    EXPECT_EQ(line(r.reading("open"), "window"), "window \"Caption\" (UpgradeAccountNumbers)");
    EXPECT_NE(line(r.reading("open"), "progress").find("0"), std::string::npos) << r.reading("open");
    EXPECT_EQ(customerText(1), kUntouched);
    EXPECT_EQ(vendorText(10), "Old||0||0.0|1|2999|2998");
}

} // namespace
