#include "crvm2/reportforms/report_manager.h"

#include <algorithm>
#include <utility>

#include "crvdata/MEMLIMIT.h"
#include "crvdata/USERFILE.h"
#include "crvm2/frame/column_fit.h"
#include "crvm2/frame/module_files.h"
#include "crvm2/reportforms/form_print.h"
#include "crvm2/reportforms/form_rights.h"
#include "crvm2/reportforms/report_types.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/services/ini_class.h"
#include "platform/framework/window/window_manager.h"
#include "platform/kits/formdesigner/designer.h"
#include "platform/kits/formdesigner/form_store.h"
#include "platform/runtime/data/errors.h"
#include "platform/runtime/values/text.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/threads.h"
#include "platform/siblings/crvmisc/play_training.h"

namespace crvm2 {

using namespace crvdata;
using crv::forms::FRB::REPORTEDITACTION;
using crv::forms::FRB::REPORTFILENAME;
using crv::forms::FRB::REPORTMANAGERTHREAD;
using crv::forms::FRB::REPORTSEARCHPATH;
using crv::forms::FRB::USESAVEDDEVMODE;
using crv::forms::TreeRow;
namespace rf = reportforms;

namespace {

// The tree rows as the list reads them: the display, its icon and level, then file, date,
// time and printer.
class TreeRows : public crv::RowSource {
public:
    explicit TreeRows(std::vector<TreeRow>& q) : q_(q) {}
    size_t rowCount() const override { return q_.size(); }
    crv::Value cell(size_t row, size_t field) const override
    {
        const TreeRow& r = q_.at(row - 1);
        switch (field) {
        case 1: return crv::Value(r.display);
        case 2: return crv::Value(int(r.icon));
        case 3: return crv::Value(int(r.level));
        case 4: return crv::Value(r.fileName);
        case 5: return crv::Value(int(r.fileDate));
        case 6: return crv::Value(int(r.fileTime));
        case 7: return crv::Value(r.deviceName);
        default: return crv::Value(std::string());
        }
    }
    void setCell(size_t row, size_t field, const crv::Value& v) override
    {
        if (field == 3 && row >= 1 && row <= q_.size())
            q_[row - 1].level = int32_t(v.number().toInt());
    }

private:
    std::vector<TreeRow>& q_;
};

using rf::FormRights;
using rf::readFormRights;

class Manager : public crv::WindowManager {
public:
    explicit Manager(bool checksOnly)
        : WindowManager(checksOnly ? "ReportManagerChecksOnly" : "ReportManager",
                        checksOnly ? "Quillmark Checks" : "Quillmark"),
          checks_(checksOnly), types_(checksOnly ? rf::checkTypes() : rf::reportTypes()),
          prefix_(checksOnly ? "ReportManagerChecksOnly" : "ReportManager"), rows_(tree_)
    {
        helpPage = "html/FM_Overview.htm";
        addService(fit_);
        for (const char* f : {"APCPRINT", "GLBANK", "MEMLIMIT", "PRCPRINT", "USERFILE"})
            if (crv::FileManager* m = moduleFile(f))
                addFile(*m);
        declare();
    }

