// The ACH file a direct-deposit run stored: its lines, one per row in a fixed-pitch font, to
// correct, add to, print and export. Lines are never deleted here.
#include "crvdata/PLDDEP.h"
#include "crvdata/POSTLOG.h"
#include "crvm2/maintenance/postinglog/ach_export.h"
#include "crvm2/maintenance/postinglog/ach_rights.h"
#include "crvm2/maintenance/postinglog/postinglog.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/window/window_manager.h"
#include "platform/runtime/window/rows.h"

namespace crvm2 {

using namespace crvdata;

namespace {

struct LineList : crv::WindowManager {
    LineList() : WindowManager("BrowsePLDDep", "Viewing ACH File for Direct Deposit / Electronic Funds Transfer") {}
    crv::TableRows rows;
    std::vector<int64_t> positions; // each row's record
    int list = 0, print = 0, exportButton = 0, closeButton = 0, insert = 0, change = 0;
    bool mayChange = false;

    void fill()
    {
        rows.clear();
        positions.clear();
        const bool opened = PLDDEP.open() == 0;
        PLDDEP.clear();
        PLD.ConfirmationNo = PLG.ConfirmationNo;
        PLDDEP.set(PLDDEP.KeyConfirmationNo, PLDDEP.KeyConfirmationNo);
        while (PLDDEP.next() == 0 && postinglog::ofPosting()) {
            rows.add({crv::Value(std::string(PLD.DataString.view()))});
            positions.push_back(PLDDEP.position());
        }
        if (opened)
            PLDDEP.close();
        window().display(list);
    }

    void edit(int asked)
    {
        if (viewOnly() || !mayChange)
            return;
        const bool opened = PLDDEP.open() == 0;
        PLDDEP.clear();
        if (asked == Request::Change) {
            const size_t row = window().ctl(list).selected;
            if (row == 0 || row > positions.size() || PLDDEP.reget(positions[row - 1]) != 0) {
                if (opened)
                    PLDDEP.close();
                return;
            }
        } else {
            PLD.ConfirmationNo = PLG.ConfirmationNo; // the list's limit
        }
        run(1, asked);
        if (opened)
            PLDDEP.close();
        fill();
    }

    int takeFieldEvent() override
    {
        if (field() == list && event() == crv::event::AlertKey && keyCode() == crv::key::MouseLeft2) {
            edit(Request::Change);
            return crv::level::Notify;
        }
        return WindowManager::takeFieldEvent();
    }
    int takeAccepted() override
    {
        if (field() == insert || field() == change) {
            edit(field() == insert ? Request::Insert : Request::Change);
            return crv::level::Notify;
        }
        if (field() == print) {
            PrintACHFile();
            fill();
            return crv::level::Notify;
        }
        if (field() == exportButton) {
            postinglog::exportAchLines();
            return crv::level::Notify;
        }
        if (field() == closeButton) {
            response = Response::Completed;
            close();
            return crv::level::Notify;
        }
        return WindowManager::takeAccepted();
    }
};

} // namespace

void BrowsePLDDep()
{
    if (!postinglog::mayReadAchLines())
        return;
    LineList w;
    crv::Window& win = w.window();
    win.icon = "pr.ico";
    win.width = 440;
    win.height = 220;
    w.list = win.list({}, "436L(2)@s94@#1#", &w.rows);
    win.place(w.list, 2, 2, 436, 190);
    win.ctl(w.list).label = "?LIST";
    win.ctl(w.list).font = {"Lucida Console", 9};
    win.ctl(w.list).showHeaders = false;
    win.ctl(w.list).alert(crv::key::MouseLeft2);
    w.procedure(1, UpdatePLDDep);
    // Without the right to change the lines the list only shows them.
    w.mayChange = crvdata::GLOBALREQUEST != Request::View && postinglog::mayChangeAchLines();
    const bool view = !w.mayChange;
    auto button = [&](const char* text, const char* label, int x) {
        const int f = win.button(text);
        win.place(f, x, 200, 52, 14);
        win.ctl(f).label = label;
        return f;
    };
    w.print = button("&Print", "?PRINT", 2);
    w.exportButton = button("&Export", "?EXPORT", 58);
    if (!view) {
        w.insert = button("&Insert", "?INSERT", 274);
        w.change = button("&Change", "?CHANGE", 330);
    }
    w.closeButton = button("&Close", "?CLOSE", 386);
    win.ctl(w.closeButton).isCancel = true;
    struct Opened : crv::WindowService {
        LineList& w;
        explicit Opened(LineList& w) : w(w) {}
        void opened(crv::WindowManager&) override
        {
            w.fill();
            if (!w.positions.empty())
                w.window().select(w.list, 1);
        }
    } opened(w);
    w.addService(opened);
    w.run();
}

} // namespace crvm2
