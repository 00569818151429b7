// The check stock picker and the check copies window.
#include "crvdata/SYSTEMS.h"
#include "crvm2/setup/options/check_pictures.h"
#include "crvm2/setup/options/controls.h"
#include "crvm2/setup/options/setup_options.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/window/window_manager.h"
#include "platform/runtime/window/rows.h"
#include "platform/siblings/crvmisc/check_stocks.h"

#include <span>

namespace crvm2 {

using namespace crvdata;
using crv::ref;

namespace {

struct Picker : crv::WindowManager {
    Picker() : WindowManager("SelectCheckFormat", "Select a Check Format") {}
    crv::TableRows rows{{"QFORMAT", "QDESCRIPTION"}};
    int picture = 0, list = 0, select = 0, cancel = 0;
    bool payables = false;

    // The highlighted stock's picture, drawn when it is first shown.
    // The highlighted stock's picture shows from the start, not only once a row is clicked.
    void open() override
    {
        WindowManager::open();
        showPicture();
    }
    void showPicture()
    {
        crv::Window& w = window();
        const size_t r = w.ctl(list).selected;
        const std::string image = r >= 1 && r <= rows.rowCount()
                                      ? setup::checkStockPicture(payables, rows.cell(r, 1).text(), rows.cell(r, 2).text())
                                      : std::string();
        w.ctl(picture).hide = image.empty();
        w.ctl(picture).text = image;
        w.display(picture);
    }
    void choose(bool chosen)
    {
        const size_t r = window().ctl(list).selected;
        FULLNAME = chosen && r >= 1 && r <= rows.rowCount() ? rows.cell(r, 1).text() : std::string();
        close();
    }
    int takeNewSelection() override
    {
        if (field() == list)
            showPicture();
        return WindowManager::takeNewSelection();
    }
    int takeAccepted() override
    {
        if (field() == select || (field() == list && keyCode() == crv::key::MouseLeft2)) {
            choose(true);
            return crv::level::Notify;
        }
        if (field() == cancel) {
            choose(false);
            return crv::level::Notify;
        }
        return WindowManager::takeAccepted();
    }
};

} // namespace

void SelectCheckFormat()
{
    Picker p;
    crv::Window& w = p.window();
    const bool payables = FULLNAME.view().substr(0, 2) == "AP";
    p.payables = payables;
    w.icon = payables ? "~ap.ico" : "~pr.ico";
    const std::string code(crv::clipView(FULLNAME.view().substr(2, 10)));
    size_t current = 0;
    for (const crvmisc::CheckStock& s : crvmisc::checkStocks(payables)) {
        p.rows.add({s.code, s.description});
        if (!current && code == s.code)
            current = p.rows.rowCount();
    }
    p.picture = w.image("");
    w.ctl(p.picture).label = "?PICTURE";
    p.list = w.list({}, "60L(2)|M~Check Format~@s10@280L(2)|M~Description~@s70@", &p.rows);
    w.ctl(p.list).label = "?LIST";
    // A code not in the table highlights no row.
    w.ctl(p.list).selected = current;
    p.select = w.button("&Select");
    w.ctl(p.select).isDefault = true;
    p.cancel = w.button("&Cancel");
    w.ctl(p.cancel).isCancel = true;
    // Closing other than by Select answers blank.
    FULLNAME = "";
    p.run();
}

namespace setup {

void copiesWindow(const std::string& title, crv::VarRef copies, std::string copiesName, crv::VarRef collate,
                  std::string collateName)
{
    crv::WindowManager m("SetupCopies", title);
    crv::Window& w = m.window();
    m.startPosition = false;
    w.x = STARTX + 16;
    w.y = STARTY + 49;
    m.entry("Number of Copies to Print:", {copies, std::move(copiesName)}, "@n3b");
    w.check("Collate", {collate, std::move(collateName)});
    // The drawing chosen at opening stays while the window is open.
    const int drawing = w.image(setup::copiesPicture(collate.number() == crv::Number(1)));
    w.ctl(drawing).label = "?DRAWING";
    const int ok = w.button("OK");
    w.ctl(ok).isDefault = true;
    struct Closer : crv::WindowService {
        int ok;
        explicit Closer(int ok) : ok(ok) {}
        int takeEvent(crv::WindowManager& m) override
        {
            if (m.event() == crv::event::Accepted && m.field() == ok) {
                m.window().update();
                m.close();
                return crv::level::Notify;
            }
            return crv::level::Benign;
        }
    } closer(ok);
    m.addService(closer);
    m.run();
}

} // namespace setup

void SetupCopies()
{
    setup::copiesWindow("AP Check Copies", ref(SYS.APCheckCopies), "SYS:APCheckCopies", ref(SYS.APCheckCollate), "SYS:APCheckCollate");
}

} // namespace crvm2
