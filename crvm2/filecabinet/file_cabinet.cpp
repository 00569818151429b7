#include "crvm2/filecabinet/file_cabinet.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "crvdata/APINV.h"
#include "crvdata/APINVB.h"
#include "crvdata/APVENDOR.h"
#include "crvdata/ARCUST.h"
#include "crvdata/ARINV.h"
#include "crvdata/ARINVB.h"
#include "crvdata/ARRCPT.h"
#include "crvdata/ARRCPTB.h"
#include "crvdata/CMMASTER.h"
#include "crvdata/EQHEADER.h"
#include "crvdata/GLMASTER.h"
#include "crvdata/IMAGES.h"
#include "crvdata/INMASTER.h"
#include "crvdata/JCHEADER.h"
#include "crvdata/NOTES.h"
#include "crvdata/PREMP.h"
#include "crvdata/PRTRANS.h"
#include "crvdata/USERFILE.h"
#include "crvm2/filecabinet/attachments.h"
#include "crvm2/filecabinet/cabinet_settings.h"
#include "crvm2/filecabinet/cabinet_tree.h"
#include "crvm2/filecabinet/preview_fit.h"
#include "crvm2/frame/module_files.h"
#include "crvm2/frame/open_document.h"
#include "crvm2/frame/procedure_registry.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/services/ini_class.h"
#include "platform/framework/services/window_resize_class.h"
#include "platform/framework/window/window_manager.h"
#include "platform/runtime/files/file_ops.h"
#include "platform/runtime/files/safe_write.h"
#include "platform/runtime/values/picture.h"
#include "platform/runtime/values/text.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/drop_text.h"
#include "platform/siblings/crvmisc/image_files.h"
#include "platform/siblings/crvmisc/notes.h"
#include "platform/siblings/crvmisc/notes_forms.h"

