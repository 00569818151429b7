#include "crvm2/lensgrid/engine/view_report.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "crvdata/CRHEADER.h"
#include "crvdata/PREMP.h"
#include "crvdata/PRTRANS.h"
#include "crvdata/USERFILE.h"
#include "crvm2/frame/column_fit.h"
#include "crvm2/frame/module_files.h"
#include "crvm2/frame/procedure_registry.h"
#include "crvm2/frame/report/report_road.h"
#include "crvm2/lensgrid/binding/bind_variables.h"
#include "crvm2/lensgrid/builders/build_view.h"
#include "crvm2/lensgrid/engine/data_slots.h"
#include "crvm2/lensgrid/engine/designer.h"
#include "crvm2/lensgrid/engine/view_output.h"
#include "crvm2/lensgrid/engine/view_rows.h"
#include "crvm2/lensgrid/engine/working_data.h"
#include "crvm2/overview/dashboard/window/drill_downs.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/services/window_resize_class.h"
#include "platform/framework/window/window_manager.h"
#include "platform/runtime/data/layout.h"
#include "platform/runtime/values/text.h"
#include "platform/runtime/window/dialogs.h"

namespace crvm2::lensgrid {

using namespace crvdata;

namespace {

ViewBuilder g_builder = nullptr;

// The report type of the open view, taken at entry: a drill-down may leave REPORTFILTER
// holding something else.
thread_local std::string g_type;

struct Snapshot {
    std::vector<UsedRow> used;
    std::vector<AvailableRow> available;
    std::vector<SortRow> sorts;
    std::string filter, title;
    CRHEADER_Record header;

