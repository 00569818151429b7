#include "crvm2/overview/jobs/view_attachments.h"

#include "crvm2/frame/procedure_registry.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/window/levels.h"

namespace crvm2 {

namespace {
constexpr int kBold = 700, kRegular = 400;
} // namespace

ViewAttachments::ViewAttachments(crv::WindowManager& w, AttachmentOwner owner, int sheet, int tabFeq, size_t place,
                                 int x, int y, int width, int height)
    : tab(w, std::move(owner), tabFeq, x, y, width, height), w_(w), sheet_(sheet), tabFeq_(tabFeq), place_(place)
{
    tab.declare();
    tab.changed = [this] { emphasise(); };
    w.window().dropIds = {"~FILE"};
    if (w.request != crvdata::Request::View)
        w.procedure(7, [] {
            if (const Procedure p = findProcedure("UPDATEIMAGES"))
                p();
        });
    w.addService(*this);
}

void ViewAttachments::opened(crv::WindowManager&)
{
    tab.opened();
    tab.browse().reset();
    emphasise();
}

void ViewAttachments::emphasise()
{
    if (!boldTab)
        return;
    crv::Window& win = w_.window();
    win.ctl(tabFeq_).font.style = tab.any() ? kBold : kRegular;
    win.display(tabFeq_);
}

int ViewAttachments::takeEvent(crv::WindowManager& m)
{
    crv::Window& win = m.window();
    if (m.event() == crv::event::Accepted && tab.takeAccepted(m.field()))
        return crv::level::Notify;
    if (m.event() == crv::event::NewSelection && m.field() == tab.listFeq())
        tab.preview();
    // Files dropped on the window while the attachments show are attached.
    if (m.event() == crv::event::Drop && win.choice(sheet_) == place_) {
        tab.attachDropped(win.dropText());
        return crv::level::Notify;
    }
    return crv::level::Benign;
}

} // namespace crvm2
