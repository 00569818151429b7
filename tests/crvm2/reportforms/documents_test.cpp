// The standard check and invoice forms print real documents from the form manager: the latest
// check with its payee, amount in figures and words, date, number and stub; the latest invoice
// with its customer, ship-to, lines and totals; a statement's total; labels across the page.
// Read back from the PDF with pdftotext, or from the pages printed.
#include <fstream>
#include <map>
#include <sys/wait.h>
#include <unistd.h>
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
#include "platform/runtime/data/layout.h"
#include "platform/runtime/files/temp_name.h"
#include "platform/runtime/data/view.h"
#include "platform/siblings/crvap/print_rows.h"
#include "platform/siblings/crvar/print_rows.h"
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

// A check of the books, later than every other, paying one invoice for each amount; the payee
// named as given when not empty (the vendor's record changed, as a user would).
void addCheck(const std::string& number, const std::vector<std::string>& amounts, const std::string& payee = {})
{
    crv::runMain([&] {
        ASSERT_EQ(APVENDOR.open(), 0);
        APVENDOR.clear();
        APVENDOR.set();
        ASSERT_EQ(APVENDOR.next(), 0);
        const uint32_t vendor = APV.VendorID;
        if (!payee.empty()) {
            APV.VendorName = payee;
            ASSERT_EQ(APVENDOR.put(), 0);
        }
        APVENDOR.close();
        ASSERT_EQ(APINVPMT.open(), 0);
        APINVPMT.set();
        ASSERT_EQ(APINVPMT.next(), 0);
        const std::string account = APIP.CheckingAccount.str();
        crv::Date latest = 0;
        APINVPMT.set();
        while (APINVPMT.next() == 0)
            latest = std::max(latest, APIP.PaidDate);
        ASSERT_EQ(APINV.open(), 0);
        uint32_t id = 0;
        APINV.set();
        while (APINV.next() == 0)
            id = std::max<uint32_t>(id, API.InvoiceID);
        for (size_t k = 0; k < amounts.size(); ++k) {
            APINV.clear();
            API.InvoiceID = ++id;
            API.VendorID = vendor;
            API.InvoiceNo = "F-" + std::string(k < 9 ? "0" : "") + std::to_string(k + 1);
            API.InvoiceDate = latest;
            API.Description = "Stub line " + std::to_string(k + 1);
            ASSERT_EQ(APINV.add(), 0);
            APINVPMT.clear();
            APIP.InvoiceID = id;
            APIP.CheckNumber = number;
            APIP.CheckingAccount = account;
            APIP.PaidDate = crv::Date(latest + 1);
            APIP.AmountPaid = *crv::Number::parse(amounts[k]);
            ASSERT_EQ(APINVPMT.add(), 0);
        }
        APINV.close();
        APINVPMT.close();
    });
}

// The latest invoice of the books (ARINV open), read into its buffer; its id.
uint32_t latestInvoice()
{
    crv::Date date = 0;
    uint32_t id = 0;
    ARINV.set();
    while (ARINV.next() == 0)
        if (ARI.InvoiceDate > date || (ARI.InvoiceDate == date && ARI.InvoiceID > id)) {
            date = ARI.InvoiceDate;
            id = ARI.InvoiceID;
        }
    ARINV.clear();
    ARI.InvoiceID = id;
    if (ARINV.fetch(ARINV.KeyInvoiceID) != 0)
        ARINV.clear();
    return id;
}

// The text of the PDF's page that holds the text.
std::string pageWith(const std::string& text, const std::string& what)
{
    size_t start = 0;
    for (size_t end; (end = text.find('\f', start)) != std::string::npos; start = end + 1)
        if (text.substr(start, end - start).find(what) != std::string::npos)
            return text.substr(start, end - start);
    return text.find(what, start) != std::string::npos ? text.substr(start) : std::string();
}

