#include "crvm2/frame/send_to_button.h"

#include "platform/crvdata/send_to.h"
#include "platform/framework/window/levels.h"

namespace crvm2 {

int sendToButton(crv::Window& w, const std::string& label, const std::string& tip, int x, int y)
{
    const int b = w.place(w.button(""), x, y, 16, 14);
    w.ctl(b).label = label;
    w.ctl(b).icon = "sendto.ico";
    w.ctl(b).tip = tip;
    return b;
}

void SendToButton::refresh(crv::WindowManager& m) { crvdata::followList(m.window(), button_, list_.listFeq()); }

void SendToButton::opened(crv::WindowManager& m)
{
    crvdata::alertSendToMenu(m.window(), list_.listFeq());
    refresh(m);
}

int SendToButton::takeEvent(crv::WindowManager& m)
{
    if (m.event() == crv::event::Accepted && m.field() == button_) {
        send(m);
        return crv::level::Notify;
    }
    if (crvdata::takeSendToMenu(m.window(), list_.listFeq(), button_))
        return crv::level::Notify;
    refresh(m);
    return crv::level::Benign;
}

void SendToButton::send(crv::WindowManager& m)
{
    if (list_.rows().rowCount() == 0)
        return;
    // Every row, not only the page on screen.
    list_.loadAll();
    crv::Control& c = m.window().ctl(list_.listFeq());
    const std::vector<crv::ListColumn> saved = c.columns;
    for (const auto& [column, text] : headings_)
        if (column >= 1 && column <= c.columns.size())
            c.columns[column - 1].header = text;
    crvdata::SendToRecord r;
    r.ListControl = list_.listFeq();
    r.Header = header_ ? header_() : m.window().title;
    crvdata::SendTo_Window(m.window(), r);
    m.window().ctl(list_.listFeq()).columns = saved;
}

} // namespace crvm2
