// Every standard form prints its document or listing from the demo company's records: a
// document with its figures and words; the listings, the application for payment, purchase
// orders and subcontracts with the figures the books hold.
#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <regex>

#include "crvdata/APVENDOR.h"
#include "crvdata/ARCUST.h"
#include "crvdata/ARINV.h"
#include "crvdata/GLBAL.h"
#include "crvdata/JCCOST.h"
#include "crvdata/JCHEADER.h"
#include "crvm2/reportforms/form_print.h"
#include "harness.h"
#include "platform/kits/formdesigner/form_layout.h"
#include "platform/kits/pdf/report_pdf.h"
#include "platform/kits/previewer/printing.h"
#include "platform/runtime/report/page.h"
#include "platform/runtime/values/picture.h"
#include "platform/runtime/values/text.h"

namespace {

using namespace formstest;
namespace fs = std::filesystem;

class StandardForms : public DemoCompany {
protected:
    struct Text {
        std::string text;
        int left;
    };
    // The company's form printed over every record it selects: each page's texts in order.
    std::vector<std::vector<Text>> pages(const std::string& form)
    {
        crv::forms::FormLayout l;
        EXPECT_EQ(crv::forms::readFormFile(data() / form, l), "");
        std::vector<std::vector<Text>> out;
        crv::previewer::setPrintHook([&](const crv::report::PageQueue& q, const std::string&) {
            for (const std::string& file : q) {
                const crv::report::Page page = crv::report::readPageFile(file);
                out.emplace_back();
                for (const crv::report::PageOp* op : page.texts()) {
                    // Right-aligned figures carry their picture's blanks.
                    std::string t = crv::clip(op->text);
                    out.back().push_back({t.erase(0, t.find_first_not_of(' ')), op->x});
                }
            }
            return std::string();
        });
        crv::Script s;
        s.window("Which Records to Print").press("&Print");
        s.window("PRINTPREVIEW").press("&Print");
        run([&] { crvm2::reportforms::PrintForm(l, data()); }, s);
        crv::previewer::setPrintHook(nullptr);
        return out;
    }
    static std::string amount(const crv::Number& n, const char* picture = "@n-15.2")
    {
        std::string t = crv::clip(crv::format(crv::Value(n), picture));
        return t.erase(0, t.find_first_not_of(' '));
    }
    static crv::Number number(const std::string& t)
    {
        std::string digits;
        for (char c : t)
            if (std::isdigit((unsigned char)c) || c == '.' || c == '-')
                digits += c;
        return digits.empty() ? crv::Number() : *crv::Number::parse(digits);
    }
    // Whether `figure` prints on a line of `label`: among the few texts that follow it.
    static bool besides(const std::vector<std::vector<Text>>& pages, const std::string& label, const std::string& figure)
    {
        for (const auto& page : pages)
            for (size_t i = 0; i < page.size(); ++i)
                if (page[i].text == label &&
                    std::any_of(page.begin() + long(i), page.begin() + long(std::min(page.size(), i + 5)),
                                [&](const Text& t) { return t.text == figure; }))
                    return true;
        return false;
    }
    static bool has(const std::vector<Text>& page, const std::string& text)
    {
        return std::any_of(page.begin(), page.end(), [&](const Text& t) { return t.text == text; });
    }
};

// Rows of a query on the company's database, read as an outside tool reads it.
std::vector<std::vector<std::string>> sqlRows(const fs::path& db, const std::string& sql)
{
    std::vector<std::vector<std::string>> rows;
    sqlite3* h = nullptr;
    if (sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(h, sql.c_str(), -1, &st, nullptr) == SQLITE_OK)
            while (sqlite3_step(st) == SQLITE_ROW) {
                rows.emplace_back();
                for (int c = 0; c < sqlite3_column_count(st); ++c) {
                    const unsigned char* t = sqlite3_column_text(st, c);
                    rows.back().push_back(t ? reinterpret_cast<const char*>(t) : "");
                }
            }
        sqlite3_finalize(st);
    }
    sqlite3_close(h);
    return rows;
}

