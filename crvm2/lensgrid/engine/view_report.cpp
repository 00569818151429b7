#include "crvm2/lensgrid/engine/view_report.h"

#include <fmt/format.h>

#include "crvdata/CRDETAIL.h"
#include "crvdata/CRHEADER.h"
#include "crvm2/frame/module_files.h"
#include "crvm2/frame/stock_warning.h"
#include "crvm2/lensgrid/engine/working_data.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/window/window_manager.h"
#include "platform/runtime/data/transaction.h"
#include "platform/runtime/values/date.h"
#include "platform/runtime/window/dialogs.h"

namespace crvm2::lensgrid {

using namespace crvdata;

namespace {

struct HeaderAndColumns {
    HeaderAndColumns()
    {
        for (const char* n : {"CRHEADER", "CRDETAIL"})
            if (moduleFile(n)->open() != 0 && failure.empty())
                failure = lastErrorText() + " Opening " + n;
    }
    ~HeaderAndColumns()
    {
        for (const char* n : {"CRHEADER", "CRDETAIL"})
            if (moduleFile(n)->file().isOpen())
                moduleFile(n)->close();
    }
    std::string failure;
};

std::string step(const char* s) { return lastErrorText() + s; }

std::string writeColumns(uint32_t id)
{
    CRDETAIL.clear();
    CRD.ReportID = id;
    CRDETAIL.set(CRDETAIL.KeyReportID, CRDETAIL.KeyReportID);
    int e = 0;
    while ((e = CRDETAIL.next()) == 0 && CRD.ReportID == id)
        if (CRDETAIL.remove() != 0)
            return step(" Deleting CRDetail");
    if (e != 0 && e != crv::data::NoRecordErr)
        return step(" Deleting CRDetail");
    for (size_t i = 1; i <= UsedQueue.records(); ++i) {
        const UsedRow& u = UsedQueue.entry(i);
        CRDETAIL.clear();
        CRD.ReportID = id;
        CRD.ColumnName = u.UQCOLUMNNAME;
        CRD.FieldName = u.UQFIELDNAME;
        CRD.Order = u.UQORDER;
        CRD.Formula = u.UQFORMULA.view().substr(0, 255);
        CRD.Picture = u.UQPICTURE;
        CRD.Justification = u.UQJUSTIFICATION;
        CRD.DecimalPlaces = u.UQDECIMALPLACES;
        CRD.TrueFalseType = u.UQTRUEFALSETYPE;
        CRD.Width = uint16_t(std::min<uint32_t>(u.UQWIDTH, 65535));
        CRD.UserPicture = u.UQUSERPICTURE;
        CRD.CharCase = u.UQCASE;
        CRD.Total = u.UQTOTAL;
        CRD.DataQPointer = u.DATAQPOINTER;
        CRD.Running = u.UQRUNNING;
        CRD.UserDef = u.UQUSERDEF;
        for (size_t s = 1; s <= SortQueue.records(); ++s) {
            const SortRow& q = SortQueue.entry(s);
            if (q.SQFIELDNAME == u.UQCOLUMNNAME) {
                CRD.SortID = q.SQSIGN.str() + std::to_string(q.SQSORT);
                CRD.Heading = q.SQHEADING == "H" ? 1 : 0;
                CRD.Subtotal = q.SQSUBTOTAL == "S" ? 1 : 0;
                break;
            }
        }
        if (CRDETAIL.primeAutoInc() != 0)
            return step(" Autoincrementing CRDetail");
        if (CRDETAIL.add() != 0)
            return step(" Inserting CRDetail");
    }
    return {};
}

// The least report view: the view's title (editable), its filter and its columns.
struct ReportViewWindow : crv::WindowManager {
    bool isNew;
    bool saved = false;
    int save = 0, closeButton = 0, titleEntry = 0;
    crv::Str<2000> filterShown;

