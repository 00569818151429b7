#include "crvdata/USERFILE.h"
#include "crvm2/filecabinet/cabinet_settings.h"
#include "crvm2/filecabinet/file_cabinet.h"
#include "crvm2/frame/module_files.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/window/window_manager.h"
#include "platform/runtime/window/dialogs.h"

namespace crvm2 {

using namespace crvdata;
using crv::ref;

void FileCabinetSettings()
{
    CabinetSettingsValues& c = CabinetSettings();
    struct Window : crv::WindowManager {
        Window() : WindowManager("FileCabinetSettings", "File Cabinet Settings") {}
        int closeButton = 0;
        int takeAccepted() override
        {
            if (field() == closeButton) {
                if (std::string why; !saveCompanyOptions(why))
                    crv::message(why);
                close();
                return crv::level::Notify;
            }
            return WindowManager::takeAccepted();
        }
    } w;
    crv::Window& win = w.window();
    win.width = 259, win.height = 249;
    w.helpPage = "html/WX_File_Cabinet.htm#Settings";
    auto place = [&](int feq, const char* name, int x, int y, int width, int height) -> crv::Control& {
        crv::Control& ctl = win.ctl(feq);
        ctl.label = name, ctl.x = x, ctl.y = y, ctl.width = width, ctl.height = height;
        return ctl;
    };
    const int access = win.option("Access to Source Record (Employee, Vendor, etc.)", {ref(c.ViewChange), "ViewChange"});
    place(access, "?VIEWCHANGE", 6, 4, 247, 48);
    win.inside(access);
    place(win.radio("Allow User to View Source Record (No Changes)", crv::Value("0")), "", 14, 16, 220, 10);
    place(win.radio("Allow User to Change Source Record", crv::Value("C")), "", 14, 27, 220, 10);
    place(win.radio("Disallow Access to Source Record", crv::Value("D")), "", 14, 38, 220, 10);
    win.inside(0);
    place(win.group("User Preferences"), "", 6, 56, 247, 36);
    place(win.check("Include Employee, Equipment && Item Photographs", {ref(c.ShowPhotos), "ShowPhotos"},
                    crv::Value("1"), crv::Value("0")),
          "?SHOWPHOTOS", 14, 67, 220, 10);
    place(win.check("Include Notes", {ref(c.ShowNotes), "ShowNotes"}, crv::Value("1"), crv::Value("0")), "?SHOWNOTES",
          14, 78, 220, 10);
    place(win.group("Database Sorting"), "", 6, 96, 247, 128);
    const struct {
        crv::Str<1>& use;
        const char *name, *useName, *prompt, *byName, *byId;
    } sorts[] = {
        {c.CustSort, "?CUSTSORT", "CustSort", "Customers:", "by Customer Name", "by Customer ID"},
        {c.VendorSort, "?VENDORSORT", "VendorSort", "Vendors:", "by Vendor Name", "by Vendor ID"},
        {c.EmployeeSort, "?EMPLOYEESORT", "EmployeeSort", "Employees:", "by Employee Name", "by Employee ID"},
        {c.JobSort, "?JOBSORT", "JobSort", "Jobs:", "by Job Name", "by Job ID"},
        {c.EquipmentSort, "?EQUIPMENTSORT", "EquipmentSort", "Equipment:", "by Equipment Description", "by Equipment ID"},
        {c.ItemSort, "?ITEMSORT", "ItemSort", "Items:", "by Item Description", "by Item ID"},
        {c.AccountSort, "?ACCOUNTSORT", "AccountSort", "GL Accounts:", "by Account Description", "by Account Number"},
    };
    int y = 108;
    for (const auto& s : sorts) {
        place(win.prompt(s.prompt), "", 12, y + 1, 48, 10);
        const int group = win.option("", {ref(s.use), s.useName});
        place(group, s.name, 60, y, 190, 14);
        win.inside(group);
        place(win.radio(s.byName, crv::Value("A")), "", 62, y + 1, 96, 10);
        place(win.radio(s.byId, crv::Value("N")), "", 160, y + 1, 88, 10);
        win.inside(0);
        y += 16;
    }
    w.closeButton = win.button("&Close");
    place(w.closeButton, "?CLOSE", 150, 230, 48, 14).isCancel = true;
    w.helpButton = win.button("&Help");
    place(w.helpButton, "?HELP", 204, 230, 48, 14);
    w.addFile(*moduleFile("SYSTEMS"));
    w.addFile(*moduleFile("USERFILE"));
    // Opened from outside the cabinet, the window loads what the cabinet would have loaded;
    // so it does when nothing loaded them yet, for a Close would store blank letters.
    if (JOBFIELD == "FCSetup" || c.CustSort.blank()) {
        if (JOBFIELD == "FCSetup")
            JOBFIELD = "";
        loadRestraints();
        loadCompanyOptions();
    }
    w.run();
}

} // namespace crvm2
