#include "crvm2/overview/balance/ledger/drill.h"

#include "crvm2/frame/pay_rights.h"

#include <algorithm>
#include <tuple>

#include "crvdata/GLLIMITS.h"
#include "crvdata/PREMP.h"
#include "crvm2/frame/procedure_registry.h"
#include "crvm2/frame/send_to_buttons.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/crvdata/send_to.h"
#include "platform/runtime/data/errors.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/threads.h"

namespace crvm2::balance {

using namespace crvdata;

int place(crv::Window& w, int feq, const std::string& label, int x, int y, int width, int height)
{
    if (!label.empty())
        w.ctl(feq).label = label;
    return w.place(feq, x, y, width, height);
}

DrillWindow::DrillWindow(std::string procedure, std::string title, int width, int height, const char* icon)
    : WindowManager(std::move(procedure), std::move(title))
{
    window().width = width;
    window().height = height;
    window().icon = icon;
}

int DrillWindow::sendTo(crv::BrowseClass& list, const std::string& label, int x, int y, std::function<std::string()> header,
                        const char* tip)
{
    const int b = SendToButtons::button(window(), label, x, y, tip);
    sendTo_.push_back({b, &list, std::move(header)});
    crvdata::alertSendToMenu(window(), list.listFeq());
    return b;
}

int DrillWindow::takeEvent()
{
    for (const SendTo& s : sendTo_) {
        crvdata::followList(window(), s.button, s.list->listFeq());
        if (crvdata::takeSendToMenu(window(), s.list->listFeq(), s.button))
            return crv::level::Notify;
    }
    return WindowManager::takeEvent();
}

int DrillWindow::takeAccepted()
{
    const int f = field();
    for (const SendTo& s : sendTo_)
        if (f == s.button)
            sendListTo(*s.list, s.header());
    if (f == 0) {
    } else if (f == ok_ || f == close_) {
        response = f == ok_ ? Response::Completed : Response::Cancelled;
        close();
    } else if (f == closeAll_) {
        startCloseAll();
    } else if (f == help_) {
        window().pressKey(crv::key::F1);
    }
    return WindowManager::takeAccepted();
}

void sendListTo(crv::BrowseClass& list, const std::string& header)
{
    if (list.rows().rowCount() == 0)
        return;
    // Every row, not only the page on screen; the list keeps holding them all.
    list.loadAll();
    sendListTo(list.manager().window(), list.listFeq(), header);
}

void sendListTo(crv::Window& w, int list, const std::string& header) { sendListContents(w, list, header); }

namespace {

void fileError(const char* step) { crv::message(crv::data::error() + step); }

} // namespace

void printThroughLimits(const std::function<void()>& prime, const std::function<void()>& print)
{
    if (GLLIMITS.open() != 0) {
        fileError(" Opening GLLimits");
        return;
    }
    const uint32_t remembered = GLL.LimitID;
    GLLIMITS.clear();
    // GLLIMITS numbers its records itself: the next id after the highest.
    uint32_t last = 0;
    GLLIMITS.set(GLLIMITS.KeyLimitID);
    int e;
    while ((e = GLLIMITS.next()) == 0)
        last = std::max(last, GLL.LimitID);
    if (e != 33)
        fileError(" Autoincrementing GLLimits");
    GLLIMITS.clear();
    GLL.LimitID = last + 1;
    prime();
    const bool inserted = GLLIMITS.add() == 0;
    if (!inserted)
        fileError(" Inserting GLLimits");
    // The report prints from the primed buffer when the record could not be written.
    REPORTFILTER = std::to_string(GLL.LimitID);
    print();
    // Only our own record is deleted: an id we could not write may be another station's by now.
    if (inserted) {
        GLLIMITS.clear();
        GLL.LimitID = uint32_t(std::strtoul(std::string(REPORTFILTER.clip()).c_str(), nullptr, 10));
        if (GLLIMITS.fetch(GLLIMITS.KeyLimitID) != 0 || GLLIMITS.remove() != 0)
            fileError(" Deleting GLLimits");
    }
    GLLIMITS.clear();
    GLL.LimitID = remembered;
    if (remembered && GLLIMITS.fetch(GLLIMITS.KeyLimitID) != 0) {
        GLLIMITS.clear();
        GLL.LimitID = remembered;
    }
    GLLIMITS.close();
}

void primeOverviewLimits(const char* title, uint16_t period)
{
    GLL.Description = "Accounting Overview";
    GLL.Title = title;
    GLL.FiscalPeriodSelect = 1;
    GLL.FiscalPeriodFrom = period;
    GLL.FiscalPeriodTo = period;
}

void restorePreview()
{
    if (GLO_PRINTPREVIEW == 0)
        GLO_PRINTPREVIEW = 1;
}

} // namespace crvm2::balance
