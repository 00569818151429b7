// The payroll overview: the company's payroll of the year by quarter on four tabs with their
// graphs, and the employee list from which an employee's overview opens.
#include <filesystem>

#include "crvdata/GLFISCAL.h"
#include "crvdata/PREMP.h"
#include "crvdata/PREMPS.h"
#include "crvdata/PRPRIOR.h"
#include "crvdata/PRPRIORS.h"
#include "crvdata/PRTRANS.h"
#include "crvdata/PRUNTRAN.h"
#include "crvm2/frame/report/report_road.h"
#include "crvm2/overview/activity/payroll/pay_rights.h"
#include "crvm2/overview/activity/payroll/payroll.h"
#include "crvm2/overview/activity/payroll/payroll_figures.h"
#include "crvm2/overview/dashboard/opened_files.h"
#include "crvm2/overview/dashboard/series.h"
#include "crvm2/overview/ledgers/ar_invoice_view.h"
#include "crvm2/overview/ledgers/layout.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/crvdata/send_to.h"
#include "platform/framework/services/ini_class.h"
#include "platform/framework/window/window_manager.h"
#include "platform/kits/graph/draw.h"
#include "platform/kits/graph/graph.h"
#include "platform/runtime/files/temp_name.h"
#include "platform/runtime/values/text.h"
#include "platform/runtime/window/dialogs.h"

namespace crvm2 {

using namespace crvdata;
using namespace crvm2::payroll;
using crv::ref;
using ledgers::at;
namespace fs = std::filesystem;

namespace payroll {

std::string lastNameFirst()
{
    const std::string first(PRE.FirstName.clip()), last(PRE.LastName.clip()), middle(PRE.Middle.clip());
    const std::string full(PRE.FullName.clip());
    const std::string standard = first + " " + std::string(1, PRE.Middle.view().empty() ? ' ' : PRE.Middle.view()[0]) + ".";
    std::string name;
    if (full.compare(0, standard.size(), standard) == 0 && full.size() >= standard.size()) {
        name = last + ", " + first;
        if (!middle.empty())
            name += " " + middle + ".";
    } else {
        const size_t at = last.empty() ? std::string::npos : full.find(last);
        // A full name kept last name first already reads as wanted; cutting it before the last
        // name would leave the last name alone.
        if (at == 0)
            name = full;
        else
            name = last + ", " + (at == std::string::npos ? std::string() : full.substr(0, at));
    }
    return name;
}

} // namespace payroll

namespace {

constexpr const char* kFigurePicture = "@n-18.2";
constexpr int32_t kGreen = 0x008000, kBrightGreen = 0x00FF00, kRed = 0xFF0000, kPink = 0xFF8080;
// Pixels of a drawn graph per dialog unit, larger than the screen for sharpness.
constexpr double kPxX = 3.0, kPxY = 3.25, kGraphDpi = 96 * kPxX / 1.6;

struct EmployeeRow {
    uint16_t id = 0;
    int32_t idColours[4] = {-1, -1, -1, -1};
    crv::Str<40> name;
    int32_t nameColours[4] = {-1, -1, -1, -1};
    Money gross;
    int32_t grossColours[4] = {-1, -1, -1, -1};
    uint8_t status = 0, executive = 0;
    crv::Date terminated;
    crv::Str<20> lastName;
};
crv::QueueFields queueFields(EmployeeRow& r)
{
    crv::QueueFields f{{"PRE:EmployeeID", ref(r.id)}};
    auto colours = [&](int32_t* c, const char* n) {
        for (int i = 0; i < 4; ++i)
            f.push_back({std::string(n) + std::to_string(i + 1), ref(c[i])});
    };
    colours(r.idColours, "IDCOLOUR");
    f.push_back({"LOC:FullName", ref(r.name)});
    colours(r.nameColours, "NAMECOLOUR");
    f.push_back({"LOC:FedGross", ref(r.gross)});
    colours(r.grossColours, "GROSSCOLOUR");
    f.push_back({"PRE:Status", ref(r.status)});
    f.push_back({"PRE:Executive", ref(r.executive)});
    f.push_back({"PRE:TerminationDate", ref(r.terminated)});
    f.push_back({"PRE:LastName", ref(r.lastName)});
    return f;
}

fs::path settingsFile() { return fs::path(std::string(INIPATH.clip())) / "Corvana.ini"; }

class PayrollOverview : public crv::WindowManager {
public:
    PayrollOverview() : WindowManager("OVPayroll", "Payroll Overview")
    {
        helpPage = "html/OV_Payroll.htm";
        declare();
    }