    void open() override
    {
        crv::forms::FRB::LIBLANGUAGE = "English";
        kit_.REPORTTREEQUEUE = &tree_;
        kit_.ROOTLEVELNAME = "Reports";
        for (const rf::ReportType& t : types_)
            kit_.REPORTTYPES.push_back({t.key, t.display, 1});
        // The manager's own settings file, in the station's INI folder, whatever settings object
        // the host handed the module.
        ini_.init(std::filesystem::path(std::string(crv::clip(INIPATH))) / "crvm2.INI");
        sortOrder_ = uint8_t(setting("SortOrder", 0));
        sortDirection_ = uint8_t(setting("SortDirection", 0));
        kit_.SORTORDER = sortOrder_;
        kit_.SORTDIRECTION = sortDirection_;
        kit_.FINDPATH = crv::clip(DATAPATH);
        WindowManager::open();
        savedDevMode_ = USESAVEDDEVMODE;
        crv::Window& w = window();
        static const char* keys[] = {"Report", "File", "Date", "Time", "Size"};
        static const int defaults[] = {160, 60, 38, 26, 36};
        for (int i = 0; i < 5; ++i) {
            widths_[i] = setting(std::string(keys[i]) + "ColumnWidth", defaults[i]);
            w.ctl(tree_c).columns[size_t(i)].width = widths_[i];
        }
        selectedAtOpen_ = setting("SelectedReport", 1);
        kit_.REFRESHTREE();
        kit_.CONTRACTALL();
        // A column narrower than what it shows is widened to fit it (its forms' rows too, and
        // the tree's indent in the first): nothing is cut off. Only a width the user then
        // changes is written back.
        for (int i = 0; i < 5; ++i) {
            crv::ListColumn& col = w.ctl(tree_c).columns[size_t(i)];
            fit_.fitColumn(tree_c, i + 1);
            col.width = std::max(widths_[i], col.width + (i == 0 ? kTreeIndent : 0));
            widths_[i] = col.width;
        }
        if (selectedAtOpen_ >= 1 && size_t(selectedAtOpen_) <= tree_.size()) {
            const TreeRow& r = tree_[size_t(selectedAtOpen_) - 1];
            if (std::abs(r.level) == 2)
                for (size_t k = size_t(selectedAtOpen_) - 1; k-- > 0;)
                    if (std::abs(tree_[k].level) == 1) {
                        tree_[k].level = 1;
                        break;
                    }
            w.select(tree_c, size_t(selectedAtOpen_));
        }
        const FormRights r = readFormRights();
        w.ctl(print_).disable = !r.print();
        w.ctl(insert_).disable = !r.design();
        // Reinstating writes over the company's forms; a favourite is a way to print or design.
        w.ctl(recover_).disable = !r.design();
        if (favorites_)
            w.ctl(favorites_).disable = !r.print() && !r.design();
        enableChange();
        previewChecks_ = PREVIEWCHECKS;
        PREVIEWCHECKS = 1;
        w.display();
    }

    int kill() override
    {
        USESAVEDDEVMODE = savedDevMode_;
        crv::Window& w = window();
        static const char* keys[] = {"Report", "File", "Date", "Time", "Size"};
        for (int i = 0; i < 5; ++i)
            if (w.ctl(tree_c).columns[size_t(i)].width != widths_[i])
                store(std::string(keys[i]) + "ColumnWidth", w.ctl(tree_c).columns[size_t(i)].width);
        const int sel = int(w.choice(tree_c));
        if (sel != selectedAtOpen_)
            store("SelectedReport", sel);
        if (kit_.SORTORDER != sortOrder_ || kit_.SORTDIRECTION != sortDirection_) {
            store("SortOrder", kit_.SORTORDER);
            store("SortDirection", kit_.SORTDIRECTION);
        }
        PREVIEWCHECKS = previewChecks_;
        return WindowManager::kill();
    }

    int takeEvent() override
    {
        crv::Window& w = window();
        const int ev = w.event();
        if (ev == crv::event::GainFocus && pending_) {
            refreshAfterDesign();
        } else if (ev == crv::event::AlertKey && w.keyCode() == crv::key::Insert) {
            // Before the tree's own keys: the tree has the focus most of the time.
            w.post(crv::event::Accepted, insert_);
            return crv::level::Notify;
        } else if (w.field() == tree_c && ev == crv::event::AlertKey) {
            if (w.keyCode() == crv::key::MouseRight) {
                popupMenu();
                return crv::level::Notify;
            }
            if (w.keyCode() == crv::key::Enter || w.keyCode() == crv::key::MouseLeft2) {
                if (readFormRights().print()) {
                    fromTree_ = true; // on a folder: fold or unfold it, as a tree does
                    w.post(crv::event::Accepted, print_);
                }
                return crv::level::Notify;
            }
        } else if (w.field() == tree_c && ev == crv::event::HeaderPressed) {
            kit_.SETSORTORDER(int(w.ctl(tree_c).mouseCol));
            w.display();
        } else if (w.field() == tree_c && (ev == crv::event::Expanded || ev == crv::event::Contracted)) {
            enableChange();
        }
        return WindowManager::takeEvent();
    }

