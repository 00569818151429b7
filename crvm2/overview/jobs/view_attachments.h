#pragma once
// The Attachments tab of the customer, vendor, receipt and purchase-order views, through the
// shared attachments tab: the owner's documents, attached with Insert or by dropping files while
// the tab shows, and the tab's caption in bold while it holds any.
#include "crvm2/overview/jobs/attachments_tab.h"
#include "platform/framework/window/window_manager.h"

namespace crvm2 {

class ViewAttachments : public crv::WindowService {
public:
    // tab is the sheet's tab at position place (from 1); the list and its buttons fill x, y,
    // width, height inside it. The attachment Change runs UPDATEIMAGES unless the window views.
    ViewAttachments(crv::WindowManager& w, AttachmentOwner owner, int sheet, int tab, size_t place, int x, int y,
                    int width, int height);
    void opened(crv::WindowManager& m) override;
    int takeEvent(crv::WindowManager& m) override;
    void emphasise();

    AttachmentsTab tab;
    bool boldTab = true; // the tab's caption in bold while the owner has attachments

private:
    crv::WindowManager& w_;
    int sheet_, tabFeq_;
    size_t place_;
};

} // namespace crvm2
