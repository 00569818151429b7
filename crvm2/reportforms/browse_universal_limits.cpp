// The universal job report definitions: inserted, changed, deleted, duplicated, added to the
// favourites and printed.
#include "crvdata/APLIMITS.h"
#include "crvdata/MEMLIMIT.h"
#include "crvdata/USERFILE.h"
#include "crvm2/frame/column_fit.h"
#include "crvm2/frame/header_sort.h"
#include "crvm2/frame/module_files.h"
#include "crvm2/reportforms/universal_report.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/window/window_manager.h"
#include "platform/runtime/data/errors.h"
#include "platform/runtime/values/text.h"
#include "platform/runtime/window/dialogs.h"

namespace crvm2 {

using namespace crvdata;
namespace rf = reportforms;

namespace {

class Browse : public crv::WindowManager {
public:
    Browse()
        : WindowManager("BrowseUniversalReportLimits", "Universal Job Reports"), rows_({"title", "user", "date", "id"}),
          sort_(window()), fit_(window())
    {
        helpPage = "html/JC_Universal_Report.htm";
        for (const char* f : {"APLIMITS", "ARLIMITS", "JCHEADER", "JCLIMITS", "LIMLIST", "MEMLIMIT", "USERFILE"})
            if (crv::FileManager* m = moduleFile(f))
                addFile(*m);
        procedure(1, UpdateUniversalReportLimits);
        declare();
        // The row carries its definition's id, so a header sort keeps each row with its record.
        sort_.init(rows_, list_);
        addService(sort_);
        fit_.addListBox(list_, rows_);
        addService(fit_);
    }

    void open() override
    {
        WindowManager::open();
        crv::Window& w = window();
        w.icon = "jc.ico";
        single_ = GLOBALREPORTLIMIT != 0;
        for (int c : {insert_, delete_, favourite_})
            w.ctl(c).hide = single_;
        refresh(0);
    }

    int takeAccepted() override
    {
        const int f = field();
        if (f == insert_ || f == change_ || f == delete_) {
            update(f == insert_ ? 1 : f == change_ ? 2 : 3);
        } else if (f == favourite_) {
            addFavourite();
        } else if (f == duplicate_) {
            duplicate();
        } else if (f == print_) {
            if (const std::string why = whyNotLoaded(); why.empty())
                rf::PrintUniversalReport();
            else
                crv::message(why, "Universal Job Report", crv::Icon::Information);
            refresh(0);
        } else if (f == close_) {
            close();
        } else {
            return WindowManager::takeAccepted();
        }
        return crv::level::Notify;
    }

    int takeEvent() override
    {
        crv::Window& w = window();
        if (w.field() == print_ && w.event() == crv::event::AlertKey && w.keyCode() == crv::key::MouseRight) {
            const int c = crv::popup("[(~preview.ico)]&Preview the Report to Screen|[(~print.ico)]Print Report Directly to "
                                     "Default Printer|[(~cross.ico)]Cancel");
            if (c == 2)
                GLO_PRINTPREVIEW = 0;
            if (c == 1 || c == 2)
                w.post(crv::event::Accepted, print_);
            return crv::level::Notify;
        }
        return WindowManager::takeEvent();
    }

private:
    // The highlighted definition into its buffer: "" or why there is none to print.
    std::string whyNotLoaded()
    {
        const size_t n = window().choice(list_);
        if (n < 1 || n > rows_.rowCount())
            return "Highlight the universal job report to print first.";
        APLIMITS.clear();
        APL.LimitID = int32_t(rows_.row(n)[3].number().toInt());
        if (moduleFile("APLIMITS")->tryFetch(APLIMITS.KeyLimitID) != 0)
            return "The highlighted report could not be read (" + crv::data::error() +
                   "); it may have been deleted at another station.";
        return "";
    }
    bool load() { return whyNotLoaded().empty(); }

    void refresh(int32_t pick)
    {
        // Reloaded rows come in the list's own order again.
        sort_.resetSort();
        rows_.clear();
        APLIMITS.clear();
        APL.Report = "Universal Job Report";
        APLIMITS.set(APLIMITS.KeyReport, APLIMITS.KeyReport);
        while (APLIMITS.next() == 0 && APL.Report == "Universal Job Report") {
            if (single_ && APL.LimitID != GLOBALREPORTLIMIT)
                continue;
            rows_.add({crv::Value(APL.ReportTitle.str()), crv::Value(APL.UserID.str()), crv::Value(APL.ModifyDate),
                       crv::Value(APL.LimitID)});
        }
        size_t row = rows_.rowCount() ? 1 : 0;
        for (size_t i = 1; i <= rows_.rowCount(); ++i)
            if (rows_.row(i)[3].number().toInt() == pick)
                row = i;
        window().select(list_, row);
        window().display();
    }