    Snapshot()
    {
        for (size_t i = 1; i <= UsedQueue.records(); ++i)
            used.push_back(UsedQueue.entry(i));
        for (size_t i = 1; i <= AvailableQueue.records(); ++i)
            available.push_back(AvailableQueue.entry(i));
        for (size_t i = 1; i <= SortQueue.records(); ++i)
            sorts.push_back(SortQueue.entry(i));
        filter = LOCALFILTER.str();
        title = LocalReportTitle.str();
        header = CRH;
    }
    void restore() const
    {
        UsedQueue.free();
        for (const UsedRow& u : used)
            static_cast<UsedRow&>(UsedQueue) = u, UsedQueue.add();
        AvailableQueue.free();
        for (const AvailableRow& a : available)
            static_cast<AvailableRow&>(AvailableQueue) = a, AvailableQueue.add();
        SortQueue.free();
        for (const SortRow& s : sorts)
            static_cast<SortRow&>(SortQueue) = s, SortQueue.add();
        LOCALFILTER = filter;
        LocalReportTitle = title;
        CRH = header;
    }
};

// The shared values a drill-down may change, put back after it.
struct SavedGlobals {
    std::string reportFilter = REPORTFILTER.str();
    int32_t reportLimit = GLOBALREPORTLIMIT;
    crv::Decimal<15, 2> decimal = DECIMALVARIABLE;
    std::string job = JOBFIELD.str();
    ~SavedGlobals()
    {
        REPORTFILTER = reportFilter;
        GLOBALREPORTLIMIT = reportLimit;
        DECIMALVARIABLE = decimal;
        JOBFIELD = job;
    }
};

// Another user's locked view opens to be looked at only, while that user exists.
bool lockedByAnother()
{
    if (CRH.LOCKED == 0 || CRH.UserID == USERID)
        return false;
    crv::FileManager* users = moduleFile("USERFILE");
    if (!users || users->open() != 0)
        return true;
    USERFILE.clear();
    USR.UserID = CRH.UserID;
    const bool exists = users->tryFetch(USERFILE.KeyUserID) == 0;
    users->close();
    return exists;
}

void warn(const std::string& text) { crv::message(text, "Lensgrid", crv::Icon::Exclamation); }

// Saves, and says so when a formula was longer than a saved column keeps.
bool saveView()
{
    if (std::string f = saveViewDefinition(); !f.empty()) {
        warn(f);
        return false;
    }
    if (std::string cut = formulasCutAtSave(); !cut.empty())
        crv::message("The formulas of these columns were saved with their first 255 characters only:|" + cut,
                     "Lensgrid", crv::Icon::Information);
    return true;
}

// The shown lines as the window's list reads them: one field per column, then the line's colours.
class LineRows : public crv::RowSource {
public:
    std::vector<ViewLine> lines;
    size_t rowCount() const override { return lines.size(); }
    crv::Value cell(size_t row, size_t field) const override
    {
        if (row < 1 || row > lines.size())
            return crv::Value();
        const ViewLine& l = lines[row - 1];
        const size_t columns = UsedQueue.records();
        const size_t column = (field - 1) / 5 + 1, part = (field - 1) % 5;
        if (column > columns)
            return crv::Value();
        if (part == 1) // foreground
            return crv::Value(l.kind == ViewLine::Heading ? 0x800000 : -1);
        if (part == 2) // background
            return crv::Value(l.kind == ViewLine::Subtotal ? 0xF0E6DC : l.kind == ViewLine::Total ? 0xC8DCF0 : -1);
        if (part > 2)
            return crv::Value(-1);
        if ((l.kind == ViewLine::Heading || l.kind == ViewLine::Subtotal) && column == captionColumn())
            return crv::Value(l.caption);
        if (l.kind == ViewLine::Heading)
            return crv::Value(std::string());
        std::string t = lineCellText(column, l);
        if (UsedQueue.entry(column).UQTRUEFALSETYPE.clip() == "Check" && l.kind == ViewLine::Detail)
            t = t == "X" ? "\xE2\x9C\x93" : "";
        return crv::Value(t);
    }
};

// A column is as wide as its heading's longest word, and a true/false column as its words too
// (four dialog units a character, and a margin), whatever width the designer stored.
uint32_t trueFalseWidth(const UsedRow& u, const std::string& heading)
{
    const std::string_view style = u.UQTRUEFALSETYPE.clip();
    size_t chars = style.empty() ? 0 : style == "TF" ? 5 : style == "YN" ? 3 : 2;
    for (size_t at = 0; at < heading.size();) {
        const size_t end = std::min(heading.find(' ', at), heading.size());
        chars = std::max(chars, end - at);
        at = end + 1;
    }
    return uint32_t(chars * 4 + 8);
}

std::string listFormat()
{
    std::string f;
    for (size_t c = 1; c <= UsedQueue.records(); ++c) {
        const UsedRow& u = UsedQueue.entry(c);
        const std::string j(u.UQJUSTIFICATION.clip());
        const char align = j == "Right" ? 'R' : j == "Center" ? 'C' : 'L';
        std::string heading(u.UQCOLUMNNAME.clip());
        if (!u.UQRUNNING.blank() && !columnByHeading(u.UQRUNNING.clip()))
            heading += " ?"; // its source column is gone
        std::string clean;
        for (char ch : heading)
            if (ch != '~' && ch != '|' && ch != '@')
                clean += ch;
        f += std::to_string(std::max<uint32_t>(u.UQWIDTH, std::max<uint32_t>(20, trueFalseWidth(u, clean)))) + align +
             "(2)|*M~" + clean + "~@s255@";
    }
    return f.empty() ? std::string("100L(2)|M~(no columns)~@s20@") : f;
}

struct ReportViewWindow : crv::WindowManager {
    bool readOnly;
    bool incomplete = false;
    int list = 0, modify = 0, save = 0, print = 0, copy = 0, sheetButton = 0, exportButton = 0, viewRecord = 0,
        closeButton = 0, restricted = 0, countString = 0;
    LineRows rows;
    crv::Str<80> countText;
    crv::WindowResizeClass resizer;
    crvm2::ColumnFitClass fit{window()};