namespace crvm2 {

using namespace crvdata;
namespace fs = std::filesystem;
using crv::ref;

crv::QueueFields queueFields(ImageRow& r)
{
    return {{"IQTAGMARK", ref(r.IQTAGMARK)},       {"IQTAGICON", ref(r.IQTAGICON)}, {"IQTYPE", ref(r.IQTYPE)},
            {"IQCAPTION", ref(r.IQCAPTION)},       {"IQIMAGETYPE", ref(r.IQIMAGETYPE)}, {"IQDATE", ref(r.IQDATE)},
            {"IQFILENAME", ref(r.IQFILENAME)},     {"IQTAG", ref(r.IQTAG)},         {"IQIMAGEID", ref(r.IQIMAGEID)},
            {"IQNOTEID", ref(r.IQNOTEID)},         {"IQSHORTFILENAME", ref(r.IQSHORTFILENAME)}};
}

namespace {

constexpr int kTagOff = 1, kTagOn = 2; // the attachment list's icons "~Checkoff.ico" and "~Checkon.ico"

std::string clipped(std::string_view s)
{
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return std::string(s);
}

std::string runtimeError(const char* step) { return std::string(crv::clipView(crv::data::error())) + step; }

// The owner table: what each kind of record node is.
struct OwnerKind {
    const char* kind;
    const char* attachedTo;
    const char* form;       // the sibling's form that View Record opens
    const char* rightText;  // " is not allowed to view ... Records."
    bool numeric;
};
constexpr OwnerKind kOwners[] = {
    {"APVendor", "Vendor Record", "UPDATEAPVENDOR", "Vendor", true},
    {"ARCust", "Customer Record", "UPDATEARCUST", "Customer", true},
    {"PREmp", "Employee Record", "UPDATEPREMP", "Employee", true},
    {"CMMaster", "Contact Record", "UPDATECMMASTER", "Contact", true},
    {"JCHeader", "Job Record", "UPDATEJCHEADER", "Job", false},
    {"EQHeader", "Equipment Record", "UPDATEEQHEADER", "Equipment", false},
    {"INMaster", "Item Record", "UPDATEINMASTER", "Item", false},
    {"GLMaster", "GL Account Record", "UPDATEGLMASTER", "GL Account", false},
    {"User", "User Record", "", "", false},
};
const OwnerKind* ownerKind(const std::string& kind)
{
    for (const OwnerKind& o : kOwners)
        if (kind == o.kind)
            return &o;
    return nullptr;
}

class CabinetWindow : public crv::WindowManager {
public:
    CabinetWindow() : WindowManager("FileCabinet", "File Cabinet")
    {
        crv::Window& w = window();
        w.width = 500, w.height = 250;
        w.resizable = true;
        w.icon = "fc48.ico";
        helpPage = "html/WX_File_Cabinet.htm";
        blank_ = w.list({}, "170L(2)@s1@", &noRows_);
        label(blank_, "?BLANKLIST", 5, 15, 203, 183);
        databases_ = w.string("Databases");
        label(databases_, "?LIST4", 6, 4, 64, 10);
        // The navigation toolbar the tree is the target of.
        static const struct {
            const char* text;
            const char* tip;
        } moves[] = {{"\u2193", "Next Record"},          {"\u2191", "Previous Record"},
                     {"\u21D3", "Next on the Same Level"}, {"\u21D1", "Previous on the Same Level"},
                     {"\u21CA", "Next Parent"},            {"\u21C8", "Previous Parent"}};
        for (size_t i = 0; i < 6; ++i) {
            navigation_[i] = w.button(moves[i].text);
            const std::string name = "?NAVIGATE" + std::to_string(i + 1);
            label(navigation_[i], name.c_str(), 74 + int(i) * 15, 2, 14, 12).tip = moves[i].tip;
        }
        contract_ = w.button("<");
        label(contract_, "?CONTRACT", 170, 2, 17, 12).tip = "Contract All";
        expand_ = w.button(">>");
        label(expand_, "?EXPAND", 190, 2, 17, 12).tip = "Expand All";
        tree_ = w.list({ref(tree.rows.DISPLAY), "REL6::DISPLAY"}, "1020L(2)|M*IT@s255@", &tree.rows);
        crv::Control& t = label(tree_, "?RELTREE", 5, 15, 203, 183);
        t.showHeaders = false;
        t.hide = true;
        for (int k : {crv::key::Ctrl + crv::key::Right, crv::key::Ctrl + crv::key::Left, crv::key::MouseRight,
                      crv::key::Apps, crv::key::Space})
            t.alert(k);
        attachments_ = w.string("Attachments");
        label(attachments_, "?LIST3", 216, 4, 200, 10);
        panel_ = w.add(crv::CtlType::Panel);
        label(panel_, "?PANEL1", 216, 14, 280, 124);
        list_ = w.list({ref(images.IQTAGMARK), "IQ:TAG"},
                       "12L(2)I@s1@70L(2)|M~Attached to:~@s30@100L(2)|M~Caption~@s50@32L(2)|M~Type~@s10@"
                       "40R(2)|M~Date~@d1b@1000L(2)|M~Filename~@s250@",
                       &images);
        crv::Control& l = label(list_, "?IMAGELIST", 216, 138, 279, 60);
        l.iconList = {"~Checkoff.ico", "~Checkon.ico"};
        l.dropIds = {"~FILE"};
        l.alert(crv::key::Space);
        l.alert(crv::key::Delete);
        view_ = w.button("View Record");
        label(view_, "?VIEW", 145, 204, 63, 14);
        insert_ = w.button("Insert");
        label(insert_, "?INSERT", 372, 204, 40, 14);
        change_ = w.button("Change");
        label(change_, "?CHANGE", 414, 204, 40, 14);
        delete_ = w.button("Delete");
        label(delete_, "?DELETE", 456, 204, 40, 14);
        CabinetSettingsValues& c = CabinetSettings();
        includeEmpty_ = w.check("Show Records with No Attachments", {ref(c.IncludeEmpty), "IncludeEmpty"});
        label(includeEmpty_, "?INCLUDEEMPTY", 9, 206, 130, 10);
        includeInactive_ = w.check("Show Inactive Records", {ref(c.IncludeInactive), "IncludeInactive"});
        label(includeInactive_, "?INCLUDEINACTIVE", 9, 217, 130, 10);
        includeTerminated_ = w.check("Show Terminated Employees", {ref(c.IncludeTerminated), "IncludeTerminated"});
        label(includeTerminated_, "?INCLUDETERMINATED", 9, 228, 130, 10);
        includeClosed_ = w.check("Show Closed Jobs", {ref(c.IncludeClosed), "IncludeClosed"});
        label(includeClosed_, "?INCLUDECLOSED", 9, 239, 130, 10);
        tag_ = w.button("Tag/Untag");
        label(tag_, "?TAG", 215, 204, 46, 14);
        tagAll_ = w.button("Tag All");
        label(tagAll_, "?TAGALL", 263, 204, 46, 14);
        untagAll_ = w.button("Untag All");
        label(untagAll_, "?UNTAGALL", 311, 204, 46, 14);
        email_ = w.button("Send an Email\nwith Attachments");
        label(email_, "?EMAIL", 215, 220, 80, 25).icon = "eml.ico";
        settings_ = w.button("Settings");
        label(settings_, "?SETTINGS", 338, 232, 50, 14);
        close_ = w.button("Close");
        label(close_, "?CLOSE", 392, 232, 50, 14).isCancel = true;
        help_ = w.button("Help");
        label(help_, "?HELP", 446, 232, 50, 14);
        helpButton = help_;
        image_ = w.image("");
        label(image_, "?IMAGE", 220, 18, 272, 116).hide = true;
        shadow_ = w.add(crv::CtlType::Box);
        label(shadow_, "?SHADOWBOX", 0, 0, 0, 0).hide = true;
        w.ctl(shadow_).colour = 0x808080;
        noteBox_ = w.add(crv::CtlType::Box);
        label(noteBox_, "?NOTEBUFFER", 0, 0, 0, 0).hide = true;
        w.ctl(noteBox_).colour = 210 << 16 | 250 << 8 | 255;
        note_ = w.textBox({ref(note), "LOC:NOTE"});
        crv::Control& n = label(note_, "?LOC:NOTE", 0, 0, 200, 80);
        n.hide = true, n.readOnly = true, n.singleLine = false;
        n.font.name = "Technical";
        region_ = w.region();
        label(region_, "?REGION1", 220, 18, 272, 116).hide = true;
        w.ctl(region_).cursor = "hand2.cur";
        fcImage_ = w.image("filecabinet_96.gif");
        label(fcImage_, "?FCIMAGE", 332, 52, 48, 48).hide = true; // shown once the tree is built
        fcGreen_ = w.image("fc48.ico");
        label(fcGreen_, "?FCGREEN", 341, 61, 30, 30).hide = true;
        fcGray_ = w.image("fc48dis.ico");
        label(fcGray_, "?FCGRAY", 341, 61, 30, 30).hide = true;
        prompt_ = w.string("Opening File Cabinet, please wait...");
        label(prompt_, "?BUILDINGPROMPT", 220, 94, 272, 10);

        for (const char* f : {"APINV", "APINVB", "ARINV", "ARINVB", "ARRCPTB", "CMMASTER", "GLMASTER", "IMAGES",
                              "RTREE1", "SYSTEMS", "USERFILE", "PRTRANS", "PRTIMHD", "ARRCPT", "APVENDOR", "ARCUST",
                              "PREMP", "JCHEADER", "EQHEADER", "INMASTER", "NOTES", "RTREE2", "RTREE3", "RTREE4"})
            addFile(*moduleFile(f));

        // The tree takes the room downwards; the preview and the list take it to the right, the
        // list staying on the bottom with the buttons. The preview's own controls and the
        // progress picture are placed on the grown preview area after each resize.
        using crv::Anchor;
        for (int c : {blank_, tree_})
            resizer_.setStrategy(c, Anchor::Near, Anchor::Both);
        resizer_.setStrategy(attachments_, Anchor::Both, Anchor::Near);
        resizer_.setStrategy(panel_, Anchor::Both, Anchor::Both);
        resizer_.setStrategy(list_, Anchor::Both, Anchor::Far);
        for (int c : {view_, includeEmpty_, includeInactive_, includeTerminated_, includeClosed_})
            resizer_.setStrategy(c, Anchor::Near, Anchor::Far);
        for (int c : {tag_, tagAll_, untagAll_, email_, insert_, change_, delete_, settings_, close_, help_})
            resizer_.setStrategy(c, Anchor::Far, Anchor::Far);
        resizer_.design(w);
        addService(resizer_);
    }

    CabinetTree tree;
    bool opened_ = false; // its settings loaded: only then are they saved at closing
    crv::Queue<ImageRow> images;
    crv::Str<1000> note;

    void open() override
    {
        WindowManager::open();
        crv::Window& w = window();
        if (MAXHEIGHT > 250)
            w.height = int(MAXHEIGHT);
        laidOut();
        // Putting copies back and checking the archives wait for any station writing an
        // archive: the window says so before it waits.
        w.ctl(prompt_).text = "Opening File Cabinet, please wait...";
        w.ctl(prompt_).hide = false;
        w.displayNow();
        viewedFilesQueue().clear();
        // What a run that ended early left: copies with the user's changes still to go back,
        // and archives and records out of step.
        resumeViewedCopies();
        // Another station writing its documents is waited for as long as any shared file is;
        // then the user chooses to wait again or to leave the cabinet unopened.
        for (;;) {
            bool busy = false;
            const std::string why = crvmisc::checkAttachmentArchives(&busy);
            if (busy && crv::message(why + "|Retry to wait again, or Cancel to leave the File Cabinet.", "File Cabinet",
                                     crv::Icon::Exclamation, crv::button::Retry | crv::button::Cancel,
                                     crv::button::Retry) == crv::button::Retry)
                continue;
            if (busy) {
                w.post(crv::event::CloseWindow);
                return;
            }
            if (!why.empty())
                crv::message(why, "File Cabinet", crv::Icon::Exclamation);
            break;
        }
        opened_ = true;
        USERFILE.clear();
        USR.UserID = USERID;
        haveUser_ = USERFILE.fetch(USERFILE.KeyUserID) == 0;
        loadRestraints();
        loadCompanyOptions();
        setViewRecordButton();
        rebuild("Opening File Cabinet, please wait...");
        w.ctl(blank_).hide = true;
        w.ctl(tree_).hide = false;
        w.select(tree_, tree.rows.records() ? 1 : 0);
        setEditButtons();
        w.display();
    }

