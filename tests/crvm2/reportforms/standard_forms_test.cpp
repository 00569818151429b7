// Every standard form prints a page of the demo company's records.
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
    ASSERT_EQ(forms.size(), 44u);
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
            if (form.stem() == "APCheck" || form.stem() == "VendorList")
                crv::pdf::writeReportPdf(q, fs::path(CRV_BINARY_DIR) / "screenshots" / ("form_" + form.stem().string() + ".pdf"));
            return std::string();
        });
        crv::Script s;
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
        EXPECT_NE(std::find(texts.begin(), texts.end(), l.items[0].text), texts.end()) << all.substr(0, 300);
        size_t headerTexts = 0;
        for (const auto& i : l.items)
            headerTexts += i.band != crv::forms::Band::Detail && i.kind == crv::forms::ItemKind::Text;
        EXPECT_GT(texts.size(), headerTexts + 2);
    }
    // The demo contractor keeps no inventory.
    EXPECT_EQ(empty, " ItemList(INMASTER)") << "forms the demo company has no records for";
}

} // namespace
