// The sibling modules' reports and procedures over a small ledger: the trial balance in debit
// and credit columns with their totals, a purchase order with its lines, and a map request
// handed to the desktop's document opener.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "crvdata/APVENDOR.h"
#include "crvdata/ARCUST.h"
#include "crvdata/ARINV.h"
#include "crvdata/ARINVC.h"
#include "crvdata/PREMP.h"
#include "crvdata/GLBAL.h"
#include "crvdata/GLLIMITS.h"
#include "crvdata/GLMASTER.h"
#include "crvdata/PODETAIL.h"
#include "crvdata/POMASTER.h"
#include "crvdata/files.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/window/headless.h"
#include "platform/runtime/window/threads.h"
#include "platform/siblings/crvar/invoice_forms.h"
#include "platform/siblings/crvgl/browse_glfiscal.h"
#include "platform/siblings/crvmisc/address.h"
#include "platform/siblings/crvpo/print_purchase_order.h"
#include "tests/platform/crvdata/open_company.h"
#include "tests/platform/kits/previewer/printed_text.h"
#include "tests/platform/runtime/data/fixture.h"

namespace {

using namespace crvdata;

crv::Decimal<15, 2> money(double v)
{
    crv::Decimal<15, 2> m;
    m = v;
    return m;
}

class SiblingReports : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerAllFiles();
        company_ = std::make_unique<crv::test::TempCompany>();
        resetGlobals();
        crv::test::openAsProgram(company_->path());
        USERID = "ADM";
        GLO_PRINTPREVIEW = 0;
        crvtest::collectPrintedText(printed_);
    }
    void TearDown() override
    {
        crv::previewer::setPrintHook(nullptr);
        GLO_PRINTPREVIEW = 1;
        company_.reset();
    }
    std::unique_ptr<crv::HeadlessDisplay> run(crv::Script s, void (*procedure)())
    {
        auto d = std::make_unique<crv::HeadlessDisplay>(std::move(s));
        crv::runMain(procedure);
        d->check();
        return d;
    }
    std::unique_ptr<crv::test::TempCompany> company_;
    std::string printed_;
};

TEST_F(SiblingReports, TheTrialBalancePrintsDebitsAndCreditsInTheirColumnsWithEqualTotals)
{
    ASSERT_EQ(GLMASTER.open(), 0);
    ASSERT_EQ(GLBAL.open(), 0);
    ASSERT_EQ(GLLIMITS.open(), 0);
    // Period 3's balances add up to nothing, as a ledger's do; period 2's are left out.
    const std::tuple<const char*, const char*, double> accounts[] = {
        {"100000", "Operating Cash", 1250.50}, {"200000", "Accounts Payable", -400.25},
        {"400000", "Contract Income", -1000.00}, {"500000", "Materials", 149.75}, {"600000", "Unused", 0}};
    for (auto [number, name, balance] : accounts) {
        GLMASTER.clear();
        GLM.AccountNumber = number;
        GLM.Description = name;
        ASSERT_EQ(GLMASTER.add(), 0);
        for (uint16_t p : {uint16_t(2), uint16_t(3)}) {
            GLBAL.clear();
            GLBAL_.AccountNumber = number;
            GLBAL_.FiscalPeriod = p;
            GLBAL_.RunningBalance = money(p == 3 ? balance : 77777);
            ASSERT_EQ(GLBAL.add(), 0);
        }
    }
    GLLIMITS.clear();
    GLL.LimitID = 5;
    GLL.Description = "Trial Balance";
    GLL.FiscalPeriodTo = 3;
    ASSERT_EQ(GLLIMITS.add(), 0);
    for (crv::data::File* f : std::initializer_list<crv::data::File*>{&GLMASTER, &GLBAL, &GLLIMITS})
        f->close();
    REPORTFILTER = "5";
    run({}, crvgl::PRINTGLTRIALBALANCE);
    for (const char* shown : {"Debit\n", "Credit\n", "Operating Cash\n", "1,250.50\n", "400.25\n", "1,000.00\n",
                              "149.75\n", "Total\n", "1,400.25\n"})
        EXPECT_NE(printed_.find(shown), std::string::npos) << shown << "\n" << printed_;
    EXPECT_EQ(printed_.find("-400.25"), std::string::npos) << "a credit prints unsigned in its column";
    EXPECT_EQ(printed_.find("Unused"), std::string::npos) << "an account without a balance";
    EXPECT_EQ(printed_.find("77,777.00"), std::string::npos) << "another period";
    // The debit and the credit totals, the two last figures, agree.
    const size_t total = printed_.rfind("Total\n");
    EXPECT_EQ(printed_.substr(total), "Total\n1,400.25\n1,400.25\n" + printed_.substr(printed_.find("Page:", total)))
        << printed_.substr(total);
}