    int init() override
    {
        files_ = std::make_unique<OpenedFiles>(std::initializer_list<crv::data::File*>{
            &PREMP, &PRPRIOR, &PREMPS, &PRPRIORS, &PRTRANS, &GLFISCAL, &PRUNTRAN});
        crv::IniClass ini;
        ini.init(settingsFile());
        const std::string flags = ini.fetch("Wexmoor Corvana", "PREmployees", "");
        if (flags.empty()) {
            ShowActive = ShowInactive = ShowTerminated = 1;
        } else {
            uint8_t* to[3] = {&ShowActive, &ShowInactive, &ShowTerminated};
            for (size_t i = 0; i < 3; ++i)
                *to[i] = i < flags.size() && flags[i] == '1' ? 1 : 0;
        }
        computePayroll(points_);
        return WindowManager::init();
    }

    void open() override
    {
        crv::Window& w = window();
        w.ctl(accessPrompt_).hide = rights_.seesAll();
        if (OvHideCloseAll == 1)
            w.ctl(closeAll_).hide = true;
        WindowManager::open();
        fillList();
        drawGraphs();
    }

    int kill() override
    {
        crv::IniClass ini;
        ini.init(settingsFile());
        const std::string flags = std::to_string(ShowActive) + std::to_string(ShowInactive) + std::to_string(ShowTerminated);
        if (!ini.update("Wexmoor Corvana", "PREmployees", crv::Value(flags)))
            crv::message("The list's settings could not be saved: " + ini.error() + ".", "Payroll Overview",
                         crv::Icon::Exclamation);
        files_.reset();
        std::error_code ec;
        if (!folder_.empty())
            fs::remove_all(folder_, ec);
        return WindowManager::kill();
    }

    int takeEvent() override
    {
        if (takePrintMenu(window(), print_))
            return crv::level::Benign;
        crvdata::followList(window(), sendTo_, list_);
        if (crvdata::takeSendToMenu(window(), list_, sendTo_))
            return crv::level::Notify;
        return WindowManager::takeEvent();
    }

    int takeFieldEvent() override
    {
        if (field() == list_ && event() == crv::event::Accepted && keyCode() == crv::key::MouseLeft2) {
            viewEmployee();
            return crv::level::Benign;
        }
        return WindowManager::takeFieldEvent();
    }

    int takeAccepted() override
    {
        const int f = field();
        if (f == showActive_ || f == showInactive_ || f == showTerminated_) {
            window().update(f);
            fillList();
        } else if (f == lookup_) {
            window().update(f);
            locate();
        } else if (f == view_) {
            viewEmployee();
        } else if (f == sendTo_) {
            sendList();
        } else if (f == print_) {
            REPORTFILTER = "Payroll Overview";
            PrintOverview3();
            if (GLO_PRINTPREVIEW == 0)
                GLO_PRINTPREVIEW = 1;
        } else if (f == closeAll_) {
            startCloseAll();
        } else if (f == close_) {
            close();
        }
        return WindowManager::takeAccepted();
    }