    int takeNewSelection() override
    {
        if (field() == tree_c)
            enableChange();
        return WindowManager::takeNewSelection();
    }

    int takeAccepted() override
    {
        crv::Window& w = window();
        const int f = field();
        kit_.target = w.choice(tree_c);
        if (f == print_) {
            printCommand(std::exchange(fromTree_, false));
        } else if (f == expand_) {
            kit_.EXPANDALL();
            w.display();
        } else if (f == contract_) {
            kit_.CONTRACTALL();
            w.display();
        } else if (f == recover_) {
            if (!readFormRights().design())
                return crv::level::Notify;
            rf::FormReinstateMode = checks_ ? "Checks" : "Reports";
            RecoverStandards();
            kit_.REFRESHTREE();
            w.display();
            enableChange();
        } else if (f == favorites_) {
            addFavourite();
        } else if (f == insert_) {
            if (designCommand(true))
                insertRoutine();
        } else if (f == change_) {
            if (designCommand(false))
                designRoutine();
        } else if (f == delete_) {
            if (designCommand(false))
                deleteRoutine();
        } else if (const auto at = std::find(std::begin(toolbar_), std::end(toolbar_), f); at != std::end(toolbar_)) {
            toolbarCommand(size_t(at - std::begin(toolbar_)));
        } else if (f == training_) {
            crvmisc::PLAYTRAINING("Quillmk");
            w.select(w.nextControl(training_));
        } else if (f == close_) {
            close();
        } else {
            return WindowManager::takeAccepted();
        }
        return crv::level::Notify;
    }

private:
    int setting(const std::string& key, int fallback)
    {
        const std::string v = crv::clip(ini_.fetch("crvm2", prefix_ + key, ""));
        if (v.empty())
            return fallback;
        auto n = crv::Number::parse(v);
        return n ? int(n->toInt()) : fallback;
    }
    void store(const std::string& key, int value)
    {
        if (!ini_.update("crvm2", prefix_ + key, crv::Value(value)))
            crv::message("The setting " + prefix_ + key + " could not be saved: " + ini_.error(), window().title,
                         crv::Icon::Exclamation);
    }

    const TreeRow* row() const
    {
        const size_t r = window().choice(tree_c);
        return r >= 1 && r <= tree_.size() ? &tree_[r - 1] : nullptr;
    }
    const crv::Window& window() const { return const_cast<Manager*>(this)->WindowManager::window(); }
    using WindowManager::window;

    static bool changeable(const TreeRow* r) { return r && !r->fileName.empty() && r->readOnly != 1 && std::abs(r->level) >= 2; }

    void enableChange()
    {
        crv::Window& w = window();
        const bool on = changeable(row()) && readFormRights().design();
        w.ctl(change_).disable = !on;
        w.ctl(delete_).disable = !on;
    }

    const rf::ReportType* typeOf(const TreeRow* r) const
    {
        return r ? rf::findReportType(r->reportType, types_) : nullptr;
    }

    bool accessRefused(const FormRights& rights, const TreeRow* r) { return !rf::passesTypeAccess(rights, typeOf(r)); }

    // A form file that cannot be read says why when it is chosen; true then.
    static bool unreadable(const TreeRow* r)
    {
        if (!r || r->fault.empty())
            return false;
        crv::message("The form " + r->fileName + " cannot be read, so it can be neither printed nor changed.||" + r->fault,
                     "Form Cannot Be Read", crv::Icon::Exclamation);
        return true;
    }

