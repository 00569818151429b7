#include "crvdata/CRHEADER.h"
#include "crvm2/frame/column_fit.h"
#include "crvm2/frame/header_sort.h"
#include "crvm2/frame/module_files.h"
#include "crvm2/lensgrid/library/library.h"
#include "crvm2/lensgrid/library/report_types.h"
#include "crvm2/lensgrid/library/view_commands.h"
#include "crvm2/lensgrid/library/view_export.h"
#include "crvm2/lensgrid/library/view_tree.h"
#include "crvm2/lensgrid/place.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/browse/browse_class.h"
#include "platform/framework/services/window_resize_class.h"
#include "platform/runtime/window/dialogs.h"

namespace crvm2::lensgrid {

using namespace crvdata;
using crv::ref;

namespace {

using lg::place;

class LibraryWindow : public crv::WindowManager {
public:
    LibraryWindow() : WindowManager("BrowseLensgrid", "Lensgrid"), browse_(*this, *moduleFile("CRHEADER"))
    {
        crv::Window& w = window();
        w.icon = "Lensgrid.ico";
        w.width = 470, w.height = 262;
        w.resizable = true;
        blank_ = w.list({}, "170L(2)@s1@", &noRows_);
        w.ctl(blank_).label = "?BLANKLIST";
        place(w, blank_, 4, 16, 186, 222);
        // The heading above the tree (a list without rows would stand taller than the line it has).
        header_ = w.string("Views by Accounting Module");
        w.ctl(header_).label = "?LIST5";
        place(w, header_, 6, 5, 146, 10);
        expand_ = w.button(">>");
        w.ctl(expand_).label = "?EXPAND";
        w.ctl(expand_).tip = "Expand All";
        place(w, expand_, 154, 3, 17, 12);
        contract_ = w.button("<");
        w.ctl(contract_).label = "?CONTRACT";
        w.ctl(contract_).tip = "Contract All";
        place(w, contract_, 173, 3, 17, 12);
        tree_ = w.list({ref(tree.rows.DISPLAY), "REL9:DISPLAY"}, "800LIT@s200@", &tree.rows);
        w.ctl(tree_).label = "?RELTREE";
        w.ctl(tree_).showHeaders = false;
        w.ctl(tree_).alert(crv::key::Ctrl + crv::key::Right);
        w.ctl(tree_).alert(crv::key::Ctrl + crv::key::Left);
        w.ctl(tree_).alert(crv::key::MouseRight);
        w.ctl(tree_).alert(crv::key::Apps);
        w.ctl(tree_).alert(crv::key::Space);
        place(w, tree_, 4, 16, 186, 222);

        list_ = browse_.list({{"Report Title", ref(CRH.ReportTitle), "s40", 159},
                              {"User", ref(CRH.UserID), "s3", 24},
                              {"Date", ref(CRH.ModifyDate), "d1b", 32, 'R'}});
        w.ctl(list_).label = "?LIST";
        w.ctl(list_).tip = "Browsing Records";
        place(w, list_, 196, 4, 270, 212);
        browse_.sortOrders({{"", CRHEADER.KeyReportID, ref(CRH.ReportID)}});
        browse_.bindFilter("LocReportName", ref(LocReportName));
        // A report type the user may not work with lists none of its views.
        browse_.bindFilter("LocMayList", ref(mayList_));
        browse_.setFilter("(CRH:ReportType=LocReportName AND LocMayList=1)");

        const struct {
            int* feq;
            const char* text;
            const char* label;
            const char* icon;
            const char* tip;
        } buttons[] = {
            {&view_, "&View", "?VIEW", "", ""},
            {&insert_, "&Insert", "?INSERT", "", ""},
            {&change_, "&Change", "?CHANGE", "", ""},
            {&delete_, "&Delete", "?DELETE", "", ""},
            {&memorize_, "", "?MEMORIZE", "Fave.ico", "Add to Favorites"},
            {&duplicate_, "", "?DUPLICATE", "copy.ico", "Duplicate"},
            {&export_, "", "?EXPORT", "export.ico", "Export This View"},
            {&training_, "", "?TRAINING", "training.ico", "Play training video"},
            {&close_, "&Close", "?CLOSE", "", ""},
            {&help_, "&Help", "?HELP", "", ""},
        };
        for (auto& b : buttons) {
            *b.feq = w.button(b.text);
            crv::Control& c = w.ctl(*b.feq);
            c.label = b.label, c.icon = b.icon, c.tip = b.tip;
        }
        place(w, view_, 196, 222, 40, 14);
        place(w, insert_, 238, 222, 40, 14);
        place(w, change_, 280, 222, 40, 14);
        place(w, delete_, 322, 222, 40, 14);
        place(w, memorize_, 196, 240, 40, 14);
        place(w, duplicate_, 238, 240, 40, 14);
        place(w, export_, 280, 240, 40, 14);
        place(w, training_, 322, 240, 40, 14);
        place(w, close_, 376, 222, 44, 14);
        place(w, help_, 422, 222, 44, 14);
        w.ctl(close_).isCancel = true;
        import_ = w.button("&Import Views from External Source");
        w.ctl(import_).label = "?IMPORT";
        place(w, import_, 4, 242, 186, 14);
        w.alert(crv::key::Insert);
        helpButton = help_;
        helpPage = "html/WX_Lensgrid.htm#lensgrid_selection_screen";

        addFile(*moduleFile("CRDETAIL"));
        addFile(*moduleFile("USERFILE"));
        addFile(*moduleFile("MEMLIMIT"));
        addFile(*moduleFile("RTREE1"));
        addFile(*moduleFile("RTREE2"));

        sort_.init(browse_);
        addService(sort_);
        // A larger window gives its height to the tree and its room to the views' list; the
        // buttons keep to the bottom edge, Close and Help to the corner.
        using crv::Anchor;
        for (int f : {tree_, blank_})
            resizer_.setStrategy(f, Anchor::Near, Anchor::Both);
        resizer_.setStrategy(list_, Anchor::Both, Anchor::Both);
        for (int f : {view_, insert_, change_, delete_, memorize_, duplicate_, export_, training_, import_})
            resizer_.setStrategy(f, Anchor::Near, Anchor::Far);
        for (int f : {close_, help_})
            resizer_.setStrategy(f, Anchor::Far, Anchor::Far);
        addService(resizer_);
        // Before the window opens: the fitter declares a measuring control of its own.
        fit_.addListBox(list_, browse_.rows());
        addService(fit_);
    }

