// The employee overview: one employee read-only, with the federal, state and cost figures of an
// earnings year, attachments and notes, and the printed employee overview.
#include <algorithm>

#include "crvdata/GLFISCAL.h"
#include "crvdata/PRDED.h"
#include "crvdata/PRLOCAL.h"
#include "crvdata/PREMPD.h"
#include "crvdata/PREMPL.h"
#include "crvdata/PRPRIORD.h"
#include "crvdata/PRPRIORL.h"
#include "crvdata/IMAGES.h"
#include "crvdata/PREMP.h"
#include "crvdata/PREMPS.h"
#include "crvdata/PRPRIOR.h"
#include "crvdata/PRPRIORS.h"
#include "crvdata/PRSTATE.h"
#include "crvdata/PRTRANS.h"
#include "crvdata/PRUNTRAN.h"
#include "crvdata/SYSTEMS.h"
#include "crvm2/frame/procedure_registry.h"
#include "crvm2/frame/stock_warning.h"
#include "crvm2/overview/activity/payroll/employee_cost.h"
#include "crvm2/overview/activity/payroll/pay_rights.h"
#include "crvm2/overview/activity/payroll/payroll_files.h"
#include "crvm2/overview/activity/payroll/tab_layout.h"
#include "crvm2/overview/activity/payroll/view_parts.h"
#include "crvm2/overview/activity/payroll/payroll.h"
#include "crvm2/overview/dashboard/opened_files.h"
#include "crvm2/overview/ledgers/ar_invoice_files.h"
#include "crvm2/overview/ledgers/ar_invoice_view.h"
#include "crvm2/overview/ledgers/drill_tabs.h"
#include "crvm2/overview/ledgers/layout.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/browse/browse_class.h"
#include "platform/framework/window/form_manager.h"
#include "platform/runtime/files/file_ops.h"
#include "platform/runtime/report/image_size.h"
#include "platform/runtime/values/date.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/siblings/crvmisc/image_files.h"
#include "platform/siblings/crvmisc/notes_forms.h"