    // Every way to print (button, Enter, popup) passes the same checks.
    void printCommand(bool foldsFolders = false)
    {
        const TreeRow* r = row();
        const FormRights rights = readFormRights();
        if (!rights.print())
            return; // the button is disabled and the popup item greyed; nothing prints without the right
        if (!r || (r->icon != 2 && r->icon != 3)) {
            crv::message("Highlight the form to print first.", window().title, crv::Icon::Information);
            return;
        }
        if (unreadable(r))
            return;
        const rf::ReportType* t = typeOf(r);
        if (!checks_ && !rf::passesWageCheck(rights, t))
            return;
        if (accessRefused(rights, r))
            return;
        if (t)
            rf::PrepareSampleRows(*t);
        if (r->icon == 2 && !foldsFolders) {
            // The button on a folder: a folder is no form; open it to show the forms it holds.
            if (r->level < 0)
                selectRoutine();
            crv::message("A folder cannot be printed: highlight one of the forms of \"" + crv::clip(r->display) +
                             "\", then press Print.",
                         window().title, crv::Icon::Information);
            return;
        }
        selectRoutine();
    }

    bool designCommand(bool inserting)
    {
        const TreeRow* r = row();
        const FormRights rights = readFormRights();
        if (!rights.design())
            return false;
        if (!inserting && !changeable(r))
            return false;
        if (!inserting && unreadable(r))
            return false;
        return !accessRefused(rights, r);
    }

    void selectRoutine()
    {
        crv::Window& w = window();
        const size_t n = w.choice(tree_c);
        if (n < 1 || n > tree_.size())
            return;
        TreeRow& r = tree_[n - 1];
        kit_.target = n;
        if (r.icon == 2) {
            r.level = -r.level;
            w.display(tree_c);
            return;
        }
        if (r.icon != 3)
            return;
        USESAVEDDEVMODE = r.deviceName.empty() ? 0 : savedDevMode_;
        const rf::ReportType* t = typeOf(&r);
        if (!t) {
            noPrintProcedure(r);
            return;
        }
        REPORTFILENAME = r.fileName;
        REPORTSEARCHPATH = kit_.FINDPATH;
        REPORTEDITACTION = 0;
        const rf::ReportType type = *t;
        crv::start([type] { rf::PrintFormOfType(type); }, 25000);
    }

    // A form whose type has no form-print procedure here can be neither printed nor designed.
    void noPrintProcedure(const TreeRow& r)
    {
        crv::message("Forms of the type \"" + crv::clip(r.reportType) + "\" have no print procedure in this module, so " +
                         (r.fileName.empty() ? std::string("none can be made here.") : "the form " + r.fileName + " cannot be used here."),
                     window().title, crv::Icon::Information);
    }

    void startDesign(const TreeRow& r, bool fresh)
    {
        const rf::ReportType* t = typeOf(&r);
        if (!t) {
            pending_ = false;
            noPrintProcedure(r);
            return;
        }
        REPORTMANAGERTHREAD = crv::thread();
        REPORTFILENAME = fresh ? std::string() : r.fileName;
        REPORTSEARCHPATH = kit_.FINDPATH;
        REPORTEDITACTION = 1;
        const rf::ReportType type = *t;
        crv::start([type] { rf::PrintFormOfType(type); }, 50000);
    }

    void markPending()
    {
        pendingRows_ = tree_.size();
        pendingSelected_ = window().choice(tree_c);
        pending_ = true;
    }

    void insertRoutine()
    {
        markPending();
        if (const TreeRow* r = row(); r && (r->icon == 2 || r->icon == 3)) {
            startDesign(*r, true);
        } else {
            pending_ = false;
            crv::message("Highlight the folder of the kind of form to insert first.", window().title,
                         crv::Icon::Information);
        }
    }

    void designRoutine()
    {
        markPending();
        const TreeRow* r = row();
        if (!changeable(r))
            return;
        startDesign(*r, false);
    }

    void deleteRoutine()
    {
        const TreeRow* r = row();
        if (!changeable(r))
            return;
        if (crv::message("Are you sure you want to delete the form " + r->fileName + "?", "Confirm Delete",
                         crv::Icon::Exclamation, "&Yes|&No", 2) != 1)
            return;
        kit_.target = window().choice(tree_c);
        const std::string e = kit_.REMOVEENTRY();
        if (!e.empty())
            crv::message(e, "Form Not Deleted", crv::Icon::Exclamation);
        window().display();
        enableChange();
    }

