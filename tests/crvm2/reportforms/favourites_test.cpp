// Favourite reports: kept in step with what they point to, opened, duplicated with what they
// point to, removed; a form favourite opens the memorized-form window.
#include "crvdata/APLIMITS.h"
#include "crvdata/CRDETAIL.h"
#include "crvdata/CRHEADER.h"
#include "crvdata/EQLIMITS.h"
#include "crvdata/GLLIMITS.h"
#include "crvdata/JCLIMITS.h"
#include "crvdata/ARLIMITS.h"
#include "crvdata/POLIMITS.h"
#include "crvdata/PRLIMITS.h"
#include "crvm2/reportforms/favourites.h"
#include "harness.h"
#include "platform/kits/formdesigner/form_store.h"

namespace {

using namespace formstest;
using namespace crvdata;

class Favourites : public DemoCompany {
protected:
    int32_t definition(const std::string& title)
    {
        int32_t id = 0;
        crv::runMain([&] {
            ASSERT_EQ(APLIMITS.open(), 0);
            APLIMITS.clear();
            ASSERT_EQ(APLIMITS.primeAutoInc(), 0);
            APL.Report = "Universal Job Report";
            APL.ReportTitle = title;
            APL.UserID = "ADM";
            ASSERT_EQ(APLIMITS.add(), 0);
            id = APL.LimitID;
            APLIMITS.close();
        });
        return id;
    }
    void favourite(const std::string& kind, const std::string& report, uint32_t limit, const std::string& title,
                   const std::string& file = {}, const std::string& user = "ADM")
    {
        crv::runMain([&] {
            ASSERT_EQ(MEMLIMIT.open(), 0);
            MEMLIMIT.clear();
            ASSERT_EQ(MEMLIMIT.primeAutoInc(), 0);
            ML.UserID = user;
            ML.LimitFile = kind;
            ML.Report = report;
            ML.LimitID = limit;
            ML.ReportTitle = title;
            ML.FileName = file;
            ASSERT_EQ(MEMLIMIT.add(), 0);
            MEMLIMIT.close();
        });
    }
    std::vector<std::string> favourites()
    {
        std::vector<std::string> f;
        crv::runMain([&] {
            MEMLIMIT.open();
            MEMLIMIT.set();
            while (MEMLIMIT.next() == 0)
                f.push_back(ML.UserID.str() + " " + ML.LimitFile.str() + " " + std::to_string(ML.LimitID) + " " +
                            ML.ReportTitle.str() + (ML.FileName.blank() ? "" : " @" + fs::path(ML.FileName.str()).filename().string()));
            MEMLIMIT.close();
        });
        return f;
    }
};

TEST_F(Favourites, TheCheckDropsFavouritesOfDeletedLimitsAndFollowsNewTitles)
{
    const int32_t kept = definition("Owner Meeting");
    favourite("APLimits", "Universal Job Report", uint32_t(kept), "Old Title");
    favourite("APLimits", "Universal Job Report", 9999, "Deleted Long Ago", {}, "BKP");
    favourite("Quillmark", "PrintVendorListFM", 0, "Gone.rpt", (data() / "Gone.rpt").string());
    crv::runMain(crvm2::reportforms::CheckFavourites);
    EXPECT_EQ(favourites(), (std::vector<std::string>{"ADM APLimits " + std::to_string(kept) + " Owner Meeting",
                                                      "ADM Quillmark 0 Gone.rpt @Gone.rpt"}));
}

TEST_F(Favourites, SelectingOpensWhatTheyPointTo)
{
    const int32_t id = definition("Owner Meeting");
    definition("Another Definition");
    favourite("APLimits", "Universal Job Report", uint32_t(id), "Owner Meeting");
    favourite("APLimits", "No Such Report", uint32_t(id), "Owner Meeting");
    favourite("Quillmark", "PrintVendorListFM", 0, "Gone.rpt", (data() / "Gone.rpt").string());
    favourite("Quillmark", "PrintVendorListFM", 0, "VendorList.rpt", (data() / "VendorList.rpt").string());
    crv::Script s;
    auto& w = s.window("Favorite Reports");
    w.read("list").choose("?List", "Universal Job Report", 2).press("&Select");
    w.choose("?List", "No Such Report", 2).press("&Select");
    w.choose("?List", "Gone.rpt").press("&Select").answer("OK", "This report has been deleted.");
    w.choose("?List", "VendorList.rpt").press("&Select").press("Close");
    s.window("Universal Job Reports").read("one").press("Close");
    s.window("MemorizedQuillmark").press("&Print Report");
    s.window("Which Records to Print").press("&Print");
    s.window("PRINTPREVIEW").press("Close");
    Ran r = run(crvm2::BrowseMemLimit, s);
    EXPECT_NE(r.reading("list").find("Favorite Reports for:"), std::string::npos);
    const std::string& one = r.reading("one");
    EXPECT_NE(one.find("Owner Meeting"), std::string::npos) << one;
    EXPECT_EQ(one.find("Another Definition"), std::string::npos) << one;
    EXPECT_EQ(one.find("&Insert"), std::string::npos) << "a favourite's definition cannot be inserted beside";
    EXPECT_EQ(GLOBALREPORTLIMIT, 0);
}

// A general-ledger favourite whose limits record was deleted says so, and opens nothing; the
// ledger's limits file keeps no title, but its records are found by their id.
TEST_F(Favourites, AGeneralLedgerFavouriteOfADeletedRecordSaysSo)
{
    favourite("GLLimits", "G/L Transaction Listing", 987654, "Gone Listing");
    crv::Script s;
    auto& w = s.window("Favorite Reports");
    w.choose("?List", "Gone Listing").press("&Select").answer("OK", "This report definition has been deleted.").press("Close");
    Ran r = run(crvm2::BrowseMemLimit, s);
    EXPECT_EQ(r.transcript().find("BROWSEGLTRANSLIMITS"), std::string::npos) << r.transcript();
}

TEST_F(Favourites, ADuplicateCopiesWhatItPointsToAndNeverOverwrites)
{
    const std::string forty(40, 'T');
    const int32_t id = definition(forty);
    favourite("APLimits", "Universal Job Report", uint32_t(id), forty);
    favourite("Quillmark", "PrintVendorListFM", 0, "VendorList.rpt", (data() / "VendorList.rpt").string());
    crv::Script s;
    auto& w = s.window("Favorite Reports");
    w.choose("?List", forty).press("?DUPLICATE");
    w.choose("?List", "VendorList.rpt").press("?DUPLICATE");
    w.choose("?List", "VendorList.rpt").press("?DUPLICATE");
    w.press("Close");
    run(crvm2::BrowseMemLimit, s);
    const auto f = favourites();
    ASSERT_EQ(f.size(), 5u);
    EXPECT_EQ(f[2].substr(f[2].find(' ', 13) + 1), "Copy of " + std::string(32, 'T'));
    EXPECT_EQ(f[3], "ADM Quillmark 0 Copy of VendorList.rpt @Copy of VendorList.rpt");
    EXPECT_EQ(f[4], "ADM Quillmark 0 Copy (2) of VendorList.rpt @Copy (2) of VendorList.rpt");
    EXPECT_TRUE(fs::exists(data() / "Copy of VendorList.rpt"));
    EXPECT_TRUE(fs::exists(data() / "Copy (2) of VendorList.rpt"));
    crv::runMain([&] {
        APLIMITS.open();
        EXPECT_EQ(APLIMITS.records(), 2);
        APLIMITS.close();
    });
}

TEST_F(Favourites, RemovingAsksAndLeavesWhatItPointedTo)
{
    const int32_t id = definition("Owner Meeting");
    favourite("APLimits", "Universal Job Report", uint32_t(id), "Owner Meeting");
    crv::Script s;
    auto& w = s.window("Favorite Reports");
    w.press("&Remove Highlighted Report").answer("&No", "Are you sure");
    w.press("&Remove Highlighted Report").answer("&Yes", "Are you sure");
    w.press("&Remove Highlighted Report").read("empty").press("Close");
    Ran r = run(crvm2::BrowseMemLimit, s);
    EXPECT_TRUE(favourites().empty());
    EXPECT_NE(r.reading("empty").find("?List"), std::string::npos);
    crv::runMain([&] {
        APLIMITS.open();
        EXPECT_EQ(APLIMITS.records(), 1);
        APLIMITS.close();
    });
}


// A second duplicate of a form favourite is its own favourite: it opens its own copy.
TEST_F(Favourites, EachDuplicateOpensItsOwnCopy)
{
    favourite("Quillmark", "PrintVendorListFM", 0, "VendorList.rpt", (data() / "VendorList.rpt").string());
    crv::Script s;
    auto& w = s.window("Favorite Reports");
    w.choose("?List", "VendorList.rpt").press("?DUPLICATE").choose("?List", "VendorList.rpt").press("?DUPLICATE");
    w.choose("?List", "Copy (2) of VendorList.rpt").press("&Select").press("Close");
    s.window("MemorizedQuillmark").press("&Edit Report");
    s.window("FormDesigner").press("&Close");
    run(crvm2::BrowseMemLimit, s);
    EXPECT_EQ(crv::forms::FRB::REPORTFILENAME.str(), "Copy (2) of VendorList.rpt");
    EXPECT_EQ(crv::forms::FRB::REPORTEDITACTION, 1);
}

TEST_F(Favourites, TheNameLineNamesTheSignedOnUser)
{
    rights("ADM", [](USERFILE_Record& u) {
        u.FirstName = "Ann";
        u.LastName = "Owner";
    });
    crv::Script named;
    named.window("Favorite Reports").read("list").press("Close");
    Ran r = run(crvm2::BrowseMemLimit, named);
    EXPECT_NE(r.reading("list").find("Favorite Reports for: Ann Owner"), std::string::npos) << r.reading("list");
    USERID = "PM1"; // no names on file: the id
    crv::Script plain;
    plain.window("Favorite Reports").read("list").press("Close");
    Ran p = run(crvm2::BrowseMemLimit, plain);
    EXPECT_NE(p.reading("list").find("Favorite Reports for: PM1"), std::string::npos) << p.reading("list");
}

// Every row of the dispatch table opens its report's limits window.
TEST_F(Favourites, EveryLimitsFavouriteOpensItsWindow)
{
    const struct {
        const char* kind;
        const char* report;
        const char* window; // its procedure or title
    } rows[] = {
        {"APLimits", "A/P Posted Invoice Analysis", "BrowseAPAgingLimits"},
        {"APLimits", "A/P Subcontract Report", "BrowseAPSubLimits"},
        {"APLimits", "A/P Vendor Listing", "BrowseAPVendorListLimits"},
        {"APLimits", "A/P Open As Of Invoice Analysi", "BrowseAPAsOfLimits"},
        {"APLimits", "Universal Job Report", "BrowseUniversalReportLimits"},
        {"JCLimits", "J/C Analysis Report", "Job Cost Analysis Report Limits"},
        {"JCLimits", "J/C Summary Report", "Job Summary Report Limits"},
        {"JCLimits", "J/C Detail Listing", "Job Detail Listing Limits"},
        {"JCLimits", "J/C Change Order Listing", "BrowseChangeOrderListLimits"},
        {"JCLimits", "J/C Bonding Report", "Bonding Report Limits"},
        {"JCLimits", "J/C Unit Price Report", "BrowseJCUnitLimits"},
        {"JCLimits", "J/C Job Listing", "BrowseJobListLimits"},
        {"JCLimits", "J/C Field Report", "BrowseFieldReportLimits"},
        {"JCLimits", "J/C Cost Code Listing", "BrowseJCCodeListLimits"},
        {"ARLimits", "A/R Statement", "BrowseARStatementLimits"},
        {"ARLimits", "A/R Aging/History Report", "BrowseARAgingLimits"},
        {"ARLimits", "A/R Open AS-OF Report", "BrowseARAsOfLimits"},
        {"ARLimits", "A/R Job Status Report", "BrowseARJobStatLimits"},
        {"ARLimits", "A/R Customer Listing", "BrowseARCustomerListLimits"},
        {"ARLimits", "Backorder Listing", "BrowseBackorderListLimits"},
        {"ARLimits", "Sales Order Listing", "BrowseOrderListLimits"},
        {"ARLimits", "Price Quote Listing", "BrowseQuoteListLimits"},
        {"ARLimits", "Contact Listing", "BrowseContactListing"},
        {"GLLimits", "G/L Transaction Listing", "Transaction Report Limits"},
        {"GLLimits", "G/L Detail Listing", "Detail Report Limits"},
        {"GLLimits", "G/L Check Register", "BrowseCheckRegisterLimits"},
        {"GLLimits", "G/L Chart of Accounts Listing", "BrowseGLAccountListLimits"},
        {"GLLimits", "G/L Cash Disbursement Report", "BrowseGLCashDisbursementLimits"},
        {"GLLimits", "G/L Trial Balance Listing", "BrowseGLTrialBalanceLimits"},
        {"GLLimits", "G/L Financial Statement", "BrowseGLFinancialLimits"},
        {"GLLimits", "G/L Subsidiary Schedule Report", "BrowseGLSubsidiaryLimits"},
        {"GLLimits", "G/L Budget Proof List", "BrowseGLBudgetProofLimits"},
        {"GLLimits", "A/P Check Register", "BrowseAPCheckRegisterLimits"},
        {"GLLimits", "P/R Check Register", "BrowsePRCheckRegisterLimits"},
        {"PRLimits", "P/R Certification Report", "BrowseCertifiedLimits"},
        {"PRLimits", "P/R Workers Comp Audit Report", "BrowseWCAuditLimits"},
        {"PRLimits", "P/R Gen Liability Audit Report", "BrowseLBAuditLimits"},
        {"PRLimits", "P/R End of Quarter Report", "BrowseQuarterEndLimits"},
        {"PRLimits", "P/R Employee Listing", "BrowseEmployeeListLimits"},
        {"PRLimits", "P/R Earnings Detail Report", "BrowseEarningsDetailLimits"},
        {"PRLimits", "P/R Utilization Report", "BrowseEEOLimits"},
        {"PRLimits", "P/R Unemployment Report", "BrowseUnempLimits"},
        {"PRLimits", "P/R W2 Report", "BrowseW2Limits"},
        {"PRLimits", "P/R Month End Union Report", "BrowsePRUnionReportLimits"},
        {"PRLimits", "P/R Union Transaction Listing", "BrowsePRUnTransListLimits"},
        {"EQLimits", "E/Q Analysis Report", "BrowseEQAnalysisLimits"},
        {"EQLimits", "E/Q Detail Report", "BrowseEQDetailLimits"},
        {"EQLimits", "E/Q Equipment Listing", "BrowseEQListingLimits"},
        {"EQLimits", "E/Q Cost Category Listing", "BrowseEQCategoryListLimits"},
        {"POLimits", "Purchase Order Listing", "BrowsePOListLimits"},
        {"POLimits", "I/N Item Master Listing", "BrowseINMasterListLimits"},
        {"POLimits", "I/N Complete Item Price List", "BrowseINPriceListLimits"},
        {"POLimits", "I/N Price List by Sales Level", "BrowseINSalesListLimits"},
        {"POLimits", "I/N Purchase Price Listing", "BrowseINPurchaseListLimits"},
        {"POLimits", "I/N Location Listing", "BrowseINLocListLimits"},
        {"POLimits", "I/N Stock Status Report", "BrowseINStockStatLimits"},
        {"POLimits", "I/N Valuation Report", "BrowseINValuationLimits"},
        {"POLimits", "I/N Physical Count Worksheet", "BrowseINCountLimits"},
        {"POLimits", "I/N Reorder Report", "BrowseINReorderLimits"},
        {"POLimits", "I/N History Report", "BrowseINHistoryLimits"},
    };
    ASSERT_EQ(std::size(rows), 60u);
    // One saved limits record in each file a favourite is checked against.
    const int32_t universal = definition("Every Report");
    crv::runMain([&] {
        auto limits = [](crv::data::File& f, auto& id, auto& title) {
            ASSERT_EQ(f.open(), 0);
            f.clear();
            id = 1;
            title = "Every Report";
            ASSERT_EQ(f.add(), 0) << f.desc().name;
            f.close();
        };
        limits(JCLIMITS, JCL.LimitID, JCL.ReportTitle);
        limits(ARLIMITS, ARL.LimitID, ARL.ReportTitle);
        limits(PRLIMITS, PRLIM.LimitID, PRLIM.ReportTitle);
        limits(EQLIMITS, EQLM.LimitID, EQLM.ReportTitle);
        limits(POLIMITS, POL.LimitID, POL.ReportTitle);
        // The ledger's limits keep no title; their records are found by id all the same.
        ASSERT_EQ(GLLIMITS.open(), 0);
        GLLIMITS.clear();
        GLL.LimitID = 1;
        ASSERT_EQ(GLLIMITS.add(), 0);
        GLLIMITS.close();
    });
    for (const auto& r : rows)
        favourite(r.kind, r.report, std::string(r.kind) == "APLimits" ? uint32_t(universal) : 1u, "Every Report");
    crv::Script s;
    auto& w = s.window("Favorite Reports");
    for (const auto& r : rows)
        w.choose("?List", r.report, 2).press("&Select");
    w.press("Close");
    // (Declared after: a new window's script may move the ones before it.)
    for (const auto& r : rows)
        s.window(r.window).press(std::string(r.window) == "BrowseUniversalReportLimits" ? "Close" : "&Close");
    Ran ran = run(crvm2::BrowseMemLimit, s);
    EXPECT_EQ(favourites().size(), 60u) << "the check keeps every favourite whose limits are there";
}

} // namespace