    // The rows the list shows, for tests.
    const crv::Queue<EmployeeRow>& rows() const { return rows_; }

private:
    void declare()
    {
        crv::Window& w = window();
        w.width = 470;
        w.height = 292;
        const int sheet = at(w, w.sheet(), 4, 4, 462, 264);
        w.ctl(sheet).label = "?SHEET1";
        w.inside(sheet);
        int graphIndex = 0;
        for (const FigureGroup& g : figureGroups()) {
            const int tab = w.tab(g.title);
            w.inside(tab);
            static const char* const heads[5] = {"First Quarter", "Second Quarter", "Third Quarter", "Fourth Quarter",
                                                 "Year to Date"};
            for (int c = 0; c < 5; ++c) {
                const int h = at(w, w.prompt(heads[c]), 110 + c * 70, 22, 66, 8);
                w.ctl(h).font.style = 700;
            }
            int y = 33;
            for (const FigureRow& r : g.rows) {
                at(w, w.prompt(r.caption), 10, y, 98, 8);
                for (size_t c = 0; c < 5; ++c) {
                    const std::string name = std::string(kPeriods[c]) + r.family;
                    Money& v = (PayrollSet.*r.figure)[c];
                    const int f = rights_.pay ? w.string({ref(v), name}, kFigurePicture)
                                              : w.string({ref(masked_), name}, "@s18");
                    w.ctl(f).label = "?" + name;
                    at(w, f, 110 + int(c) * 70, y, 66, 8);
                }
                y += 10;
            }
            graphs_[graphIndex].image = at(w, w.image(""), 60, y + 6, 340, 262 - y - 12);
            w.ctl(graphs_[graphIndex].image).label =
                graphIndex == 0 ? "?INSIGHT" : "?INSIGHT:" + std::to_string(graphIndex == 3 ? 2 : graphIndex + 1);
            ++graphIndex;
            w.inside(sheet);
        }
        const int people = w.tab("Employee Specific");
        w.inside(people);
        at(w, w.prompt("Locate:"), 10, 24, 30, 8);
        lookup_ = at(w, w.entry({ref(lookupText_), "?EmpNameLookup"}, "@s20"), 42, 22, 100, 10);
        w.ctl(lookup_).label = "?EmpNameLookup";
        remembered.push_back(lookup_);
        list_ = at(w, w.list({ref(rows_.id), "PRE:EmployeeID"},
                             "40R(2)*~ID~@n_5@200L(2)*~Full Name~@s40@80R(2)*~YTD Gross~@n-19.2@", &rows_),
                   10, 36, 340, 200);
        w.ctl(list_).label = "?LIST";
        accessPrompt_ = at(w, w.prompt("Some Year to Date Gross Amounts have been masked due to user access restrictions."),
                           10, 240, 340, 8);
        w.ctl(accessPrompt_).label = "?ACCESSPROMPT";
        w.ctl(accessPrompt_).font.colour = kRed;
        showActive_ = at(w, w.check("Show Active Employees", {ref(ShowActive), "ShowActive"}), 356, 40, 100, 10);
        showInactive_ = at(w, w.check("Show Inactive Employees", {ref(ShowInactive), "ShowInactive"}), 356, 54, 100, 10);
        showTerminated_ =
            at(w, w.check("Show Terminated Employees", {ref(ShowTerminated), "ShowTerminated"}), 356, 68, 104, 10);
        view_ = at(w, w.button("&View Employee Information"), 356, 90, 100, 14);
        w.ctl(view_).label = "?VIEW";
        sendTo_ = at(w, w.button(""), 356, 110, 20, 14);
        w.ctl(sendTo_).label = "?SENDTO";
        w.ctl(sendTo_).icon = "sendto.ico";
        w.ctl(sendTo_).tip = "Send List Contents To...";
        crvdata::alertSendToMenu(w, list_);
        w.inside(0);

        print_ = at(w, w.button("&Print"), 220, 274, 56, 14);
        w.ctl(print_).label = "?PRINT";
        alertPrintMenu(w, print_);
        closeAll_ = at(w, w.button("Close &All"), 280, 274, 56, 14);
        w.ctl(closeAll_).label = "?CLOSEALL";
        close_ = at(w, w.button("&Close"), 340, 274, 56, 14);
        w.ctl(close_).label = "?CLOSE";
        w.ctl(close_).isCancel = true;
        helpButton = at(w, w.button("&Help"), 400, 274, 56, 14);
        w.ctl(helpButton).label = "?HELP";
    }

