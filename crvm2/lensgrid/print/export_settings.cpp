#include <filesystem>

#include "crvm2/frame/field_navigator.h"
#include "crvm2/frame/open_document.h"
#include "crvm2/lensgrid/print/export_lines.h"
#include "crvm2/lensgrid/print/print.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/window/window_manager.h"
#include "platform/runtime/files/file_ops.h"
#include "platform/runtime/files/line_file.h"
#include "platform/runtime/files/temp_name.h"
#include "platform/runtime/values/text.h"
#include "platform/runtime/window/codes.h"
#include "platform/runtime/window/dialogs.h"

namespace crvm2::lensgrid {

namespace fs = std::filesystem;
using crv::ref;

std::string completeExportName(const std::string& typed, std::string& keptName)
{
    std::string name = crv::clip(typed);
    keptName.clear();
    if (name.find('/') == std::string::npos) {
        keptName = name.substr(0, 32);
        std::error_code ec;
        name = (fs::current_path(ec) / name).string();
    }
    // No full stop among the six characters before the last one: the name gets ".txt".
    const size_t len = name.size();
    bool dot = false;
    for (size_t p = len >= 7 ? len - 7 : 0; p + 1 < len; ++p)
        dot = dot || name[p] == '.';
    if (!dot)
        name += ".txt";
    return name;
}

namespace {

struct ExportWindow : crv::WindowManager {
    ExportWindow() : WindowManager("ExportSettings", "Lensgrid File Export"), nav(window())
    {
        helpTopic = "html/WX_Lensgrid.htm#lensgrid_custom_export";
    }
    FieldNavigatorClass nav;
    int fileName = 0, lookup = 0, percent = 0, help = 0, exportNow = 0, closeButton = 0;
    uint8_t percentComplete = 0;
    bool exported = false;

    int takeAccepted() override
    {
        const int f = field();
        if (f == lookup) {
            std::string name = std::string(ExportFileName.clip());
            if (crv::fileDialog("Export File Name", name, "Text Files|*.txt|All Files|*.*", crv::FileMode::Save))
                ExportFileName = name;
            window().display();
        } else if (f == exportNow) {
            window().update();
            if (ExportFileName.blank()) {
                window().select(fileName);
            } else {
                exportRows();
            }
        } else if (f == closeButton) {
            // Completed only when the last export wrote its file.
            response = exported ? crvdata::Response::Completed : crvdata::Response::Cancelled;
            close();
        } else {
            return WindowManager::takeAccepted();
        }
        return crv::level::Notify;
    }

    // False when the user declined to create the folder or it could not be created.
    bool folderReady(const fs::path& folder)
    {
        std::error_code ec;
        if (folder.empty() || fs::is_directory(folder, ec))
            return true;
        crv::beep(crv::sound::Exclamation);
        if (crv::message("The selected directory (" + folder.string() + ") does not exist.  Do you wish " +
                             "to create this directory?",
                         "Create Directory?", crv::Icon::Question, "&Yes|&No", 1) != 1)
            return false;
        fs::create_directories(folder, ec);
        if (ec || !fs::is_directory(folder)) {
            crv::message("Unable to create directory.  (Error #-1)||" + ec.message());
            return false;
        }
        return true;
    }

    void exportRows()
    {
        std::string kept;
        const std::string name = completeExportName(ExportFileName.str(), kept);
        const size_t slash = name.rfind('/');
        const fs::path target(name);
        exported = false;
        if (!folderReady(slash != std::string::npos && slash > 0 ? fs::path(name.substr(0, slash)) : fs::path()))
            return;
        window().cursor = "Wait";
        window().ctl(percent).hide = false;
        percentComplete = 0;
        window().display();
        const bool done = writeExport(target);
        exported = done;
        window().ctl(percent).hide = true;
        if (!kept.empty())
            ExportFileName = kept;
        window().cursor.clear();
        window().display();
        if (!done)
            return;
        if (PreviewExportFile) {
            OpenDocumentName = target.string();
            OpenDocument(0, target.string());
        } else {
            crv::message("Export Process Complete");
        }
    }