crv::Number cents(const std::string& t) { return crv::Number(std::stoll(t)) / crv::Number(100); }

// The two listings against the database. The trial balance: each account's balance at the
// current period on its debit or credit side, and totals that agree. The customers: what each
// owes as the receivables overview has it, its open invoices less their applications (the
// retention apart) and less the receipts not yet applied.
TEST_F(StandardForms, TheListingsPrintTheBooksFigures)
{
    const fs::path db = data() / "company.db";
    const auto owedRows = sqlRows(db, R"(
        SELECT c.CustomerName,
          COALESCE((SELECT SUM((i.Amount - i.Retention) -
                       COALESCE((SELECT SUM(a.AmountReceived - a.RetentionReceived) FROM ARINVREC a WHERE a.InvoiceID = i.InvoiceID), 0))
                    FROM ARINV i WHERE i.CustomerID = c.CustomerID AND lower(substr(i.PayStatusFlag, 1, 1)) = 'o'), 0) -
          COALESCE((SELECT SUM((r.Amount - r.RetentionPaid) - (CASE WHEN r.RefundTransGroup <> 0 THEN r.RefundAmount ELSE 0 END) -
                       COALESCE((SELECT SUM(a.AmountReceived - a.RetentionReceived) FROM ARINVREC a WHERE a.ReceiptNumber = r.ReceiptNumber), 0))
                    FROM ARRCPT r WHERE r.CustomerID = c.CustomerID AND r.VoidID = 0 AND r.MiscReceipt = 0 AND
                         r.FPPosted >= (SELECT MAX(CURRENTFISCALPERIOD - 72, 0) FROM SYSTEMS)), 0)
        FROM ARCUST c)");
    ASSERT_FALSE(owedRows.empty());
    const auto customers = pages("ARCust.rpt");
    size_t owing = 0;
    for (const auto& row : owedRows) {
        const crv::Number owed = cents(row[1]);
        owing += owed != crv::Number();
        EXPECT_TRUE(besides(customers, row[0], amount(owed))) << row[0] << " owes " << amount(owed);
    }
    EXPECT_GT(owing, 0u);

    const auto balances = sqlRows(db, "SELECT b.AccountNumber, b.RunningBalance FROM GLBAL b, SYSTEMS s "
                                      "WHERE b.FiscalPeriod = s.CURRENTFISCALPERIOD AND b.RunningBalance <> 0");
    ASSERT_FALSE(balances.empty());
    const auto trial = pages("TrialBalance.rpt");
    ASSERT_FALSE(trial.empty());
    crv::Number debits, credits;
    for (const auto& row : balances) {
        const crv::Number b = cents(row[1]);
        const crv::Number side = b > crv::Number() ? b : crv::Number() - b;
        (b > crv::Number() ? debits : credits) += side;
        EXPECT_TRUE(besides(trial, row[0], amount(side))) << row[0] << " " << amount(side);
    }
    EXPECT_EQ(debits, credits) << "the books balance";
    // The last page's running totals are the whole ledger's, and agree.
    const std::vector<Text>& last = trial.back();
    EXPECT_TRUE(has(last, amount(debits))) << amount(debits);
    std::vector<std::string> totals;
    for (const Text& t : last)
        if (t.text.find(',') != std::string::npos || t.text.find('.') != std::string::npos)
            totals.push_back(t.text);
    ASSERT_GE(totals.size(), 2u);
    EXPECT_EQ(totals[totals.size() - 2], totals.back()) << "debit and credit totals";
}