    explicit ReportViewWindow(bool isNew)
        : WindowManager("ViewReport", "Lensgrid - " + (isNew ? CRH.ReportType.str() : CRH.ReportTitle.str())), isNew(isNew)
    {
        crv::Window& w = window();
        w.width = 400, w.height = 200;
        w.prompt("View &Title:");
        w.ctl(w.controls().size()).x = 6, w.ctl(w.controls().size()).y = 8;
        titleEntry = w.entry({crv::ref(LocalReportTitle), "LocalReportTitle"}, "@s40");
        w.ctl(titleEntry).x = 60, w.ctl(titleEntry).y = 6, w.ctl(titleEntry).width = 170, w.ctl(titleEntry).height = 12;
        const int type = w.string("Report Type: " + CRH.ReportType.str());
        w.ctl(type).x = 240, w.ctl(type).y = 8, w.ctl(type).width = 154, w.ctl(type).height = 10;
        filterShown = LOCALFILTER.blank() ? std::string("Filter: none") : "Filter: " + LOCALFILTER.str();
        const int filter = w.string({crv::ref(filterShown), "LOCALFILTER"}, "@s200");
        w.ctl(filter).x = 6, w.ctl(filter).y = 24, w.ctl(filter).width = 388, w.ctl(filter).height = 10;
        const int list = w.list({crv::ref(UsedQueue.UQCOLUMNNAME), "UsedQueue"},
                                "120L(2)|~Column~@s30@120L(2)|~Field~@s30@30R(2)|~Order~@n3@", &UsedQueue);
        w.ctl(list).x = 6, w.ctl(list).y = 38, w.ctl(list).width = 388, w.ctl(list).height = 136;
        save = w.button("&Save");
        w.ctl(save).x = 290, w.ctl(save).y = 180, w.ctl(save).width = 50, w.ctl(save).height = 14;
        closeButton = w.button("&Close");
        w.ctl(closeButton).x = 344, w.ctl(closeButton).y = 180, w.ctl(closeButton).width = 50, w.ctl(closeButton).height = 14;
        w.ctl(closeButton).isCancel = true;
        helpPage = "html/WX_Lensgrid.htm";
    }