    // The list holds every employee it shows; its format is the same after as before.
    void sendList()
    {
        crv::Window& w = window();
        const std::vector<crv::ListColumn> saved = w.ctl(list_).columns;
        crvdata::SendToRecord r;
        r.ListControl = list_;
        r.Header = "Employee Specific Payroll Overview";
        crvdata::SendTo_Window(w, r);
        w.ctl(list_).columns = saved;
    }

    bool listed() const
    {
        if (PRE.Status == 1)
            return ShowActive == 1;
        if (PRE.Status == 0 && PRE.TerminationDate.days == 0)
            return ShowInactive == 1;
        if (PRE.Status == 0)
            return ShowTerminated == 1;
        return false;
    }

    // Refills the list in name order and runs the history refresh over its rows.
    void fillList()
    {
        const uint16_t kept = rows_.get(window().choice(list_)) == 0 ? rows_.id : 0;
        rows_.free();
        HistoryRefresh history;
        history.begin();
        const int year = payrollYear().earningsYear;
        PREMP.clear();
        PREMP.set(PREMP.KeyEmployeeName);
        while (PREMP.next() == 0) {
            if (!listed())
                continue;
            EmployeeRow& r = rows_;
            r = EmployeeRow();
            r.id = PRE.EmployeeID;
            r.name = lastNameFirst();
            r.status = PRE.Status;
            r.executive = PRE.Executive;
            r.terminated = PRE.TerminationDate;
            r.lastName = PRE.LastName;
            PRPRIOR.clear();
            PRP.EmployeeID = PRE.EmployeeID;
            PRP.EarningsYear = year;
            const bool found = PRPRIOR.fetch(PRPRIOR.KeyEmployeeYear) == 0;
            // The refresh adds every listed employee, as the opening computation does, so the
            // company's totals never let a restricted employee's pay be worked out.
            if (found)
                history.addRecord();
            if (found && rights_.seesPayOf(PRE.Executive))
                r.gross = PRP.YTDFedGrossUser;
            const bool inactive = PRE.Status == 0 && PRE.TerminationDate.days == 0;
            const bool terminated = PRE.Status == 0 && PRE.TerminationDate.days != 0;
            for (int32_t* c : {r.idColours, r.nameColours, r.grossColours}) {
                if (inactive)
                    c[0] = kGreen, c[2] = kBrightGreen;
                if (terminated)
                    c[0] = kRed, c[2] = kPink;
            }
            rows_.add();
        }
        history.store();
        size_t select = rows_.records() ? 1 : 0;
        for (size_t i = 1; kept && i <= rows_.records(); ++i)
            if (rows_.entry(i).id == kept)
                select = i;
        window().ctl(list_).selected = select;
        window().display();
    }

    void locate()
    {
        const std::string want = crv::upper(std::string(lookupText_.clip()));
        if (want.empty())
            return;
        for (size_t i = 1; i <= rows_.records(); ++i) {
            const std::string last = crv::upper(std::string(rows_.entry(i).lastName.clip()));
            if (last.compare(0, want.size(), want) == 0) {
                window().ctl(list_).selected = i;
                window().display(list_);
                return;
            }
        }
    }

    void viewEmployee()
    {
        if (rows_.get(window().choice(list_)) != 0)
            return;
        const std::string who = "User " + std::string(USERID.clip());
        if (rows_.executive == 1 && !rights_.executive) {
            crv::message(who + " is not authorized to view this executive payroll record.", "Access Denied",
                         crv::Icon::Exclamation);
            return;
        }
        if (!rights_.pay) {
            crv::message(who + " is not authorized to view this pay information.", "Access Denied", crv::Icon::Exclamation);
            return;
        }
        if (viewOnly())
            return;
        PREMP.clear();
        PRE.EmployeeID = rows_.id;
        if (PREMP.fetch(PREMP.KeyEmployeeID) != 0)
            return;
        GLOBALREQUEST = Request::Change;
        OVViewEmp();
        fillList();
    }