// The application for payment: line 7 is what was certified before this application (billed to
// date before it, less its retainage), so the payment due is this application less its own
// retainage and never below nothing for a job billed forward.
TEST_F(StandardForms, TheApplicationForPaymentCertifiesOnlyTheLastBilling)
{
    struct Job {
        std::string name;
        crv::Number billed, retained, lastAmount, lastRetention;
        crv::Date lastDate = 0;
        uint32_t lastId = 0;
    };
    std::map<std::string, Job> jobs;
    crv::runMain([&] {
        using namespace crvdata;
        JCHEADER.open();
        JCHEADER.set();
        while (JCHEADER.next() == 0)
            if (JCH.CurrentContract.number() != crv::Number())
            {
                Job& j = jobs[crv::clip(JCH.JobID.str())];
                j.name = crv::clip(JCH.JobName.str());
                j.billed = JCH.Billed.number();
                j.retained = JCH.Retained.number();
            }
        JCHEADER.close();
        ARINV.open();
        ARINV.set();
        while (ARINV.next() == 0) {
            auto j = jobs.find(crv::clip(ARI.JobID.str()));
            if (j == jobs.end() || ARI.Type == 3)
                continue;
            if (ARI.InvoiceDate > j->second.lastDate || (ARI.InvoiceDate == j->second.lastDate && ARI.InvoiceID > j->second.lastId)) {
                j->second.lastDate = ARI.InvoiceDate;
                j->second.lastId = ARI.InvoiceID;
                j->second.lastAmount = ARI.Amount.number();
                j->second.lastRetention = ARI.Retention.number();
            }
        }
        ARINV.close();
    });
    const auto printed = pages("AIACover.rpt");
    ASSERT_EQ(printed.size(), jobs.size());
    size_t checked = 0;
    for (const auto& page : printed) {
        std::vector<std::string> lines; // the nine amounts, in their column
        for (const Text& t : page)
            if (t.left == 5800)
                lines.push_back(t.text);
        ASSERT_EQ(lines.size(), 9u);
        const auto job = std::find_if(jobs.begin(), jobs.end(), [&](auto& j) { return has(page, j.first); });
        ASSERT_NE(job, jobs.end());
        const Job& j = job->second;
        SCOPED_TRACE(job->first);
        const crv::Number previous = (j.billed - j.lastAmount) - (j.retained - j.lastRetention);
        EXPECT_EQ(lines[6], amount(previous, "@n$-15.2"));
        EXPECT_EQ(lines[7], amount(j.lastAmount - j.lastRetention, "@n$-15.2"));
        // Line 6 less line 7 is line 8.
        EXPECT_EQ(number(lines[5]) - number(lines[6]), number(lines[7]));
        EXPECT_EQ(lines[7].find('-'), std::string::npos) << "no negative payment due";
        ++checked;
    }
    EXPECT_GT(checked, 0u);
}

