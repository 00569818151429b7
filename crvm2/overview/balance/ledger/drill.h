#pragma once
// What the ledger and equipment drill-downs share: placing controls, the signed-on user's
// payroll rights and Send To of a list (the print menu and Close All are the frame's).
#include <functional>
#include <string>
#include <vector>

#include "platform/framework/browse/browse_class.h"
#include "platform/framework/window/window_manager.h"
#include "crvm2/frame/print_menu.h"
#include "platform/runtime/window/window.h"

namespace crvm2::balance {

// A browse whose rows carry values computed as each is loaded, with totals on every refill.
struct ComputedList : crv::BrowseClass {
    using BrowseClass::BrowseClass;
    std::function<void()> row, refilled;
    void setQueueRecord() override
    {
        if (row)
            row();
    }
    void resetFromView() override
    {
        if (refilled)
            refilled();
    }
};

// Sets the control's label when given, then its place in dialog units; returns feq.
int place(crv::Window& w, int feq, const std::string& label, int x, int y, int width, int height);

// A drill-down window: its size and icon, placing, and the buttons every one of them ends with:
// OK (completed), Close (cancelled), Close All and Help, each where the window declares it.
class DrillWindow : public crv::WindowManager {
public:
    DrillWindow(std::string procedure, std::string title, int width, int height, const char* icon = "mtools.ico");
    int takeEvent() override;
    int takeAccepted() override;

protected:
    int at(int feq, const std::string& label, int x, int y, int wd, int ht = 8)
    {
        return place(window(), feq, label, x, y, wd, ht);
    }
    // The Send To button of a list: enabled while the list has rows; header is its first line. The
    // list's right-click menu item "SendTo" presses it.
    int sendTo(crv::BrowseClass& list, const std::string& label, int x, int y, std::function<std::string()> header,
               const char* tip = "Send List Contents To...");
    int ok_ = 0, close_ = 0, closeAll_ = 0, help_ = 0;

private:
    struct SendTo {
        int button;
        crv::BrowseClass* list;
        std::function<std::string()> header;
    };
    std::vector<SendTo> sendTo_;
};


// Send To of a list under header: a browse first switches to holding every row (and keeps doing
// so); the list's format is the same after as before.
void sendListTo(crv::BrowseClass& list, const std::string& header);
void sendListTo(crv::Window& w, int list, const std::string& header);

// The fields every temporary limits record of the overview primes: its name, the title and the
// one fiscal period.
void primeOverviewLimits(const char* title, uint16_t period);

// The temporary limits record of a ledger report: inserted with prime's values, its id handed
// in REPORTFILTER to print, read back from REPORTFILTER and deleted; every failure shown with
// the step, the sequence going on. The GLLIMITS buffer holds what it held before.
void printThroughLimits(const std::function<void()>& prime, const std::function<void()>& print);
// Puts GLO:PRINTPREVIEW back to 1 after a print that cleared it.
void restorePreview();

} // namespace crvm2::balance
