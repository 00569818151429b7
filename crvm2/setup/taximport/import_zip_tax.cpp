#include <filesystem>

#include "crvdata/JCLIMITS.h"
#include "crvm2/frame/column_fit.h"
#include "crvm2/frame/field_navigator.h"
#include "crvm2/frame/module_files.h"
#include "crvm2/setup/rights/setup_rights.h"
#include "crvm2/setup/taximport/tax_import_windows.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/browse/browse_class.h"
#include "platform/framework/report/report_progress.h"
#include "platform/runtime/files/file_ops.h"
#include "platform/runtime/files/safe_write.h"
#include "platform/runtime/files/temp_name.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/rows.h"

namespace crvm2 {

using namespace crvdata;
using crv::ref;
using namespace setup;

namespace {

constexpr const char* kTitle = "Import Taxes by Zip Code";

struct PreviewColumn {
    char kind;
    const char* header;
    char align;
    bool rate;
};
constexpr PreviewColumn kColumns[] = {
    {'Z', "Zip Code", 'R', false}, {'A', "Zip", 'L', false},       {'B', "Ext", 'L', false},
    {'C', "Tax Code", 'L', false}, {'S', "State Tax", 'R', true},  {'1', "Local 1", 'R', true},
    {'2', "Local 2", 'R', true},   {'3', "Local 3", 'R', true},    {'4', "Local 4", 'R', true},
    {'T', "Total Tax", 'R', true},
};

crv::Value cellOf(const TaxImportRow& r, char kind)
{
    switch (kind) {
    case 'Z': return r.zip4;
    case 'A': return r.zip;
    case 'B': return r.ext;
    case 'C': return r.taxCode;
    case 'S': return r.stateTax;
    case 'T': return r.total;
    default: return r.local[kind - '1'];
    }
}

// The preview list reads the rows where they are: a copy of a million rows as list values
// would cost more than the rows themselves.
struct PreviewRows : crv::RowSource {
    const std::vector<TaxImportRow>* rows = nullptr;
    const std::vector<char>* kinds = nullptr;
    size_t rowCount() const override { return rows ? rows->size() : 0; }
    crv::Value cell(size_t row, size_t field) const override
    {
        if (!rows || row < 1 || row > rows->size() || field < 1 || field > kinds->size())
            return crv::Value("");
        return cellOf((*rows)[row - 1], (*kinds)[field - 1]);
    }
};

struct ErrorRows : crv::RowSource {
    const std::vector<TaxImportError>* errors = nullptr;
    size_t rowCount() const override { return errors->size(); }
    crv::Value cell(size_t row, size_t field) const override
    {
        const TaxImportError& e = (*errors)[row - 1];
        return field == 1 ? crv::Value(e.line) : crv::Value(e.description);
    }
    std::string fieldName(size_t field) const override { return field == 1 ? "EQRECORD" : "EQDESCRIPTION"; }
};

TaxLayout layoutOfBuffer()
{
    TaxLayout l;
    l.form = JCL.PrintOrder.blank() ? 'C' : JCL.PrintOrder.view()[0];
    l.fieldList = std::string(JCL.ZipFieldList.clip());
    l.stateId = std::string(JCL.JobFrom.view().substr(0, 2));
    return l;
}

struct ImportWindow : crv::WindowManager {
    ImportWindow()
        : WindowManager("ImportZipTax", kTitle), layouts(*this, *moduleFile("JCLIMITS")), nav(window()), fit(window())
    {
        preview.rows = &read.rows;
        preview.kinds = &kinds;
    }
    crv::BrowseClass layouts;
    FieldNavigatorClass nav;
    ColumnFitClass fit;
    PreviewRows preview;
    std::vector<char> kinds; // the preview's columns, by kind
    TaxImportRead read;
    int previewButton = 0, previewList = 0, progress = 0, importButton = 0, closeButton = 0;

