#include "crvm2/frame/send_to_buttons.h"

#include "platform/crvdata/send_to.h"
#include "platform/runtime/window/codes.h"

namespace crvm2 {

void SendToButtons::add(int button, crv::BrowseClass& list, std::function<std::string()> header, Headings headings)
{
    entries_.push_back({button, list.listFeq(), &list, std::move(header), std::move(headings)});
}

void SendToButtons::add(int button, int list, std::function<std::string()> header)
{
    entries_.push_back({button, list, nullptr, std::move(header), {}});
}

int SendToButtons::button(crv::Window& w, const char* tip)
{
    const int b = w.button("");
    w.ctl(b).icon = "sendto.ico";
    w.ctl(b).tip = tip;
    return b;
}

int SendToButtons::button(crv::Window& w, const std::string& label, int x, int y, const char* tip)
{
    const int b = w.place(button(w, tip), x, y, 16, 14);
    if (!label.empty())
        w.ctl(b).label = label;
    return b;
}

void SendToButtons::opened(crv::WindowManager& m)
{
    for (const Entry& e : entries_) {
        crvdata::alertSendToMenu(m.window(), e.list);
        crvdata::followList(m.window(), e.button, e.list);
    }
}

int SendToButtons::takeEvent(crv::WindowManager& m)
{
    crv::Window& w = m.window();
    for (const Entry& e : entries_) {
        crvdata::followList(w, e.button, e.list);
        if (crvdata::takeSendToMenu(w, e.list, e.button))
            return crv::level::Notify;
    }
    if (m.event() != crv::event::Accepted)
        return crv::level::Benign;
    for (const Entry& e : entries_)
        if (m.field() == e.button) {
            send(w, e);
            return crv::level::Notify;
        }
    return crv::level::Benign;
}

void SendToButtons::send(crv::Window& w, const Entry& e)
{
    if (e.browse) {
        if (e.browse->rows().rowCount() == 0)
            return;
        e.browse->loadAll();
    }
    crv::Control& c = w.ctl(e.list);
    const std::vector<crv::ListColumn> saved = c.columns;
    for (const auto& [column, text] : e.headings)
        if (column >= 1 && column <= c.columns.size())
            c.columns[column - 1].header = text;
    crvdata::SendToRecord r;
    r.ListControl = e.list;
    r.Header = e.header ? e.header() : w.title;
    crvdata::SendTo_Window(w, r);
    w.ctl(e.list).columns = saved;
}

void sendListContents(crv::Window& w, int list, const std::string& header)
{
    const std::vector<crv::ListColumn> saved = w.ctl(list).columns;
    crvdata::SendToRecord r;
    r.ListControl = list;
    r.Header = header;
    crvdata::SendTo_Window(w, r);
    w.ctl(list).columns = saved;
}

} // namespace crvm2
