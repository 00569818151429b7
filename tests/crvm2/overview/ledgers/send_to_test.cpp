// Send To from the ledger drill-downs' lists: the right-click item and the button hand every row
// of the list, under its header and column headings, to the Send To window.
#include <fstream>

#include "crvdata/APVENDOR.h"
#include "crvdata/ARCUST.h"
#include "crvm2/overview/dashboard/module_values.h"
#include "crvm2/overview/dashboard/refresh.h"
#include "crvm2/overview/ledgers/ledgers.h"
#include "ledger_company.h"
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

} // namespace