    // Each graph from its points, drawn into a picture in the user's work folder.
    void drawGraphs()
    {
        if (!crv::graph::ensureGraphApplication().empty())
            return;
        if (folder_.empty() && !crv::makeWorkFolder("payroll-", folder_))
            return;
        for (size_t i = 0; i < 4; ++i) {
            crv::graph::Graph g;
            crv::graph::applyDefaults(g);
            g.background = 0xC0C0C0;
            g.legend = crv::graph::LegendPosition::Right;
            // No amounts for a user who may not see pay: the graphs show nothing.
            if (i == 0 || i == 3) {
                g.kind = crv::graph::kindOfType(4);
                g.legendPercent = true;
                if (rights_.pay) {
                    if (i == 0)
                        crv::graph::addSetFromRows(g, 0, PayrollGraphQueue, "GQLABEL", "GQNUMBER", "GQAMOUNT");
                    else
                        crv::graph::addSetFromRows(g, 0, points_.HQ, "HQLABEL", "HQNUMBER", "HQAMOUNT");
                }
                if (i == 3)
                    g.xAxisName = "Hours Breakdown";
            } else {
                g.kind = crv::graph::kindOfType(1);
                g.legendText = false;
                const std::vector<std::pair<const char*, const char*>> sets =
                    i == 1 ? std::vector<std::pair<const char*, const char*>>{{"FQTAX", "Federal Tax"},
                                                                             {"FQSS", "Social Security"},
                                                                             {"FQMC", "Medicare"},
                                                                             {"FQUNEMP", "FUTA"}}
                           : std::vector<std::pair<const char*, const char*>>{{"SQTAX", "State Tax"},
                                                                             {"SQSUTA", "SUTA"},
                                                                             {"SQWC", "Workers Comp"},
                                                                             {"SQGL", "Gen. Liability"},
                                                                             {"SQSDI", "SDI"}};
                for (size_t s = 0; rights_.pay && s < sets.size(); ++s) {
                    if (i == 1)
                        crv::graph::addSetFromRows(g, s, points_.FQ, "FQLABEL", "FQNUMBER", sets[s].first);
                    else
                        crv::graph::addSetFromRows(g, s, points_.SQ, "SQLABEL", "SQNUMBER", sets[s].first);
                    g.sets[s].description = sets[s].second;
                }
            }
            crv::Control& image = window().ctl(graphs_[i].image);
            const fs::path file = folder_ / ("payroll-" + std::to_string(i + 1) + ".png");
            const int wpx = int(image.width * kPxX), hpx = int(image.height * kPxY);
            image.text = crv::graph::drawPng(g, file.string(), wpx, hpx, kGraphDpi).empty() ? file.string() : "";
            window().display(graphs_[i].image);
        }
    }

    struct GraphArea {
        int image = 0;
    };

    PayRights rights_ = readPayRights();
    crv::Str<18> masked_ = kMasked;
    GraphQueues points_;
    uint8_t ShowTerminated = 1;
    std::unique_ptr<OpenedFiles> files_;
    crv::Queue<EmployeeRow> rows_;
    crv::Str<20> lookupText_;
    std::array<GraphArea, 4> graphs_{};
    int list_ = 0, lookup_ = 0, accessPrompt_ = 0, showActive_ = 0, showInactive_ = 0, showTerminated_ = 0;
    int view_ = 0, sendTo_ = 0, print_ = 0, closeAll_ = 0, close_ = 0;
    fs::path folder_;
};

} // namespace

void OVPayroll()
{
    PayrollOverview w;
    w.run();
}

void OVPayrollByName()
{
    if (!readPayRights().pay) {
        crv::message("User access level is insufficient for viewing employee payment information.", "Access Denied",
                     crv::Icon::Exclamation);
        return;
    }
    OVPayroll();
}

} // namespace crvm2