    explicit ReportViewWindow(bool readOnly) : WindowManager("ViewReport", ""), readOnly(readOnly)
    {
        crv::Window& w = window();
        w.width = 640, w.height = 380;
        w.resizable = true;
        helpPage = "html/WX_Lensgrid.htm";
        helpTopic = "lensgrid_report_view";
        list = w.list({crv::ref(countText), "DataQueue"}, listFormat(), &rows);
        place(list, 4, 4, 632, 330);
        countString = w.string({crv::ref(countText), "RowCount"}, "@s80");
        place(countString, 4, 337, 300, 10);
        restricted = w.string("Information restricted due to insufficient user access level.");
        place(restricted, 310, 337, 326, 10);
        modify = button("&Modify View", 4);
        save = button("&Save", 72);
        print = button("&Print", 140);
        copy = button("&Copy", 208);
        sheetButton = button("Spreads&heet", 276);
        exportButton = button("&Export Text", 344);
        viewRecord = button("View &Record", 412);
        closeButton = button("&Close", 572);
        w.ctl(closeButton).isCancel = true;
        const crv::Font font{std::string(CRH.Typeface.clip()), int(CRH.FontSize), int32_t(CRH.FontColor),
                             int(CRH.FontStyle)};
        w.ctl(list).font = font;
        // Sizing the window (maximising too) gives the room to the rows; the line below keeps
        // to the bottom edge, Close to the corner.
        using crv::Anchor;
        resizer.setStrategy(list, Anchor::Both, Anchor::Both);
        for (int f : {countString, restricted, modify, save, print, copy, sheetButton, exportButton, viewRecord})
            resizer.setStrategy(f, Anchor::Near, Anchor::Far);
        resizer.setStrategy(closeButton, Anchor::Far, Anchor::Far);
        addService(resizer);
        fit.addListBox(list, rows);
        addService(fit);
    }
    void place(int feq, int x, int y, int wd, int ht)
    {
        window().place(feq, x, y, wd, ht);
    }
    int button(const char* text, int x)
    {
        const int b = window().button(text);
        place(b, x, 352, 64, 16);
        return b;
    }

    void refresh()
    {
        crv::Window& w = window();
        rows.lines = viewLines(CRH.SUBTOTALSONLY == 1);
        w.ctl(list).setFormat(listFormat());
        size_t details = DataQueue.records() - (hasTotalsRow() ? 1 : 0);
        countText = std::to_string(details) + (details == 1 ? " row" : " rows");
        w.title = title();
        w.ctl(restricted).hide = !(PayrollInfoRestricted || PayrollRowsWithheld);
        w.ctl(modify).disable = readOnly || !designer();
        w.ctl(save).disable = readOnly;
        if (w.ctl(list).selected > rows.lines.size())
            w.ctl(list).selected = rows.lines.empty() ? 0 : 1;
        if (!w.ctl(list).selected && !rows.lines.empty())
            w.ctl(list).selected = 1;
        w.display();
    }

    std::string title() const
    {
        return "Lensgrid - " + std::string(LocalReportTitle.clip()) + " (" + g_type + ")" +
               (incomplete ? " (incomplete)" : "");
    }

    void open() override
    {
        window().title = title();
        WindowManager::open();
        refresh();
    }

    // The last mouse press on the list was on one of its rows, not a divider, header or scroll bar.
    bool onRow() { return window().ctl(list).mouseRow >= 1 && window().ctl(list).mouseZone != 1; }

    const ViewLine* selectedLine()
    {
        const size_t s = window().choice(list);
        return s >= 1 && s <= rows.lines.size() ? &rows.lines[s - 1] : nullptr;
    }

    void drillDown()
    {
        const ViewLine* l = selectedLine();
        if (!l || l->kind != ViewLine::Detail)
            return;
        const size_t row = l->row;
        const RecordView rv = recordViewOf(g_type);
        std::function<void()> proc = rv.procedure.empty() ? std::function<void()>() : overviewWindow(rv.procedure);
        SavedGlobals saved;
        const std::string id(DataQueue.recordId(row));
        if (proc && openRecord(rv, id, proc))
            return;
        showRowRecord(row);
    }

    // The row's source record into its buffer, and the registered window on it. False when the
    // window cannot be reached (its file will not open); nothing opens when the record is gone.
    bool openRecord(const RecordView& rv, const std::string& id, const std::function<void()>& proc)
    {
        crv::FileManager* f = moduleFile(rv.file);
        if (!f || f->open() != 0)
            return false;
        crv::data::File& file = f->file();
        file.clear();
        bool found = true;
        if (rv.key.empty()) {
            // The invoice window reads its invoice itself from the id in the buffer.
            setField(file, "InvoiceID", id);
        } else {
            const crv::data::FileDesc& d = file.desc();
            int key = -1;
            for (uint16_t k = 0; k < d.keyCount; ++k)
                if (rv.key == d.keys[k].name)
                    key = k;
            found = key >= 0 && setField(file, d.fields[d.keys[key].parts[0].field].name, id) &&
                    f->tryFetch(crv::data::KeyRef{key}) == 0;
        }
        if (found && (rv.procedure == "OVViewEmp" || rv.procedure == "OVViewPRTrans"))
            found = payrollRecordAllowed(rv.procedure == "OVViewPRTrans");
        if (found) {
            if (rv.procedure == "OVGLDetail") {
                REPORTFILTER = "From Lensgrid";
                DECIMALVARIABLE = crv::Number(filterPeriod());
            }
            GLOBALREQUEST = uint8_t(rv.request);
            proc();
        }
        f->close();
        return true;
    }

