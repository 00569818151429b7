// Send To from the ledger drill-downs' lists: the right-click item and the button hand every row
// of the list, under its header and column headings, to the Send To window.
#include <fstream>
#include <sstream>

#include "crvdata/APVENDOR.h"
#include "crvdata/ARCUST.h"
#include "crvdata/ARRCPT.h"
#include "crvm2/overview/dashboard/module_values.h"
#include "crvm2/overview/dashboard/refresh.h"
#include "crvm2/frame/procedure_registry.h"
#include "crvm2/overview/ledgers/ledgers.h"
#include "ledger_company.h"
#include "list_rows.h"
#include "platform/crvdata/globals/globals.h"
#include "sql.h"

namespace {

using namespace ledtest;
namespace fs = std::filesystem;

using SendTo = LedgerTest;

std::vector<std::string> linesOf(const fs::path& file)
{
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);)
        lines.push_back(l);
    return lines;
}

template <class File, class Key>
void load(File& f, const std::function<void()>& key, const Key& by)
{
    f.open();
    f.clear();
    key();
    f.fetch(by);
    f.close();
}

TEST_F(SendTo, EveryListSendsItsRowsUnderItsHeaderAndHeadings)
{
    writeLedgerCompany();
    crvm2::refreshOverview('O', 0);
    ovtest::Sql sql(company->database());
    struct Case {
        const char* title;
        const char* list;
        std::function<void()> open;
        std::string header, headings;
        std::string rowsSql;
    };
    const std::vector<Case> cases = {
        {"Open AR Invoices  (Customer 1 - Alder Homes)", "?BROWSE:12",
         [] {
             load(crvdata::ARCUST, [] { crvdata::ARC.CustomerID = 1; }, crvdata::ARCUST.KeyCustomerID);
             crvdata::GLOBALREQUEST = 2;
             crvm2::OVViewARCust();
         },
         "Open Invoices for Customer (1) Alder Homes",
         "Invoice #\tInv. Date\tDue Date\tOriginal\tNet Open\tOriginal Retention\tOpen Retention",
         "SELECT COUNT(*) FROM ARINV WHERE CustomerID = 1 AND Posted <> 0 AND Amount - (AmountReconciled + "
         "DiscountReconciled) - (Retention - RetentionReconciled - RetentionBillingsApplied) <> 0"},
        {"Open AP Invoices  (Vendor 10 - Birch Supply)", "?LIST",
         [] {
             load(crvdata::APVENDOR, [] { crvdata::APV.VendorID = 10; }, crvdata::APVENDOR.KeyVendorID);
             crvdata::GLOBALREQUEST = 2;
             crvm2::OVViewAPVendor();
         },
         "Open Invoices for Vendor (10) Birch Supply",
         "Invoice #\tInv. Date\tDue Date\tOriginal\tNet Open\tOriginal Retention\tOpen Retention",
         "SELECT COUNT(*) FROM APINV WHERE VendorID = 10 AND Posted <> 0 AND PayStatusFlag <> 'P'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        const fs::path menu = fs::path(company->path()) / "menu.txt", button = fs::path(company->path()) / "button.txt";
        crv::Script s;
        s.window(c.title).rightClick(c.list, 0).popup("SendTo").press("?SENDTO").close();
        s.window("Send To").press("&Save to File...").file(menu.string());
        s.window("Send To").press("&Save to File...").file(button.string());
        run(s, c.open);
        const std::vector<std::string> lines = linesOf(menu);
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[0], c.header);
        EXPECT_EQ(lines[1], c.headings);
        EXPECT_EQ(int64_t(lines.size() - 2), sql.one(c.rowsSql));
        EXPECT_EQ(linesOf(button), lines) << "the button sends what the menu item sends";
    }
}

// The overviews over many parties: what the list shows, every row, is what goes.
TEST_F(SendTo, TheOverviewListsSendWhatTheyShowUnderTheirHeaders)
{
    writeLedgerCompany();
    crvm2::refreshOverview('O', 0);
    struct Case {
        const char* title;
        const char* list;
        int period;
        std::function<void()> open;
        const char* header;
        const char* firstHeadings;
    };
    const std::vector<Case> cases = {
        {"Accounts Receivable Overview", "?BROWSE:1", 0, [] { crvm2::OVBrowseARCust(); }, "Accounts Receivable Overview",
         "ID\tName\tTotal\tCurrent"},
        {"Overdue Invoices by Customer by Aging Period", "?LIST", 2, [] { crvm2::OVBrowseARCustByPeriod(); },
         "Invoices To Customer (1) Alder Homes Overdue 31-60 Days", "\tInvoice #\tInv. Date\tAmount Due"},
        {"Overdue Invoices by Vendor by Aging Period", "?LIST", 4, [] { crvm2::OVBrowseAPVendorByPeriod(); },
         "Invoices for Vendor (11) O'Neil Electric Overdue 91-120 Days", "\tInvoice #\tInv. Date\tAmount Due"},
        {"Accounts Payable Overview", "?BROWSE:1", 0, [] { crvm2::OVBrowseAPInv(); },
         "Accounts Payable Overview by Vendor Number", "\tVendor\tVendor Name\tInvoice #"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        crvm2::OvPeriodIndex = c.period;
        const fs::path file = fs::path(company->path()) / "sent.txt";
        fs::remove(file);
        crv::Script s;
        s.window(c.title).read("shown").rightClick(c.list, 0).popup("SendTo").close();
        s.window("Send To").press("&Save to File...").file(file.string());
        run(s, c.open);
        const std::vector<std::string> lines = linesOf(file);
        ASSERT_GE(lines.size(), 3u);
        EXPECT_EQ(lines[0], c.header);
        EXPECT_EQ(lines[1].rfind(c.firstHeadings, 0), 0u) << lines[1];
        const Rows shown = listRows(reading("shown"), std::string("list ") + c.list);
        ASSERT_EQ(lines.size() - 2, shown.size()) << reading("shown");
        std::string first;
        for (size_t i = 0; i < shown[0].size(); ++i)
            first += (i ? "\t" : "") + shown[0][i];
        EXPECT_EQ(lines[2], first);
    }
    crvm2::OvPeriodIndex = 0;
}

} // namespace

