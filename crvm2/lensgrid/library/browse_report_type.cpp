#include "crvdata/CRHEADER.h"
#include "crvm2/frame/column_fit.h"
#include "crvm2/frame/header_sort.h"
#include "crvm2/frame/module_files.h"
#include "crvm2/lensgrid/engine/working_data.h"
#include "crvm2/lensgrid/library/library.h"
#include "crvm2/lensgrid/library/view_commands.h"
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

class ReportTypeWindow : public crv::WindowManager {
public:
    ReportTypeWindow()
        : WindowManager("BrowseReportType", "Lensgrid - " + REPORTFILTER.str()), browse_(*this, *moduleFile("CRHEADER"))
    {
        type_ = REPORTFILTER.str();
        favourite_ = GLOBALREPORTLIMIT != 0;
        // The whole view id: a favourite of a view beyond 65535 opens that view.
        favouriteId_ = uint32_t(GLOBALREPORTLIMIT);
        crv::Window& w = window();
        w.width = 330, w.height = 190;
        w.resizable = true;
        list_ = browse_.list({{"Report Title", ref(CRH.ReportTitle), "s40", 173},
                              {"User ID", ref(CRH.UserID), "s3", 35},
                              {"Modify Date", ref(CRH.ModifyDate), "d1b", 32, 'R'}});
        w.ctl(list_).label = "?LIST";
        w.ctl(list_).tip = "Browsing Records";
        place(w, list_, 4, 4, 260, favourite_ ? 182 : 164);
        browse_.sortOrders({{"", CRHEADER.KeyReportTitle, ref(CRH.ReportTitle), crv::Locator::Step}});
        browse_.bindFilter("ReportFilter", ref(reportFilter_));
        browse_.bindFilter("GlobalReportLimit", ref(favouriteId_));
        reportFilter_ = type_;
        browse_.setFilter(favourite_ ? "(CRH:ReportID=GlobalReportLimit)" : "(CRH:ReportType=ReportFilter)");

        const struct {
            int* feq;
            const char* text;
            const char* label;
            const char* icon;
            const char* tip;
        } buttons[] = {
            {&insert_, "&Insert", "?INSERT", "", ""},
            {&change_, "&Change", "?CHANGE", "", ""},
            {&delete_, "&Delete", "?DELETE", "", ""},
            {&view_, "&View", "?VIEW", "", ""},
            {&memorize_, "", "?MEMORIZE", "Fave.ico", "Add to Favorites"},
            {&duplicate_, "", "?DUPLICATE", "Copy.ico", "Duplicate"},
            {&training_, "", "?TRAINING", "training.ico", "Play training video"},
            {&close_, "Close", "?CLOSE", "", ""},
            {&help_, "Help", "?HELP", "", ""},
        };
        int y = 4;
        for (auto& b : buttons) {
            *b.feq = w.button(b.text);
            crv::Control& c = w.ctl(*b.feq);
            c.label = b.label, c.icon = b.icon, c.tip = b.tip;
            place(w, *b.feq, 270, y, 56, 14);
            y += b.feq == &view_ || b.feq == &training_ ? 24 : 17;
        }
        w.ctl(close_).isCancel = true;
        if (favourite_)
            for (int feq : {insert_, delete_, change_, memorize_})
                w.ctl(feq).hide = true;
        w.alert(crv::key::Insert);
        helpButton = help_;
        helpPage = "html/WX_Lensgrid.htm#lensgrid_reports_menu";
        // The source files of the views' drill-downs stay open while the window is.
        for (const char* f : {"CRDETAIL", "MEMLIMIT", "USERFILE", "SYSTEMS", "APDETAIL", "ARINV", "EQLOG", "PRUNDET",
                              "APINV", "APVENDOR", "EQHEADER", "ARCUST", "ARRCPT", "POMASTER", "INMASTER", "PRDETAIL",
                              "JCHEADER", "PRUNHD", "PRUNTABL", "PRTIMDET"})
            if (crv::FileManager* m = moduleFile(f))
                addFile(*m);
        sort_.init(browse_);
        addService(sort_);
        // A larger window gives its room to the list; the buttons keep to its right edge.
        resizer_.setStrategy(list_, crv::Anchor::Both, crv::Anchor::Both);
        for (auto& b : buttons)
            resizer_.setStrategy(*b.feq, crv::Anchor::Far, crv::Anchor::Near);
        addService(resizer_);
        // Before the window opens: the fitter declares a measuring control of its own.
        fit_.addListBox(list_, browse_.rows());
        addService(fit_);
    }

    void open() override
    {
        WindowManager::open();
        ViewStructureChanged = 1;
        if (!mayWorkWith(type_)) {
            close();
            return;
        }
        browse_.reset();
    }

    int takeEvent() override
    {
        crv::Window& w = window();
        if (w.event() == crv::event::AlertKey && w.keyCode() == crv::key::Insert) {
            // Opened from a favourite the window creates nothing.
            if (!favourite_)
                w.post(crv::event::Accepted, insert_);
            return crv::level::Notify;
        }
        if (w.field() == list_ && w.event() == crv::event::Accepted && w.keyCode() == crv::key::MouseLeft2 &&
            w.ctl(list_).mouseZone != 1) {
            if (browse_.rows().rowCount() > 0)
                w.post(crv::event::Accepted, view_);
            return crv::level::Notify;
        }
        return WindowManager::takeEvent();
    }

    int takeAccepted() override
    {
        const int f = field();
        if (f == insert_ && !favourite_) {
            if (mayWorkWith(type_)) {
                highlighted();
                window().update();
                runReportView("II");
                browse_.reset();
            }
        } else if (f == change_ || f == view_) {
            if (highlighted() && mayWorkWith(type_) && (f == view_ || !lockRefuses(false))) {
                window().update();
                runReportView(f == view_ ? "V" : "CC");
                browse_.reset();
            }
        } else if (f == delete_) {
            if (highlighted() && mayWorkWith(type_) && !lockRefuses(true) && deleteHighlightedView())
                browse_.reset();
        } else if (f == memorize_) {
            if (highlighted() && mayWorkWith(type_))
                addHighlightedToFavourites();
        } else if (f == duplicate_) {
            if (highlighted() && mayWorkWith(type_) && duplicateHighlightedView())
                browse_.reset();
        } else if (f == training_) {
            window().update();
            playTraining();
            window().pressKey(crv::key::Tab);
        } else if (f == close_) {
            close();
        } else {
            return WindowManager::takeAccepted();
        }
        return crv::level::Notify;
    }

private:
    bool highlighted() { return browse_.rows().rowCount() > 0 && browse_.fetchSelected(); }

    std::string type_;
    bool favourite_ = false;
    uint32_t favouriteId_ = 0;
    crv::Str<3000> reportFilter_;
    crv::BrowseClass browse_;
    HeaderSortClass sort_{window()};
    ColumnFitClass fit_{window()};
    crv::WindowResizeClass resizer_;
    int list_ = 0, insert_ = 0, change_ = 0, delete_ = 0, view_ = 0, memorize_ = 0, duplicate_ = 0, training_ = 0;
    int close_ = 0, help_ = 0;
};

} // namespace

void BrowseReportType()
{
    ReportTypeWindow w;
    w.run();
}

} // namespace crvm2::lensgrid