    int kill() override
    {
        // Left unopened, its kept copies wait, marked, for the next opening.
        if (opened_)
            archiveViewedAttachments();
        if (std::string why; opened_ && !saveRestraints(why))
            crv::message(why + " Saving FileCabinetRestraints", "File Cabinet", crv::Icon::Exclamation);
        return WindowManager::kill();
    }

    int takeEvent() override
    {
        crv::Window& w = window();
        const int f = w.field(), e = w.event();
        if (f == tree_)
            if (takeTreeEvent() == crv::level::Notify)
                return crv::level::Notify;
        if (f == list_) {
            if (e == crv::event::NewSelection) {
                const ImageRow* row = images.records() ? &images.entry(std::max<size_t>(1, w.choice(list_))) : nullptr;
                const crv::Control& c = w.ctl(list_);
                archiveViewedAttachments();
                if (w.keyCode() == crv::key::MouseLeft && c.mouseRow == 0)
                    headerClicked(size_t(c.mouseCol));
                else if (row && w.keyCode() == crv::key::MouseLeft && c.mouseCol == 1)
                    toggleTag(w.choice(list_));
                showPreview();
                return crv::level::Notify;
            }
            if (e == crv::event::HeaderPressed) {
                headerClicked(size_t(w.ctl(list_).mouseCol));
                return crv::level::Notify;
            }
            if (e == crv::event::Accepted && w.keyCode() == crv::key::MouseLeft2) {
                // A document is opened as a click on its picture opens it; a note has only its form.
                const size_t row = w.choice(list_);
                if (row && row <= images.records() && images.entry(row).IQIMAGEID)
                    openSelected();
                else
                    changeSelected();
                return crv::level::Notify;
            }
            if (e == crv::event::AlertKey && w.keyCode() == crv::key::Delete) {
                if (!w.ctl(delete_).disable)
                    deleteSelected();
                return crv::level::Notify;
            }
            if (e == crv::event::AlertKey && w.keyCode() == crv::key::Space) {
                toggleTag(w.choice(list_));
                if (w.choice(list_) < images.records())
                    w.select(list_, w.choice(list_) + 1);
                return crv::level::Notify;
            }
            if (e == crv::event::Drop) {
                dropFiles(w.dropText());
                return crv::level::Notify;
            }
        }
        if (f == region_ && (e == crv::event::Accepted || e == crv::event::MouseUp)) {
            openSelected();
            return crv::level::Notify;
        }
        if (e == crv::event::Sized && f == 0) {
            const int handled = WindowManager::takeEvent();
            laidOut();
            return handled;
        }
        if (e == crv::event::GainFocus && f == 0 && tree.rows.records()) {
            const size_t row = w.choice(tree_);
            if (tree.rows.get(row) == 0)
                w.select(tree_, std::max<size_t>(1, tree.refresh(std::abs(tree.rows.LEVEL), tree.rows.POSITION)));
            w.display();
        }
        return WindowManager::takeEvent();
    }

    int takeAccepted() override
    {
        crv::Window& w = window();
        const int f = field();
        if (f == view_)
            viewRecord();
        else if (f == insert_)
            insertCommand();
        else if (f == change_)
            changeSelected();
        else if (f == delete_)
            deleteSelected();
        else if (f == tag_)
            toggleTag(w.choice(list_));
        else if (f == tagAll_ || f == untagAll_)
            tagAll(f == tagAll_);
        else if (f == email_)
            emailTagged();
        else if (f == settings_)
            settings();
        else if (f == includeEmpty_ || f == includeInactive_ || f == includeTerminated_ || f == includeClosed_)
            rebuild("Rebuilding File Cabinet, please wait ...");
        else if (const auto at = std::find(std::begin(navigation_), std::end(navigation_), f);
                 at != std::end(navigation_))
            navigate(size_t(at - std::begin(navigation_)));
        else if (f == expand_ || f == contract_)
            allNodes(f == expand_);
        else if (f == close_)
            close();
        else
            return WindowManager::takeAccepted();
        return crv::level::Notify;
    }

private:
    crv::Control& label(int feq, const char* name, int x, int y, int width, int height)
    {
        crv::Control& c = window().ctl(feq);
        c.label = name, c.x = x, c.y = y, c.width = width, c.height = height;
        return c;
    }

    // The preview area: the picture's designed place, grown with the window.
    int areaWidth() { return 272 + window().width - 500; }
    int areaHeight() { return 116 + window().height - 250; }
    int centreX() { return 220 + areaWidth() / 2; }
    int centreY() { return 18 + areaHeight() / 2; }

    // Lays the window out for its present size: the resizer's controls, then the preview area's.
    void laidOut()
    {
        crv::Window& w = window();
        resizer_.resize(w);
        placeProgress();
        crv::Control& fc = w.ctl(fcImage_);
        fc.x = centreX() - fc.width / 2, fc.y = centreY() - fc.height / 2;
        if (w.choice(list_) && images.records())
            showPreview();
        else
            w.display();
    }

    // The progress icons at the preview area's centre, the prompt centred below them.
    void placeProgress()
    {
        crv::Window& w = window();
        crv::Control &green = w.ctl(fcGreen_), &gray = w.ctl(fcGray_), &prompt = w.ctl(prompt_);
        green.x = gray.x = centreX() - 15;
        green.y = gray.y = centreY() - 15;
        prompt.width = areaWidth();
        prompt.x = centreX() - prompt.width / 2;
        prompt.y = green.y + 33;
    }

    void rebuild(const char* prompt)
    {
        crv::Window& w = window();
        archiveViewedAttachments();
        w.ctl(prompt_).text = prompt;
        w.ctl(prompt_).hide = false;
        hidePreview();
        w.ctl(fcImage_).hide = true;
        w.ctl(fcGreen_).hide = false, w.ctl(fcGray_).hide = false;
        w.ctl(fcGray_).height = 30;
        w.display();
        placeProgress();
        const std::string why = tree.rebuild([&](int greyHeight) {
            w.ctl(fcGray_).height = greyHeight;
            w.display(fcGray_);
        });
        w.ctl(fcGreen_).hide = true, w.ctl(fcGray_).hide = true;
        w.ctl(prompt_).hide = true;
        w.ctl(fcImage_).hide = false;
        if (!why.empty())
            crv::message(why, "File Cabinet", crv::Icon::Exclamation);
        images.free();
        node_ = {};
        w.select(tree_, tree.rows.records() ? 1 : 0);
        setEditButtons();
        w.display();
    }

