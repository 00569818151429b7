#include "crvm2/frame/send_to_buttons.h"

#include "platform/crvdata/send_to.h"
#include "platform/runtime/window/codes.h"

namespace crvm2 {

void SendToButtons::add(int button, crv::BrowseClass& list, std::function<std::string()> header)
{
    entries_.push_back({button, list.listFeq(), &list, std::move(header)});
}

void SendToButtons::add(int button, int list, std::function<std::string()> header)
{
    entries_.push_back({button, list, nullptr, std::move(header)});
}

int SendToButtons::button(crv::Window& w, const char* tip)
{
    const int b = w.button("");
    w.ctl(b).icon = "sendto.ico";
    w.ctl(b).tip = tip;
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
            if (e.browse)
                e.browse->loadAll();
            sendListContents(w, e.list, e.header());
            return crv::level::Notify;
        }
    return crv::level::Benign;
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
