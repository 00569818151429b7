#include "crvm2/reportforms/form_print.h"

#include "crvm2/frame/module_files.h"
#include "crvm2/frame/report/report_road.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/kits/formdesigner/designer.h"
#include "platform/kits/formdesigner/form_report.h"
#include "platform/kits/formdesigner/form_store.h"
#include "platform/runtime/values/text.h"
#include "platform/runtime/window/dialogs.h"

namespace crvm2::reportforms {
namespace fs = std::filesystem;
using namespace crv::forms;

fs::path standardFormsFolder() { return fs::path(CRV_STANDARD_FORMS); }

namespace {

class FormRoad : public ReportRoad {
public:
    FormRoad(const FormLayout& layout, crv::data::File& source)
        : ReportRoad("PrintForm", report_, source), layout_(layout)
    {
        defaultPdfName = (layout.title.empty() ? std::string("Form") : layout.title) + ".pdf";
        // Titles come from the form file: a name that is no plain file name gets a plain one.
        if (!checkFormName(defaultPdfName).empty())
            defaultPdfName = "Form.pdf";
    }
    crv::report::Report report_;

protected:
    void body() override
    {
        if (printed_ >= layout_.maxRecords)
            return;
        ++printed_;
        report.print(DetailBand);
    }

private:
    const FormLayout& layout_;
    int printed_ = 0;
};

void refuse(const std::string& why) { crv::message(why, "Form Not Printed", crv::Icon::Exclamation); }

} // namespace

int PrintForm(const FormLayout& layout, const fs::path& folder)
{
    crv::FileManager* source = moduleFile(layout.source);
    if (!source) {
        refuse("The form prints over the data file \"" + layout.source + "\", which the program does not know.");
        return 2;
    }
    FormRoad road(layout, source->file());
    const std::string e = buildFormReport(layout, source->file(), folder, road.report_);
    if (!e.empty()) {
        refuse(e);
        return 2;
    }
    return road.run();
}

void PrintFormOfType(const ReportType& type)
{
    const std::string name = crv::clip(FRB::REPORTFILENAME);
    std::string searched = crv::clip(FRB::REPORTSEARCHPATH);
    // A folder handed on with its closing separator, of either kind.
    while (searched.size() > 1 && (searched.back() == '\\' || searched.back() == '/'))
        searched.pop_back();
    fs::path folder = searched;
    if (folder.empty())
        folder = crv::clip(crvdata::DATAPATH);
    const bool design = FRB::REPORTEDITACTION == 1;
    if (design) {
        FormLayout fresh;
        fresh.type = type.key;
        fresh.title = std::string(type.display) + " (New)";
        fresh.source = type.source;
        designForm(folder, name, fresh, [](const FormLayout& l, const fs::path& f) { PrintForm(l, f); });
        return;
    }
    const std::string bad = checkFormName(name);
    if (!bad.empty()) {
        refuse(bad);
        return;
    }
    FormLayout layout;
    const std::string e = readFormFile(folder / name, layout);
    if (!e.empty()) {
        refuse("The form cannot be read.||" + e);
        return;
    }
    PrintForm(layout, folder);
}

} // namespace crvm2::reportforms