    void setViewRecordButton()
    {
        crv::Control& v = window().ctl(view_);
        const auto& vc = CabinetSettings().ViewChange;
        v.hide = vc == "D";
        if (vc == "C")
            v.text = "Change Record";
        else if (vc == "0")
            v.text = "View Record";
        window().display(view_);
    }

    void setEditButtons()
    {
        crv::Window& w = window();
        const bool record = !node_.kind.empty();
        w.ctl(insert_).disable = !record;
        w.ctl(change_).disable = !record || images.records() == 0;
        w.ctl(delete_).disable = !record || images.records() == 0;
        w.display();
    }

    int takeTreeEvent()
    {
        crv::Window& w = window();
        const size_t row = w.choice(tree_);
        switch (w.event()) {
        case crv::event::NewSelection:
            selectNode(row);
            if (w.keyCode() == crv::key::MouseRight)
                treePopup();
            else if (w.keyCode() == crv::key::MouseLeft || w.keyCode() == crv::key::MouseLeft2)
                openFolder(row);
            return crv::level::Notify;
        case crv::event::Accepted:
            if (w.keyCode() == crv::key::MouseLeft2 && !openFolder(row) && CabinetSettings().ViewChange != "D")
                viewRecord();
            return crv::level::Notify;
        case crv::event::Expanded:
        case crv::event::Contracted:
            w.event() == crv::event::Expanded ? tree.expand(row) : tree.contract(row);
            w.select(tree_, row);
            w.display();
            return crv::level::Notify;
        case crv::event::AlertKey: {
            const int k = w.keyCode();
            if (k == crv::key::Ctrl + crv::key::Right)
                tree.expand(row);
            else if (k == crv::key::Ctrl + crv::key::Left)
                tree.contract(row);
            else if (k == crv::key::Space) {
                if (tree.rows.get(row) == 0 && tree.rows.LOADED == 1)
                    tree.contract(row);
                else
                    tree.expand(row);
            } else if (k == crv::key::MouseRight || k == crv::key::Apps)
                treePopup();
            else
                return crv::level::Benign;
            w.select(tree_, row);
            w.display();
            return crv::level::Notify;
        }
        default: return crv::level::Benign;
        }
    }

    // A click on a database or a group that is folded opens it: only records open a form.
    bool openFolder(size_t row)
    {
        if (!node_.kind.empty() || tree.rows.get(row) != 0 || tree.rows.LEVEL >= 0 || tree.rows.LOADED == 1)
            return false;
        tree.expand(row);
        window().select(tree_, row);
        window().display();
        return true;
    }

    void navigate(size_t move)
    {
        crv::Window& w = window();
        const size_t row = w.choice(tree_);
        const size_t rowsBefore = tree.rows.records();
        size_t to = row;
        switch (move) {
        case 0: to = tree.nextRow(row); break;
        case 1: to = tree.previousRow(row); break;
        case 2: to = tree.nextOnLevel(row); break;
        case 3: to = tree.previousOnLevel(row); break;
        case 4: to = tree.nextParent(row); break;
        default: to = tree.previousParent(row); break;
        }
        w.select(tree_, to);
        if (to != row)
            selectNode(to);
        w.display();
        // A move that finds nowhere to go says so: a silent button reads as a broken one.
        if (to == row && tree.rows.records() == rowsBefore) {
            static const char* const why[] = {
                "The highlighted row is the last one in the cabinet.",
                "The highlighted row is the first one in the cabinet.",
                "No row on the highlighted row's level follows it.",
                "No row on the highlighted row's level comes before it.",
                "No row on the level above the highlighted row follows it.",
                "No row on the level above the highlighted row comes before it."};
            std::string text = row == 0 ? "The cabinet shows no rows to move through." : why[std::min<size_t>(move, 5)];
            if (row != 0 && move >= 4 && std::abs(tree.rows.entry(row).LEVEL) <= 1)
                text = "The highlighted row is on the top level: it has no parent.";
            crv::message(text, "File Cabinet", crv::Icon::Information);
        }
    }

    void treePopup()
    {
        const int chosen = crv::popup(">>|<<");
        if (chosen == 1 || chosen == 2)
            allNodes(chosen == 1);
        window().display();
    }

    // Expand All or Contract All, the highlight staying on the selected node or, when that is
    // folded away, on the row that now holds it: what is highlighted is what Insert attaches to.
    void allNodes(bool expand)
    {
        crv::Window& w = window();
        CabinetNode was;
        const bool had = tree.node(w.choice(tree_), was);
        expand ? tree.expandAll() : tree.contractAll();
        const size_t row = had ? tree.rowShowing(was.level, was.position) : 0;
        w.select(tree_, row ? row : std::min<size_t>(1, tree.rows.records()));
        if (!had || was.level != (row ? std::abs(tree.rows.entry(row).LEVEL) : 0))
            selectNode(w.choice(tree_));
        w.display();
    }

    std::string subLabel(const SourceEntry& e)
    {
        auto invoice = [](auto& file, auto& rec, uint32_t id) -> std::string {
            file.clear();
            rec.InvoiceID = id;
            return file.fetch(file.KeyInvoiceID) == 0 ? "Invoice " + clipped(rec.InvoiceNo.view()) : std::string();
        };
        auto receipt = [](auto& file, auto& rec, uint32_t id) -> std::string {
            file.clear();
            rec.ReceiptNumber = id;
            return file.fetch(file.KeyReceiptNumber) == 0 ? "Receipt " + std::to_string(id) : std::string();
        };
        std::string s;
        if (e.SQAPINVB && (s = invoice(APINVB, APIB, e.SQAPINVB)).size())
            return s;
        if (e.SQAPINV && (s = invoice(APINV, API, e.SQAPINV)).size())
            return s;
        if (e.SQARINVB && (s = invoice(ARINVB, ARIB, e.SQARINVB)).size())
            return s;
        if (e.SQARINV && (s = invoice(ARINV, ARI, e.SQARINV)).size())
            return s;
        if (e.SQARRCPTB && (s = receipt(ARRCPTB, ARRB, e.SQARRCPTB)).size())
            return s;
        if (e.SQARRCPT && (s = receipt(ARRCPT, ARR, e.SQARRCPT)).size())
            return s;
        if (e.SQPRTIMHD)
            return "Payroll";
        if (e.SQPRTRANS) {
            PRTRANS.clear();
            PRTR.TransID = int32_t(e.SQPRTRANS);
            if (PRTRANS.fetch(PRTRANS.KeyTransID) == 0)
                return "Payroll " + crv::format(PRTR.CheckDate, "D01");
        }
        return {};
    }

    void shortFileName()
    {
        images.IQSHORTFILENAME = attachmentFileName(clipped(images.IQFILENAME.view()));
    }