    // The preview's columns follow the highlighted layout.
    void prepareTaxPreview()
    {
        kinds.clear();
        std::string format;
        if (layouts.fetchSelected())
            for (const TaxLayoutField& f : unpackFieldList(JCL.ZipFieldList.view()))
                for (const PreviewColumn& c : kColumns)
                    if (c.kind == f.kind) {
                        kinds.push_back(c.kind);
                        format += std::string("40") + c.align + "(2)|M~" + c.header + "~" +
                                  (c.rate ? "@n9.4~%~@" : c.kind == 'Z' || c.kind == 'C' ? "@s10@" : "@s5@");
                    }
        crv::Control& list = window().ctl(previewList);
        list.setFormat(format.empty() ? "40L(2)|M~~@s1@" : format);
        showRows();
    }

    void showRows()
    {
        window().ctl(previewList).selected = read.rows.empty() ? 0 : 1;
        window().ctl(importButton).disable = read.rows.empty();
        window().ctl(previewButton).disable = !read.rows.empty();
        window().display();
    }

    bool showProgress(size_t done, size_t total)
    {
        crv::Control& p = window().ctl(progress);
        const crv::Number now(total ? int(done * 100 / total) : 100);
        // The screen changes only when the whole percentage does.
        if (!p.hide && p.progress == now)
            return true;
        p.hide = false;
        p.progress = now;
        window().display(progress);
        return true;
    }
    void hideProgress()
    {
        window().ctl(progress).hide = true;
        window().ctl(progress).progress = crv::Number(0);
        window().display();
    }

    void takePreview()
    {
        if (!layouts.fetchSelected())
            return;
        std::string name(JCL.NameFrom.clip());
        std::error_code ec;
        if (name.empty() || !std::filesystem::is_regular_file(name, ec)) {
            if (crv::message("The selected import file, " + name + " does not exist.  Do you wish to select a different file?",
                             "Select New Filename", crv::Icon::Question, "&Yes|&No") != 1)
                return;
            if (!crv::fileDialog("Select An Import File", name, "Text Files|*.txt|All Files|*.*"))
                return;
            JCL.NameFrom = name;
            if (JCLIMITS.put() != 0) {
                crv::message(crv::data::error() + " Saving JCLimits", kTitle, crv::Icon::Exclamation);
                return;
            }
        }
        prepareTaxPreview();
        read = {};
        // The work copy is this user's own and this window's alone, so two stations or two
        // windows never read each other's.
        std::filesystem::path folder, work;
        if (crv::IoResult r = crv::privateWorkFolder(folder); !r || !(r = crv::makeTempFile(folder, "Import", ".txt", work))) {
            crv::message(crv::reasonOf(r) + " Copying the import file", kTitle, crv::Icon::Exclamation);
            return;
        }
        if (crv::IoResult r = crv::copyFile(name, work); !r) {
            std::filesystem::remove(work, ec);
            crv::message(crv::reasonOf(r) + " Copying the import file " + name, kTitle, crv::Icon::Exclamation);
            return;
        }
        read = readFile(work, name);
        std::filesystem::remove(work, ec);
        if (!read.refusal.empty()) {
            if (read.refusal != kCancelled)
                crv::message(read.refusal, kTitle, crv::Icon::Exclamation);
            read = {};
            showRows();
            return;
        }
        if (const std::string why = showStoredParts(read); !why.empty()) {
            crv::message(why, kTitle, crv::Icon::Exclamation);
            read = {};
            showRows();
            return;
        }
        if (!read.errors.empty()) {
            crv::beep(crv::sound::Exclamation);
            if (!BrowseErrQue(read.errors))
                read = {};
        }
        showRows();
    }

    static constexpr const char* kCancelled = "cancelled";

