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
            w.width = 230;
            w.height = 92;
            w.icon = "excel.ico";
            w.modal = true;
            const int text = w.string("This process will create a spreadsheet with the Balance Sheet and Income "
                                      "Statement figures for 'the selected fiscal period.");
            placeAt(w, text, nullptr, 34, 6, 190, 24);
            question_ = placeButton(w, "", "?BUTTON3", 6, 6, 22, 20);
            w.ctl(question_).icon = "question.ico";
            w.ctl(question_).skip = true;
            placeAt(w, w.check("Expand Master Accounts", {crv::ref(ExportExpandMasters), "ExportExpandMasters"}), nullptr,
                    34, 34, 150, 10);
            placeAt(w, w.check("Export Formulas for Totaling Lines", {crv::ref(ExportFormulas), "ExportFormulas"}),
                    nullptr, 34, 48, 150, 10);
            create_ = placeButton(w, "Create Spreadsheet", "?OK", 62, 70, 80, 15);
            cancel_ = placeButton(w, "Cancel", "?CANCEL", 146, 70, 60, 15);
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
        int question_ = 0, create_ = 0, cancel_ = 0;
    } w;
    w.run();
}

} // namespace crvm2