    bool addRow(const SourceEntry& e, const char* attachedTo)
    {
        static_cast<ImageRow&>(images) = ImageRow{};
        if (e.SQIMAGEID) {
            IMAGES.clear();
            IMG.RecordID = int32_t(e.SQIMAGEID);
            if (IMAGES.fetch(IMAGES.KeyRecordID) != 0)
                return false;
            images.IQCAPTION = IMG.Caption;
            images.IQIMAGETYPE = IMG.ImageType;
            images.IQDATE = IMG.FileDate;
            images.IQFILENAME = IMG.Filename.view().substr(0, 240);
            images.IQIMAGEID = uint32_t(IMG.RecordID);
        } else {
            NOTES.clear();
            NOTE.RecordID = int32_t(e.SQNOTEID);
            if (NOTES.fetch(NOTES.KeyRecordID) != 0)
                return false;
            images.IQCAPTION = NOTE.Heading;
            images.IQIMAGETYPE = "Note";
            images.IQDATE = NOTE.Date;
            images.IQFILENAME = NOTE.UserID.blank() ? std::string() : "User: " + clipped(NOTE.UserID.view());
            images.IQNOTEID = uint32_t(NOTE.RecordID);
        }
        const std::string sub = subLabel(e);
        images.IQTYPE = sub.empty() ? std::string(attachedTo) : sub;
        shortFileName();
        images.add();
        return true;
    }

    void hidePreview()
    {
        crv::Window& w = window();
        for (int c : {image_, region_, note_, noteBox_, shadow_})
            w.ctl(c).hide = true;
    }

    void selectNode(size_t row)
    {
        crv::Window& w = window();
        archiveViewedAttachments();
        hidePreview();
        images.free();
        IMAGES.clear();
        node_ = {};
        CabinetNode n;
        if (tree.node(row, n) && n.level >= 2)
            node_ = n;
        if (const OwnerKind* o = ownerKind(node_.kind))
            for (const SourceEntry& e : tree.source)
                if (belongsTo(e, node_.kind, node_.numericKey, node_.textKey))
                    addRow(e, o->attachedTo);
        if (images.records()) {
            w.select(list_, 1);
            showPreview();
            w.select(tree_, row);
        } else {
            w.ctl(fcImage_).hide = false;
        }
        setEditButtons();
        w.display();
    }

    void showPreview()
    {
        crv::Window& w = window();
        hidePreview();
        const size_t row = w.choice(list_);
        if (row == 0 || row > images.records()) {
            w.ctl(fcImage_).hide = false;
            w.display();
            return;
        }
        w.ctl(fcImage_).hide = true;
        const ImageRow r = images.entry(row);
        if (r.IQIMAGEID) {
            IMAGES.clear();
            IMG.RecordID = int32_t(r.IQIMAGEID);
            if (IMAGES.fetch(IMAGES.KeyRecordID) != 0)
                return w.display();
            static const std::pair<const char*, const char*> documents[] = {
                {"PDF", "~pdf.gif"}, {"DOC", "~worddoc.gif"}, {"XL", "~xldoc.gif"}, {"PPT", "~ppdoc.gif"},
                {"TXT", "~textfile.gif"}, {"WebPage", "~web.gif"}, {"Other", "~OtherFile.gif"}};
            std::string picture;
            for (const auto& [kind, file] : documents)
                if (IMG.ImageType == kind)
                    picture = file;
            int pw = 64, ph = 64; // the document pictures' own size, in pixels
            if (picture.empty()) {
                const std::string source = clipped(IMG.Filename.view());
                if (!source.empty() && crv::fileExists(source)) {
                    picture = source;
                } else if (crvmisc::extractImage().ok() && crv::fileExists(std::string(PDFFILENAME.clip()))) {
                    picture = std::string(PDFFILENAME.clip());
                } else {
                    picture = "~nophoto.gif";
                }
                if (!pictureSize(picture, pw, ph))
                    pw = ph = 64;
            }
            // Pixels to dialog units, about two to one.
            const PictureBox b = fitPicture(pw / 2, ph / 2, areaWidth(), areaHeight(), centreX(), centreY());
            crv::Control& im = w.ctl(image_);
            im.text = picture;
            im.x = b.x, im.y = b.y, im.width = b.width, im.height = b.height;
            im.hide = false;
            crv::Control& rg = w.ctl(region_);
            rg.x = b.x, rg.y = b.y, rg.width = b.width, rg.height = b.height;
            rg.hide = false;
        } else if (r.IQNOTEID) {
            NOTES.clear();
            NOTE.RecordID = int32_t(r.IQNOTEID);
            if (NOTES.fetch(NOTES.KeyRecordID) != 0)
                return w.display();
            note = NOTE.Note;
            crv::Control& n = w.ctl(note_);
            n.width = std::min(200, areaWidth() - 30), n.height = std::min(80, areaHeight() - 30);
            n.x = centreX() - n.width / 2, n.y = centreY() - n.height / 2;
            crv::Control& box = w.ctl(noteBox_);
            box.x = n.x - 10, box.y = n.y - 10, box.width = n.width + 20, box.height = n.height + 20;
            crv::Control& sh = w.ctl(shadow_);
            sh.x = box.x + 3, sh.y = box.y + 3, sh.width = box.width, sh.height = box.height;
            n.hide = box.hide = sh.hide = false;
        }
        w.display();
    }

    void headerClicked(size_t column)
    {
        crv::Window& w = window();
        if (column == 1) {
            bool any = false;
            for (size_t i = 1; i <= images.records(); ++i)
                any = any || images.entry(i).IQTAG;
            tagAll(!any);
            return;
        }
        static const char* names[] = {"", "", "Attached to:", "Caption", "Type", "Date", "Filename"};
        static const char* fields[] = {"", "", "IQTYPE", "IQCAPTION", "IQIMAGETYPE", "IQDATE", "IQFILENAME"};
        if (column < 2 || column > 6)
            return;
        auto& cols = w.ctl(list_).columns;
        const bool descending = cols[column - 1].header == std::string(names[column]) + "[+]";
        for (size_t c = 2; c <= 6; ++c)
            cols[c - 1].header = names[c];
        cols[column - 1].header = std::string(names[column]) + (descending ? "[-]" : "[+]");
        const uint32_t keep = w.choice(list_) ? images.entry(w.choice(list_)).IQIMAGEID : 0;
        images.sort(std::string(descending ? "-" : "+") + fields[column]);
        for (size_t i = 1; i <= images.records(); ++i)
            if (images.entry(i).IQIMAGEID == keep)
                w.select(list_, i);
        w.display();
    }

    void toggleTag(size_t row)
    {
        if (images.get(row) != 0)
            return;
        images.IQTAG = images.IQTAG ? 0 : 1;
        images.IQTAGICON = images.IQTAG ? kTagOn : kTagOff;
        images.put();
        window().display(list_);
    }

    void tagAll(bool on)
    {
        for (size_t i = 1; i <= images.records(); ++i) {
            images.get(i);
            if (bool(images.IQTAG) == on)
                continue;
            images.IQTAG = on ? 1 : 0;
            images.IQTAGICON = on ? kTagOn : kTagOff;
            images.put();
        }
        window().display(list_);
    }