    int takeAccepted() override
    {
        if (field() == save) {
            window().update();
            if (LocalReportTitle.blank()) {
                crv::message("Please enter a title for the view.", "Lensgrid", crv::Icon::Exclamation);
                window().select(titleEntry);
                return crv::level::Notify;
            }
            if (std::string f = saveViewDefinition(); !f.empty()) {
                crv::message(f, "Lensgrid", crv::Icon::Exclamation);
                return crv::level::Notify;
            }
            saved = true;
            response = crvdata::Response::Completed;
            close();
            return crv::level::Notify;
        }
        if (field() == closeButton) {
            close();
            return crv::level::Notify;
        }
        return WindowManager::takeAccepted();
    }
};

} // namespace

std::string loadViewDefinition()
{
    HeaderAndColumns files;
    if (!files.failure.empty())
        return files.failure;
    LocalReportTitle = CRH.ReportTitle;
    LOCALFILTER = CRH.Filter;
    UsedQueue.free();
    SortQueue.free();
    const uint32_t id = CRH.ReportID;
    CRDETAIL.clear();
    CRD.ReportID = id;
    CRDETAIL.set(CRDETAIL.KeyReportID, CRDETAIL.KeyReportID);
    while (CRDETAIL.next() == 0 && CRD.ReportID == id) {
        UsedRow& u = UsedQueue;
        u = UsedRow{};
        u.UQCOLUMNNAME = CRD.ColumnName;
        u.UQFIELDNAME = CRD.FieldName;
        u.UQORDER = CRD.Order;
        u.UQFORMULA = CRD.Formula;
        u.UQPICTURE = CRD.Picture;
        u.UQJUSTIFICATION = CRD.Justification;
        u.UQDECIMALPLACES = CRD.DecimalPlaces;
        u.UQTRUEFALSETYPE = CRD.TrueFalseType;
        u.UQWIDTH = CRD.Width;
        u.UQUSERPICTURE = CRD.UserPicture;
        u.UQCASE = CRD.CharCase;
        u.UQTOTAL = CRD.Total;
        u.DATAQPOINTER = CRD.DataQPointer;
        u.UQRUNNING = CRD.Running;
        u.UQUSERDEF = CRD.UserDef;
        UsedQueue.add(crv::asc(UsedQueue.UQORDER));
        const std::string sort = CRD.SortID.str();
        if (sort.size() >= 2 && (sort[0] == '+' || sort[0] == '-')) {
            SortRow& s = SortQueue;
            s = SortRow{};
            s.SQSIGN = sort.substr(0, 1);
            s.SQSORT = uint8_t(std::atoi(sort.c_str() + 1));
            s.SQFIELDNAME = CRD.ColumnName;
            s.SQHEADING = CRD.Heading == 1 ? "H" : "";
            s.SQSUBTOTAL = CRD.Subtotal == 1 ? "S" : "";
            SortQueue.add(crv::asc(SortQueue.SQSORT));
        }
        if (!(CRD.FieldName == "Calculated Field")) {
            AvailableQueue.AVFIELDNAME = CRD.FieldName;
            if (AvailableQueue.get(crv::asc(AvailableQueue.AVFIELDNAME)) == 0)
                AvailableQueue.remove();
        }
    }
    return {};
}

std::string saveViewDefinition()
{
    HeaderAndColumns files;
    if (!files.failure.empty())
        return files.failure;
    CRHEADER_Record edited = CRH;
    edited.ReportTitle = LocalReportTitle;
    edited.Filter = LOCALFILTER;
    edited.ModifyDate = crv::today();
    if (crv::data::logout(5, CRHEADER, CRDETAIL) != 0)
        return "The view is in use at another station (" + lastErrorText() + ").|It was not saved; please try again.";
    std::string failure;
    CRHEADER.clear();
    CRH.ReportID = edited.ReportID;
    if (CRHEADER.fetch(CRHEADER.KeyReportID) != 0) {
        failure = step(" Saving CRHeader");
    } else {
        CRH = edited;
        if (CRHEADER.put() != 0)
            failure = step(" Saving CRHeader");
        else
            failure = writeColumns(edited.ReportID);
    }
    if (failure.empty() && crv::data::commit() != 0)
        failure = step(" Saving CRHeader");
    if (!failure.empty())
        crv::data::rollback();
    CRH = edited;
    return failure;
}

void ViewReport()
{
    const char letter = ViewRequest.view()[0];
    if (letter == 'I') {
        HeaderAndColumns files;
        CRHEADER.clear();
        CRH.ReportType = REPORTFILTER.view().substr(0, 30);
        CRH.Typeface = "MS Sans Serif";
        CRH.FontSize = 8;
        CRH.FontColor = 0;
        CRH.FontStyle = 400;
        // What the designer gives a new header when it first opens it.
        CRH.UserID = USERID;
        CRH.ReadabilityBars = -1;
        CRH.ORIENTATION = "P";
        CRH.PAPER = "Letter";
        CRH.EarningsYear = crv::Number(crv::year(crv::today()));
        CRH.FILTERTYPE = 1;
        std::string failure = files.failure;
        if (failure.empty() && CRHEADER.primeAutoInc() != 0)
            failure = step(" Autoincrementing CRHeader");
        if (failure.empty() && CRHEADER.add() != 0)
            failure = step(" Inserting CRHeader");
        if (!failure.empty()) {
            crv::message(failure, "Lensgrid", crv::Icon::Exclamation);
            GLOBALRESPONSE = Response::Cancelled;
            return;
        }
        UsedQueue.free();
        SortQueue.free();
        LOCALFILTER = "";
        LocalReportTitle = "";
        ViewRequest = "IC";
        ViewStructureChanged = 0;
        DesignerConfirmed = 0;
    } else if (std::string f = loadViewDefinition(); !f.empty()) {
        crv::message(f, "Lensgrid", crv::Icon::Exclamation);
        GLOBALRESPONSE = Response::Cancelled;
        return;
    }
    const uint32_t id = CRH.ReportID;
    ReportViewWindow w(letter == 'I');
    w.run();
    // A new view the user closed without saving goes again, as a cancelled design does.
    if (letter == 'I' && !w.saved) {
        HeaderAndColumns files;
        CRHEADER.clear();
        CRH.ReportID = id;
        if (CRHEADER.fetch(CRHEADER.KeyReportID) == 0 && CRHEADER.remove() != 0)
            crv::message(step(" Deleting CRHeader"), "Lensgrid", crv::Icon::Exclamation);
        GLOBALRESPONSE = Response::Cancelled;
    }
}

} // namespace crvm2::lensgrid