    // The lines of the work copy, in batches under a progress window whose Cancel stops the
    // preview; refusals name the user's own file.
    TaxImportRead readFile(const std::filesystem::path& work, const std::string& shownName)
    {
        TaxImportReader reader;
        if (!reader.open(work, layoutOfBuffer(), shownName))
            return reader.take();
        crv::ReportProgressTexts texts;
        texts.title = "Reading the Import File";
        texts.userText = shownName;
        texts.cancelText = "Are you sure you want to cancel the preview?";
        crv::ReportProgress bar("ReadTaxImportFile", texts);
        bar.previewing = false;
        bar.recordsPerTick = 2000;
        bar.setTotal(int64_t(reader.lineCount()));
        bar.first = [&] { return !reader.atEnd(); };
        bar.step = [&] {
            reader.step();
            bar.advance(1);
            return !reader.atEnd();
        };
        bar.run();
        if (bar.cancelled() || !reader.atEnd()) {
            TaxImportRead none;
            none.refusal = kCancelled;
            return none;
        }
        return reader.take();
    }

    void takeImport()
    {
        const std::string why = writeTaxImport(read, [&](size_t d, size_t t) { return showProgress(d, t); });
        hideProgress();
        if (!why.empty()) {
            crv::message(why, kTitle, crv::Icon::Exclamation);
            return;
        }
        read = {};
        showRows();
        close();
    }

    int takeNewSelection() override
    {
        if (field() == layouts.listFeq())
            prepareTaxPreview();
        return WindowManager::takeNewSelection();
    }

    int takeAccepted() override
    {
        const int f = field();
        if (f == previewButton) {
            takePreview();
            return crv::level::Notify;
        }
        if (f == importButton) {
            takeImport();
            return crv::level::Notify;
        }
        return WindowManager::takeAccepted();
    }

    void open() override
    {
        WindowManager::open();
        prepareTaxPreview();
    }
};

} // namespace

void ImportZipTax()
{
    // The import changes every tax table, so it is the setup right's whatever list opened it.
    if (!setup::checkSetupRight(setup::SetupRight::Setup, kTitle))
        return;
    ImportWindow m;
    crv::Window& w = m.window();
    m.previewButton = w.button("&Preview");
    m.previewList = w.list({}, "40L(2)|M~~@s1@", &m.preview);
    w.ctl(m.previewList).label = "?PreviewList";
    w.group("Source");
    m.layouts.list({{"Source", ref(JCL.ReportTitle), "s40", 160}});
    m.layouts.sortOrders({{"", JCLIMITS.KeyReportTitle, ref(JCL.ReportTitle)}});
    m.layouts.setFilter("(JCL:Report='ZipTax Import')");
    m.progress = w.progress();
    w.ctl(m.progress).hide = true;
    m.layouts.standardButtons();
    m.layouts.updateForm(UpdateZipTaxImport);
    m.importButton = w.button("&Import");
    w.ctl(m.importButton).disable = true;
    // Enter and the arrows move between the controls; a double click on a divider fits a column.
    m.addService(m.nav);
    m.fit.addListBox(m.layouts.listFeq(), m.layouts.rows());
    m.addService(m.fit);
    m.addListService(m.layouts);
    m.run();
}

namespace setup {

bool BrowseErrQue(const std::vector<TaxImportError>& errors)
{
    struct ErrorWindow : crv::WindowManager {
        ErrorWindow() : WindowManager("BrowseErrQue", "Errors Were Encountered") {}
        ErrorRows rows;
        int proceed = 0, cancel = 0;
        bool goOn = true;
        int takeAccepted() override
        {
            if (field() == proceed || field() == cancel) {
                goOn = field() == proceed;
                close();
                return crv::level::Notify;
            }
            return WindowManager::takeAccepted();
        }
    } m;
    crv::Window& w = m.window();
    m.rows.errors = &errors;
    w.string("Some errors were encountered while reading the import file.  The errors are listed below:");
    const int list = w.list({}, "40R(2)|M~Record #~@n_10@200L(2)|M~Error Description~@s120@", &m.rows);
    w.ctl(list).label = "?ErrorList";
    w.image("~exclamation.ico");
    w.string("Do you wish to proceed with the import, or cancel and fix the problems in the import file?");
    m.proceed = w.button("&Proceed");
    m.cancel = w.button("&Cancel");
    w.ctl(m.cancel).isCancel = true;
    m.run();
    return m.goOn;
}

} // namespace setup

} // namespace crvm2
