#include "crvm2/overview/jobs/attachments_tab.h"

#include <filesystem>

#include "crvdata/IMAGES.h"
#include "crvm2/frame/module_files.h"
#include "crvm2/frame/procedure_registry.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/services/ini_class.h"
#include "platform/runtime/data/transaction.h"
#include "platform/runtime/files/file_ops.h"
#include "platform/runtime/values/text.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/drop_text.h"
#include "platform/siblings/crvmisc/image_files.h"

namespace crvm2 {

using namespace crvdata;
using crv::ref;
namespace fs = std::filesystem;

AttachmentsTab::AttachmentsTab(crv::WindowManager& w, AttachmentOwner owner, int tab, int x, int y, int width, int height)
    : w_(w), owner_(std::move(owner)), tab_(tab), x_(x), y_(y), width_(width), height_(height)
{
    kind_ = owner_.kind;
    key_ = owner_.textKey;
    numeric_ = owner_.numericKey;
}

AttachmentsTab::~AttachmentsTab() = default;

void AttachmentsTab::declare()
{
    crv::Window& w = w_.window();
    w.inside(tab_);
    const int previewWidth = 200;
    image = w.image("");
    crv::Control& im = w.ctl(image);
    im.label = "?IMAGE", im.x = x_, im.y = y_, im.width = previewWidth, im.height = height_ - 18, im.hide = true;
    GLO_IMAGEX = uint16_t(im.x), GLO_IMAGEY = uint16_t(im.y);
    GLO_IMAGEWIDTH = uint16_t(im.width), GLO_IMAGEHEIGHT = uint16_t(im.height);
    browse_ = std::make_unique<crv::BrowseClass>(w_, *moduleFile("IMAGES"));
    const int list = browse_->list({{"Caption", ref(IMG.Caption), "s50", 200}, {"Type", ref(IMG.ImageType), "s10", 50}});
    crv::Control& l = w.ctl(list);
    l.label = "?IMAGELIST", l.x = x_ + previewWidth + 4, l.y = y_, l.width = width_ - previewWidth - 4, l.height = height_ - 18;
    // Owners are found by key, never by a filter text with the key pasted in.
    if (owner_.textKey.empty())
        browse_->sortOrders({{"", IMAGES.KeyTypeNumericID, {}}});
    else
        browse_->sortOrders({{"", IMAGES.KeyTypeStringID, {}}});
    browse_->range(ref(IMG.Type), ref(kind_));
    if (owner_.textKey.empty())
        browse_->range(ref(IMG.NumericID), ref(numeric_));
    else
        browse_->range(ref(IMG.StringID), ref(key_));
    browse_->updateForm(7);
    const int by = y_ + height_ - 14;
    auto button = [&](const char* text, const char* label, int x) {
        const int b = w.button(text);
        crv::Control& c = w.ctl(b);
        c.label = label, c.x = x, c.y = by, c.width = 50, c.height = 14;
        return b;
    };
    changeButton = button("Change", "?CHANGE:7", x_ + width_ - 162);
    deleteButton = button("&Delete", "?DELETEIMAGE", x_ + width_ - 108);
    insertButton = button("&Insert", "?INSERTIMAGE", x_ + width_ - 54);
    browse_->changeButton = changeButton;
}

void AttachmentsTab::opened()
{
    for (int b : {insertButton, deleteButton})
        w_.window().ctl(b).disable = w_.viewOnly();
}

bool AttachmentsTab::any()
{
    if (IMAGES.open() != 0)
        return false;
    IMG.Type = kind_;
    IMG.StringID = key_;
    IMG.NumericID = numeric_;
    bool found = false;
    if (owner_.textKey.empty()) {
        IMAGES.set(IMAGES.KeyTypeNumericID, IMAGES.KeyTypeNumericID);
        found = IMAGES.next() == 0 && IMG.Type == kind_.view() && IMG.NumericID == numeric_;
    } else {
        IMAGES.set(IMAGES.KeyTypeStringID, IMAGES.KeyTypeStringID);
        found = IMAGES.next() == 0 && IMG.Type == kind_.view() && IMG.StringID == key_.view();
    }
    IMAGES.close();
    return found;
}

void AttachmentsTab::preview()
{
    crv::Window& w = w_.window();
    crv::Control& im = w.ctl(image);
    im.hide = true;
    if (browse_->rows().rowCount() == 0 || !browse_->fetchSelected())
        return;
    static const std::pair<const char*, const char*> pictures[] = {
        {"PDF", "~pdf.gif"},       {"DOC", "~worddoc.gif"}, {"XL", "~xldoc.gif"},        {"PPT", "~ppdoc.gif"},
        {"TXT", "~textfile.gif"}, {"WebPage", "~web.gif"}, {"Other", "~OtherFile.gif"}};
    std::string picture;
    for (const auto& [type, file] : pictures)
        if (IMG.ImageType == type)
            picture = file;
    if (picture.empty()) {
        const std::string original(IMG.Filename.clip());
        std::error_code ec;
        if (!original.empty() && fs::exists(original, ec)) {
            picture = original;
        } else {
            crvmisc::EXTRACTIMAGEFILE();
            picture = PDFFILENAME.blank() ? "~nophoto.gif" : std::string(PDFFILENAME.clip());
        }
    }
    im.text = picture;
    im.x = GLO_IMAGEX, im.y = GLO_IMAGEY, im.width = GLO_IMAGEWIDTH, im.height = GLO_IMAGEHEIGHT;
    im.hide = false;
    w.display(image);
}

bool AttachmentsTab::takeAccepted(int feq)
{
    // A window opened to view changes no attachment.
    if (w_.viewOnly() && (feq == insertButton || feq == deleteButton))
        return true;
    if (feq == insertButton) {
        std::string chosen;
        if (!crv::fileDialog("Select Files to Attach", chosen,
                             "All Files|*.*|Images|*.tif;*.bmp;*.jpg;*.gif|PDF Files|*.pdf|Document Files|*.doc|"
                             "Spreadsheets|*.xl*|Web Pages|*.htm*;*.php",
                             crv::FileMode::OpenMany))
            return true;
        std::vector<std::string> paths;
        if (chosen.find('|') == std::string::npos) {
            paths.push_back(chosen);
        } else {
            std::vector<std::string> parts;
            size_t from = 0;
            for (size_t bar; (bar = chosen.find('|', from)) != std::string::npos; from = bar + 1)
                parts.push_back(chosen.substr(from, bar - from));
            parts.push_back(chosen.substr(from));
            for (size_t i = 1; i < parts.size(); ++i)
                paths.push_back((fs::path(parts[0]) / parts[i]).string());
        }
        attach(paths);
        return true;
    }
    if (feq == deleteButton) {
        removeSelected();
        return true;
    }
    return false;
}

void AttachmentsTab::attachDropped(const std::string& dropText)
{
    if (w_.viewOnly())
        return;
    // The display hands the paths over one by one, so a name with a comma stays one path.
    const std::vector<std::string> paths = crv::splitDropFiles(dropText);
    if (paths.empty())
        return;
    const std::string what = paths.size() > 1 ? "these files" : "this file";
    if (crv::message("Would you like to attach " + what + "|" + owner_.questionTail, "Attach?", crv::Icon::Question,
                     "&Yes|&No") != 1)
        return;
    attach(paths);
}

int AttachmentsTab::attach(const std::vector<std::string>& paths)
{
    if (w_.viewOnly())
        return 0;
    crv::IniClass ini;
    ini.init(fs::path(crv::clip(INIPATH)) / "CNSetup.ini");
    const std::string captionSetting = ini.fetch("Wexmoor Corvana", "AttachmentCaption", "F");
    int attached = 0;
    for (const std::string& path : paths) {
        NewAttachment a;
        a.owner = {kind_.str(), numeric_, key_.str()};
        a.path = path;
        a.caption = captionSetting == "F" ? attachmentFileName(path) : owner_.caption;
        a.fileKind = attachmentType(path);
        std::string why;
        if (addAttachment(a, why) == 0) {
            crv::message(why, "Attach", crv::Icon::Exclamation);
            continue;
        }
        ++attached;
    }
    browse_->reset();
    if (changed)
        changed();
    if (browse_->rows().rowCount())
        browse_->selectRow(browse_->rows().rowCount());
    w_.window().post(crv::event::NewSelection, listFeq());
    return attached;
}

bool AttachmentsTab::removeSelected()
{
    if (w_.viewOnly() || browse_->rows().rowCount() == 0 || !browse_->fetchSelected())
        return false;
    if (crv::message("Are you sure you want to delete the highlighted attachment?", "Confirm Delete",
                     crv::Icon::Question, "&Yes|&No") != 1)
        return false;
    std::string why;
    const bool gone = removeAttachment(why);
    if (!gone)
        crv::message("The attachment could not be deleted: " + why, "Confirm Delete", crv::Icon::Exclamation);
    browse_->reset();
    if (changed)
        changed();
    w_.window().post(crv::event::NewSelection, listFeq());
    return gone;
}

} // namespace crvm2