    // Writes the rows to a work file of this user's and copies it to the target; false, the
    // user told why, when the file was not written.
    bool writeExport(const fs::path& target)
    {
        const ExportLines out = buildExportLines(ExportFormat(ExportType.view()[0]), ExportHeadings != 0,
                                                 ExportTotals != 0);
        if (!out.refused.empty()) {
            crv::message(out.refused, "Lensgrid File Export", crv::Icon::Exclamation);
            return false;
        }
        percentComplete = 100;
        window().display();
        fs::path folder, work;
        crv::IoResult r = crv::privateWorkFolder(folder);
        if (r)
            r = crv::makeTempFile(folder, "export-", ".txt", work);
        if (!r) {
            crv::message(r.message + " Creating File" + (r.detail.empty() ? "" : "||" + r.detail));
            return false;
        }
        r = crv::writeLines(work, out.lines);
        if (!r) {
            crv::removeFile(work);
            crv::message(r.message + " Adding Export" + (r.detail.empty() ? "" : "||" + r.detail));
            return false;
        }
        std::error_code ec;
        if (fs::equivalent(work, target, ec))
            return true; // the work file itself was chosen: it is the export
        r = crv::copyFile(work, target, true);
        crv::removeFile(work);
        if (!r) {
            crv::message(r.message + " Copying File" + (r.detail.empty() ? "" : "||" + r.detail));
            return false;
        }
        return true;
    }
};

} // namespace

void ExportSettings()
{
    ExportWindow w;
    crv::Window& win = w.window();
    win.icon = "Lensgrid.ico";
    win.width = 224;
    win.height = 118;
    // Dialog units, so that the look-up button stands beside the name it serves.
    auto at = [&win](int feq, int x, int y, int width, int height) {
        win.place(feq, x, y, width, height);
    };
    w.fileName = w.entry("File Name", {ref(ExportFileName), "?ExportFilename"}, "@s200");
    at(w.fileName - 1, 6, 9, 40, 10);
    at(w.fileName, 48, 7, 150, 12);
    w.remembered.push_back(w.fileName);
    w.lookup = win.button("...");
    at(w.lookup, 200, 6, 18, 14);
    w.lookupButton(w.fileName, w.lookup);
    ExportType = "C";
    ExportHeadings = 1;
    PreviewExportFile = 1;
    const int group = win.option("Export File Settings", {ref(ExportType), "?ExportType"});
    at(group, 6, 26, 110, 52);
    win.inside(group);
    at(win.radio("Comma Delimited", crv::Value("C")), 14, 38, 96, 10);
    at(win.radio("Fixed Length Fields", crv::Value("F")), 14, 50, 96, 10);
    at(win.radio("Tab Delimited", crv::Value("T")), 14, 62, 96, 10);
    win.inside(0);
    at(win.check("Export Headings", {ref(ExportHeadings), "?ExportHeadings"}), 126, 36, 92, 10);
    at(win.check("Export Totals", {ref(ExportTotals), "?ExportTotals"}), 126, 50, 92, 10);
    at(win.check("Preview Export File", {ref(PreviewExportFile), "?PreviewFile"}), 126, 64, 92, 10);
    w.percent = win.progress();
    at(w.percent, 6, 84, 212, 8);
    win.ctl(w.percent).use = {ref(w.percentComplete), "?PercentComplete"};
    win.ctl(w.percent).hide = true;
    w.help = win.button("&Help");
    at(w.help, 6, 98, 50, 14);
    w.helpButton = w.help;
    w.exportNow = win.button("&Export Now");
    at(w.exportNow, 114, 98, 56, 14);
    w.closeButton = win.button("&Close");
    at(w.closeButton, 172, 98, 46, 14);
    win.ctl(w.closeButton).isCancel = true;
    w.nav.addExcluded(w.exportNow);
    w.addService(w.nav);
    w.run();
}

} // namespace crvm2::lensgrid