    // The toolbar's commands pass the checks of the buttons they stand for: a right is kept on
    // every road to a form.
    void toolbarCommand(size_t tool)
    {
        crv::Window& w = window();
        kit_.target = w.choice(tree_c);
        switch (tool) {
        case 0: if (designCommand(true)) insertRoutine(); return;
        case 1: if (designCommand(false)) designRoutine(); return;
        case 2: if (designCommand(false)) deleteRoutine(); return;
        case 3: printCommand(true); return; // the toolbar's Select folds a folder, as the tree does
        default: break;
        }
        kit_.selected = w.choice(tree_c);
        void (crv::forms::CReportManager::*const moves[])() = {
            &crv::forms::CReportManager::NEXTPARENT, &crv::forms::CReportManager::PREVIOUSPARENT,
            &crv::forms::CReportManager::NEXTLEVEL,  &crv::forms::CReportManager::PREVIOUSLEVEL,
            &crv::forms::CReportManager::NEXTRECORD, &crv::forms::CReportManager::PREVIOUSRECORD};
        (kit_.*moves[tool - 4])();
        if (kit_.selected >= 1 && kit_.selected <= tree_.size())
            w.select(tree_c, kit_.selected);
        w.display();
        enableChange();
    }

    void refreshAfterDesign()
    {
        crv::Window& w = window();
        kit_.REFRESHTREE();
        size_t pick = pendingSelected_;
        if (tree_.size() != pendingRows_) {
            size_t best = 0;
            for (size_t i = 0; i < tree_.size(); ++i) {
                const TreeRow& r = tree_[i];
                if ((r.fileDate > 0 || r.fileTime > 0) &&
                    (!best || r.fileDate > tree_[best - 1].fileDate ||
                     (r.fileDate == tree_[best - 1].fileDate && r.fileTime > tree_[best - 1].fileTime)))
                    best = i + 1;
            }
            if (best) {
                pick = best;
                for (size_t k = best - 1; k-- > 0;)
                    if (tree_[k].icon == 2) {
                        tree_[k].level = std::abs(tree_[k].level);
                        break;
                    }
            }
        }
        if (pick >= 1 && pick <= tree_.size())
            w.select(tree_c, pick);
        pending_ = false;
        w.display();
        enableChange();
    }

    void popupMenu()
    {
        const TreeRow* r = row();
        const FormRights rights = readFormRights();
        const bool file = r && !r->fileName.empty();
        auto item = [](bool grey, const std::string& text) { return (grey ? "~" : "") + text; };
        using crv::forms::NLS;
        const std::string S = "ReportManager";
        const std::string menu =
            item(!file || !rights.print(), NLS("&Print", "&Печатать", "SelectPopupText", S)) + "|-|" +
            item(!rights.design(), NLS("&Insert", "&Добавить", "InsertPopupText", S)) + "|" +
            item(!changeable(r) || !rights.design(), NLS("&Change", "&Править", "ChangePopupText", S)) + "|" +
            item(!changeable(r) || !rights.design(), NLS("&Delete", "&Удалить", "DeletePopupText", S)) + "|-|" +
            NLS("&Expand all", "&Раскрыть все", "ExpandPopupText", S) + "|" +
            NLS("C&ontract all", "&Свернуть все", "ContractPopupText", S) + "|-|" +
            item(!file || !rights.design(), NLS("Prin&ter", "&Настройка принтера", "PrinterPopupText", S)) + "|" +
            item(!r || r->deviceName.empty() || !rights.design(), NLS("&Reset", "Сбр&ос настройки", "ResetPopupText", S));
        const int choice = crv::popup(menu);
        crv::Window& w = window();
        kit_.target = w.choice(tree_c);
        // The items pass the checks of their buttons: greying alone does not keep a right.
        switch (choice) {
        case 1: printCommand(); break;
        case 2: if (designCommand(true)) insertRoutine(); break;
        case 3: if (designCommand(false)) designRoutine(); break;
        case 4: if (designCommand(false)) deleteRoutine(); break;
        case 5: kit_.EXPANDALL(); w.display(); break;
        case 6: kit_.CONTRACTALL(); w.display(); break;
        case 7:
            if (file && rights.design()) {
                std::string printer = r->deviceName;
                if (crv::forms::askText("Printer for the Form", "Printer:", printer) && !printer.empty()) {
                    const std::string e = kit_.UPDATEDEVMODE(1, printer);
                    if (!e.empty())
                        crv::message(e, "Printer Not Stored", crv::Icon::Exclamation);
                }
                w.display();
            }
            break;
        case 8:
            if (r && !r->deviceName.empty() && rights.design()) {
                const std::string e = kit_.UPDATEDEVMODE(0);
                if (!e.empty())
                    crv::message(e, "Printer Not Reset", crv::Icon::Exclamation);
                w.display();
            }
            break;
        default: break;
        }
    }