namespace crvm2 {

using namespace crvdata;
using namespace crvm2::payroll;
using crv::ref;
using ledgers::at;

namespace {

constexpr const char* kAmount = "@n-19.2";

std::string employeeText()
{
    const std::string first(PRE.FirstName.clip());
    return "Employee (" + std::to_string(PRE.EmployeeID) + ") " + (first.empty() ? std::string() : first.substr(0, 1)) +
           ". " + std::string(PRE.LastName.clip());
}

// The employee's state history of the chosen year, with the state's name and month figures.
struct StateList : crv::BrowseClass {
    using BrowseClass::BrowseClass;
    crv::Decimal<5, 0>* year = nullptr;
    Money mtdWages, mtdTax;
    crv::Str<20> stateName;
    bool validateRecord() override { return PRPS.EarningsYear == *year; }
    void setQueueRecord() override
    {
        PRSTATE.clear();
        PRS.StateID = PRPS.StateID;
        stateName = PRSTATE.fetch(PRSTATE.KeyStateID) == 0 ? PRS.StateName.str() : std::string();
        mtdWages = Money();
        mtdTax = Money();
        PREMPS.clear();
        PRES.EmployeeID = PRPS.EmployeeID;
        PREMPS.set(PREMPS.KeyEmployeeID, PREMPS.KeyEmployeeID);
        while (PREMPS.next() == 0 && PRES.EmployeeID == PRPS.EmployeeID)
            if (PRES.StateID == PRPS.StateID) {
                mtdWages = PRES.MTDSTATEGROSS;
                mtdTax = PRES.MTDSTATETAX;
                break;
            }
    }
};

struct LocalList : crv::BrowseClass {
    using BrowseClass::BrowseClass;
    crv::Decimal<5, 0>* year = nullptr;
    Money mtdWages, mtdTax;
    crv::Str<20> localName;
    bool validateRecord() override { return crv::Number(PRPL.Year) == crv::Number(*year); }
    void setQueueRecord() override
    {
        PRLOCAL.clear();
        PRLO.LocalID = PRPL.LocalityID;
        localName = PRLOCAL.fetch(PRLOCAL.KeyLocalID) == 0 ? PRLO.LOCALNAME.str() : std::string();
        mtdWages = Money();
        mtdTax = Money();
        PREMPL.clear();
        PREL.EmployeeID = PRPL.EmployeeID;
        PREMPL.set(PREMPL.KeyEmployeeID, PREMPL.KeyEmployeeID);
        while (PREMPL.next() == 0 && PREL.EmployeeID == PRPL.EmployeeID)
            if (PREL.LocalityID == PRPL.LocalityID) {
                mtdWages = PREL.MTDLOCALGROSS;
                mtdTax = PREL.MTDLOCALTAX;
                break;
            }
    }
};

struct DeductionList : crv::BrowseClass {
    using BrowseClass::BrowseClass;
    crv::Decimal<5, 0>* year = nullptr;
    Money month;
    crv::Str<25> name;
    bool validateRecord() override { return PRPD.EarningsYear == *year; }
    void setQueueRecord() override
    {
        PRDED.clear();
        PRD.DedNumber = PRPD.DedNumber;
        name = PRDED.fetch(PRDED.KeyDedNumber) == 0 ? PRD.Description.str() : std::string();
        PREMPD.clear();
        PRED.EmployeeID = PRPD.EmployeeID;
        PRED.DedNumber = PRPD.DedNumber;
        month = PREMPD.fetch(PREMPD.KeyEmployeeDed) == 0 ? Money(PRED.Month) : Money();
    }
};

struct EmployeeView : crv::FormManager {
    PayRights rights = readPayRights();
    bool sees = false;
    crv::Str<18> masked = kMasked;
    crv::Str<60> cityStateZip;
    crv::Decimal<5, 0> earningsYear;
    crv::Str<21> vacationPrompt = "Vacation:", sickPrompt = "Sick Pay:";
    uint16_t employee = 0;
    int closeAll = 0, print = 0, map = 0, email = 0, yearSpin = 0, photo = 0;
    std::vector<int> monthColumn;
    std::string photoCopy;
    StateList* states = nullptr;
    LocalList* locals = nullptr;
    DeductionList* deductions = nullptr;
    void resetLists()
    {
        for (crv::BrowseClass* l : std::initializer_list<crv::BrowseClass*>{states, locals, deductions})
            if (l)
                l->reset();
    }
    std::unique_ptr<OpenedFiles> files;
    ledgers::DrillTabs tabs;

    EmployeeView()
        : FormManager("OVViewEmp", "Viewing an Employee", ledgers::drill::PREMPFiles()),
          tabs(*this, {"PREmp", [] { return uint32_t(PRE.EmployeeID); }, employeeText, "Employee", "to this employee?"})
    {
        cancelAsks = false;
        viewTitle = "View Record";
        addFile(crvmisc::imagesFiles());
        addFile(crvmisc::notesFiles());
        procedure(1, crvmisc::UPDATEIMAGES);
        procedure(2, crvmisc::UPDATENOTES);
        // The employee decides what shows: pay stays masked unless this user may see it.
        sees = rights.seesPayOf(PRE.Executive);
        employee = PRE.EmployeeID;
    }

    int init() override
    {
        if (refusedRequest())
            return crv::level::Fatal;
        changeTitle = "Viewing an Employee  (" + std::string(PRE.FullName.clip()) + ")";
        files = std::make_unique<OpenedFiles>(std::initializer_list<crv::data::File*>{
            &PRPRIOR, &PRPRIORS, &PREMPS, &PRSTATE, &PRPRIORL, &PREMPL, &PRLOCAL, &PRPRIORD, &PREMPD, &PRDED,
            &PRTRANS, &PRUNTRAN, &GLFISCAL, &SYSTEMS, &IMAGES});
        return FormManager::init();
    }

    int primeUpdate() override
    {
        PREMP.clear();
        PRE.EmployeeID = employee;
        if (PREMP.fetch(PREMP.KeyEmployeeID) != 0)
            return 35;
        cityStateZip = (PRE.City.blank() ? std::string(PRE.State.view())
                                         : std::string(PRE.City.clip()) + ", " + std::string(PRE.State.view())) +
                       "  " + std::string(PRE.Zip.clip());
        SYSTEMS.set();
        if (SYSTEMS.next() == 0) {
            vacationPrompt = std::string(SYS.VacationTitle.clip()) + ":";
            sickPrompt = std::string(SYS.SickTitle.clip()) + ":";
        }
        loadHistory(crv::year(crv::today()));
        computeEmployeeCost();
        return FormManager::primeUpdate();
    }

