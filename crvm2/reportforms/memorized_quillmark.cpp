#include "crvdata/MEMLIMIT.h"
#include "crvm2/frame/module_files.h"
#include "crvm2/reportforms/favourites.h"
#include "crvm2/reportforms/form_print.h"
#include "crvm2/reportforms/form_rights.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/kits/formdesigner/form_store.h"
#include "platform/runtime/values/text.h"
#include "platform/runtime/window/threads.h"
#include "platform/runtime/window/window.h"

namespace crvm2 {

using namespace crvdata;
namespace FRB = crv::forms::FRB;

void MemorizedQuillmark()
{
    crv::FileManager* mem = moduleFile("MEMLIMIT");
    if (mem)
        mem->open();
    crv::Window w("MemorizedQuillmark", "");
    w.width = 180, w.height = 24;
    const int print = w.button("&Print Report");
    w.ctl(print).label = "?PRINT";
    w.place(print, 4, 4, 56, 14);
    const int edit = w.button("&Edit Report");
    w.ctl(edit).label = "?EDIT";
    w.place(edit, 62, 4, 56, 14);
    const int cancel = w.button("&Cancel");
    w.ctl(cancel).label = "?CANCEL";
    w.ctl(cancel).isCancel = true;
    w.place(cancel, 120, 4, 56, 14);
    GLOBALRESPONSE = 2;
    // The favourite is another road to the form: it takes the rights the form manager asks for.
    namespace rf = reportforms;
    const rf::ReportType* type = rf::findReportType(ML.Report.view());
    const rf::FormRights atOpen = rf::readFormRights();
    w.ctl(print).disable = !atOpen.print();
    w.ctl(edit).disable = !atOpen.design();
    w.open();
    while (w.accept()) {
        if (w.event() != crv::event::Accepted)
            continue;
        if (w.field() == print || w.field() == edit) {
            const bool editing = w.field() == edit;
            const rf::FormRights rights = rf::readFormRights();
            if (!(editing ? rights.design() : rights.print()) || (!editing && !rf::passesWageCheck(rights, type)) ||
                !rf::passesTypeAccess(rights, type))
                continue;
            FRB::REPORTEDITACTION = editing ? 1 : 0;
            // Favourites written on another system may hold either separator.
            const std::string path = ML.FileName.str();
            const size_t cut = path.find_last_of("\\/");
            FRB::REPORTSEARCHPATH = cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
            // The path names the form whole; the title keeps only 40 characters of its name.
            const std::string name = path.substr(cut == std::string::npos ? 0 : cut + 1);
            FRB::REPORTFILENAME = name.empty() ? ML.ReportTitle.str() : name;
            // Every type the manager starts, the favourite starts too.
            if (type) {
                const rf::ReportType started = *type;
                crv::start([started] { rf::PrintFormOfType(started); }, 25000);
            }
            GLOBALRESPONSE = 1;
            w.close();
        } else if (w.field() == cancel) {
            w.close();
        }
    }
    if (mem)
        mem->close();
}

} // namespace crvm2