    static bool setField(crv::data::File& file, std::string_view name, const std::string& id)
    {
        const int field = crv::data::findField(file.desc(), name);
        if (field < 0)
            return false;
        crv::data::fieldRef(file.desc(), file.record(), uint16_t(field)).set(crv::Value(id));
        return true;
    }

    // The payroll overview's check, as the payroll windows check no rights themselves.
    static bool payrollRecordAllowed(bool check)
    {
        crv::FileManager* employees = moduleFile("PREMP");
        crv::FileManager* users = moduleFile("USERFILE");
        if (check && employees && employees->open() == 0) {
            PREMP.clear();
            PRE.EmployeeID = PRTR.EmployeeID;
            employees->tryFetch(PREMP.KeyEmployeeID);
            employees->close();
        }
        USERFILE.clear();
        if (users && users->open() == 0) {
            USR.UserID = USERID;
            if (users->tryFetch(USERFILE.KeyUserID) != 0)
                USERFILE.clear();
            users->close();
        }
        const std::string who = "User " + std::string(USERID.clip());
        if (PRE.Executive != 0 && USR.PRExecutive == 0) {
            crv::message(who + " is not authorized to view this executive payroll record.", "Access Denied",
                         crv::Icon::Exclamation);
            return false;
        }
        if (USR.PRAmounts == 0) {
            crv::message(who + " is not authorized to view this pay information.", "Access Denied", crv::Icon::Exclamation);
            return false;
        }
        return true;
    }

    // The period a Trial Balance row drills into: "{FISCAL PERIOD}" then "=" and digits or
    // {CURFP} in the view's filter, in any case and spacing; the current period otherwise.
    static uint32_t filterPeriod()
    {
        const std::string f = crv::upper(LOCALFILTER.clip());
        const std::string label = "{FISCAL PERIOD}";
        for (size_t at = f.find(label); at != std::string::npos; at = f.find(label, at + 1)) {
            size_t i = at + label.size();
            while (i < f.size() && f[i] == ' ')
                ++i;
            if (i >= f.size() || f[i] != '=')
                continue;
            ++i;
            while (i < f.size() && f[i] == ' ')
                ++i;
            if (f.compare(i, 7, "{CURFP}") == 0)
                return CURRENTFISCALPERIOD;
            size_t j = i;
            while (j < f.size() && std::isdigit(static_cast<unsigned char>(f[j])))
                ++j;
            if (j > i)
                return uint32_t(std::stoul(f.substr(i, j - i)));
        }
        return CURRENTFISCALPERIOD;
    }

    // The row's values, one line per column, in a window that changes nothing.
    void showRowRecord(size_t row)
    {
        crv::TableRows values({"Field", "Value"});
        values.add({crv::Value("Record"), crv::Value(std::string(DataQueue.recordId(row)))});
        for (size_t c = 1; c <= UsedQueue.records(); ++c)
            values.add({crv::Value(std::string(UsedQueue.entry(c).UQCOLUMNNAME.clip())), crv::Value(cellText(c, row))});
        struct Viewer : crv::WindowManager {
            using WindowManager::WindowManager;
            int closeButton = 0;
            int takeAccepted() override
            {
                if (field() == closeButton) {
                    close();
                    return crv::level::Notify;
                }
                return WindowManager::takeAccepted();
            }
        } v("ViewLensgridRecord", "View Record - " + g_type);
        crv::Window& w = v.window();
        w.width = 320, w.height = 220;
        crv::Str<1> none;
        const int l = w.list({crv::ref(none), "Record"}, "100L(2)|M~Field~@s30@200L(2)|M~Value~@s255@", &values);
        w.ctl(l).x = 4, w.ctl(l).y = 4, w.ctl(l).width = 312, w.ctl(l).height = 190;
        v.closeButton = w.button("&Close");
        crv::Control& c = w.ctl(v.closeButton);
        c.x = 252, c.y = 200, c.width = 64, c.height = 16;
        c.isCancel = true;
        c.isDefault = true;
        v.run();
    }