    void update(int request)
    {
        if (request != 1 && !load())
            return;
        if (request == 1)
            APLIMITS.clear();
        // The form refuses a definition locked by another user.
        run(1, request);
        refresh(request == 3 ? 0 : APL.LimitID);
    }

    void addFavourite()
    {
        if (!load())
            return;
        MEMLIMIT.set();
        while (MEMLIMIT.next() == 0)
            if (int32_t(ML.LimitID) == APL.LimitID && ML.LimitFile == "APLimits" && ML.UserID == USERID.view()) {
                crv::beep(crv::sound::Exclamation);
                crv::message("This report has already been added to your Favorite Report list.", "Report Already Added",
                             crv::Icon::Information);
                return;
            }
        crv::FileManager* mem = moduleFile("MEMLIMIT");
        MEMLIMIT.clear();
        if (mem->primeAutoInc() != 0)
            crv::message(crv::data::error() + " Autoincrementing MemLimit");
        ML.LimitID = uint32_t(APL.LimitID);
        ML.UserID = USERID;
        ML.LimitFile = "APLimits";
        ML.Report = "Universal Job Report";
        ML.ReportTitle = APL.ReportTitle;
        if (mem->tryInsert() != 0) {
            crv::message(crv::data::error() + " Inserting MemLimit");
            return;
        }
        crv::message("This report has now been added to your Favorite Report list", "Report Added");
    }

    void duplicate()
    {
        if (!load())
            return;
        const APLIMITS_Record source = APL;
        crv::FileManager* f = moduleFile("APLIMITS");
        APLIMITS.clear();
        if (f->primeAutoInc() != 0) {
            crv::message(crv::data::error());
            return;
        }
        const int32_t id = APL.LimitID;
        APL = source;
        APL.LimitID = id;
        APL.ReportTitle = crv::left("Copy of " + crv::clip(source.ReportTitle.str()), 40).substr(0, 40);
        APL.UserID = USERID;
        APL.ModifyDate = crv::today();
        APL.LOCKED = 0;
        if (f->tryInsert() != 0) {
            crv::message(crv::data::error());
            f->cancelAutoInc();
            return;
        }
        refresh(id);
    }

    void declare()
    {
        crv::Window& w = window();
        w.width = 330, w.height = 210;
        list_ = w.list({crv::ref(choice_), "?List"}, "160L(2)|M~Report Title~@s40@30L(2)|M~User ID~@s3@50R(2)|M~Modify Date~@d17b@",
                       &rows_);
        w.ctl(list_).label = "?List";
        w.place(list_, 6, 6, 318, 160);
        int x = 6;
        auto button = [&](const char* text, int width) {
            const int b = w.button(text);
            w.place(b, x, 172, width, 14);
            x += width + 4;
            return b;
        };
        insert_ = button("&Insert", 40);
        change_ = button("&Change", 40);
        delete_ = button("&Delete", 40);
        favourite_ = button("", 18);
        w.ctl(favourite_).icon = "fave.ico";
        w.ctl(favourite_).tip = "Add to Favorite Reports";
        w.ctl(favourite_).label = "?FAVORITE";
        duplicate_ = button("", 18);
        w.ctl(duplicate_).icon = "copy.ico";
        w.ctl(duplicate_).tip = "Duplicate Highlighted Report";
        w.ctl(duplicate_).label = "?DUPLICATE";
        print_ = button("&Print", 44);
        w.ctl(print_).alert(crv::key::MouseRight);
        x = 6;
        close_ = w.button("Close");
        w.ctl(close_).tip = "Close Window";
        w.ctl(close_).isCancel = true;
        w.place(close_, 232, 190, 44, 14);
        helpButton = w.button("Help");
        w.ctl(helpButton).tip = "See Help Window";
        w.place(helpButton, 280, 190, 44, 14);
    }

    crv::TableRows rows_;
    HeaderSortClass sort_;
    crvm2::ColumnFitClass fit_;
    int32_t choice_ = 0;
    bool single_ = false;
    int list_ = 0, insert_ = 0, change_ = 0, delete_ = 0, favourite_ = 0, duplicate_ = 0, print_ = 0, close_ = 0;
};

} // namespace

void BrowseUniversalReportLimits()
{
    Browse b;
    b.run();
}

} // namespace crvm2