    void addFavourite()
    {
        const TreeRow* r = row();
        if (!r || r->icon != 3)
            return;
        // A favourite prints or designs the form later: it takes a right to do either, and the type's flag.
        const FormRights rights = readFormRights();
        if ((!rights.print() && !rights.design()) || accessRefused(rights, r))
            return;
        // The favourite keeps 40 characters of the name: a longer one would open another form.
        if (r->fileName.size() > 40) {
            crv::message("The form's file name " + r->fileName +
                             " is longer than 40 characters, so it cannot be kept in the Favorite Report list.",
                         "Name Too Long", crv::Icon::Exclamation);
            return;
        }
        crv::FileManager* mem = moduleFile("MEMLIMIT");
        MEMLIMIT.set();
        while (MEMLIMIT.next() == 0) {
            if (ML.UserID == USERID.view() && ML.Report == r->reportType && ML.LimitFile == "Quillmark" &&
                ML.ReportTitle == r->fileName) {
                crv::beep(crv::sound::Exclamation);
                crv::message("This report has already been added to your Favorite Report list.", "Report Already Added",
                             crv::Icon::Exclamation);
                return;
            }
        }
        MEMLIMIT.clear();
        if (mem->primeAutoInc() != 0)
            crv::message(crv::data::error() + " Autoincrementing MemLimit");
        ML.LimitID = 0;
        ML.UserID = USERID;
        ML.LimitFile = "Quillmark";
        ML.Report = r->reportType;
        ML.ReportTitle = r->fileName;
        ML.FileName = (std::filesystem::path(kit_.FINDPATH) / r->fileName).string();
        if (mem->tryInsert() != 0) {
            crv::message(crv::data::error() + " Inserting MemLimit");
            return;
        }
        crv::message("This report has now been added to your Favorite Report list", "Report Added");
    }