    int takeEvent() override
    {
        // The fitter takes double-clicks on the list's dividers; one on a row opens the row.
        // One anywhere else on the list (its scroll bar, its headers) opens nothing.
        crv::Window& w = window();
        if (w.event() == crv::event::AlertKey && w.field() == list && w.keyCode() == crv::key::MouseLeft2) {
            if (onRow())
                drillDown();
            return w.ctl(list).mouseZone == 1 ? WindowManager::takeEvent() : crv::level::Notify;
        }
        return WindowManager::takeEvent();
    }

    int takeAccepted() override
    {
        const int f = field();
        if (f == modify) {
            const int r = runDesigner(false);
            if (r != 0 && saveView()) {
                if (r == 1)
                    incomplete = !buildViewRows();
                else
                    FinishViewRows();
            }
            refresh();
            return crv::level::Notify;
        }
        if (f == save) {
            if (saveView()) {
                response = Response::Completed;
                crv::message("The view \"" + std::string(LocalReportTitle.clip()) + "\" was saved.", "Lensgrid",
                             crv::Icon::Information);
            }
            return crv::level::Notify;
        }
        if (f == copy) {
            crv::setClipboard(viewAsText(CRH.SUBTOTALSONLY == 1));
            return crv::level::Notify;
        }
        if (f == sheetButton) {
            if (std::string e = sendToSpreadsheet(std::string(LocalReportTitle.clip()), CRH.SUBTOTALSONLY == 1); !e.empty())
                warn(e);
            return crv::level::Notify;
        }
        if (f == exportButton) {
            // The export window of the printing part when the module has it; a plain text file else.
            if (crvm2::Procedure exportSettings = crvm2::findProcedure("EXPORTSETTINGS")) {
                exportSettings();
                return crv::level::Notify;
            }
            std::string path = crv::clip(LocalReportTitle) + ".txt";
            if (crv::fileDialog("Export the View's Rows", path, "Text Files|*.txt|All Files|*.*", crv::FileMode::Save))
                if (std::string e = writeViewText(path, CRH.SUBTOTALSONLY == 1); !e.empty())
                    warn(e);
            return crv::level::Notify;
        }
        if (f == print) {
            if (crvm2::Procedure printReport = crvm2::findProcedure("PRINTCUSTOMREPORT"))
                printReport();
            else
                printView();
            return crv::level::Notify;
        }
        if (f == viewRecord || (f == list && keyCode() == crv::key::MouseLeft2 && onRow())) {
            drillDown();
            return crv::level::Notify;
        }
        if (f == closeButton) {
            close();
            return crv::level::Notify;
        }
        return WindowManager::takeAccepted();
    }

