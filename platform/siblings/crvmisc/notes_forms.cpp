#include "platform/siblings/crvmisc/notes_forms.h"

#include <algorithm>
#include <cctype>

#include "crvdata/IMAGES.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/window/form_manager.h"
#include "platform/runtime/files/file_ops.h"
#include "platform/runtime/files/safe_write.h"
#include "platform/runtime/values/date.h"
#include "platform/runtime/values/text.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/siblings/crvmisc/image_files.h"

namespace crvmisc {

using namespace crvdata;
using crv::ref;

crv::FileManager& imagesFiles()
{
    static crv::FileManager m([]() -> crv::data::File& { return IMAGES; }, "Images");
    return m;
}


namespace {

std::string clipped(std::string_view s)
{
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return std::string(s);
}

// The kind of document by what follows the first point of the path's last five characters.
std::string documentKind(std::string_view path)
{
    std::string last(path.substr(path.size() > 5 ? path.size() - 5 : 0));
    if (const size_t dot = last.find('.'); dot != std::string::npos)
        last = last.substr(dot + 1);
    for (char& c : last)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    if (last == "PDF")
        return "PDF";
    if (last == "JPG" || last == "JPEG")
        return "JPEG";
    if (last == "TIF" || last == "TIFF" || last == "BMP" || last == "GIF")
        return "Bitmap";
    if (last == "DOC" || last == "DOCX")
        return "DOC";
    if (last == "PPT" || last == "PPTX")
        return "PPT";
    if (last == "TXT")
        return "TXT";
    if (last.rfind("XL", 0) == 0)
        return "XL";
    return "Other";
}

// Adding an attachment: the owner comes from the caller (its kind and text in PDFFILENAME, its
// keys in DECIMALVARIABLE and REPORTFILTER); the user names the file and its caption. The
// record is inserted, then its document stored; a document that cannot be stored takes the
// record out again, and the form stays open.
class AttachmentInsert : public crv::FormManager {
public:
    AttachmentInsert() : FormManager("UpdateImages", "Update the Images File", imagesFiles())
    {
        const std::string owner(PDFFILENAME.clip());
        kind_ = clipped(std::string_view(owner).substr(0, std::min<size_t>(15, owner.size())));
        ownerText_ = owner.size() > 15 ? clipped(std::string_view(owner).substr(15)) : std::string();
        numeric_ = int32_t(crv::Number(DECIMALVARIABLE).toInt());
        text_ = clipped(REPORTFILTER.view()).substr(0, 20); // item ids hold 15, account numbers 12
        insertTitle = "Adding an Attachment";
        crv::Window& w = window();
        w.prompt("Attached to:");
        w.string(ownerText_.empty() ? " " : ownerText_);
        file_ = entry("&File:", {ref(IMG.Filename), "IMG:Filename"}, "@s240");
        window().ctl(file_).required = true;
        browse_ = w.button("...");
        w.ctl(browse_).tip = "Select the file to attach";
        lookupButton(file_, browse_);
        entry("&Caption:", {ref(IMG.Caption), "IMG:Caption"}, "@s50");
        standardButtons();
    }

    void primeFields() override
    {
        IMG.Type = kind_;
        IMG.NumericID = numeric_;
        IMG.StringID = text_;
    }

    int takeAccepted() override
    {
        if (field() != browse_)
            return FormManager::takeAccepted();
        std::string chosen = clipped(IMG.Filename.view());
        if (crv::fileDialog("Select the File to Attach", chosen,
                            "All Files|*.*|Images|*.tif;*.bmp;*.jpg;*.gif|PDF Files|*.pdf|Document Files|*.doc*")) {
            IMG.Filename = chosen;
            if (IMG.Caption.blank())
                IMG.Caption = captionOf(chosen);
            window().display();
        }
        return crv::level::Notify;
    }

    int takeCompleted() override
    {
        window().update();
        const std::string path = clipped(IMG.Filename.view());
        if (!path.empty() && !crv::fileExists(path)) {
            crv::message("The file " + path + " cannot be found.", "Attach a File", crv::Icon::Exclamation);
            window().select(file_);
            return crv::level::Notify;
        }
        PDFFILENAME = ""; // the document comes from the file named
        return FormManager::takeCompleted();
    }

    // Filled once the screen's values are in the record (OK takes them again just before).
    // The number was reserved blank when the form opened; the document goes into its archive
    // before the record is saved, so a crash between the two leaves no record without it.
    int writeRecord() override
    {
        const int32_t id = IMG.RecordID;
        const std::string path = clipped(IMG.Filename.view());
        IMG.Type = kind_, IMG.NumericID = numeric_, IMG.StringID = text_;
        IMG.ImageType = documentKind(path);
        if (IMG.Caption.blank())
            IMG.Caption = captionOf(path);
        const crv::Date d = crv::fileDate(path);
        const crv::Time t = crv::fileTime(path);
        IMG.FileDate = d ? d : crv::today();
        IMG.FileTime = t ? t : crv::clock();
        if (const crv::IoResult stored = storeDocument(id, path); !stored) {
            crv::message("The file " + path + " could not be stored: " + crv::reasonOf(stored), "Attach a File",
                         crv::Icon::Exclamation);
            return 1;
        }
        if (const int e = FormManager::writeRecord(); e != 0) {
            removeStoredImage(id);
            return e;
        }
        return 0;
    }

    static std::string captionOf(const std::string& path)
    {
        const size_t slash = path.find_last_of("/\\");
        return (slash == std::string::npos ? path : path.substr(slash + 1)).substr(0, 50);
    }

private:
    std::string kind_, ownerText_, text_;
    int32_t numeric_ = 0;
    int file_ = 0, browse_ = 0;
};

// Changing an attachment's caption; a caption left blank takes the file's name, as a new one does.
class AttachmentChange : public crv::FormManager {
public:
    AttachmentChange() : FormManager("UpdateImages", "Update the Images File", imagesFiles())
    {
        changeTitle = "Changing an Attachment";
        entry("&Caption:", {ref(IMG.Caption), "IMG:Caption"}, "@s50");
        window().prompt("File:");
        window().string({ref(IMG.Filename), "IMG:Filename"}, "@s60");
        standardButtons();
    }
    int writeRecord() override
    {
        if (IMG.Caption.blank())
            IMG.Caption = AttachmentInsert::captionOf(clipped(IMG.Filename.view()));
        return FormManager::writeRecord();
    }
};

} // namespace

void UPDATEIMAGES()
{
    if (GLOBALREQUEST == 1) {
        AttachmentInsert f;
        f.run();
        return;
    }
    AttachmentChange f;
    f.run();
}

} // namespace crvmisc