    void declare()
    {
        crv::Window& w = window();
        w.width = 420, w.height = 240;
        w.resizable = true;
        using crv::forms::NLS;
        const std::string S = "ReportManager";
        const std::string format = "160L(2)|MIT~" + NLS("Report", "Отчет", "ReportHeaderText", S) + "~@s64@" +
                                   "60L(2)|M~" + NLS("File", "Файл", "FileHeaderText", S) + "~C@s80@" +
                                   "38R(2)|M~" + NLS("Date", "Дата", "DateHeaderText", S) + "~@d17b@" +
                                   "26R(2)|M~" + NLS("Time", "Время", "TimeHeaderText", S) + "~@t7b@" +
                                   "36L(2)|M~" + NLS("Printer", "Принтер", "PrinterHeaderText", S) + "~C@s128@";
        tree_c = w.list({crv::ref(treeChoice_), "?TREECONTROL"}, format, &rows_);
        w.ctl(tree_c).label = "?TREECONTROL";
        w.place(tree_c, 6, 18, 408, 174);
        // The toolbar the tree is the target of: the commands, then the six moves.
        static const struct {
            const char* text;
            const char* tip;
            const char* icon;
        } tools[] = {{"", "Insert", "browseplus.ico"},  {"\u270E", "Change", ""},
                     {"", "Delete", "browseminus.ico"}, {"", "Select", "print.ico"},
                     {"\u21CA", "Next Parent", ""},       {"\u21C8", "Previous Parent", ""},
                     {"\u21D3", "Next Level", ""},        {"\u21D1", "Previous Level", ""},
                     {"\u2193", "Next Record", ""},       {"\u2191", "Previous Record", ""}};
        for (size_t i = 0; i < std::size(tools); ++i) {
            toolbar_[i] = w.button(tools[i].text);
            crv::Control& b = w.ctl(toolbar_[i]);
            b.label = "?TOOLBAR" + std::to_string(i + 1);
            b.tip = tools[i].tip;
            b.icon = tools[i].icon;
            b.skip = true;
            w.place(toolbar_[i], 6 + int(i) * 15 + (i >= 4 ? 6 : 0), 2, 14, 12);
        }
        for (int k : {crv::key::Enter, crv::key::MouseLeft2, crv::key::MouseRight})
            w.ctl(tree_c).alert(k);
        fit_.addListBox(tree_c, rows_); // its measuring control is made before the window opens
        w.alert(crv::key::Insert);
        auto button = [&](const std::string& text, const char* label, int x, int y, int width) {
            const int b = w.button(text);
            w.ctl(b).label = label;
            w.place(b, x, y, width, 14);
            return b;
        };
        print_ = button("&Print", "?RTREPORTSELECTBUTTON", 6, 198, 44);
        expand_ = button("E&xpand all", "?EXPAND", 54, 198, 52);
        contract_ = button("C&ontract all", "?CONTRACT", 110, 198, 56);
        recover_ = button(checks_ ? "Recover Preset Checks" : "Recover Preset Reports", "?RECOVER", 170, 198, 92);
        if (!checks_) {
            favorites_ = button("", "?FAVORITES", 266, 198, 18);
            w.ctl(favorites_).icon = "Fave.ico";
            w.ctl(favorites_).tip = "Add to Favorites";
        }
        training_ = button("", "?TRAINING", 288, 198, 18);
        w.ctl(training_).icon = "training.ico";
        w.ctl(training_).tip = "Play training video";
        insert_ = button("&Insert", "?RTREPORTINSERTBUTTON", 6, 218, 44);
        change_ = button("&Change", "?RTREPORTCHANGEBUTTON", 54, 218, 44);
        delete_ = button("&Delete", "?RTREPORTDELETEBUTTON", 102, 218, 44);
        close_ = button("Close", "?CLOSE", 322, 218, 44);
        w.ctl(close_).isCancel = true;
        helpButton = button("Help", "?HELP", 370, 218, 44);
    }

    bool checks_;
    const std::vector<rf::ReportType>& types_;
    std::string prefix_;
    std::vector<TreeRow> tree_;
    TreeRows rows_;
    crv::forms::CReportManager kit_;
    crv::IniClass ini_;
    ColumnFitClass fit_{window()};
    static constexpr int kTreeIndent = 26; // a form's indent under its folder, in dialog units
    int32_t treeChoice_ = 0;
    int widths_[5]{};
    int selectedAtOpen_ = 1;
    uint8_t sortOrder_ = 0, sortDirection_ = 0, savedDevMode_ = 1, previewChecks_ = 0;
    bool pending_ = false;
    size_t pendingRows_ = 0, pendingSelected_ = 0;
    bool fromTree_ = false; // the next Print came from Enter or a double-click on the tree: folds folders
    int tree_c = 0, print_ = 0, expand_ = 0, contract_ = 0, recover_ = 0, favorites_ = 0, training_ = 0;
    int insert_ = 0, change_ = 0, delete_ = 0, close_ = 0;
    int toolbar_[10] = {};
};

} // namespace

void ReportManager() { Manager(false).run(); }
void ReportManagerChecksOnly() { Manager(true).run(); }

} // namespace crvm2
