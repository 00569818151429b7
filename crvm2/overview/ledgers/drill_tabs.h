#pragma once
// The "Attachments" and "Notes" tabs of the record views (the receivables and payables invoice
// views): documents and dated notes filed under the record the window shows, its owner.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "crvm2/frame/send_to_buttons.h"
#include "platform/framework/browse/browse_class.h"
#include "platform/runtime/values/str.h"

namespace crvm2::ledgers {

struct DrillOwner {
    std::string kind;                      // "ARInv", "APInv"
    std::function<uint32_t()> key;         // the shown record's id
    std::function<std::string()> text;     // the caption of an attachment when captions are not file names
    std::string printKind;                 // JOBFIELD of the notes print
    std::string dropQuestion;              // "to this invoice?"
};

class DrillTabs : public crv::WindowService {
public:
    DrillTabs(crv::WindowManager& w, DrillOwner owner);

    // Declares the two tabs inside sheet; the window's dispatch numbers of the attachment and
    // note forms.
    void declare(int sheet, int imagesForm, int notesForm);
    // The notes list's Send To under this header; before declare().
    void sendNotesAs(std::function<std::string()> header) { notesHeader_ = std::move(header); }
    // Bold captions of the tabs that have content; call at every reset of the window.
    void captions();

    // Attaches the files, one IMAGES record each; the number attached.
    size_t attach(const std::vector<std::string>& files);
    void deleteHighlighted();

    int attachmentsTab = 0, notesTab = 0;
    int imageList = 0, insertImage = 0, deleteImage = 0, changeImage = 0, image = 0;
    int noteList = 0, printNotes = 0, sendNotes = 0;

    void opened(crv::WindowManager&) override;
    int takeEvent(crv::WindowManager&) override;
    void closing(crv::WindowManager&) override;

    // Shows the highlighted attachment in the picture: a sign of its kind, or the picture itself.
    void preview();

private:
    bool viewOnly() const { return w_.viewOnly(); }
    void chooseFiles();
    void dropped(const std::string& list);
    void refreshImages(bool last);

    crv::WindowManager& w_;
    DrillOwner owner_;
    int sheet_ = 0;
    crv::Str<15> kind_;
    int32_t key_ = 0;
    crv::Str<20> keyText_;
    crv::BrowseClass images_, notes_;
    std::vector<std::string> extracted_; // copies made for the preview, removed with the window
    std::function<std::string()> notesHeader_;
    std::unique_ptr<SendToButtons> notesSender_;
};

// "Bitmap", "PDF" ... of a path by the first two letters of its extension.
std::string documentKind(const std::string& path);
// The owner's notes, through the utility module's note print when there is one.
void printOwnerNotes(const std::string& kind, uint32_t key);

} // namespace crvm2::ledgers
