// The export's confirmation window.
#include "crvm2/overview/dashboard/window/overview_window.h"
#include "crvm2/overview/jobs/job_layout.h"
#include "crvm2/overview/statements/statement_values.h"
#include "crvm2/overview/statements/statement_windows.h"
#include "platform/framework/window/window_manager.h"

namespace crvm2 {

void ConfirmFinancialExport()
{
    struct Confirm : crv::WindowManager {
        Confirm() : WindowManager("ConfirmFinancialExport", "Confirm Spreadsheet Export")
        {
            crv::Window& w = window();
            w.width = 252;
            w.height = 92;
            w.icon = "excel.ico";
            w.modal = true;
            placeAt(w, w.string("This process will create a spreadsheet with the Balance Sheet"), nullptr, 10, 6, 236,
                    9);
            placeAt(w, w.string("and Income Statement figures for 'the selected fiscal period."), nullptr, 10, 17, 236,
                    9);
            placeAt(w, w.check("Expand Master Accounts", {crv::ref(ExportExpandMasters), "ExportExpandMasters"}), nullptr,
                    18, 34, 150, 10);
            placeAt(w, w.check("Export Formulas for Totaling Lines", {crv::ref(ExportFormulas), "ExportFormulas"}),
                    nullptr, 18, 48, 150, 10);
            create_ = placeButton(w, "Create Spreadsheet", "?OK", 104, 70, 80, 15);
            cancel_ = placeButton(w, "Cancel", "?CANCEL", 188, 70, 58, 15);
            w.ctl(cancel_).isCancel = true;
        }
        int takeAccepted() override
        {
            if (field() == create_) {
                ExportConfirmed = 1;
                close();
            } else if (field() == cancel_) {
                close();
            }
            return WindowManager::takeAccepted();
        }
        int create_ = 0, cancel_ = 0;
    } w;
    w.run();
}

} // namespace crvm2