    void loadHistory(int year)
    {
        earningsYear = year;
        PRPRIOR.clear();
        PRP.EmployeeID = employee;
        PRP.EarningsYear = year;
        const bool found = PRPRIOR.fetch(PRPRIOR.KeyEmployeeYear) == 0;
        if (!found)
            PRPRIOR.clear();
        const bool month = found && year == crv::year(crv::today());
        for (int f : monthColumn)
            window().ctl(f).hide = !month;
    }

    void open() override
    {
        crv::Window& w = window();
        if (OvHideCloseAll == 1)
            w.ctl(closeAll).hide = true;
        FormManager::open();
        loadHistory(crv::year(crv::today()));
        resetLists();
        showPhoto();
        tabs.captions();
        w.display();
    }

    int takeAccepted() override
    {
        const int f = field();
        if (f == yearSpin) {
            window().update(f);
            loadHistory(int(crv::Number(earningsYear).toInt()));
            resetLists();
            window().display();
            return crv::level::Benign;
        }
        if (f == print) {
            OvEmployeeID = employee;
            REPORTFILTER = "Employee Overview";
            PrintOverview3();
            if (GLO_PRINTPREVIEW == 0)
                GLO_PRINTPREVIEW = 1;
            return crv::level::Benign;
        }
        if (f == closeAll) {
            startCloseAll();
            return crv::level::Benign;
        }
        if (f == map) {
            if (!PRE.Address1.blank())
                ledgers::showMap("Employee");
            window().select(cancelButton);
            return crv::level::Benign;
        }
        if (f == email) {
            emailEmployee();
            return crv::level::Benign;
        }
        return FormManager::takeAccepted();
    }

    int takeNewSelection() override
    {
        if (field() == yearSpin) {
            window().update(yearSpin);
            loadHistory(int(crv::Number(earningsYear).toInt()));
            resetLists();
            window().display();
        }
        return FormManager::takeNewSelection();
    }

    int takeEvent() override
    {
        if (takePrintMenu(window(), print))
            return crv::level::Benign;
        return FormManager::takeEvent();
    }

    // The employee's photo: its file, else a copy from the document store, else a sign.
    void showPhoto()
    {
        std::string picture = "~NoEmpPhoto.BMP";
        IMAGES.clear();
        IMG.Type = "Employee";
        IMG.NumericID = int32_t(employee);
        IMAGES.set(IMAGES.KeyTypeNumericID, IMAGES.KeyTypeNumericID);
        if (IMAGES.next() == 0 && IMG.Type == "Employee" && IMG.NumericID == int32_t(employee)) {
            if (crv::fileExists(IMG.Filename.str())) {
                picture = IMG.Filename.str();
            } else if (crvmisc::extractImage().ok() && !PDFFILENAME.blank()) {
                picture = PDFFILENAME.str();
                photoCopy = picture;
            } else {
                picture = "~nophoto.gif";
            }
        }
        crv::Control& c = window().ctl(photo);
        c.text = picture;
        // Its own size, at most 138 high and then 133 wide, in proportion; pixels of the
        // screen's 96 an inch count as window units, as the other picture previews take them.
        if (const auto size = crv::report::imageSize(picture)) {
            const PictureSize fitted =
                fitPicture({std::max(1, size->width * crv::report::ImagePixelsPerInch / 1000),
                            std::max(1, size->height * crv::report::ImagePixelsPerInch / 1000)},
                           138, 133);
            c.width = fitted.width;
            c.height = fitted.height;
        }
        window().display(photo);
    }

    int kill() override
    {
        if (!photoCopy.empty())
            crv::removeFile(photoCopy);
        files.reset();
        return FormManager::kill();
    }