    ViewTree tree;

    void open() override
    {
        WindowManager::open();
        crv::Window& w = window();
        LocReportName = "";
        REPORTFILTER = "";
        browse_.reset();
        if (std::string why = tree.rebuild(); !why.empty())
            crv::message(why + "||The tree shows the views as they were last counted.", "Lensgrid", crv::Icon::Information);
        w.ctl(blank_).hide = true;
        w.select(tree_, tree.rows.records() ? 1 : 0);
        w.display();
    }

    int takeEvent() override
    {
        crv::Window& w = window();
        if (w.event() == crv::event::AlertKey && w.keyCode() == crv::key::Insert) {
            w.post(crv::event::Accepted, insert_);
            return crv::level::Notify;
        }
        // A double-click on a row, or Enter on it, opens the view; one on a header's divider
        // fits the column.
        const bool enter = w.event() == crv::event::AlertKey && w.keyCode() == crv::key::Enter;
        if (w.field() == list_ && (enter || (w.event() == crv::event::Accepted && w.keyCode() == crv::key::MouseLeft2 &&
                                             w.ctl(list_).mouseZone != 1))) {
            if (browse_.rows().rowCount() > 0)
                w.post(crv::event::Accepted, view_);
            return crv::level::Notify;
        }
        if (w.field() == tree_)
            if (int lv = takeTreeEvent(); lv == crv::level::Notify)
                return lv;
        if (w.event() == crv::event::GainFocus && w.field() == 0) {
            const size_t row = tree.reloadKeeping(w.choice(tree_));
            w.select(tree_, row);
            w.display();
        }
        return WindowManager::takeEvent();
    }