    size_t treeRow() { return window().choice(tree_); }

    void markNode(bool has)
    {
        tree.markAttachments(treeRow(), has);
        window().display(tree_);
    }

    std::string ownerText(bool forInsert)
    {
        const std::string& k = node_.kind;
        const std::string id = k == "APVendor" || k == "ARCust" || k == "PREmp" || k == "CMMaster"
                                   ? std::to_string(node_.numericKey)
                                   : node_.textKey;
        if (k == "APVendor") {
            APVENDOR.clear(), APV.VendorID = node_.numericKey;
            APVENDOR.fetch(APVENDOR.KeyVendorID);
            return "Vendor (" + id + ") " + clipped(APV.VendorName.view());
        }
        if (k == "ARCust") {
            ARCUST.clear(), ARC.CustomerID = node_.numericKey;
            ARCUST.fetch(ARCUST.KeyCustomerID);
            return "Customer (" + id + ") " + clipped(ARC.CustomerName.view());
        }
        if (k == "PREmp") {
            PREMP.clear(), PRE.EmployeeID = uint16_t(node_.numericKey);
            PREMP.fetch(PREMP.KeyEmployeeID);
            return "Employee (" + id + ") " + clipped(PRE.FullName.view());
        }
        if (k == "CMMaster") {
            CMMASTER.clear(), CMM.RecordID = int32_t(node_.numericKey);
            CMMASTER.fetch(CMMASTER.KeyRecordID);
            return "Contact: " + clipped(CMM.Name.view());
        }
        if (k == "JCHeader") {
            JCHEADER.clear(), JCH.JobID = node_.textKey;
            JCHEADER.fetch(JCHEADER.KeyJobID);
            return "Job (" + id + ") " + clipped(JCH.JobName.view());
        }
        if (k == "EQHeader") {
            EQHEADER.clear(), EQH.EquipmentID = node_.textKey;
            EQHEADER.fetch(EQHEADER.KeyEquipmentID);
            return "Equipment (" + id + ") " + clipped(EQH.Description.view());
        }
        if (k == "INMaster") {
            INMASTER.clear(), INM.ItemID = node_.textKey;
            INMASTER.fetch(INMASTER.KeyItemID);
            return "Item (" + id + ") " + clipped(INM.Description.view());
        }
        if (k == "GLMaster") {
            GLMASTER.clear(), GLM.AccountNumber = node_.textKey;
            GLMASTER.fetch(GLMASTER.KeyAccount);
            return id + " - " + clipped(GLM.Description.view());
        }
        (void)forInsert;
        return haveUser_ ? personalName(USR.FirstName.view(), USR.LastName.view(), id) : id;
    }

    SourceEntry ownerEntry()
    {
        SourceEntry e;
        const std::string& k = node_.kind;
        if (k == "APVendor") e.SQVENDORID = node_.numericKey;
        else if (k == "ARCust") e.SQCUSTOMERID = node_.numericKey;
        else if (k == "PREmp") e.SQEMPLOYEEID = node_.numericKey;
        else if (k == "CMMaster") e.SQCONTACTID = node_.numericKey;
        else if (k == "JCHeader") e.SQJOBID = node_.textKey;
        else if (k == "EQHeader") e.SQEQUIPMENTID = node_.textKey;
        else if (k == "INMaster") e.SQITEMID = node_.textKey;
        else if (k == "GLMaster") e.SQACCOUNT = node_.textKey;
        else if (k == "User") e.SQUSERID = node_.textKey;
        return e;
    }

    std::string captionSetting()
    {
        crv::IniClass ini;
        ini.init(fs::path(std::string(crv::clip(INIPATH))) / "CNSetup.ini");
        return ini.fetch("Wexmoor Corvana", "AttachmentCaption", "F");
    }

    // What rows added by Insert and by a drop say they are attached to (an account's is shorter).
    static const char* insertedLabel(const OwnerKind& o)
    {
        return std::string_view(o.kind) == "GLMaster" ? "Account Record" : o.attachedTo;
    }

    // Attaches the files to the selected record, each through its own working copy.
    void attachFiles(const std::vector<std::string>& paths)
    {
        crv::Window& w = window();
        const OwnerKind* o = ownerKind(node_.kind);
        if (!o)
            return;
        const std::string setting = captionSetting();
        const std::string owner = setting == "F" ? std::string() : ownerText(false);
        size_t added = 0;
        for (const std::string& path : paths) {
            NewAttachment a;
            a.owner.kind = node_.kind;
            if (o->numeric)
                a.owner.numeric = int32_t(node_.numericKey);
            else
                a.owner.text = node_.textKey;
            a.path = path.substr(0, 240);
            a.fileKind = cabinetFileKind(a.path);
            a.caption = setting == "F" ? attachmentFileName(a.path).substr(0, 200) : owner;
            a.workingCopy = true;
            std::string why;
            const int32_t id = addAttachment(a, why);
            if (!id) {
                crv::message(why, "File Cabinet", crv::Icon::Exclamation);
                continue;
            }
            SourceEntry e = ownerEntry();
            e.SQIMAGEID = uint32_t(id);
            tree.source.push_back(e);
            addRow(e, insertedLabel(*o));
            ++added;
        }
        if (added) {
            if (!node_.hasAttachments)
                markNode(node_.hasAttachments = true);
            w.select(list_, images.records());
            showPreview();
        }
        setEditButtons();
    }

    void dropFiles(const std::string& dropText)
    {
        if (node_.kind.empty()) {
            crv::message("Please first select a database item for the attachment.", "No Database Item Selected",
                         crv::Icon::Information);
            return;
        }
        // The display hands over each path whole, so a name with a comma stays one file.
        attachFiles(crv::splitDropFiles(dropText));
    }

    void insertCommand()
    {
        archiveViewedAttachments();
        if (node_.kind.empty())
            return;
        bool asNote = false;
        if (CabinetSettings().ShowNotes == "1") {
            const int answer = crv::message("Insert an Attachment or a Note?", "Select Insert Type", crv::Icon::Question,
                                            "&Attachment|&Note|&Cancel");
            if (answer == 3 || answer == 0)
                return;
            asNote = answer == 2;
        }
        if (asNote)
            return insertNote();
        insertAttachment();
    }