namespace {

using namespace ledtest;
namespace fs = std::filesystem;

using PartyViews = LedgerTest;

// The customer and vendor overviews: the Attachments tab second of three, a dropped file filed
// under the party, its map and notes print with the party's kind, and the customer's notes.
TEST_F(PartyViews, AttachMapAndNotesGoToTheCustomerOrVendorShown)
{
    writeLedgerCompany();
    crvm2::refreshOverview('O', 0);
    ovtest::Sql sql(company->database());
    const fs::path doc = fs::path(company->path()) / "lien waiver.pdf";
    std::ofstream(doc) << "%PDF-1.4\n";
    struct Case {
        const char* title;
        const char* kind;
        const char* party;
        uint32_t id;
        std::function<void()> open;
        const char* notesKind = nullptr; // the party's when null
    };
    const std::vector<Case> cases = {
        {"Open AR Invoices  (Customer 1 - Alder Homes)", "ARCust", "Customer", 1,
         [] {
             load(crvdata::ARCUST, [] { crvdata::ARC.CustomerID = 1; }, crvdata::ARCUST.KeyCustomerID);
             crvdata::GLOBALREQUEST = 2;
             crvm2::OVViewARCust();
         }},
        {"Open AP Invoices  (Vendor 10 - Birch Supply)", "APVendor", "Vendor", 10,
         [] {
             load(crvdata::APVENDOR, [] { crvdata::APV.VendorID = 10; }, crvdata::APVENDOR.KeyVendorID);
             crvdata::GLOBALREQUEST = 2;
             crvm2::OVViewAPVendor();
         }},
        {"Receipt Information", "ARRcpt", "Customer", 1,
         [] {
             load(crvdata::ARRCPT, [] { crvdata::ARR.ReceiptNumber = 1; }, crvdata::ARRCPT.KeyReceiptNumber);
             crvdata::GLOBALREQUEST = 2;
             crvm2::OVViewARRcpt();
         },
         "ARRcpt"},
    };
    static std::vector<std::string> calls;
    crvm2::registerProcedure("DISPLAYMAP", [] { calls.push_back("map " + crvdata::JOBFIELD.str()); });
    crvm2::registerProcedure("LIMITPRINTNOTES", [] {
        calls.push_back("notes " + crvdata::JOBFIELD.str() + " " + crvdata::REPORTFILTER.str());
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        calls.clear();
        crv::Script s;
        auto& w = s.window(c.title);
        w.read("first").press("?MAPADDRESS").tab("Attachments").drop("", {doc.string()}).answer("&Yes").read("attached");
        w.tab("Notes").press("?PRINTNOTES");
        if (std::string(c.kind) == "ARCust")
            w.tab("Open Invoices").press("Customer &Notes");
        w.close();
        if (std::string(c.kind) == "ARCust")
            s.window("Notes for Customer (1) Alder Homes").close();
        run(s, c.open);
        const std::string first = reading("first");
        std::vector<std::string> tabs;
        std::istringstream in(first);
        for (std::string l; std::getline(in, l);)
            if (l.rfind("tab \"", 0) == 0)
                tabs.push_back(l.substr(5, l.find('"', 5) - 5));
        ASSERT_EQ(tabs.size(), 3u) << first;
        EXPECT_EQ(tabs[1], "Attachments");
        EXPECT_EQ(tabs[2], "Notes");
        EXPECT_EQ(sql.one("SELECT COUNT(*) FROM IMAGES WHERE TRIM(Type) = '" + std::string(c.kind) +
                          "' AND NumericID = " + std::to_string(c.id)),
                  1);
        EXPECT_NE(reading("attached").find("lien waiver.pdf"), std::string::npos) << reading("attached");
        EXPECT_EQ(calls, (std::vector<std::string>{std::string("map ") + c.party, std::string("notes ") +
                                                   (c.notesKind ? c.notesKind : c.party) + " " + std::to_string(c.id)}));
    }
    crvm2::registerProcedure("DISPLAYMAP", nullptr);
    crvm2::registerProcedure("LIMITPRINTNOTES", nullptr);
}

} // namespace