TEST_F(SiblingReports, APurchaseOrderPrintsItsVendorLinesAndTotals)
{
    ASSERT_EQ(APVENDOR.open(), 0);
    APVENDOR.clear();
    APV.VendorID = 12;
    APV.VendorName = "Lumber Yard";
    APV.Address = "9 Mill Road";
    ASSERT_EQ(APVENDOR.add(), 0);
    APVENDOR.close();
    ASSERT_EQ(POMASTER.open(), 0);
    POMASTER.clear();
    POM.POID = 41;
    POM.PONumber = "PO-41";
    POM.VendorID = 12;
    POM.TaxAmount = money(7.50);
    ASSERT_EQ(POMASTER.add(), 0);
    POMASTER.close();
    ASSERT_EQ(PODETAIL.open(), 0);
    for (auto [item, qty, price, amount] : {std::tuple{"2X4", 12.0, 3.1234, 37.48}, {"NAILS", 3.0, 5.0, 15.00}}) {
        PODETAIL.clear();
        POD.POID = 41;
        POD.ItemID = item;
        POD.Description = std::string(item) + " stock";
        POD.QtyOrdered = qty;
        POD.UnitPrice = price;
        POD.TotalAmount = money(amount);
        ASSERT_EQ(PODETAIL.add(), 0);
    }
    PODETAIL.close();
    DECIMALVARIABLE = 41;
    run({}, crvpo::PRINTPURCHASEORDERSERVER);
    for (const char* shown : {"Purchase Order PO-41\n", "Vendor: Lumber Yard (12)\n", "9 Mill Road", "2X4 stock\n",
                              "3.1234\n", "37.48\n", "Subtotal\n", "52.48\n", "7.50\n", "59.98\n"})
        EXPECT_NE(printed_.find(shown), std::string::npos) << shown << "\n" << printed_;

    // Previewed, the order offers e-mail and a PDF, which is written where the user names it.
    GLO_PRINTPREVIEW = 1;
    const std::string pdf = CRV_BINARY_DIR "/screenshots/sibling_purchase_order.pdf";
    std::filesystem::create_directories(CRV_BINARY_DIR "/screenshots");
    std::filesystem::remove(pdf);
    crv::Script preview;
    preview.window("PRINTPREVIEW").read("preview").press("Generate PDF File");
    preview.outside.file(pdf);
    const auto d = run(preview, crvpo::PRINTPURCHASEORDERSERVER);
    EXPECT_NE(d->reading("preview").find("Email Report (pdf)"), std::string::npos) << d->reading("preview");
    EXPECT_TRUE(std::filesystem::exists(pdf));
}

TEST_F(SiblingReports, AMapOpensTheOwnersAddressThroughTheDocumentOpenerOrSaysWhyNot)
{
    ARC.Address = "12 Main St";
    ARC.City = "Springfield";
    ARC.State = "IL";
    ARC.Zip = "62701";
    JOBFIELD = "Customer";
    auto d = run({}, crvmisc::DISPLAYMAP);
    ASSERT_EQ(d->documents().size(), 1u);
    EXPECT_EQ(d->documents()[0], "https://www.openstreetmap.org/search?query=12%20Main%20St%2C%20Springfield%2C%20IL%2C%2062701");

    // A desktop with no program for web addresses, and an owner without an address, are said.
    crv::Script refused;
    refused.outside.refuseDocument().answer("OK", "no program is set");
    d = run(refused, crvmisc::DISPLAYMAP);
    crv::Script none;
    none.outside.answer("OK", "no address");
    PRE.Address1 = "";
    JOBFIELD = "Employee";
    d = run(none, crvmisc::DISPLAYMAP);
    EXPECT_TRUE(d->documents().empty());
}

TEST_F(SiblingReports, ACommissionIsSavedForTheInvoiceOnlyForAnEmployeeOnFile)
{
    ASSERT_EQ(PREMP.open(), 0);
    PREMP.clear();
    PRE.EmployeeID = 5;
    PRE.FullName = "Dana Reyes";
    ASSERT_EQ(PREMP.add(), 0);
    PREMP.close();
    ARI.InvoiceID = 7;
    GLOBALREQUEST = 1;
    crv::Script s;
    s.window("UpdateARInvC")
        .type("ARIC:COMMISSIONID", "99")
        .type("ARIC:COMMISSIONAMOUNT", "125.50")
        .press("&OK")
        .answer("OK", "Employee 99 is not on file")
        .type("ARIC:COMMISSIONID", "5")
        .press("&OK");
    run(s, crvar::UPDATEARINVC);
    ASSERT_EQ(ARINVC.open(), 0);
    ARINVC.clear();
    ARIC.InvoiceID = 7;
    ARINVC.set(ARINVC.KeyInvoiceID, ARINVC.KeyInvoiceID);
    ASSERT_EQ(ARINVC.next(), 0);
    EXPECT_EQ(ARIC.InvoiceID, 7u);
    EXPECT_EQ(std::string(ARIC.COMMISSIONID.clip()), "5");
    EXPECT_EQ(ARIC.COMMISSIONAMOUNT.toString(), "125.5");
    EXPECT_NE(ARINVC.next() == 0 && ARIC.InvoiceID == 7, true) << "one commission only";
    ARINVC.close();
}

} // namespace
