// The standard check and invoice forms print real documents from the form manager: the latest
// check with its payee, amount in figures and words, date, number and stub; the latest invoice
// with its customer, ship-to, lines and totals; a statement's total; labels across the page.
// Read back from the PDF with pdftotext, or from the pages printed.
#include <map>
#include <set>

#include "crvdata/APCPRINT.h"
#include "crvdata/APINV.h"
#include "crvdata/APINVPMT.h"
#include "crvdata/APVENDOR.h"
#include "crvdata/ARCUST.h"
#include "crvdata/ARDETAIL.h"
#include "crvdata/ARINV.h"
#include "crvm2/reportforms/form_print.h"
#include "crvm2/reportforms/report_manager.h"
#include "harness.h"
#include "platform/runtime/values/picture.h"
#include "platform/runtime/values/text.h"
#include "platform/siblings/crvmisc/print_rows.h"

namespace {

using namespace formstest;
using namespace crvdata;

TEST(AmountInWords, WritesTheDollarsAndTheCents)
{
    struct Case {
        const char* amount;
        const char* words;
    } cases[] = {
        {"0", "Zero and 00/100 Dollars"},
        {"0.07", "Zero and 07/100 Dollars"},
        {"1", "One and 00/100 Dollars"},
        {"15.5", "Fifteen and 50/100 Dollars"},
        {"40", "Forty and 00/100 Dollars"},
        {"99.99", "Ninety-Nine and 99/100 Dollars"},
        {"100", "One Hundred and 00/100 Dollars"},
        {"1234.56", "One Thousand Two Hundred Thirty-Four and 56/100 Dollars"},
        {"20019", "Twenty Thousand Nineteen and 00/100 Dollars"},
        {"1000000", "One Million and 00/100 Dollars"},
        {"3000512.1", "Three Million Five Hundred Twelve and 10/100 Dollars"},
        {"-12.5", "Twelve and 50/100 Dollars"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(crvmisc::amountInWords(*crv::Number::parse(c.amount)), c.words) << c.amount;
    EXPECT_EQ(crvmisc::cityLine("Tacoma", "WA", "98422"), "Tacoma, WA  98422");
    EXPECT_EQ(crvmisc::cityLine("Tacoma ", "", "98422"), "Tacoma  98422");
    EXPECT_EQ(crvmisc::cityLine("", "", ""), "");
}

class Documents : public DemoCompany {
protected:
    // Prints the form from the form manager (all the records its sample step prepared) into
    // a PDF; the PDF's text, its layout kept.
    std::string printFromManager(const std::string& formFile, const std::string& pdfName)
    {
        const std::string pdf = (data() / pdfName).string();
        crv::Script s;
        s.window("Quillmark").press("E&xpand all").choose("?TREECONTROL", formFile, 2).press("&Print").press("Close");
        s.window("Which Records to Print").press("&Print");
        s.window("PRINTPREVIEW").press("Generate PDF File");
        s.outside.file(pdf).answer("&No", "view the PDF file");
        Ran r = run(crvm2::ReportManager, s);
        EXPECT_TRUE(fs::exists(pdf)) << r.transcript();
        // Kept with the build's screenshots, to look at.
        std::error_code ec;
        fs::create_directories(fs::path(CRV_BINARY_DIR) / "screenshots", ec);
        fs::copy_file(pdf, fs::path(CRV_BINARY_DIR) / "screenshots" / ("form_" + pdfName), fs::copy_options::overwrite_existing, ec);
        return shell("pdftotext -layout '" + pdf + "' -");
    }
};

TEST_F(Documents, TheCheckFormPrintsTheLatestCheckWithItsStub)
{
    // The latest check of the books, read as a person would look it up.
    std::string number, payee, invoice;
    crv::Number amount;
    crv::Date date = 0;
    crv::runMain([&] {
        APINVPMT.open();
        APINVPMT.set();
        while (APINVPMT.next() == 0)
            if (APIP.PaidDate > date || (APIP.PaidDate == date && APIP.CheckNumber.str() > number)) {
                date = APIP.PaidDate;
                number = APIP.CheckNumber.str();
            }
        APINVPMT.clear();
        APIP.CheckNumber = number;
        APINVPMT.set(APINVPMT.KeyCheckNumber, APINVPMT.KeyCheckNumber);
        uint32_t invoiceId = 0;
        while (APINVPMT.next() == 0 && APIP.CheckNumber.str() == number) {
            amount += APIP.AmountPaid.number();
            invoiceId = APIP.InvoiceID;
        }
        APINVPMT.close();
        APINV.open();
        APINV.clear();
        API.InvoiceID = invoiceId;
        ASSERT_EQ(APINV.fetch(APINV.KeyInvoiceID), 0);
        invoice = API.InvoiceNo.str();
        APVENDOR.open();
        APVENDOR.clear();
        APV.VendorID = API.VendorID;
        ASSERT_EQ(APVENDOR.fetch(APVENDOR.KeyVendorID), 0);
        payee = APV.VendorName.str();
        APVENDOR.close();
        APINV.close();
    });
    ASSERT_FALSE(number.empty());
    const std::string text = printFromManager("APCheck.rpt", "checks.pdf");
    std::string figures = crv::clip(crv::format(crv::Value(amount), "@n13.2"));
    figures.erase(0, figures.find_first_not_of(' '));
    EXPECT_NE(text.find(number), std::string::npos) << text.substr(0, 3000);
    EXPECT_NE(text.find(payee), std::string::npos);
    EXPECT_NE(text.find("*" + figures), std::string::npos) << "the amount, guarded by stars: " << figures;
    EXPECT_NE(text.find(crvmisc::amountInWords(amount)), std::string::npos) << crvmisc::amountInWords(amount);
    EXPECT_NE(text.find(crv::clip(crv::format(crv::Value(date), "@d02"))), std::string::npos);
    EXPECT_NE(text.find(invoice), std::string::npos) << "the stub lists the invoice paid";
    EXPECT_NE(text.find("Harbor Ridge Builders, Inc."), std::string::npos) << "the company's own name";
    EXPECT_EQ(text.find("SAMPLE"), std::string::npos) << "real checks, not the sample";
    // One check a page, 25 of them: the company's latest checks.
    size_t pages = 0;
    for (char c : text)
        pages += c == '\f';
    EXPECT_EQ(pages, size_t(crvmisc::LatestDocuments));
}

TEST_F(Documents, TheInvoiceFormPrintsTheLatestInvoiceWithItsLines)
{
    std::string number, customer, line;
    crv::Number amount;
    crv::runMain([&] {
        ARINV.open();
        ARINV.set();
        crv::Date date = 0;
        uint32_t id = 0;
        while (ARINV.next() == 0)
            if (ARI.InvoiceDate > date || (ARI.InvoiceDate == date && ARI.InvoiceID > id)) {
                date = ARI.InvoiceDate;
                id = ARI.InvoiceID;
            }
        ARINV.clear();
        ARI.InvoiceID = id;
        ASSERT_EQ(ARINV.fetch(ARINV.KeyInvoiceID), 0);
        number = ARI.InvoiceNo.str();
        amount = ARI.Amount.number();
        ARCUST.open();
        ARCUST.clear();
        ARC.CustomerID = ARI.CustomerID;
        ASSERT_EQ(ARCUST.fetch(ARCUST.KeyCustomerID), 0);
        customer = ARC.CustomerName.str();
        ARCUST.close();
        ARDETAIL.open();
        ARDETAIL.clear();
        ARD.InvoiceID = id;
        ARDETAIL.set(ARDETAIL.KeyInvoiceID, ARDETAIL.KeyInvoiceID);
        if (ARDETAIL.next() == 0 && ARD.InvoiceID == id)
            line = ARD.Description.str();
        ARDETAIL.close();
        ARINV.close();
    });
    const std::string text = printFromManager("ARInvoice.rpt", "invoices.pdf");
    // The latest invoice is the last page: the form prints them by number.
    const size_t at = text.find(number);
    ASSERT_NE(at, std::string::npos) << text.substr(0, 3000);
    const size_t start = text.rfind('\f', at), end = text.find('\f', at);
    const std::string page = text.substr(start == std::string::npos ? 0 : start, end - start);
    EXPECT_NE(page.find("INVOICE"), std::string::npos) << page;
    EXPECT_NE(page.find(customer), std::string::npos) << page;
    EXPECT_NE(page.find("SHIP TO"), std::string::npos);
    EXPECT_NE(page.find(line), std::string::npos) << "its first line";
    EXPECT_NE(page.find(crv::clip(crv::format(crv::Value(amount), "@n-15.2"))), std::string::npos) << "its total";
    EXPECT_NE(page.find("Amount due"), std::string::npos);
}

TEST_F(Documents, TheStatementOfACustomerTotalsItsOpenInvoices)
{
    // The first customer with money owed, and what it owes.
    uint32_t customer = 0;
    crv::Number owed;
    std::string name;
    size_t invoices = 0;
    crv::runMain([&] {
        ARINV.open();
        ARINV.clear();
        ARINV.set(ARINV.KeyCustomerID, ARINV.KeyCustomerID);
        while (ARINV.next() == 0) {
            const crv::Number open = ARI.Amount.number() - ARI.AmountReconciled.number();
            if (open == crv::Number() || (customer && ARI.CustomerID != customer))
                continue;
            customer = ARI.CustomerID;
            owed += open;
            ++invoices;
        }
        ARINV.close();
        ARCUST.open();
        ARCUST.clear();
        ARC.CustomerID = customer;
        if (ARCUST.fetch(ARCUST.KeyCustomerID) == 0)
            name = ARC.CustomerName.str();
        ARCUST.close();
    });
    ASSERT_NE(customer, 0u);
    const std::string text = printFromManager("ARStatement.rpt", "statements.pdf");
    const std::string first = text.substr(0, text.find('\f'));
    EXPECT_NE(first.find("STATEMENT"), std::string::npos) << first;
    EXPECT_NE(first.find(name), std::string::npos) << "one customer a page, the first by number";
    const size_t total = first.find("Total due");
    ASSERT_NE(total, std::string::npos) << first;
    std::string sum = crv::clip(crv::format(crv::Value(owed), "@n-15.2"));
    sum.erase(0, sum.find_first_not_of(' '));
    EXPECT_NE(first.find(sum, total), std::string::npos) << sum << " owed on " << invoices << " invoices:\n" << first;
}

TEST_F(Documents, LabelsPrintThreeAcrossAndTenDown)
{
    crv::forms::FormLayout l;
    ASSERT_EQ(crv::forms::readFormFile(data() / "VendorMailingLabels.rpt", l), "");
    std::set<std::string> vendors;
    crv::runMain([&] {
        APVENDOR.open();
        APVENDOR.set();
        while (APVENDOR.next() == 0)
            vendors.insert(APV.VendorName.str());
        APVENDOR.close();
    });
    ASSERT_GT(vendors.size(), 12u);
    PrintedTexts printed;
    crv::Script s;
    s.window("Which Records to Print").press("&Print");
    s.window("PRINTPREVIEW").press("&Print");
    run([&] { crvm2::reportforms::PrintForm(l, data()); }, s);
    std::map<int, int> columns; // left edge: names there
    size_t names = 0;
    for (size_t i = 0; i < printed.texts.size(); ++i)
        if (vendors.count(printed.texts[i])) {
            ++columns[printed.lefts[i]];
            ++names;
        }
    EXPECT_EQ(names, vendors.size()) << "every vendor a label";
    ASSERT_EQ(columns.size(), 3u) << "three labels across";
    EXPECT_EQ(columns.begin()->first, 250);
    EXPECT_EQ(std::next(columns.begin())->first, 250 + 8500 / 3);
    EXPECT_EQ(printed.pages, (vendors.size() + 29) / 30) << "thirty a sheet";
}

} // namespace