    int takeAccepted() override
    {
        const int f = field();
        if (f == view_ || f == change_)
            openView(f == view_ ? "V" : "CC");
        else if (f == insert_)
            insertView();
        else if (f == delete_)
            deleteView();
        else if (f == memorize_) {
            if (mayWorkWith(LocReportName.str()) && highlighted())
                addHighlightedToFavourites();
        } else if (f == duplicate_) {
            if (mayWorkWith(LocReportName.str()) && highlighted() && duplicateHighlightedView())
                browse_.reset();
        } else if (f == export_) {
            if (mayWorkWith(LocReportName.str()) && highlighted())
                ExportView();
        } else if (f == training_) {
            playTraining();
            window().pressKey(crv::key::Tab);
        } else if (f == import_) {
            importViews();
        } else if (f == expand_) {
            tree.expandAll();
            window().display();
        } else if (f == contract_) {
            tree.contractAll();
            window().display();
        } else if (f == close_) {
            close();
        } else {
            return WindowManager::takeAccepted();
        }
        return crv::level::Notify;
    }

private:
    int takeTreeEvent()
    {
        crv::Window& w = window();
        const size_t row = w.choice(tree_);
        switch (w.event()) {
        case crv::event::NewSelection:
            selectType(row);
            if (w.keyCode() == crv::key::MouseRight)
                treePopup();
            return crv::level::Notify;
        case crv::event::Expanded:
            tree.expand(row);
            w.display();
            return crv::level::Notify;
        case crv::event::Contracted:
            tree.contract(row);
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
            } else if (k == crv::key::MouseRight || k == crv::key::Apps) {
                // A right click acts on the row under the mouse: it is selected first.
                if (const int under = w.ctl(tree_).mouseRow; k == crv::key::MouseRight && under > 0 &&
                                                             size_t(under) <= tree.rows.records() && size_t(under) != row) {
                    w.select(tree_, size_t(under));
                    selectType(size_t(under));
                    w.display();
                }
                treePopup();
                w.select(tree_, w.choice(tree_));
                w.display();
                return crv::level::Notify;
            }
            else
                return crv::level::Benign;
            w.select(tree_, row);
            w.display();
            return crv::level::Notify;
        }
        default: return crv::level::Benign;
        }
    }

    void treePopup()
    {
        const int choice = crv::popup(">>|<<");
        if (choice == 1)
            tree.expandAll();
        else if (choice == 2)
            tree.contractAll();
        window().display();
    }

    void selectType(size_t row)
    {
        LocReportName = tree.reportTypeOf(row);
        REPORTFILTER = LocReportName.str();
        mayList_ = CheckReportTypeAccess(LocReportName.clip()) ? 1 : 0;
        browse_.reset();
        window().display();
    }

    // The highlighted view's header into the buffer; false when the list is empty.
    bool highlighted() { return browse_.rows().rowCount() > 0 && browse_.fetchSelected(); }

    void openView(const char* letters)
    {
        if (!mayWorkWith(LocReportName.str()) || !highlighted())
            return;
        if (letters[0] == 'C' && lockRefuses(false))
            return;
        runReportView(letters);
        browse_.reset();
    }

    void insertView()
    {
        if (!mayWorkWith(LocReportName.str()))
            return;
        highlighted();
        runReportView("II");
        browse_.reset();
        if (browse_.rows().rowCount() > 0)
            tree.setHasViews(window().choice(tree_), true);
        window().display();
    }

    void deleteView()
    {
        if (!mayWorkWith(LocReportName.str()) || !highlighted() || lockRefuses(true))
            return;
        if (!deleteHighlightedView())
            return;
        browse_.reset();
        if (browse_.rows().rowCount() == 0)
            tree.setHasViews(window().choice(tree_), false);
        window().display();
    }

    void importViews()
    {
        const int kind = crv::message("Do you wish to import from an existing company|data set or from an exported Lensgrid file?",
                                      "Select Import Type", crv::Icon::Question, "&Data Set|&Export File");
        if (kind == 1) {
            ImportViews();
        } else if (kind == 2) {
            std::string path;
            if (!crv::fileDialog("Select a Lensgrid Export File", path, "Lensgrid Export files (*.lgx)|*.lgx|All Files|*.*"))
                return;
            PDFFILENAME = path;
            ReadViewExportFile();
        }
        browse_.reset();
        window().display();
    }

    crv::Str<50> LocReportName;
    uint8_t mayList_ = 1;
    crv::BrowseClass browse_;
    HeaderSortClass sort_{window()};
    ColumnFitClass fit_{window()};
    crv::WindowResizeClass resizer_;
    crv::TableRows noRows_;
    int blank_ = 0, header_ = 0, expand_ = 0, contract_ = 0, tree_ = 0, list_ = 0;
    int view_ = 0, insert_ = 0, change_ = 0, delete_ = 0, memorize_ = 0, duplicate_ = 0, export_ = 0, training_ = 0;
    int close_ = 0, help_ = 0, import_ = 0;
};

} // namespace

void BrowseLensgrid()
{
    LibraryWindow w;
    w.run();
}

} // namespace crvm2::lensgrid