// More invoices than the stub has lines: eleven are listed and the rest summed on the last line,
// named, so the lines printed add up to the check; a payee of fifty characters is cut at its
// field and runs over nothing beside it.
TEST_F(Documents, AStubNeverTotalsMoreThanItsLinesAndALongPayeeIsCutAtItsField)
{
    std::vector<std::string> amounts;
    for (int k = 1; k <= 15; ++k)
        amounts.push_back(std::to_string(100 + k) + ".25");
    const std::string payee = "NORTHWEST REGIONAL MECHANICAL CONTRACTORS SUPPLY C";
    ASSERT_EQ(payee.size(), 50u);
    addCheck("990015", amounts, payee);
    const std::string text = printFromManager("APCheck.rpt", "fifteen.pdf");
    const std::string page = pageWith(text, "990015");
    ASSERT_FALSE(page.empty()) << text.substr(0, 2000);
    for (int k = 1; k <= 11; ++k)
        EXPECT_NE(page.find("F-" + std::string(k < 10 ? "0" : "") + std::to_string(k)), std::string::npos) << k;
    EXPECT_NE(page.find("+ 4 more invoices"), std::string::npos) << page;
    // 112.25 + 113.25 + 114.25 + 115.25 = 455.00: the four not listed, on the stub's last line.
    EXPECT_NE(page.find("455.00"), std::string::npos) << page;
    EXPECT_NE(page.find("*1,623.75"), std::string::npos) << "the check pays all fifteen";
    EXPECT_NE(page.find(payee.substr(0, 30)), std::string::npos) << page;

    // Where each word of the payee line ends: inside its field (1.5 in and 4 in wide, 396 points).
    const std::string bbox = shell("pdftotext -bbox '" + (data() / "fifteen.pdf").string() + "' -");
    size_t at = bbox.find(">NORTHWEST<");
    ASSERT_NE(at, std::string::npos);
    double right = 0;
    for (size_t w = at; w != std::string::npos && w < bbox.find("</page>", at); w = bbox.find("<word ", w + 1)) {
        const size_t x = bbox.rfind("xMax=\"", w);
        const size_t y = bbox.rfind("yMin=\"", w);
        if (std::abs(std::stod(bbox.substr(y + 6)) - std::stod(bbox.substr(bbox.rfind("yMin=\"", at) + 6))) > 1)
            break;
        right = std::max(right, std::stod(bbox.substr(x + 6)));
    }
    EXPECT_GT(right, 200.0);
    EXPECT_LE(right, 396.5) << "the payee stops at its field's right edge";
}

// Amounts of ten million and more keep their asterisks; an amount the field cannot hold whole
// refuses the run with the reason, and no check prints.
TEST_F(Documents, ACheckAmountPrintsWholeAndGuardedOrNotAtAll)
{
    addCheck("990020", {"12345678.90"});
    const std::string text = printFromManager("APCheck.rpt", "millions.pdf");
    const std::string page = pageWith(text, "990020");
    EXPECT_NE(page.find("**12,345,678.90"), std::string::npos) << page;
    EXPECT_NE(page.find("Twelve Million Three Hundred Forty-Five Thousand"), std::string::npos) << page;

    addCheck("990021", {"1234567890.12"});
    const std::string pdf = (data() / "refused.pdf").string();
    crv::Script s;
    s.window("Quillmark").press("E&xpand all").choose("?TREECONTROL", "APCheck.rpt", 2).press("&Print").press("Close");
    s.window("Which Records to Print").press("&Print");
    s.outside.answer("OK", "Check 990021 cannot print its amount whole");
    Ran r = run(crvm2::ReportManager, s);
    EXPECT_EQ(r.transcript().find("PRINTPREVIEW"), std::string::npos) << r.transcript();
    EXPECT_FALSE(fs::exists(pdf));
}

// The other station of the same user (a process of its own): fills its checks and its progress
// billings over the print-row files this station prints from, and stays signed on until told.
TEST(DISABLED_Station2, FillsItsOwnPrintRows)
{
    const char* folder = std::getenv("CRV_FORMS_STATION2");
    ASSERT_NE(folder, nullptr);
    const fs::path stop = fs::path(folder) / "station2.stop";
    crvdata::registerAllFiles();
    crvdata::resetGlobals();
    crv::test::openAsProgram(folder);
    crvdata::USERID = "ADM";
    crv::runMain([] {
        DECIMALVARIABLE = 1;
        crvap::CREATEAPCPRINT();
        DECIMALVARIABLE = 888888888;
        crvar::CREATEARINVPRT();
    });
    std::ofstream(stop.string() + ".ready") << "ready";
    for (int i = 0; i < 1200 && !fs::exists(stop); ++i)
        ::usleep(50000);
}

