// The check stock picker and the check copies window.
#include "crvdata/SYSTEMS.h"
#include "crvm2/setup/options/check_pictures.h"
#include "crvm2/setup/options/controls.h"
#include "crvm2/setup/options/setup_options.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/window/window_manager.h"
#include "platform/runtime/window/rows.h"

#include <span>

namespace crvm2 {

using namespace crvdata;
using crv::ref;

namespace {

struct Stock {
    const char* code;
    const char* description; // also what the picture of the stock shows
};

constexpr Stock kPayables[] = {
    {"9020", "Dot Matrix Form with check on bottom"},
    {"9021", "Dot Matrix Form with check on bottom"},
    {"9022", "Dot Matrix Form with check on top"},
    {"9022W", "Dot Matrix Form with check on top"},
    {"9024", "Dot Matrix Form with check on bottom"},
    {"9025", "Dot Matrix Form with check on top"},
    {"9039", "Laser form with check in middle"},
    {"9039(b)", "Laser form with check in middle"},
    {"9039L", "Laser form with check in middle"},
    {"9085", "Laser form with check on top"},
    {"9085(b)", "Laser form with check on top"},
    {"9099", "Laser form with check on bottom"},
    {"9099(b)", "Laser form with check on bottom"},
    {"9209", "Quickbooks compaible form with check on top"},
    {"Custom", "Custom Check Format (no image available)"},
    {"Magnetic", "Prints on blank check stock (requires magnetic toner)"},
    {"Quillmark", "User-designed check format"},
};

constexpr Stock kPayroll[] = {
    {"9000", "Dot Matrix Form with check on bottom"},
    {"9000M", "Dot Matrix Form with check on bottom"},
    {"9001", "Dot Matrix Form with check on bottom"},
    {"9004M", "Dot Matrix Form with check on bottom"},
    {"9020", "Dot Matrix Form with check on bottom"},
    {"9022", "Dot Matrix Form with check on top"},
    {"9022M", "Dot Matrix Form with check on top"},
    {"9024", "Dot Matrix Form with check on bottom"},
    {"9024M", "Dot Matrix Form with check on bottom"},
    {"9025", "Dot Matrix Form with check on top"},
    {"9025M", "Dot Matrix Form with check on top"},
    {"9039", "Laser form with check on top"},
    {"9039M", "Laser form with check on top (multi-rate)"},
    {"9039(b)", "Laser form with check on top (no shaded boxes)"},
    {"9039M(b)", "Laser form with check on top (multi-rate, no shaded boxes)"},
    {"9085", "Laser form with check in middle"},
    {"9085M", "Laser form with check in middle (multi-rate)"},
    {"9085(b)", "Laser form with check in middle (no shaded boxes)"},
    {"9085M(b)", "Laser form with check in middle (multi-rate,  no shaded boxes)"},
    {"9099", "Laser form with check on bottom"},
    {"9099M", "Laser form with check on bottom (multi-rate)"},
    {"9099(b)", "Laser form with check on bottom (no shaded boxes)"},
    {"9099M(b)", "Laser form with check in middle (multi-rate, no shaded boxes)"},
    {"9209", "Quickbooks compaible form with check on top"},
    {"9209M", "Quickbooks compaible form with check on top (multi-rate)"},
    {"9085(NGN)", "Laser form specific for Nigeria"},
    {"Custom", "Custom Check Format (no image available)"},
    {"Magnetic", "Prints on blank check stock (requires magnetic toner)"},
    {"Magnetic-M", "Prints on blank check stock (multi-rate, requires magnetic toner)"},
    {"Quillmark", "User-designed check format"},
};

struct Picker : crv::WindowManager {
    Picker() : WindowManager("SelectCheckFormat", "Select a Check Format") {}
    crv::TableRows rows{{"QFORMAT", "QDESCRIPTION"}};
    int picture = 0, list = 0, select = 0, cancel = 0;
    bool payables = false;

    // The highlighted stock's picture, drawn when it is first shown.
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
    for (const Stock& s : payables ? std::span<const Stock>(kPayables) : std::span<const Stock>(kPayroll)) {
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
    p.showPicture();
    p.run();
}

namespace setup {

void copiesWindow(crv::VarRef copies, std::string copiesName, crv::VarRef collate, std::string collateName)
{
    crv::WindowManager m("SetupCopies", "AP Check Copies");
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
    setup::copiesWindow(ref(SYS.APCheckCopies), "SYS:APCheckCopies", ref(SYS.APCheckCollate), "SYS:APCheckCollate");
}

} // namespace crvm2