    void printView();
};

// The printed view until its own report layout exists: the shown lines on a plain layout of
// the view's columns, along the module's report road (preview, print, PDF, e-mail).
struct PlainViewReport : ReportRoad {
    PlainViewReport() : ReportRoad("PrintCustomReport", report, CRHEADER)
    {
        alwaysPreview = false;
        defaultPdfName = "Report.pdf";
        report.jobName = std::string(LocalReportTitle.clip());
        report.orientation = CRH.ORIENTATION == "L" ? crv::report::Orientation::Landscape
                                                    : crv::report::Orientation::Portrait;
        const int across = report.orientation == crv::report::Orientation::Landscape ? 10000 : 7500;
        report.detailArea = {500, 1300, across, 8800};
        report.font = crv::report::Font{"Arial", 8};
        title = std::string(LocalReportTitle.clip());
        report.header.y = 500;
        report.header.add({"?REPORTTITLE", crv::report::ControlType::String, 500, 0, across, 250}).use = crv::ref(title);
        report.header.back().font = crv::report::Font{"Arial", 12, 700};
        report.header.add({"?FILTER", crv::report::ControlType::String, 500, 260, across, 180}).use = crv::ref(filter);
        cells.resize(std::max<size_t>(UsedQueue.records(), 1));
        // A view that shows a payroll amount holds pay: the files made of it are the user's alone.
        for (size_t c = 1; c <= UsedQueue.records(); ++c)
            if (IsPayrollAmount(DataSourceNo, crv::clip(UsedQueue.entry(c).UQFIELDNAME)))
                report.confidential = true;
        crv::report::Band& heading = report.addDetail("?HEADINGS", 200);
        crv::report::Band& line = report.addDetail("?DETAIL", 180);
        crv::report::Band& strong = report.addDetail("?STRONG", 200);
        strong.font = crv::report::Font{"Arial", 8, 700};
        heading.font = strong.font;
        int x = 0;
        for (size_t c = 1; c <= UsedQueue.records(); ++c) {
            const UsedRow& u = UsedQueue.entry(c);
            const int w = std::max<int>(int(u.UQWIDTH) * 15, 300);
            const auto align = u.UQJUSTIFICATION.clip() == "Right" ? crv::report::Align::Right : crv::report::Align::Left;
            headings.push_back(std::string(u.UQCOLUMNNAME.clip()));
            for (crv::report::Band* b : {&heading, &line, &strong}) {
                crv::report::Control& k = b->add({"?C" + std::to_string(c), crv::report::ControlType::String, x, 0, w - 40, 170});
                k.align = align;
            }
            x += w;
        }
        for (size_t c = 0; c < headings.size(); ++c)
            heading.controls[c].text = headings[c];
        for (size_t c = 0; c < cells.size() && c < line.controls.size(); ++c) {
            line.controls[c].use = crv::ref(cells[c]);
            strong.controls[c].use = crv::ref(cells[c]);
        }
        filter = LOCALFILTER.blank() ? std::string("No Filter - All Records Displayed")
                                     : "Record Filter: " + std::string(LOCALFILTER.clip()).substr(0, 250);
    }
    void defineView(crv::data::View& v) override
    {
        id = CRH.ReportID;
        v.order(CRHEADER.KeyReportID).range("CRH:ReportID", crv::ref(id));
    }
    void body() override
    {
        report.print(*report.band("?HEADINGS"));
        for (const ViewLine& l : viewLines(CRH.SUBTOTALSONLY == 1)) {
            for (size_t c = 1; c <= UsedQueue.records(); ++c) {
                const bool caption = (l.kind == ViewLine::Heading || l.kind == ViewLine::Subtotal) && c == captionColumn();
                cells[c - 1] = caption ? l.caption : l.kind == ViewLine::Heading ? std::string() : lineCellText(c, l);
            }
            report.print(*report.band(l.kind == ViewLine::Detail ? "?DETAIL" : "?STRONG"));
        }
    }
    crv::report::Report report;
    uint32_t id = 0;
    crv::Str<250> title, filter;
    std::vector<crv::Str<255>> cells;
    std::vector<std::string> headings;
};

void ReportViewWindow::printView()
{
    // The printout shows the header's title and filter text.
    CRH.ReportTitle = LocalReportTitle;
    CRH.Filter = LOCALFILTER;
    crv::FileManager* f = moduleFile("CRHEADER");
    if (f && f->open() == 0) {
        callReport([] {
            PlainViewReport r;
            r.run();
        });
        f->close();
    }
}

} // namespace

RecordView recordViewOf(std::string_view type)
{
    static const std::vector<std::pair<std::vector<std::string_view>, RecordView>> table = {
        {{"Job Summary Report", "Job Listing"}, {"OVViewJCHeader", 2, "JCHEADER", "KeyJobID"}},
        {{"Job Cost Analysis Report"}, {"OVViewJCCost", 2, "JCCOST", "KeyRecordID"}},
        {{"Change Order Listing", "Change Order Detail"}, {"OVViewChangeOrders", 2, "JCCOH", "KeyCOID"}},
        {{"Purchase Order Listing", "Purchase Order Detail"}, {"OVViewPO", 2, "POMASTER", "KeyPOID"}},
        {{"Receipt Listing"}, {"OVViewARRcpt", 2, "ARRCPT", "KeyReceiptNumber"}},
        {{"Posted Invoice Analysis", "Posted Invoice Detail", "Invoice Payment Detail"}, {"OVViewAPInv", 2, "APINV", ""}},
        {{"AR Invoice Listing", "AR Invoice Detail Listing", "Job Status Reports"}, {"OVViewARInv", 2, "ARINV", "KeyInvoiceID"}},
        {{"Employee Listing"}, {"OVViewEmp", 2, "PREMP", "KeyEmployeeID"}},
        {{"Earnings Detail", "Deduction Detail", "Timesheet Detail"}, {"OVViewPRTrans", 2, "PRTRANS", "KeyTransID"}},
        {{"Job Cost Detail Listing", "Transaction Report", "Detail by Account", "Check Registers",
          "Equipment Detail Reports", "Cash Disbursements"},
         {"OVViewTransaction", 2, "GLTRANS", "KeyRecordID"}},
        {{"Trial Balance", "Subsidiary Schedule"}, {"OVGLDetail", 6, "GLMASTER", "KeyAccount"}},
        {{"Equipment Listing"}, {"OVViewEQHeader", 2, "EQHEADER", "KeyEquipmentID"}},
        {{"Equipment Analysis Reports"}, {"OVViewEQCost", 2, "EQCOST", "KeyRecordID"}},
        {{"Post Log"}, {"ViewPostLog", 6, "POSTLOG", "KeyConfirmation"}},
    };
    type = crv::clipView(type);
    for (const auto& [types, view] : table)
        for (std::string_view t : types)
            if (type == t)
                return view;
    return {};
}

void setViewBuilder(ViewBuilder builder) { g_builder = builder; }

int runDesigner(bool newView)
{
    const Snapshot before;
    ViewRequest = std::string(ViewRequest.view().substr(0, 1)) + (newView ? "I" : "C");
    ViewStructureChanged = 0;
    DesignerConfirmed = 0;
    const std::function<void()> d = designer();
    if (d)
        d();
    else
        crv::message("The view designer is not available.", "Lensgrid", crv::Icon::Exclamation);
    const int result = ViewStructureChanged;
    if (result == 0)
        before.restore();
    return result;
}

bool buildViewRows()
{
    DataQueue.free();
    DataQueue.reserveSlots(reservedNumericSlots());
    TranslationSkipped = 0;
    ViewFilter = LOCALFILTER;
    ViewFilterExpr = "";
    for (size_t i = 1; i <= UsedQueue.records(); ++i)
        if (!UsedQueue.entry(i).UQRFORMULA.blank()) {
            UsedQueue.get(i);
            UsedQueue.UQRFORMULA = "";
            UsedQueue.put();
        }
    REPORTFILTER = g_type;
    const BuildOutcome outcome = g_builder ? g_builder() : BuildView();
    FinishViewRows();
    return outcome != BuildOutcome::Cancelled;
}

void ViewReport()
{
    const char letter = ViewRequest.view()[0];
    g_type = letter == 'I' ? crv::clip(REPORTFILTER.view().substr(0, 30)) : crv::clip(CRH.ReportType);
    ReadPayrollAmountRight();
    PayrollInfoRestricted = 0;
    bool readOnly = false;
    if (letter == 'I') {
        if (g_type.empty()) {
            crv::message("Select a report type first.", "Lensgrid", crv::Icon::Exclamation);
            GLOBALRESPONSE = Response::Cancelled;
            return;
        }
        if (std::string f = insertNewView(); !f.empty()) {
            warn(f);
            GLOBALRESPONSE = Response::Cancelled;
            return;
        }
        UsedQueue.free();
        SortQueue.free();
        LOCALFILTER = "";
        LocalReportTitle = "";
        ViewRequest = "II";
        if (runDesigner(true) == 0) {
            if (std::string f = deleteNewView(); !f.empty())
                warn(f);
            GLOBALRESPONSE = Response::Cancelled;
            return;
        }
        saveView();
        ViewRequest = "CC"; // saved: later designs work on an existing view
    } else {
        DesignerStartsChanged = 0;
        if (std::string f = loadViewDefinition(); !f.empty()) {
            warn(f);
            GLOBALRESPONSE = Response::Cancelled;
            return;
        }
        readOnly = lockedByAnother();
        if (letter == 'C' && !readOnly && runDesigner(false) != 0)
            saveView();
    }
    ReportViewWindow w(readOnly);
    w.incomplete = !buildViewRows();
    w.run();
    GLOBALRESPONSE = w.response == Response::Completed || letter == 'I' ? Response::Completed : Response::Cancelled;
}

} // namespace crvm2::lensgrid