// Purchase-order lines print their unit prices with the decimals they carry, so quantity times
// price is the line's amount; the subcontract names its scope and amount from the subcontract.
TEST_F(StandardForms, OrderLinesMultiplyOutAndTheSubcontractReadsItsSubcontract)
{
    size_t lines = 0, fourPlaces = 0;
    for (const auto& page : pages("PurchaseOrder.rpt")) {
        std::vector<crv::Number> quantity, price, total;
        for (const Text& t : page) {
            if (t.left == 5240)
                quantity.push_back(number(t.text));
            else if (t.left == 6040) {
                price.push_back(number(t.text));
                fourPlaces += t.text.size() > 5 && t.text[t.text.size() - 5] == '.';
            }
            else if (t.left == 7040)
                total.push_back(number(t.text));
        }
        ASSERT_EQ(quantity.size(), price.size());
        // The price as the order keeps it, to four places: the product is the amount but for that
        // rounding (half a ten-thousandth a unit), where two places would lose up to half a cent a unit.
        for (size_t i = 0; i < quantity.size() && i < total.size(); ++i, ++lines) {
            const double off = std::abs((quantity[i] * price[i] - total[i]).toDouble());
            EXPECT_LE(off, quantity[i].toDouble() * 0.00005 + 0.005)
                << quantity[i].toString() << " at " << price[i].toString() << " is not " << total[i].toString();
        }
    }
    EXPECT_GT(lines, 0u);
    EXPECT_GT(fourPlaces, 0u) << "prices print their four places";

    struct Sub {
        std::string name;
        crv::Number amount;
        std::string scope;
    };
    std::map<uint32_t, Sub> subs;
    crv::runMain([&] {
        using namespace crvdata;
        // Two subcontract cost lines given to the first subcontractor, as the job's setup does.
        APVENDOR.open();
        APVENDOR.set();
        uint32_t sub = 0;
        while (sub == 0 && APVENDOR.next() == 0)
            if (APV.Type == "S")
                sub = APV.VendorID;
        APVENDOR.close();
        ASSERT_NE(sub, 0u);
        ASSERT_EQ(JCCOST.open(), 0);
        int given = 0;
        JCCOST.set();
        while (given < 2 && JCCOST.next() == 0)
            if (JCC.CostType == "S" && JCC.CurrentBudget.number() > crv::Number()) {
                JCC.VendorNo = sub;
                ASSERT_EQ(JCCOST.put(), 0);
                ++given;
            }
        ASSERT_EQ(given, 2);
        JCCOST.close();
        JCCOST.open();
        JCCOST.set();
        while (JCCOST.next() == 0)
            if (JCC.VendorNo != 0) {
                subs[JCC.VendorNo].amount += JCC.CurrentBudget.number();
                if (subs[JCC.VendorNo].scope.empty())
                    subs[JCC.VendorNo].scope = crv::clip(JCC.Description.str());
            }
        JCCOST.close();
        APVENDOR.open();
        for (auto& [id, s] : subs) {
            APVENDOR.clear();
            APV.VendorID = id;
            if (APVENDOR.fetch(APVENDOR.KeyVendorID) == 0 && APV.Type == "S")
                s.name = crv::clip(APV.VendorName.str());
        }
        APVENDOR.close();
    });
    const auto contracts = pages("Subcontract.rpt");
    size_t named = 0;
    for (const auto& entry : subs) {
        const auto& s = entry.second;
        if (s.name.empty())
            continue;
        const auto page = std::find_if(contracts.begin(), contracts.end(), [&](auto& p) { return has(p, s.name); });
        ASSERT_NE(page, contracts.end()) << s.name;
        EXPECT_TRUE(has(*page, amount(s.amount, "@n$-15.2"))) << s.name << " " << amount(s.amount, "@n$-15.2");
        EXPECT_TRUE(std::any_of(page->begin(), page->end(), [&](const Text& t) { return t.text.find(s.scope.substr(0, 12)) != std::string::npos; }))
            << s.scope;
        ++named;
    }
    EXPECT_GT(named, 0u);
}

