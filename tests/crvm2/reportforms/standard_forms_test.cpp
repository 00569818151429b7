// Every standard form prints its document or listing from the demo company's records: a
// document with its figures and words.
#include <map>
#include <regex>

#include "crvm2/reportforms/form_print.h"
#include "harness.h"
#include "platform/kits/formdesigner/form_layout.h"
#include "platform/kits/pdf/report_pdf.h"
#include "platform/kits/previewer/printing.h"
#include "platform/runtime/report/page.h"

namespace {

using namespace formstest;

class StandardForms : public DemoCompany {};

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