    // An amount, or the mask.
    int amount(crv::Use use)
    {
        return payString(window(), sees, std::move(use), kAmount, masked);
    }
};

using Periods = std::array<crv::Use, 6>;

// "PRE.MTDREGHOURS" as the window names it: "PRE:MTDREGHOURS".
std::string fieldName(std::string code)
{
    std::replace(code.begin(), code.end(), '.', ':');
    return code;
}

#define CRV_SIX(mtd, rec, measure)                                                                          \
    Periods{crv::Use{ref(mtd), fieldName(#mtd)}, crv::Use{ref(rec.Q1##measure##User), "PRP:Q1" #measure "User"}, \
            crv::Use{ref(rec.Q2##measure##User), "PRP:Q2" #measure "User"},                                  \
            crv::Use{ref(rec.Q3##measure##User), "PRP:Q3" #measure "User"},                                  \
            crv::Use{ref(rec.Q4##measure##User), "PRP:Q4" #measure "User"},                                  \
            crv::Use{ref(rec.YTD##measure##User), "PRP:YTD" #measure "User"}}

} // namespace

void OVViewEmp()
{
    EmployeeView v;
    crv::Window& w = v.window();
    w.width = 470;
    w.height = 290;
    const int sheet = at(w, w.sheet(), 4, 4, 462, 256);
    w.ctl(sheet).label = "?SHEET1";
    w.inside(sheet);

    const int personal = w.tab("Personal Information");
    w.inside(personal);
    ledgers::Rows rows{w, 6, 14, 60, 220};
    rows.line("Name:", {ref(PRE.FullName), "PRE:FullName"}, "@s50");
    rows.line("Address:", {ref(PRE.Address1), "PRE:Address1"}, "@s50");
    rows.line("", {ref(PRE.Address2), "PRE:Address2"}, "@s50");
    rows.line("", {ref(v.cityStateZip), "CITYSTATEZIP"}, "@s60");
    if (v.sees)
        rows.line("SSN:", {ref(PRE.SSN), "PRE:SSN"}, "@p###-##-####p");
    else
        rows.line("SSN:", {ref(v.masked), "PRE:SSN"}, "@s18");
    rows.line("Phone:", {ref(PRE.Phone), "PRE:Phone"}, "@s14");
    const int emailField = rows.line("Email:", {ref(PRE.Email), "PRE:Email"}, "@s40");
    rows.line("Hire Date:", {ref(PRE.HireDate), "PRE:HireDate"}, "@d1");
    const int vy = 14 + 12 + rows.row * 10;
    at(w, w.string({ref(v.vacationPrompt), "VACATIONPROMPT"}, "@s21"), 10, vy, 60, 8);
    at(w, v.amount({ref(PRE.VacEarned), "PRE:VacEarned"}), 70, vy, 70, 8);
    at(w, w.string({ref(PRE.VACTYPE), "PRE:VACTYPE"}, "@s1"), 144, vy, 10, 8);
    at(w, w.string({ref(v.sickPrompt), "SICKPROMPT"}, "@s21"), 10, vy + 10, 60, 8);
    at(w, v.amount({ref(PRE.SickEarned), "PRE:SickEarned"}), 70, vy + 10, 70, 8);
    v.map = at(w, w.button(""), 294, 85, 16, 12);
    w.ctl(v.map).icon = "map.ico";
    w.ctl(v.map).tip = "View Map of Address";
    w.ctl(v.map).serves = emailField;
    v.email = at(w, w.button(""), 312, 85, 16, 12);
    w.ctl(v.email).icon = "eml.ico";
    w.ctl(v.email).tip = "Send an Email Message";
    w.ctl(v.email).serves = emailField;
    v.photo = at(w, w.image("~NoEmpPhoto.BMP"), 320, 100, 133, 138);
    w.ctl(v.photo).label = "?IMAGE1";
    w.inside(sheet);

    // A grid of a month column, four quarters and the year.
    auto grid = [&](const char* const heads[6], const std::vector<std::pair<const char*, Periods>>& lines) {
        for (int c = 0; c < 6; ++c) {
            const int h = at(w, w.prompt(heads[c]), 90 + c * 62, 22, 60, 8);
            w.ctl(h).font.style = 700;
            if (c == 0)
                v.monthColumn.push_back(h);
        }
        int y = 34;
        for (const auto& [caption, uses] : lines) {
            at(w, w.prompt(caption), 10, y, 78, 8);
            for (size_t c = 0; c < 6; ++c) {
                const int f = at(w, v.amount(uses[c]), 90 + int(c) * 62, y, 60, 8);
                if (c == 0)
                    v.monthColumn.push_back(f);
            }
            y += 11;
        }
    };
    static const char* const federalHeads[6] = {"Month to Date", "1st Quarter", "2nd Quarter", "3rd Quarter",
                                                "4th Quarter", "Year to Date"};
    const int federal = w.tab("Federal");
    w.inside(federal);
    grid(federalHeads, {{"Regular Hours", CRV_SIX(PRE.MTDREGHOURS, PRP, RegHours)},
                        {"Overtime Hours", CRV_SIX(PRE.MTDOVERTIMEHOURS, PRP, OvertimeHours)},
                        {"Premium Hours", CRV_SIX(PRE.MTDPREMIUMHOURS, PRP, PremiumHours)},
                        {"Federal Gross", CRV_SIX(PRE.MTDFEDGROSS, PRP, FedGross)},
                        {"Non-Taxable", CRV_SIX(PRE.MTDOTHERPAY, PRP, OtherPay)},
                        {"Social Security", CRV_SIX(PRE.MTDSOCIALSECURITY, PRP, SocialSecurity)},
                        {"Medicare", CRV_SIX(PRE.MTDMEDICARE, PRP, Medicare)}});
    w.inside(sheet);

    const int stateTab = w.tab("State");
    w.inside(stateTab);
    StateList states(v, PRPRIORSFiles());
    states.year = &v.earningsYear;
    v.states = &states;
    std::vector<crv::BrowseColumn> cols = {{"State", ref(PRPS.StateID), "s2", 20}, {"Name", ref(states.stateName), "s20", 70}};
    if (v.sees) {
        for (auto [head, value] : {std::pair{"MTD Wages", ref(states.mtdWages)}, std::pair{"MTD Tax", ref(states.mtdTax)},
                                   std::pair{"Q1 Wages", ref(PRPS.Q1StateGrossUser)}, std::pair{"Q1 Tax", ref(PRPS.Q1StateTaxUser)},
                                   std::pair{"Q2 Wages", ref(PRPS.Q2StateGrossUser)}, std::pair{"Q2 Tax", ref(PRPS.Q2StateTaxUser)},
                                   std::pair{"Q3 Wages", ref(PRPS.Q3StateGrossUser)}, std::pair{"Q3 Tax", ref(PRPS.Q3StateTaxUser)},
                                   std::pair{"Q4 Wages", ref(PRPS.Q4StateGrossUser)}, std::pair{"Q4 Tax", ref(PRPS.Q4StateTaxUser)},
                                   std::pair{"YTD Wages", ref(PRPS.YTDStateGrossUser)}, std::pair{"YTD Tax", ref(PRPS.YTDStateTaxUser)}})
            cols.push_back({head, value, "n-19.2", 50, 'R'});
    }
    at(w, states.list(cols), 8, 22, 446, 224);
    states.sortOrders({{"", PRPRIORS.KeyEmployeeStateYear, {}, crv::Locator::None}});
    states.range(ref(PRPS.EmployeeID), ref(v.employee));
    w.inside(sheet);

    const int localTab = w.tab("Local");
    w.inside(localTab);
    LocalList locals(v, PRPRIORLFiles());
    locals.year = &v.earningsYear;
    v.locals = &locals;
    cols = {{"Locality", ref(PRPL.LocalityID), "s5", 30}, {"Name", ref(locals.localName), "s20", 70}};
    if (v.sees) {
        for (auto [head, value] : {std::pair{"MTD Wages", ref(locals.mtdWages)}, std::pair{"MTD Tax", ref(locals.mtdTax)},
                                   std::pair{"Q1 Wages", ref(PRPL.Q1LocalGrossUser)}, std::pair{"Q1 Tax", ref(PRPL.Q1LocalTaxUser)},
                                   std::pair{"Q2 Wages", ref(PRPL.Q2LocalGrossUser)}, std::pair{"Q2 Tax", ref(PRPL.Q2LocalTaxUser)},
                                   std::pair{"Q3 Wages", ref(PRPL.Q3LocalGrossUser)}, std::pair{"Q3 Tax", ref(PRPL.Q3LocalTaxUser)},
                                   std::pair{"Q4 Wages", ref(PRPL.Q4LocalGrossUser)}, std::pair{"Q4 Tax", ref(PRPL.Q4LocalTaxUser)},
                                   std::pair{"YTD Wages", ref(PRPL.YTDLocalGrossUser)}, std::pair{"YTD Tax", ref(PRPL.YTDLocalTaxUser)}})
            cols.push_back({head, value, "n-19.2", 50, 'R'});
    }
    at(w, locals.list(cols), 8, 22, 446, 224);
    locals.sortOrders({{"", PRPRIORL.KeyEmployeeLocalityYear, {}, crv::Locator::None}});
    locals.range(ref(PRPL.EmployeeID), ref(v.employee));
    w.inside(sheet);

    const int dedTab = w.tab("Deductions");
    w.inside(dedTab);
    DeductionList deductions(v, PRPRIORDFiles());
    deductions.year = &v.earningsYear;
    v.deductions = &deductions;
    cols = {{"Deduction", ref(deductions.name), "s25", 100}};
    if (v.sees) {
        cols.push_back({"Month", ref(deductions.month), "n12.2", 50, 'R'});
        for (auto [head, value] : {std::pair{"Quarter 1", ref(PRPD.Quarter1User)}, std::pair{"Quarter 2", ref(PRPD.QUARTER2USER)},
                                   std::pair{"Quarter 3", ref(PRPD.QUARTER3USER)}, std::pair{"Quarter 4", ref(PRPD.QUARTER4USER)},
                                   std::pair{"Year to Date", ref(PRPD.YearUser)}})
            cols.push_back({head, value, "n-19.2", 56, 'R'});
    }
    at(w, deductions.list(cols), 8, 22, 446, 224);
    deductions.sortOrders({{"", PRPRIORD.KeyEmployeeDedYear, {}, crv::Locator::None}});
    deductions.range(ref(PRPD.EmployeeID), ref(v.employee));
    w.inside(sheet);

    const int costTab = w.tab("Total Employee Cost");
    w.inside(costTab);
    EmployeeCost& C = EmployeeCostSet;
    auto six = [](CostFigure& f, const char* measure) {
        Periods p;
        static const char* const periods[6] = {"MTD", "Q1", "Q2", "Q3", "Q4", "YTD"};
        for (size_t i = 0; i < 6; ++i)
            p[i] = crv::Use{ref(f[i]), std::string("MOD:") + periods[i] + measure};
        return p;
    };
    Periods fringe = six(C.FRINGE, "FRINGE"), burden = six(C.BURDEN, "BURDEN");
    fringe[0].name = "MOD:MDTFRINGE";
    burden[5].name = "MOD:YTDEBURDEN";
    grid(federalHeads, {{"Gross Pay", CRV_SIX(PRE.MTDFEDGROSS, PRP, FedGross)},
                        {"Total Hours", six(C.HOURS, "HOURS")},
                        {"Average Rate", six(C.RATE, "RATE")},
                        {"Burden Amount", burden},
                        {"Average Rate", six(C.BRATE, "BRATE")},
                        {"Fringe Benefits", fringe},
                        {"Average Rate", six(C.FRATE, "FRATE")},
                        {"Total Cost", six(C.TOTAL, "TOTAL")},
                        {"Average Rate", six(C.TRATE, "TRATE")}});
    w.inside(sheet);
    v.tabs.declare(sheet, 1, 2);
    payroll::placeDrillTabs(w, v.tabs, 4, 18, 462, 238, 133, 138);
    w.inside(0);

    at(w, w.prompt("Earnings Year"), 8, 272, 50, 8);
    v.yearSpin = at(w, w.spin({ref(v.earningsYear), "EarningsYear"}, "@n_4b", crv::Number(1980), crv::Number(2100)), 60,
                    270, 40, 12);
    v.print = at(w, w.button("&Print"), 170, 270, 56, 14);
    alertPrintMenu(w, v.print);
    v.closeAll = at(w, w.button("Close &All"), 230, 270, 56, 14);
    v.okButton = w.button("OK");
    w.ctl(v.okButton).hide = true;
    v.cancelButton = at(w, w.button("&Close"), 290, 270, 56, 14);
    w.ctl(v.cancelButton).isCancel = true;
    v.helpButton = at(w, w.button("&Help"), 350, 270, 56, 14);
    v.helpPage = "html/OV_Payroll.htm#ov_pr_view_employee_info";
    v.run();
}

} // namespace crvm2