TEST_F(StandardForms, EachPrintsItsRecordsOnAReadablePage)
{
    std::vector<fs::path> forms;
    for (const auto& e : fs::directory_iterator(data()))
        if (e.path().extension() == ".rpt")
            forms.push_back(e.path());
    std::sort(forms.begin(), forms.end());
    ASSERT_EQ(forms.size(), 45u); // the 44 types, vendors twice: a listing and labels
    // What each document shows besides its amounts: its words and the company's figures.
    const std::map<std::string, std::vector<std::string>> figures = {
        {"APCheck", {"CHECK NO.", "[PAY TO THE]", "/100 Dollars]", "Harbor Ridge Builders, Inc.", "Check totals"}},
        {"PRCheck", {"NET PAY", "/100 Dollars]", "[Regular]", "[Federal Income Tax]", "[Gross pay]"}},
        {"APLienRelease", {"[CONDITIONAL WAIVER AND RELEASE]", "/100 Dollars]"}},
        {"ARInvoice", {"[INVOICE]", "[BILL TO]", "[SHIP TO]", "[Amount due]"}},
        {"ARBilling", {"[PROGRESS BILLING]", "[Contract amount]", "[Billed to date]"}},
        {"ARStatement", {"[STATEMENT]", "[Total due]"}},
        {"PurchaseOrder", {"[PURCHASE ORDER]", "[VENDOR]", "[SHIP TO]"}},
        // The demo's own orders and quotes, with their lines of stock items.
        {"SalesOrder", {"[SALES ORDER]", "[SO-", "[Ship Via]", "[Our truck]", "[Item]"}},
        {"SOPickTicket", {"[PICK TICKET]", "[A-2]"}},
        {"SOPackSlip", {"[PACKING SLIP]", "[Back Order]"}},
        {"PriceQuote", {"[QUOTE]", "[Valid Until]", "[Q-", "[Item]"}},
        {"AIACover", {"[APPLICATION AND CERTIFICATE FOR PAYMENT]", "[8. Current payment due]"}},
        {"OwnerChangeOrder", {"[CHANGE ORDER]", "[Change in contract sum]"}},
        {"SubChangeOrder", {"[CHANGE ORDER]", "[Change in subcontract amount]"}},
        {"Subcontract", {"[SUBCONTRACT AGREEMENT]", "[General liability]"}},
    };
    std::string empty;
    for (const fs::path& form : forms) {
        SCOPED_TRACE(form.filename().string());
        crv::forms::FormLayout l;
        ASSERT_EQ(crv::forms::readFormFile(form, l), "");
        std::vector<std::string> texts;
        size_t pages = 0;
        crv::previewer::setPrintHook([&](const crv::report::PageQueue& q, const std::string&) {
            pages = q.size();
            for (const std::string& file : q) {
                const crv::report::Page page = crv::report::readPageFile(file);
                for (const crv::report::PageOp* op : page.texts())
                    texts.push_back(op->text);
            }
            // Each form's pages, to look at.
            crv::pdf::writeReportPdf(q, fs::path(CRV_BINARY_DIR) / "screenshots" / ("form_" + form.stem().string() + ".pdf"));
            return std::string();
        });
        crv::Script s;
        s.window("Which Records to Print").press("&Print");
        s.window("PRINTPREVIEW").press("&Print");
        s.outside.answer("OK", ""); // a form over a file with no records says so
        crv::HeadlessDisplay d(s);
        crv::runMain([&] { crvm2::reportforms::PrintForm(l, data()); });
        crv::previewer::setPrintHook(nullptr);
        if (pages == 0) {
            empty += " " + form.stem().string() + "(" + l.source + ")";
            continue;
        }
        // The heading, and more texts than the header's own: the records' fields.
        std::string all;
        for (const std::string& t : texts)
            all += "[" + t + "]";
        const auto heading = std::find_if(l.items.begin(), l.items.end(),
                                          [](const crv::forms::FormItem& i) { return i.kind == crv::forms::ItemKind::Text; });
        // Labels carry no words of their own.
        if (heading != l.items.end()) {
            const std::string firstLine = heading->text.substr(0, heading->text.find('\n'));
            EXPECT_NE(std::find(texts.begin(), texts.end(), firstLine), texts.end()) << all.substr(0, 300);
        }
        size_t headerTexts = 0;
        for (const auto& i : l.items)
            headerTexts += i.band != crv::forms::Band::Detail && i.kind == crv::forms::ItemKind::Text;
        EXPECT_GT(texts.size(), headerTexts + 2);
        // A document shows its document's figures, not only its labels.
        if (const auto want = figures.find(form.stem().string()); want != figures.end()) {
            for (const std::string& w : want->second)
                EXPECT_NE(all.find(w), std::string::npos) << w << " in " << all.substr(0, 1500);
            EXPECT_TRUE(std::regex_search(all, std::regex("\\[[ $*]*[0-9][0-9,]*\\.[0-9][0-9]\\]"))) << "an amount";
        }
    }
    EXPECT_EQ(empty, "") << "forms the demo company has no records for";
}

} // namespace
