#include "crvm2/overview/ledgers/drill_tabs.h"

#include <algorithm>

#include "crvdata/IMAGES.h"
#include "crvdata/NOTES.h"
#include "crvm2/filecabinet/attachments.h"
#include "crvm2/frame/procedure_registry.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/services/ini_class.h"
#include "platform/runtime/data/errors.h"
#include "platform/runtime/files/file_ops.h"
#include "platform/runtime/values/date.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/drop_text.h"
#include "platform/siblings/crvmisc/image_files.h"
#include "platform/siblings/crvmisc/notes_forms.h"

namespace crvm2::ledgers {

using namespace crvdata;
using crv::ref;

namespace {
constexpr int kBold = 700, kRegular = 400;

std::vector<std::string> split(const std::string& s, char at)
{
    std::vector<std::string> out;
    size_t from = 0;
    for (;;) {
        const size_t to = s.find(at, from);
        out.push_back(s.substr(from, to - from));
        if (to == std::string::npos)
            return out;
        from = to + 1;
    }
}

bool captionIsFileName()
{
    crv::IniClass ini;
    ini.init(std::filesystem::path(INIPATH.str()) / "CNSetup.ini");
    return ini.fetch("Wexmoor Corvana", "AttachmentCaption", "F") == "F";
}
} // namespace

std::string documentKind(const std::string& path) { return attachmentType(path); }

void printOwnerNotes(const std::string& kind, uint32_t key)
{
    JOBFIELD = kind;
    REPORTFILTER = std::to_string(key);
    if (Procedure p = findProcedure("LIMITPRINTNOTES"))
        p();
}

DrillTabs::DrillTabs(crv::WindowManager& w, DrillOwner owner)
    : w_(w), owner_(std::move(owner)), images_(w, crvmisc::imagesFiles()), notes_(w, crvmisc::notesFiles())
{
    kind_ = owner_.kind;
    w.addService(*this);
}

void DrillTabs::declare(int sheet, int imagesForm, int notesForm)
{
    crv::Window& win = w_.window();
    sheet_ = sheet;
    win.inside(sheet);
    attachmentsTab = win.tab("Attachments");
    notesTab = win.tab("Notes");

    win.inside(attachmentsTab);
    win.prompt("Use the Insert button or Drag files from Explorer");
    imageList = images_.list({{"Caption", ref(IMG.Caption), "s50", 200}, {"Type", ref(IMG.ImageType), "s10", 40}});
    win.ctl(imageList).label = "?IMAGELIST";
    win.ctl(imageList).dropIds = {"~FILE"};
    // The owner's records by key range: its kind and id go in as values, never into a filter text.
    images_.sortOrders({{"", IMAGES.KeyTypeNumericID, {}, crv::Locator::None}});
    images_.range(ref(IMG.Type), ref(kind_));
    images_.range(ref(IMG.NumericID), ref(key_));
    images_.changeButton = changeImage = win.button("&Change");
    win.ctl(changeImage).label = "?CHANGE:2";
    deleteImage = win.button("&Delete");
    win.ctl(deleteImage).label = "?DELETEIMAGE";
    insertImage = win.button("&Insert");
    win.ctl(insertImage).label = "?INSERTIMAGE";
    image = win.image("");
    win.ctl(image).label = "?IMAGE";
    win.ctl(image).hide = true;
    images_.updateForm(imagesForm);

    win.inside(notesTab);
    noteList = notes_.list({{"Date", ref(NOTE.Date), "d1", 44, 'R'},
                            {"Heading", ref(NOTE.Heading), "s20", 80},
                            {"Note", ref(NOTE.Note), "s255", 300}});
    win.ctl(noteList).label = "?LIST:2";
    notes_.sortOrders({{"", NOTES.KeyEntityID, {}, crv::Locator::None}});
    notes_.range(ref(NOTE.FileName), ref(kind_));
    notes_.range(ref(NOTE.EntityID), ref(keyText_));
    if (notesHeader_) {
        sendNotes = SendToButtons::button(win, "Send List Contents to ...");
        win.ctl(sendNotes).label = "?SENDTO";
        notesSender_ = std::make_unique<SendToButtons>();
        notesSender_->add(sendNotes, notes_, notesHeader_);
        w_.addService(*notesSender_);
    }
    printNotes = win.button("Print");
    win.ctl(printNotes).label = "?PRINT";
    notes_.insertButton = win.button("&Insert");
    win.ctl(notes_.insertButton).label = "?INSERT:3";
    notes_.changeButton = win.button("&Change");
    win.ctl(notes_.changeButton).label = "?CHANGE:3";
    notes_.deleteButton = win.button("&Delete");
    win.ctl(notes_.deleteButton).label = "?DELETE:2";
    notes_.updateForm(notesForm);
    win.inside(0);
}

void DrillTabs::opened(crv::WindowManager&)
{
    key_ = int32_t(owner_.key());
    keyText_ = std::to_string(owner_.key());
    w_.window().dropIds.clear();
    images_.reset();
    notes_.reset();
    captions();
    preview();
}

void DrillTabs::closing(crv::WindowManager&)
{
    for (const std::string& f : extracted_)
        crv::removeFile(f);
    extracted_.clear();
}

void DrillTabs::preview()
{
    crv::Window& win = w_.window();
    crv::Control& c = win.ctl(image);
    c.hide = true;
    if (images_.rows().rows.empty() || !images_.fetchSelected()) {
        win.display(image);
        return;
    }
    static const std::pair<const char*, const char*> kSigns[] = {
        {"PDF", "~pdf.gif"}, {"DOC", "~worddoc.gif"}, {"XL", "~xldoc.gif"}, {"PPT", "~ppdoc.gif"},
        {"TXT", "~textfile.gif"}, {"WebPage", "~web.gif"}, {"Other", "~OtherFile.gif"}};
    std::string picture;
    for (auto [kind, sign] : kSigns)
        if (IMG.ImageType.str() == kind)
            picture = sign;
    if (picture.empty()) {
        if (crv::fileExists(IMG.Filename.str())) {
            picture = IMG.Filename.str();
        } else if (crvmisc::extractImage().ok()) {
            picture = PDFFILENAME.str();
            extracted_.push_back(picture);
        } else {
            picture = "~nophoto.gif";
        }
    }
    c.text = picture;
    c.hide = false;
    win.display(image);
}

void DrillTabs::captions()
{
    crv::Window& win = w_.window();
    // The record's own files are open while the lists are; the reads move only their buffers'
    // positions, which the lists read back by position.
    IMAGES.clear();
    IMG.Type = kind_;
    IMG.NumericID = key_;
    IMAGES.set(IMAGES.KeyTypeNumericID, IMAGES.KeyTypeNumericID);
    const bool hasImage = IMAGES.next() == 0 && IMG.Type == kind_ && IMG.NumericID == key_;
    NOTES.clear();
    NOTE.FileName = kind_;
    NOTE.EntityID = keyText_;
    const bool hasNote = NOTES.fetch(NOTES.KeyEntityID) == 0;
    win.ctl(attachmentsTab).font.style = hasImage ? kBold : kRegular;
    win.ctl(notesTab).font.style = hasNote ? kBold : kRegular;
    win.display(attachmentsTab);
    win.display(notesTab);
}

void DrillTabs::refreshImages(bool last)
{
    images_.reset();
    if (last && !images_.rows().rows.empty())
        images_.selectRow(images_.rows().rows.size());
    captions();
    preview();
}

size_t DrillTabs::attach(const std::vector<std::string>& files)
{
    size_t done = 0;
    for (const std::string& path : files) {
        if (path.empty())
            continue;
        NewAttachment a;
        a.owner = {kind_.str(), int32_t(key_), {}};
        a.path = path;
        a.caption = captionIsFileName() ? attachmentFileName(path) : owner_.text();
        a.fileKind = attachmentType(path);
        // A record whose document could not be stored is taken back: an attachment with
        // nothing behind it serves nobody.
        if (std::string why; addAttachment(a, why) == 0) {
            crv::message(why, "Attach", crv::Icon::Exclamation);
            continue;
        }
        ++done;
    }
    refreshImages(true);
    return done;
}

void DrillTabs::chooseFiles()
{
    PDFFILENAME.clear();
    std::string answer;
    if (!crv::fileDialog("Select  to Attach", answer,
                         "All Files|*.*|Images|*.tif;*.bmp;*.jpg;*.gif|PDF Files|*.pdf|Document Files|*.doc|"
                         "Spreadsheets|*.xl*|Web Pages|*.htm*;*.php",
                         crv::FileMode::OpenMany))
        return;
    std::vector<std::string> parts = split(answer, '|');
    std::vector<std::string> files;
    if (parts.size() == 1)
        files = parts;
    else
        for (size_t i = 1; i < parts.size(); ++i)
            files.push_back((std::filesystem::path(parts[0]) / parts[i]).string());
    attach(files);
}

void DrillTabs::dropped(const std::string& list)
{
    // The display hands the paths over one by one, so a name with a comma stays one path.
    const std::vector<std::string> files = crv::splitDropFiles(list);
    if (files.empty())
        return;
    if (crv::message("Would you like to attach " + std::string(files.size() > 1 ? "these files" : "this file") + "|" +
                         owner_.dropQuestion,
                     "Attach?", crv::Icon::Question, "&Yes|&No") != 1)
        return;
    attach(files);
}

void DrillTabs::deleteHighlighted()
{
    if (images_.rows().rows.empty() || !images_.fetchSelected())
        return;
    if (crv::message("Are you sure you want to delete the highlighted attachment?", "Confirm Delete",
                     crv::Icon::Question, "&Yes|&No") != 1)
        return;
    // The record and its document go together, or neither.
    if (std::string why; !removeAttachment(why))
        crv::message("The attachment could not be deleted: " + why, "Confirm Delete", crv::Icon::Exclamation);
    refreshImages(false);
}

int DrillTabs::takeEvent(crv::WindowManager& m)
{
    crv::Window& win = m.window();
    const bool onAttachments = win.choice(sheet_) && win.visible(imageList);
    if (m.event() == crv::event::NewSelection && m.field() == sheet_) {
        // Files may be dropped on the window only while its attachments show.
        win.dropIds.clear();
        if (onAttachments)
            win.dropIds.push_back("~FILE");
        return crv::level::Benign;
    }
    if (m.event() == crv::event::NewSelection && m.field() == imageList) {
        preview();
        return crv::level::Benign;
    }
    if (m.event() == crv::event::Drop) {
        if (onAttachments && !viewOnly() && win.dropId() == "~FILE")
            dropped(win.dropText());
        return crv::level::Notify;
    }
    if (m.event() != crv::event::Accepted)
        return crv::level::Benign;
    const int f = m.field();
    if (f == insertImage) {
        if (!viewOnly())
            chooseFiles();
        return crv::level::Notify;
    }
    if (f == deleteImage) {
        if (!viewOnly())
            deleteHighlighted();
        return crv::level::Notify;
    }
    if (f == printNotes) {
        win.update();
        printOwnerNotes(owner_.printKind, uint32_t(key_));
        return crv::level::Notify;
    }
    if (f == notes_.insertButton) {
        JOBFIELD = owner_.kind;
        REPORTFILTER = keyText_.str();
    }
    return crv::level::Benign;
}

} // namespace crvm2::ledgers
