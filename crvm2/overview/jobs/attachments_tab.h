#pragma once
// The attachments tab of a record view: the documents attached to the record on show, a preview
// of the highlighted one, and the commands that attach files (by the file dialog or a drop) and
// remove one. A document is stored only once its record is in the file, and a removal takes the
// record and the document together or neither.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "crvm2/filecabinet/attachments.h"
#include "platform/framework/browse/browse_class.h"
#include "platform/runtime/values/str.h"

namespace crvm2 {

struct AttachmentOwner {
    std::string kind;       // IMG:Type ("JCHeader")
    std::string textKey;    // IMG:StringID, for owners with a text key
    int32_t numericKey = 0; // IMG:NumericID, for owners with a number
    std::string questionTail; // "to this job?"
    std::string caption;      // the descriptive caption when AttachmentCaption is not "F"
};


class AttachmentsTab {
public:
    AttachmentsTab(crv::WindowManager& w, AttachmentOwner owner, int tab, int x, int y, int width, int height);
    ~AttachmentsTab();

    void declare(); // inside the tab: the preview, the list and its buttons
    void opened();  // the window is open with its request
    int listFeq() const { return browse_->listFeq(); }
    crv::BrowseClass& browse() { return *browse_; }
    bool any();     // the owner has at least one attachment
    void preview(); // the highlighted attachment into the picture

    // The window hands over the accepted controls; true when one was this tab's.
    bool takeAccepted(int feq);
    // Files dropped on the window, as the display delivers them: one path each, commas and all.
    void attachDropped(const std::string& dropText);
    // Attaches the files in order; the number attached.
    int attach(const std::vector<std::string>& paths);
    // Removes the highlighted attachment after asking; true when it went.
    bool removeSelected();

    int insertButton = 0, deleteButton = 0, changeButton = 0, image = 0;
    std::function<void()> changed; // after an attachment came or went

private:
    crv::WindowManager& w_;
    AttachmentOwner owner_;
    int tab_, x_, y_, width_, height_;
    std::unique_ptr<crv::BrowseClass> browse_;
    crv::Str<15> kind_;
    crv::Str<20> key_;
    int32_t numeric_ = 0;
};

} // namespace crvm2