    // The utility module's attachment form adds the document; the window then lists what it added.
    void insertAttachment()
    {
        crv::Window& w = window();
        const OwnerKind* o = ownerKind(node_.kind);
        if (!o)
            return;
        const char* attachedTo = insertedLabel(*o);
        DECIMALVARIABLE = int(node_.numericKey);
        REPORTFILTER = node_.textKey;
        std::string kind = node_.kind;
        kind.resize(15, ' ');
        PDFFILENAME = kind + ownerText(true);
        IMAGES.clear();
        GLOBALREQUEST = 1;
        GLOBALREPORTLIMIT = 0;
        crvmisc::UPDATEIMAGES();
        size_t added = 0;
        if (GLOBALRESPONSE == 1) {
            SourceEntry e = ownerEntry();
            e.SQIMAGEID = uint32_t(IMG.RecordID);
            tree.source.push_back(e);
            added += addRow(e, attachedTo);
        } else if (GLOBALREPORTLIMIT == 7727) {
            // Several were added: take every one of the record's attachments not listed yet.
            GLOBALREPORTLIMIT = 0;
            IMAGES.clear();
            IMG.Type = node_.kind;
            if (o->numeric)
                IMG.NumericID = int32_t(node_.numericKey);
            else
                IMG.StringID = node_.textKey;
            const auto& key = o->numeric ? IMAGES.KeyTypeNumericID : IMAGES.KeyTypeStringID;
            std::vector<uint32_t> found;
            IMAGES.set(key, key);
            while (IMAGES.next() == 0 && clipped(IMG.Type.view()) == node_.kind &&
                   (o->numeric ? uint32_t(IMG.NumericID) == node_.numericKey
                               : clipped(IMG.StringID.view()) == node_.textKey))
                found.push_back(uint32_t(IMG.RecordID));
            for (uint32_t id : found) {
                const auto& src = tree.source;
                SourceEntry e = ownerEntry();
                e.SQIMAGEID = id;
                if (std::none_of(src.begin(), src.end(), [&](const SourceEntry& s) { return s.SQIMAGEID == id; }))
                    tree.source.push_back(e);
                bool listed = false;
                for (size_t i = 1; i <= images.records(); ++i)
                    listed = listed || images.entry(i).IQIMAGEID == id;
                if (!listed)
                    added += addRow(e, attachedTo);
            }
        }
        if (added) {
            w.select(list_, images.records());
            showPreview();
            if (!node_.hasAttachments)
                markNode(node_.hasAttachments = true);
        }
        setEditButtons();
    }

    void insertNote()
    {
        crv::Window& w = window();
        NOTES.clear();
        const std::string& k = node_.kind;
        if (k == "APVendor") NOTE.VendorID = node_.numericKey;
        else if (k == "ARCust") NOTE.CustomerID = node_.numericKey;
        else if (k == "PREmp") NOTE.EmployeeID = uint16_t(node_.numericKey);
        else if (k == "JCHeader") NOTE.JobID = node_.textKey;
        else if (k == "EQHeader") NOTE.EquipmentID = node_.textKey;
        else {
            NOTE.FileName = k;
            NOTE.EntityID = k == "CMMaster" ? std::to_string(node_.numericKey) : node_.textKey;
        }
        GLOBALREQUEST = 1;
        crvmisc::updateNoteKeepingOwner();
        if (GLOBALRESPONSE != 1)
            return;
        SourceEntry e = ownerEntry();
        e.SQNOTEID = uint32_t(NOTE.RecordID);
        tree.source.push_back(e);
        addRow(e, ownerKind(k)->attachedTo);
        w.select(list_, images.records());
        showPreview();
        if (!node_.hasAttachments)
            markNode(node_.hasAttachments = true);
        setEditButtons();
    }

    void changeSelected()
    {
        crv::Window& w = window();
        archiveViewedAttachments();
        const size_t row = w.choice(list_);
        if (node_.kind.empty() || images.get(row) != 0)
            return;
        if (images.IQIMAGEID) {
            IMAGES.clear();
            IMG.RecordID = int32_t(images.IQIMAGEID);
            if (IMAGES.fetch(IMAGES.KeyRecordID) != 0)
                return;
            GLOBALREQUEST = 2;
            crvmisc::UPDATEIMAGES();
            if (GLOBALRESPONSE != 1)
                return;
            images.get(row);
            images.IQCAPTION = IMG.Caption;
            images.IQIMAGETYPE = IMG.ImageType;
            if (clipped(IMG.Filename.view()) != clipped(images.IQFILENAME.view())) {
                images.IQFILENAME = IMG.Filename.view().substr(0, 240);
                shortFileName();
            }
            images.put();
        } else {
            NOTES.clear();
            NOTE.RecordID = int32_t(images.IQNOTEID);
            if (NOTES.fetch(NOTES.KeyRecordID) != 0)
                return;
            GLOBALREQUEST = 2;
            crvmisc::UPDATENOTES();
            if (GLOBALRESPONSE != 1)
                return;
            images.get(row);
            images.IQCAPTION = NOTE.Heading;
            images.IQIMAGETYPE = "Note";
            images.IQFILENAME = crv::format(NOTE.Date, "d01b") +
                                (NOTE.UserID.blank() ? std::string() : " - User: " + clipped(NOTE.UserID.view()));
            images.put();
        }
        showPreview();
    }

    void deleteSelected()
    {
        crv::Window& w = window();
        archiveViewedAttachments();
        const size_t row = w.choice(list_);
        if (node_.kind.empty() || images.get(row) != 0)
            return;
        const ImageRow r = images;
        if (r.IQIMAGEID) {
            if (crv::message("Are you sure you want to delete the highlighted attachment?", "Confirm Delete",
                             crv::Icon::Question, "&Yes|&No") != 1)
                return;
            IMAGES.clear();
            IMG.RecordID = int32_t(r.IQIMAGEID);
            if (IMAGES.fetch(IMAGES.KeyRecordID) != 0)
                return;
            if (std::string why; !removeAttachment(why)) {
                crv::message(why, "File Cabinet", crv::Icon::Exclamation);
                return;
            }
        } else {
            if (crv::message("Are you sure you want to delete the highlighted note?", "Confirm Delete",
                             crv::Icon::Question, "&Yes|&No") != 1)
                return;
            NOTES.clear();
            NOTE.RecordID = int32_t(r.IQNOTEID);
            if (NOTES.fetch(NOTES.KeyRecordID) != 0)
                return;
            if (NOTES.remove() != 0) {
                crv::message(runtimeError(" Deleting Notes"));
                return;
            }
        }
        auto& src = tree.source;
        src.erase(std::remove_if(src.begin(), src.end(),
                                 [&](const SourceEntry& e) {
                                     return (r.IQIMAGEID && e.SQIMAGEID == r.IQIMAGEID) ||
                                            (r.IQNOTEID && e.SQNOTEID == r.IQNOTEID);
                                 }),
                  src.end());
        images.get(row);
        images.remove();
        if (images.records()) {
            w.select(list_, 1);
            showPreview();
        } else {
            hidePreview();
            markNode(node_.hasAttachments = false);
            w.ctl(fcImage_).hide = false;
        }
        setEditButtons();
        w.display();
    }