// One user signed on at two stations: each prints its own run's rows, each check once, and an
// invoice print holds none of the other station's billings; the rows of a run that ended are
// cleared by the next fill.
TEST_F(Documents, OneUserAtTwoStationsPrintsEachStationsOwnRows)
{
    // The user's rows of a print-row file, by the run that filled them.
    auto runs = [](crv::data::File& f, const char* userField) {
        std::vector<std::string> out;
        crv::runMain([&] {
            ASSERT_EQ(f.open(), 0);
            crv::Str<3> user = USERID;
            crv::data::View mine(f);
            mine.range(userField, crv::ref(user));
            ASSERT_EQ(mine.open(), 0);
            const int station = crv::data::findField(f.desc(), "Station");
            while (mine.next() == 0)
                out.push_back(crv::clip(crv::data::fieldRef(f.desc(), f.record(), uint16_t(station)).get().text()));
            mine.close();
            f.close();
        });
        return out;
    };
    auto pagesOf = [](const std::string& text) { return size_t(std::count(text.begin(), text.end(), '\f')); };
    const fs::path stop = data() / "station2.stop";
    std::fflush(nullptr);
    const pid_t station = fork();
    if (station == 0) {
        setenv("CRV_FORMS_STATION2", data().c_str(), 1);
        execl("/proc/self/exe", "station2", "--gtest_filter=DISABLED_Station2.FillsItsOwnPrintRows",
              "--gtest_also_run_disabled_tests", static_cast<char*>(nullptr));
        _exit(127);
    }
    for (int i = 0; i < 1200 && !fs::exists(stop.string() + ".ready"); ++i)
        ::usleep(50000);
    ASSERT_TRUE(fs::exists(stop.string() + ".ready"));
    const size_t theirs = runs(APCPRINT, "APCP:UserID").size();
    ASSERT_GT(theirs, 1u);

    // This station's print fills its own rows and prints those: each check once.
    const std::string checks = printFromManager("APCheck.rpt", "station1.pdf");
    std::vector<std::string> rows = runs(APCPRINT, "APCP:UserID");
    const size_t mine = size_t(std::count(rows.begin(), rows.end(), crvmisc::stationRun()));
    EXPECT_EQ(rows.size(), theirs + mine) << "the other station's rows stay with it";
    EXPECT_EQ(pagesOf(checks), mine) << "one page a check of this station's";
    const std::string invoices = printFromManager("ARInvoice.rpt", "station1-invoices.pdf");
    rows = runs(ARINVPRT, "ARIPR:UserID");
    EXPECT_EQ(pagesOf(invoices), size_t(std::count(rows.begin(), rows.end(), crvmisc::stationRun())))
        << "none of the other station's billings";
    EXPECT_GT(rows.size(), size_t(std::count(rows.begin(), rows.end(), crvmisc::stationRun())));

    std::ofstream(stop) << "stop";
    int status = 0;
    waitpid(station, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    // Its station signed off: the next fill clears what it left.
    crv::runMain([] {
        DECIMALVARIABLE = 1;
        crvap::CREATEAPCPRINT();
    });
    rows = runs(APCPRINT, "APCP:UserID");
    EXPECT_EQ(size_t(std::count(rows.begin(), rows.end(), crvmisc::stationRun())), rows.size());
}

// A picture named by an absolute path, or by a link in the company folder that leads out of it,
// is refused as a "../" name is; the pages a print writes lie in the run's own session folder,
// never loose in the work folder.
TEST_F(Documents, PicturesStayInTheCompanyFolderAndPagesInTheRunsFolder)
{
    const fs::path outside = fs::path(testing::TempDir()) / "outside-logo.png";
    std::ofstream(outside) << "not ours";
    fs::remove(data() / "logo-link.png");
    fs::create_symlink(outside, data() / "logo-link.png");
    crv::forms::FormLayout l;
    ASSERT_EQ(crv::forms::readFormFile(data() / "VendorList.rpt", l), "");
    for (const std::string& name : {outside.string(), std::string("logo-link.png"), std::string("../outside-logo.png")}) {
        SCOPED_TRACE(name);
        crv::forms::FormLayout pictured = l;
        crv::forms::FormItem picture;
        picture.kind = crv::forms::ItemKind::Picture;
        picture.band = crv::forms::Band::Header;
        picture.w = picture.h = 500;
        picture.text = name;
        pictured.items.push_back(picture);
        PrintedTexts printed;
        crv::Script s;
        s.window("Which Records to Print").press("&Print");
        s.outside.answer("OK", "is outside the company folder");
        run([&] { crvm2::reportforms::PrintForm(pictured, data()); }, s);
        EXPECT_EQ(printed.pages, 0u);
    }
    fs::remove(outside);

    PrintedTexts printed;
    crv::Script s;
    s.window("Which Records to Print").press("&Print");
    s.window("PRINTPREVIEW").press("&Print");
    run([&] { crvm2::reportforms::PrintForm(l, data()); }, s);
    ASSERT_GT(printed.pages, 0u);
    fs::path work, session;
    ASSERT_TRUE(crv::privateWorkFolder(work).ok());
    ASSERT_TRUE(crv::sessionFolder(session).ok());
    EXPECT_EQ(session.parent_path(), work);
    for (const auto& e : fs::directory_iterator(work)) {
        const std::string n = e.path().filename().string();
        EXPECT_FALSE(n.rfind("page-", 0) == 0 || n.rfind("design-", 0) == 0) << "loose in the work folder: " << n;
    }
}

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

// An invoice with more lines than the form holds prints nineteen and the rest summed on the
// last line, so the lines printed add up to the subtotal printed under them.
TEST_F(Documents, AnInvoiceOfMoreLinesThanTheFormHoldsStillAddsUp)
{
    std::string number;
    crv::runMain([&] {
        ASSERT_EQ(ARINV.open(), 0);
        const uint32_t id = latestInvoice();
        number = crv::clip(ARI.InvoiceNo.str());
        ARINV.close();
        ASSERT_EQ(ARDETAIL.open(), 0);
        for (int k = 1; k <= 25; ++k) {
            ARDETAIL.clear();
            ARD.InvoiceID = id;
            ARD.Description = "Added line " + std::to_string(k);
            ARD.Quantity = 1;
            ARD.Amount = *crv::Number::parse(std::to_string(10 + k) + ".50");
            ASSERT_EQ(ARDETAIL.add(), 0);
        }
        ARDETAIL.close();
    });
    PrintedTexts printed;
    crv::Script s;
    s.window("Quillmark").press("E&xpand all").choose("?TREECONTROL", "ARInvoice.rpt", 2).press("&Print").press("Close");
    s.window("Which Records to Print").press("&Print");
    s.window("PRINTPREVIEW").press("&Print");
    run(crvm2::ReportManager, s);
    // The invoice's texts: from its number to the next invoice's page.
    const auto at = std::find(printed.texts.begin(), printed.texts.end(), number);
    ASSERT_NE(at, printed.texts.end()) << number;
    const size_t first = size_t(at - printed.texts.begin());
    crv::Number lines;
    std::string subtotal;
    bool summed = false;
    for (size_t i = first; i < printed.texts.size() && subtotal.empty(); ++i) {
        const std::string t = crv::clip(printed.texts[i]);
        summed |= t.find("further lines of this invoice") != std::string::npos;
        if (printed.lefts[i] == 6940 && !t.empty())
            lines += crv::deformat(t, "@n-15.2").number();
        if (printed.lefts[i] == 6600)
            subtotal = t;
    }
    EXPECT_TRUE(summed) << "the last line says more lines were summed";
    std::string sum = crv::clip(crv::format(crv::Value(lines), "@n-15.2"));
    EXPECT_EQ(sum.erase(0, sum.find_first_not_of(' ')), subtotal.erase(0, subtotal.find_first_not_of(' ')));
}

TEST_F(Documents, TheInvoiceFormPrintsTheLatestInvoiceWithItsLines)
{
    std::string number, customer, line;
    crv::Number amount;
    crv::runMain([&] {
        ARINV.open();
        const uint32_t id = latestInvoice();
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