    void openSelected()
    {
        crv::Window& w = window();
        archiveViewedAttachments();
        if (images.get(w.choice(list_)) != 0 || !images.IQIMAGEID)
            return;
        IMAGES.clear();
        IMG.RecordID = int32_t(images.IQIMAGEID);
        if (IMAGES.fetch(IMAGES.KeyRecordID) != 0)
            return;
        // A copy that could not go back holds the user's changes: it is opened again, never
        // replaced by the archive's older version.
        if (const ViewedCopy* kept = keptCopy(uint32_t(IMG.RecordID))) {
            OpenDocument(0, kept->MDQFILENAME);
            return;
        }
        const crv::IoResult extracted = crvmisc::extractImage();
        std::string copy(PDFFILENAME.clip());
        std::string why = extracted ? std::string() : crv::reasonOf(extracted);
        if (copy.empty() || !crv::fileExists(copy)) {
            copy.clear();
            const std::string source = clipped(IMG.Filename.view());
            fs::path folder;
            // Only a document the archive lost is stored again from its source: a stored one
            // may hold the user's edits, which a failed extraction must never replace.
            if (!crvmisc::hasStoredImage(IMG.RecordID) && !source.empty() && crv::fileExists(source)) {
                if (crv::IoResult r = crvmisc::copyFolder(folder); !r) {
                    why = crv::reasonOf(r);
                } else if (crv::IoResult s = crvmisc::storeImage(); !s) {
                    why = crv::reasonOf(s);
                } else {
                    copy = (folder / crvmisc::copyName(IMG.RecordID, cabinetExtension(source))).string();
                    if (crv::IoResult c = crv::copyFile(source, copy); !c) {
                        why = crv::reasonOf(c);
                        copy.clear();
                    }
                }
            }
        }
        if (copy.empty() || !crv::fileExists(copy)) {
            crv::message("Unable to view this file." + (why.empty() ? std::string() : "|" + why), "Error",
                         crv::Icon::Information);
            return;
        }
        addViewedCopy(uint32_t(IMG.RecordID), copy);
        OpenDocument(0, copy);
    }

    void emailTagged()
    {
        archiveViewedAttachments();
        fs::path folder;
        if (crv::IoResult r = crvmisc::copyFolder(folder); !r) {
            crv::message(crv::reasonOf(r), "File Cabinet", crv::Icon::Exclamation);
            return;
        }
        std::string line = folder.string();
        std::vector<fs::path> copies;
        for (size_t i = 1; i <= images.records(); ++i) {
            const ImageRow r = images.entry(i);
            if (!r.IQTAG || !r.IQIMAGEID) // a note carries no document
                continue;
            const std::string shortName = attachmentFileName(clipped(r.IQSHORTFILENAME.view()));
            if (shortName.empty())
                continue;
            const fs::path to = folder / shortName;
            const std::string source = clipped(r.IQFILENAME.view());
            std::string from;
            if (!source.empty() && crv::fileExists(source)) {
                from = source;
            } else {
                IMAGES.clear();
                IMG.RecordID = int32_t(r.IQIMAGEID);
                if (IMAGES.fetch(IMAGES.KeyRecordID) == 0 && crvmisc::extractImage().ok())
                    from = std::string(PDFFILENAME.clip());
            }
            (void)crv::removeFile(to);
            if (from.empty() || !crv::copyFile(from, to)) {
                crv::message("The document " + shortName + " could not be prepared for the e-mail.", "File Cabinet",
                             crv::Icon::Exclamation);
                continue;
            }
            copies.push_back(to);
            line += "|" + shortName;
        }
        if (copies.empty()) {
            crv::message("Please tag one or more records to be attached|to your email.", "No Records Tagged",
                         crv::Icon::Information);
            return;
        }
        if (copies.size() == 1)
            line = copies.front().string();
        RXQUEUE.clear();
        RXQUEUE.add(line);
        REPORTFILTER = "Email FileCabinet";
        if (const Procedure send = findProcedure("SENDEMAILMESSAGE"))
            send();
        else
            crv::message("E-mail cannot be sent from this station.", "File Cabinet", crv::Icon::Information);
        for (const fs::path& c : copies)
            (void)crv::removeFile(c);
    }

    bool right(const std::string& kind)
    {
        if (!haveUser_)
            return false;
        if (kind == "APVendor") return USR.APVendorListing != 0;
        if (kind == "ARCust" || kind == "CMMaster") return USR.ARCustomerListing != 0;
        if (kind == "PREmp") return USR.PREmployeeListing != 0;
        if (kind == "JCHeader") return USR.JCJobListing != 0;
        if (kind == "EQHeader") return USR.EQListing != 0;
        if (kind == "INMaster") return USR.INItemListing != 0;
        if (kind == "GLMaster") return USR.GLChartOfAccounts != 0;
        return false;
    }
    // The company's access setting opens a record to change only for a user who may change it
    // where its own form is: jobs by the job right, employees (their pay among them) by the
    // payroll set-up right, accounts by the chart set-up right; the others by their view right.
    bool changeRight(const std::string& kind)
    {
        if (kind == "JCHeader") return USR.JCChangeJobs != 0;
        if (kind == "PREmp") return USR.PAYROLLSETUPACCESS != 0;
        if (kind == "GLMaster") return USR.GLSetupAccounts != 0;
        return true;
    }

    void viewRecord()
    {
        const OwnerKind* o = ownerKind(node_.kind);
        if (!o || node_.kind == "User" || CabinetSettings().ViewChange == "D")
            return;
        const std::string user = clipped(USERID.view());
        auto refuse = [&](const std::string& what) {
            crv::message("User " + user + " is not allowed to view " + what, "Insufficient Access Level",
                         crv::Icon::Information);
        };
        if (!right(node_.kind))
            return refuse(std::string(o->rightText) + " Records.");
        (void)ownerText(false); // reads the master record into its buffer
        if (node_.kind == "PREmp" && PRE.Executive == 1 && !USR.PRExecutive)
            return refuse("this Executive Employee.");
        const bool change = CabinetSettings().ViewChange == "C" && changeRight(node_.kind);
        if (const Procedure form = findProcedure(o->form)) {
            GLOBALREQUEST = uint8_t(change ? 2 : 6);
            form();
        }
    }

    void settings()
    {
        const std::string before = CabinetSettings().treeLetters();
        FileCabinetSettings();
        setViewRecordButton();
        if (CabinetSettings().treeLetters() != before)
            rebuild("Rebuilding File Cabinet, please wait ...");
    }

    crv::WindowResizeClass resizer_;
    int navigation_[6] = {};
    crv::TableRows noRows_;
    CabinetNode node_;
    bool haveUser_ = false;
    int blank_ = 0, databases_ = 0, contract_ = 0, expand_ = 0, tree_ = 0, attachments_ = 0, panel_ = 0, list_ = 0;
    int view_ = 0, insert_ = 0, change_ = 0, delete_ = 0, includeEmpty_ = 0, includeInactive_ = 0;
    int includeTerminated_ = 0, includeClosed_ = 0, tag_ = 0, tagAll_ = 0, untagAll_ = 0, email_ = 0;
    int settings_ = 0, close_ = 0, help_ = 0, image_ = 0, shadow_ = 0, noteBox_ = 0, note_ = 0, region_ = 0;
    int fcImage_ = 0, fcGreen_ = 0, fcGray_ = 0, prompt_ = 0;
};

} // namespace

void FileCabinet()
{
    CabinetWindow w;
    w.run();
}

} // namespace crvm2
