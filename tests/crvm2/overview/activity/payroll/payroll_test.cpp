// The payroll overview's figures against SQL over the fixture company, the employee list and its
// filter, the rights that mask pay in every window and printout, the employee's cost, and the
// paycheck view's deductions, void note and check image.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "crvdata/GLTRANS.h"
#include "crvdata/IMAGES.h"
#include "crvdata/PRDETAIL.h"
#include "crvdata/PREMP.h"
#include "crvdata/PRPRIOR.h"
#include "crvdata/PRTRANS.h"
#include "crvm2/overview/activity/payroll/employee_cost.h"
#include "crvm2/overview/activity/payroll/payroll.h"
#include "crvm2/overview/activity/payroll/payroll_figures.h"
#include "crvm2/overview/activity/payroll/view_parts.h"
#include "crvm2/overview/dashboard/opened_files.h"
#include "crvm2/overview/dashboard/series.h"
#include "crvm2/overview/ledgers/ar_invoice_view.h"
#include "crvm2/frame/open_document.h"
#include "payroll_company.h"
#include "platform/framework/services/ini_class.h"
#include "platform/kits/pdf/gui_app.h"
#include "platform/kits/pdf/page_check.h"
#include "platform/kits/previewer/page_image.h"
#include "platform/kits/previewer/printing.h"
#include "platform/runtime/files/file_ops.h"
#include "platform/runtime/report/page.h"
#include "platform/runtime/values/picture.h"
#include "platform/siblings/crvmisc/image_files.h"
#include "tests/platform/kits/previewer/printed_text.h"

using namespace crvdata;
using namespace crvm2;
using pdtest::run;
namespace fs = std::filesystem;

namespace {

std::string shownMoney(int64_t c)
{
    std::string t = crv::format(crv::Value(crv::Number::fromScaled(c, 2)), "@n-18.2");
    return t.erase(0, t.find_first_not_of(' '));
}

// An amount as the reports print it, without grouping.
std::string plain(std::string shownAmount)
{
    std::erase(shownAmount, ',');
    return shownAmount;
}

// The text of the string control with label or use name name in a window reading.
std::string shown(const std::string& reading, const std::string& name)
{
    for (const std::string& start : {"string " + name + " ", "string ?" + name + " "}) {
        const std::string l = pdtest::line(reading, start);
        const size_t q = l.find(" = \"");
        if (q == std::string::npos)
            continue;
        std::string t = l.substr(q + 4, l.rfind('"') - q - 4);
        return t.erase(0, t.find_first_not_of(' '));
    }
    return "<" + name + " not shown>";
}

// A PNG file's header only, of width by height pixels: enough for its size to be read.
void writePngHeader(const fs::path& file, int width, int height)
{
    std::ofstream out(file, std::ios::binary);
    const unsigned char png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                 0, 0, uint8_t(width >> 8), uint8_t(width), 0, 0, uint8_t(height >> 8), uint8_t(height),
                                 8, 2, 0, 0, 0, 0, 0, 0, 0};
    out.write(reinterpret_cast<const char*>(png), sizeof png);
}

void computeFigures()
{
    OpenedFiles files{&PREMP, &PRPRIOR, &PREMPS, &PRPRIORS, &PRTRANS, &GLFISCAL, &PRUNTRAN};
    payroll::GraphQueues graphs;
    payroll::computePayroll(graphs);
}

class Payroll : public prtest::PayrollCompany {
protected:
    // Every page text of a printed report, one text a line.
    std::string printed(const std::function<void()>& print)
    {
        std::string text;
        crvtest::collectPrintedText(text);
        crv::Script s;
        s.window("PRINTPREVIEW").press("&Print");
        run(print, s);
        crv::previewer::setPrintHook(nullptr);
        return text;
    }
};

// Paychecks of the fiscal year (periods 13 to 24) of employees with 2026 history.
const std::string kCounted = " FROM PRTRANS t JOIN GLFISCAL f ON f.FiscalPeriod=t.FPPaid WHERE t.FPPaid BETWEEN 13 AND 24 "
                             "AND t.EmployeeID IN (SELECT EmployeeID FROM PRPRIOR WHERE EarningsYear=2026) ";

TEST_F(Payroll, OpeningFiguresEqualTheirComputationFromTheFiles)
{
    crv::runMain(computeFigures);
    const payroll::PayrollFigures& F = payroll::PayrollSet;
    struct Case {
        const char* name;
        const Money& figure;
        std::string query;
    };
    const std::string burden = "SUM(t.FedUnemp+t.SSAccrued+t.MCAccrued+t.StateUnempAccr+t.WCAccrued+t.LiabAccrued)";
    const Case cases[] = {
        {"YTDPAYROLL", F.PAYROLL[4], "SELECT SUM(YTDFedGrossUser+YTDOtherPayUser) FROM PRPRIOR WHERE EarningsYear=2026"},
        {"Q2PAYROLL", F.PAYROLL[1], "SELECT SUM(Q2FedGrossUser+Q2OtherPayUser) FROM PRPRIOR WHERE EarningsYear=2026"},
        {"Q1BURDEN", F.BURDEN[0], "SELECT " + burden + kCounted + "AND f.Quarter=1"},
        {"Q2BURDEN", F.BURDEN[1], "SELECT " + burden + kCounted + "AND f.Quarter=2"},
        {"YTDBURDEN", F.BURDEN[4], "SELECT " + burden + kCounted},
        {"Q2TOTAL", F.TOTAL[1],
         "SELECT (SELECT SUM(Q2FedGrossUser+Q2OtherPayUser) FROM PRPRIOR WHERE EarningsYear=2026)+(SELECT " + burden +
             kCounted + "AND f.Quarter=2)"},
        {"Q2FRINGE", F.FRINGE[1],
         "SELECT SUM(u.Amount) FROM PRUNTRAN u JOIN PRTRANS t ON t.TransID=u.TransID JOIN GLFISCAL f ON "
         "f.FiscalPeriod=t.FPPaid WHERE u.PaidBy='Employer' AND f.Quarter=2 AND t.FPPaid BETWEEN 13 AND 24 AND "
         "t.EmployeeID IN (SELECT EmployeeID FROM PRPRIOR WHERE EarningsYear=2026)"},
        {"Q2REGWAGE", F.REGWAGE[1], "SELECT SUM(t.RegEarnings)" + kCounted + "AND f.Quarter=2"},
        {"YTDSSWAGE", F.SSWAGE[4], "SELECT SUM(t.SSWages)" + kCounted},
        {"Q4MCTAX", F.MCTAX[3], "SELECT SUM(Q4MedicareUser) FROM PRPRIOR WHERE EarningsYear=2026"},
        // The history's Medicare withheld and the paychecks' employer share, quarter by quarter.
        {"YTDMCTAX", F.MCTAX[4],
         "SELECT (SELECT SUM(Q1MedicareUser+Q2MedicareUser+Q3MedicareUser+Q4MedicareUser) FROM PRPRIOR WHERE "
         "EarningsYear=2026)+(SELECT SUM(t.MCAccrued)" + kCounted + ")"},
        {"YTDFEDTAX", F.FEDTAX[4], "SELECT SUM(YTDFedTaxUser) FROM PRPRIOR WHERE EarningsYear=2026"},
        {"Q1STATEWAGE", F.STATEWAGE[0], "SELECT SUM(Q1StateGrossUser) FROM PRPRIORS WHERE EarningsYear=2026"},
        {"Q1HOURS", F.HOURS[0],
         "SELECT SUM(Q1RegHoursUser+Q1OvertimeHoursUser+Q1PremiumHoursUser) FROM PRPRIOR WHERE EarningsYear=2026"},
        {"YTDOVTHR", F.OVTHR[4], "SELECT SUM(Q1OvertimeHoursUser+Q2OvertimeHoursUser) FROM PRPRIOR WHERE EarningsYear=2026"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(int64_t(c.figure.raw()), sql(c.query)) << c.name;
    // Averages to two places; a quarter without hours has none.
    const crv::Number rate = crv::Number(F.PAYROLL[1]) / crv::Number(F.HOURS[1]);
    EXPECT_EQ(crv::Number(F.RATE[1]), rate.rounded(2));
    EXPECT_TRUE(F.RATE[2].isZero() && F.TOTALRATE[2].isZero() && F.PREMRATE[4].isZero());
    EXPECT_TRUE(F.PAYROLL[2].isZero());
    // The graphs: three total-payroll points, four federal, five state ending with the year.
    EXPECT_EQ(PayrollGraphQueue.records(), 3u);
    EXPECT_EQ(PayrollGraphQueue.entry(3).GQLABEL.clip(), "Gross Pay");
    EXPECT_EQ(PayrollGraphQueue.entry(3).GQAMOUNT, F.PAYROLL[4]);
}

TEST_F(Payroll, TheReportPrintsTheFiguresTheWindowLastComputed)
{
    crv::Script s;
    s.window("Payroll Overview").read("totals").press("&Close");
    const auto r = run(OVPayroll, s);
    REPORTFILTER = "Payroll Overview";
    const std::string paper = printed(PrintOverview3);
    for (const char* name : {"YTDPAYROLL", "Q2BURDEN", "YTDTOTAL", "Q1RATE"}) {
        const std::string onScreen = shown(r.reading("totals"), name);
        EXPECT_NE(paper.find(plain(onScreen)), std::string::npos) << name << " " << onScreen << "\n" << paper;
    }
    REPORTFILTER = "Something Else";
    crv::Script none;
    none.outside.answer("&Ok", "Nothing to");
    run(PrintOverview3, none);
}

TEST_F(Payroll, TheEmployeeReportPrintsTheEmployeesHistoryAndOnlyTheSectionsItHas)
{
    OvEmployeeID = 1;
    REPORTFILTER = "Employee Overview";
    const std::string paper = printed(PrintOverview3);
    // No second address line: the city line follows the first.
    const size_t street = paper.find("12 Dock St\n");
    ASSERT_NE(street, std::string::npos) << paper;
    EXPECT_EQ(paper.compare(street + 11, 17, "Tacoma, WA  98402"), 0) << paper;
    EXPECT_NE(paper.find("Washington"), std::string::npos) << paper;
    EXPECT_NE(paper.find("State\n"), std::string::npos) << paper;
    EXPECT_EQ(paper.find("Local\n"), std::string::npos) << paper;
    EXPECT_EQ(paper.find("Deductions\n"), std::string::npos) << paper;
    EXPECT_NE(paper.find(plain(shownMoney(sql("SELECT YTDFedGrossUser FROM PRPRIOR WHERE EmployeeID=1 AND EarningsYear=2026")))),
              std::string::npos)
        << paper;
    EXPECT_NE(paper.find("Total Employee Cost"), std::string::npos) << paper;
}

TEST_F(Payroll, APortraitPhotoPrintsAtMostAnInchAndAHalfHighCentredOnFiveInches)
{
    // A PNG header of 288 by 192 pixels: 3 inches high and 2 wide.
    const fs::path photo = fs::path(company_->path()) / "adams.png";
    writePngHeader(photo, 192, 288);
    add<IMAGES_File, IMAGES_Record>(IMAGES, IMG, [&](IMAGES_Record& r) {
        r.Type = "PREmp";
        r.NumericID = 1;
        r.Filename = photo.string();
    });
    OvEmployeeID = 1;
    REPORTFILTER = "Employee Overview";
    std::vector<crv::report::PageOp> images;
    crv::previewer::setPrintHook([&](const crv::report::PageQueue& queue, const std::string&) {
        for (const std::string& file : queue)
            for (const crv::report::PageOp& op : crv::report::readPageFile(file).ops)
                if (op.kind == crv::report::PageOp::Image)
                    images.push_back(op);
        return std::string();
    });
    crv::Script s;
    s.window("PRINTPREVIEW").press("&Print");
    run(PrintOverview3, s);
    crv::previewer::setPrintHook(nullptr);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].h, 1500);
    EXPECT_EQ(images[0].w, 1000);
    EXPECT_EQ(images[0].x, 4500);
}

// Both reports' pages, as they go to the printer: inside the printer's reach, nothing overprinted.
TEST_F(Payroll, EveryPageOfBothReportsFitsThePaperWithoutOverprinting)
{
    crv::pdf::ensureGuiApplication();
    std::vector<std::string> faults;
    size_t pages = 0;
    crv::previewer::setPrintHook([&](const crv::report::PageQueue& queue, const std::string&) {
        for (const std::string& file : queue) {
            // Each report's first page, for a look.
            if (pages++ == 0 || std::string(REPORTFILTER.clip()) == "Employee Overview") {
                fs::create_directories(fs::path(CRV_BINARY_DIR) / "screenshots");
                const std::string name = pages == 1 ? "payroll_report.png" : "employee_report.png";
                EXPECT_EQ(crv::previewer::renderPageImage(file, fs::path(CRV_BINARY_DIR) / "screenshots" / name, 100), "");
            }
            for (const std::string& f : crv::pdf::pageLayoutFaults(crv::report::readPageFile(file), 250))
                faults.push_back(std::string(REPORTFILTER.clip()) + ": " + f);
        }
        return std::string();
    });
    crv::runMain(computeFigures);
    OvEmployeeID = 1;
    for (const char* report : {"Payroll Overview", "Employee Overview"}) {
        REPORTFILTER = report;
        crv::Script s;
        s.window("PRINTPREVIEW").press("&Print");
        run(PrintOverview3, s);
    }
    crv::previewer::setPrintHook(nullptr);
    EXPECT_GE(pages, 2u);
    EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
}

TEST(PayrollPictures, PhotosFitHeightFirstThenWidthInProportion)
{
    struct Case {
        payroll::PictureSize natural;
        int maxHeight, maxWidth;
        payroll::PictureSize fitted;
    };
    const Case cases[] = {
        {{276, 276}, 138, 133, {133, 133}},      // the employee view's box: 138 high, then 133 wide
        {{100, 60}, 138, 133, {100, 60}},        // smaller: as it is
        {{2000, 3000}, 1500, 1500, {1000, 1500}}, // the report's portrait photo
        {{4000, 1000}, 1500, 1500, {1500, 375}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(payroll::fitPicture(c.natural, c.maxHeight, c.maxWidth), c.fitted)
            << c.natural.width << "x" << c.natural.height;
}

TEST_F(Payroll, TheEmployeesPhotoShowsOnTheView)
{
    const fs::path photo = fs::path(company_->path()) / "square.png";
    writePngHeader(photo, 276, 276);
    add<IMAGES_File, IMAGES_Record>(IMAGES, IMG, [&](IMAGES_Record& r) {
        r.Type = "Employee";
        r.NumericID = 1;
        r.Filename = photo.string();
    });
    loadEmployee(1);
    crv::Script s;
    s.window("Viewing an Employee  (John Q. Adams)").read("personal").press("&Close");
    const auto r = run(OVViewEmp, s, Request::Change);
    EXPECT_NE(pdtest::line(r.reading("personal"), "image ?IMAGE1").find("square.png"), std::string::npos)
        << r.reading("personal");
}

TEST_F(Payroll, TheFiscalYearBoundsThePaychecksAndItsHistoryYear)
{
    // A paycheck of next year's first quarter joins neither quarter 1 nor the year.
    add<PRTRANS_File, PRTRANS_Record>(PRTRANS, PRTR, [](PRTRANS_Record& r) {
        r.TransID = 50;
        r.EmployeeID = 1;
        r.FPPaid = 25;
        r.RegEarnings = crv::Number(999);
    });
    add<GLFISCAL_File, GLFISCAL_Record>(GLFISCAL, GLF, [](GLFISCAL_Record& r) {
        r.FiscalPeriod = 25;
        r.EndDate = crv::date(1, 31, 2027);
        r.Quarter = 1;
    });
    crv::runMain([] {
        OpenedFiles files{&GLFISCAL};
        const payroll::PayrollYear y = payroll::payrollYear();
        EXPECT_EQ(y.first, 13);
        EXPECT_EQ(y.last, 24);
        EXPECT_EQ(y.earningsYear, 2026);
    });
    crv::runMain(computeFigures);
    EXPECT_EQ(int64_t(payroll::PayrollSet.REGWAGE[0].raw()), sql("SELECT SUM(t.RegEarnings)" + kCounted + "AND f.Quarter=1"));
}

TEST_F(Payroll, TheListFollowsTheSavedFilterAndItsEmployeesRefreshTheHistory)
{
    {
        crv::IniClass ini;
        ini.init(fs::path(company_->path()) / "Corvana.ini");
        ASSERT_TRUE(ini.update("Wexmoor Corvana", "PREmployees", crv::Value("101")));
    }
    crv::Script s;
    s.window("Payroll Overview").tab("Employee Specific").read("list").tab("Hours && Rates").read("hours").press("&Close");
    const auto r = run(OVPayroll, s);
    const std::string list = r.reading("list");
    // Active and terminated listed, the inactive one not; names last name first.
    EXPECT_NE(list.find("Adams, John Quincy."), std::string::npos) << list;
    EXPECT_NE(list.find("Davis, Dana"), std::string::npos) << list;
    EXPECT_EQ(list.find("Clark"), std::string::npos) << list;
    // The refreshed hours are those of the listed employees' history.
    EXPECT_EQ(shown(r.reading("hours"), "Q1REGHR"),
              shownMoney(sql("SELECT SUM(Q1RegHoursUser) FROM PRPRIOR WHERE EarningsYear=2026 AND EmployeeID IN (1,2,4)")));
    crv::IniClass ini;
    ini.init(fs::path(company_->path()) / "Corvana.ini");
    EXPECT_EQ(ini.fetch("Wexmoor Corvana", "PREmployees"), "101");
}

TEST_F(Payroll, NamesReadLastNameFirst)
{
    struct Case {
        const char *full, *first, *middle, *last, *shown;
    };
    const Case cases[] = {
        {"John Q. Public", "John", "Quincy", "Public", "Public, John Quincy."},
        {"Dr. John Public", "John", "Quincy", "Public", "Public, Dr. John "},
        {"John Smith", "John", "", "Smith", "Smith, John "},
        {"Public, John", "John", "", "Public", "Public, John"},
        {"Johnny", "John", "", "Smith", "Smith, "},
    };
    for (const Case& c : cases) {
        PRE.FullName = c.full;
        PRE.FirstName = c.first;
        PRE.Middle = c.middle;
        PRE.LastName = c.last;
        EXPECT_EQ(payroll::lastNameFirst(), c.shown) << c.full;
    }
}

TEST_F(Payroll, ClearingEveryShowBoxEmptiesTheListAndItsHistoryFigures)
{
    crv::Script s;
    s.window("Payroll Overview")
        .tab("Employee Specific")
        .press("Show Active Employees")
        .press("Show Inactive Employees")
        .press("Show Terminated Employees")
        .read("list")
        .tab("Hours && Rates")
        .read("hours")
        .tab("Total Payroll")
        .read("totals")
        .close();
    const auto r = run(OVPayroll, s);
    EXPECT_EQ(r.reading("list").find("Adams"), std::string::npos) << r.reading("list");
    for (const char* name : {"Q1REGHR", "YTDOVTHR"})
        EXPECT_EQ(shown(r.reading("hours"), name), "0.00") << name;
    // The opening's own figures stay.
    EXPECT_EQ(shown(r.reading("totals"), "YTDPAYROLL"),
              shownMoney(sql("SELECT SUM(YTDFedGrossUser+YTDOtherPayUser) FROM PRPRIOR WHERE EarningsYear=2026")));
    crv::IniClass ini;
    ini.init(fs::path(company_->path()) / "Corvana.ini");
    EXPECT_EQ(ini.fetch("Wexmoor Corvana", "PREmployees"), "000");
}

// By its exported name (the host's menu) the overview is refused as the company overview refuses
// its payroll figure; a user with the right gets it.
TEST_F(Payroll, OpenedByNameTheOverviewNeedsThePayRight)
{
    USERID = "NOP";
    crv::Script refused;
    refused.outside.answer("OK", "User access level is insufficient for viewing employee payment information.");
    run(OVPayrollByName, refused);
    USERID = "ADM";
    crv::Script s;
    s.window("Payroll Overview").read("totals").press("&Close");
    const auto r = run(OVPayrollByName, s);
    EXPECT_NE(shown(r.reading("totals"), "YTDPAYROLL"), "*****");
}

TEST_F(Payroll, PayIsMaskedForUsersWithoutThePayRight)
{
    const std::string ytd = shownMoney(sql("SELECT SUM(YTDFedGrossUser+YTDOtherPayUser) FROM PRPRIOR WHERE EarningsYear=2026"));
    for (const char* user : {"NOP", "GHO"}) {
        SCOPED_TRACE(user);
        USERID = user;
        crv::Script s;
        s.window("Payroll Overview")
            .read("totals")
            .tab("Employee Specific")
            .read("list")
            .press("&View Employee Information")
            .answer("OK", std::string("User ") + user + " is not authorized to view this pay information.")
            .press("&Close");
        const auto r = run(OVPayroll, s);
        EXPECT_EQ(shown(r.reading("totals"), "YTDPAYROLL"), "*****");
        EXPECT_EQ(r.reading("totals").find(ytd), std::string::npos);
        EXPECT_NE(r.reading("list").find("masked due to user access"), std::string::npos);
        // On paper as well.
        REPORTFILTER = "Payroll Overview";
        const std::string paper = printed(PrintOverview3);
        EXPECT_NE(paper.find("Total Gross Pay"), std::string::npos) << paper;
        EXPECT_NE(paper.find("*****"), std::string::npos) << paper;
        EXPECT_EQ(paper.find(plain(ytd)), std::string::npos) << paper;
        // The employee's SSN and amounts, on the view and its report.
        loadEmployee(1);
        crv::Script e;
        e.window("Viewing an Employee  (John Q. Adams)").read("personal").tab("Total Employee Cost").read("cost").press("&Close");
        const auto v = run(OVViewEmp, e, Request::Change);
        EXPECT_EQ(shown(v.reading("personal"), "PRE:SSN"), "*****");
        EXPECT_EQ(v.reading("personal").find("123-45"), std::string::npos);
        EXPECT_EQ(shown(v.reading("cost"), "MOD:YTDTOTAL"), "*****");
        OvEmployeeID = 1;
        REPORTFILTER = "Employee Overview";
        const std::string sheet = printed(PrintOverview3);
        EXPECT_NE(sheet.find("John Q. Adams"), std::string::npos) << sheet;
        EXPECT_EQ(sheet.find(plain(shownMoney(150000))), std::string::npos) << sheet;
        // The paycheck's pay and deductions.
        loadPaycheck(2);
        crv::Script p;
        p.window("Viewing a Payroll Transaction").read("check").tab("Deductions").read("deductions").press("&Close");
        const auto c = run(OVViewPRTrans, p, Request::Change);
        EXPECT_EQ(shown(c.reading("check"), "PRTR:GrossPay"), "*****");
        EXPECT_EQ(c.reading("deductions").find("25.00"), std::string::npos) << c.reading("deductions");
    }
}

TEST_F(Payroll, SendToHandsOnTheListedEmployeesWithTheirPayMaskedAsShown)
{
    std::string adamsPay; // as the administrator's list shows it
    for (const char* user : {"ADM", "NOP"}) {
        SCOPED_TRACE(user);
        USERID = user;
        crv::Script s;
        s.window("Payroll Overview").tab("Employee Specific").read("list").rightClick("?LIST", 0).popup("SendTo").press("&Close");
        s.window("Send To").press("&Copy to Clipboard");
        const auto r = run(OVPayroll, s);
        const std::string sent = r.display->clipboard();
        std::vector<std::string> lines;
        std::istringstream in(sent);
        for (std::string l; std::getline(in, l);)
            lines.push_back(l);
        ASSERT_GE(lines.size(), 3u) << sent;
        EXPECT_EQ(lines[0], "Employee Specific Payroll Overview");
        EXPECT_EQ(lines[1], "ID\tFull Name\tYTD Gross");
        const std::string list = r.reading("list");
        std::string adams;
        for (size_t i = 2; i < lines.size(); ++i) {
            const size_t first = lines[i].find('\t'), last = lines[i].rfind('\t');
            EXPECT_NE(list.find(lines[i].substr(first + 1, last - first - 1)), std::string::npos) << "not listed: " << lines[i];
            if (lines[i].rfind("1\t", 0) == 0)
                adams = lines[i].substr(last + 1);
        }
        if (std::string(user) == "ADM") {
            adamsPay = adams;
            EXPECT_NE(adamsPay.find_first_of("123456789"), std::string::npos) << sent;
        } else {
            EXPECT_NE(adams, adamsPay) << "masked pay is sent masked\n" << sent;
            EXPECT_EQ(sent.find(adamsPay), std::string::npos) << sent;
        }
    }
}

TEST_F(Payroll, ExecutivesPayNeedsTheExecutiveRight)
{
    USERID = "PAY";
    crv::Script s;
    s.window("Payroll Overview").tab("Employee Specific").choose("?LIST", "Baker, Mary", 2).read("list")
        .press("&View Employee Information")
        .answer("OK", "User PAY is not authorized to view this executive payroll record.")
        .press("&Close");
    const auto r = run(OVPayroll, s);
    const std::string list = r.reading("list");
    EXPECT_NE(list.find("masked due to user access"), std::string::npos);
    // Baker's YTD gross is not shown, Adams's is.
    EXPECT_EQ(list.find(shownMoney(sql("SELECT YTDFedGrossUser FROM PRPRIOR WHERE EmployeeID=2 AND EarningsYear=2026"))),
              std::string::npos)
        << list;
    EXPECT_NE(list.find(shownMoney(sql("SELECT YTDFedGrossUser FROM PRPRIOR WHERE EmployeeID=1 AND EarningsYear=2026"))),
              std::string::npos)
        << list;
}

TEST_F(Payroll, EmployeeCostCountsOnlyPaidUnvoidedPaychecksOfTheYear)
{
    loadEmployee(1);
    crv::Script s;
    s.window("Viewing an Employee  (John Q. Adams)").tab("Total Employee Cost").read("cost").press("&Close");
    const auto r = run(OVViewEmp, s, Request::Change);
    const std::string burden = "SUM(SSAccrued+MCAccrued+FedUnemp+WCAccrued+LiabAccrued+StateUnempAccr)";
    const std::string counted = " FROM PRTRANS WHERE EmployeeID=1 AND FPPaid>=13 AND Paid=1 AND VoidTransID=0";
    EXPECT_EQ(shown(r.reading("cost"), "MOD:YTDEBURDEN"), shownMoney(sql("SELECT " + burden + counted)));
    EXPECT_EQ(shown(r.reading("cost"), "MOD:MTDBURDEN"), shownMoney(sql("SELECT " + burden + counted + " AND FPPaid=18")));
    EXPECT_EQ(shown(r.reading("cost"), "MOD:Q2FRINGE"), shownMoney(12500));
    EXPECT_EQ(shown(r.reading("cost"), "MOD:Q3HOURS"), shownMoney(0));
    EXPECT_EQ(shown(r.reading("cost"), "MOD:Q3TRATE"), shownMoney(0));
}

TEST_F(Payroll, APastEarningsYearSwitchesTheHistoryAndHidesTheMonth)
{
    loadEmployee(1);
    crv::Script s;
    s.window("Viewing an Employee  (John Q. Adams)")
        .tab("Federal")
        .read("now")
        .tab("State")
        .read("states now")
        .type("EarningsYear", "2025")
        .tab("Federal")
        .read("then")
        .tab("State")
        .read("states then")
        .tab("Total Employee Cost")
        .read("cost")
        .press("&Close");
    const auto r = run(OVViewEmp, s, Request::Change);
    EXPECT_EQ(shown(r.reading("now"), "PRP:YTDFedGrossUser"),
              shownMoney(sql("SELECT YTDFedGrossUser FROM PRPRIOR WHERE EmployeeID=1 AND EarningsYear=2026")));
    EXPECT_EQ(shown(r.reading("then"), "PRP:YTDFedGrossUser"),
              shownMoney(sql("SELECT YTDFedGrossUser FROM PRPRIOR WHERE EmployeeID=1 AND EarningsYear=2025")));
    EXPECT_NE(pdtest::line(r.reading("now"), "string ?PRE:MTDFEDGROSS").find("1,500.00"), std::string::npos)
        << r.reading("now");
    EXPECT_EQ(pdtest::line(r.reading("then"), "string ?PRE:MTDFEDGROSS"), "") << "a past year shows no month";
    EXPECT_NE(r.reading("states now").find("1,000.00"), std::string::npos) << r.reading("states now");
    EXPECT_NE(r.reading("states then").find("7,777.00"), std::string::npos) << r.reading("states then");
    EXPECT_EQ(r.reading("states then").find("1,000.00"), std::string::npos) << r.reading("states then");
    // The cost stays the current year's.
    EXPECT_EQ(shown(r.reading("cost"), "MOD:Q1HOURS"),
              shownMoney(sql("SELECT Q1RegHoursUser+Q1OvertimeHoursUser+Q1PremiumHoursUser FROM PRPRIOR WHERE "
                             "EmployeeID=1 AND EarningsYear=2026")));
}

TEST_F(Payroll, ANameSearchThatFindsNobodyKeepsTheHighlight)
{
    crv::Script s;
    s.window("Payroll Overview")
        .tab("Employee Specific")
        .choose("?LIST", "Clark, Dr. Carl", 2)
        .type("?EmpNameLookup", "zz")
        .read("none")
        .type("?EmpNameLookup", "bak")
        .read("found")
        .press("&Close");
    const auto r = run(OVPayroll, s);
    // The list is in full-name order: Davis, Clark, Adams, Baker.
    EXPECT_NE(pdtest::line(r.reading("none"), "list ?LIST").find("selected 2"), std::string::npos) << r.reading("none");
    EXPECT_NE(pdtest::line(r.reading("found"), "list ?LIST").find("selected 4"), std::string::npos) << r.reading("found");
}

TEST_F(Payroll, PaycheckDeductionsMergeByStateAndKeepEachDeduction)
{
    loadPaycheck(2);
    crv::Script s;
    s.window("Viewing a Payroll Transaction").read("check").tab("Deductions").read("deductions").press("&Close");
    const auto r = run(OVViewPRTrans, s, Request::Change);
    const std::string d = r.reading("deductions");
    const char* rows[] = {"Federal Tax | 100.00", "Medicare | 0.00", "State Tax (WA) | 15.00", "State Tax (OR) | 7.00",
                          "Workers Comp (WA) | 4.50", "Union Dues | 25.00", "8  | 1.00"};
    size_t at = 0;
    for (const char* row : rows) {
        const size_t found = d.find(row, at);
        EXPECT_NE(found, std::string::npos) << row << "\n" << d;
        if (found != std::string::npos)
            at = found;
    }
    EXPECT_NE(d.find("Union Dues", d.find("Union Dues") + 1), std::string::npos) << "the same deduction twice";
    EXPECT_EQ(d.find("Social Security"), std::string::npos);
    EXPECT_EQ(shown(r.reading("check"), "EMPLOYEENAME"), "Adams, John Quincy.");
}

TEST_F(Payroll, TimesheetLinesNameTheirLedgerAccountAndTheirJobsCostType)
{
    // The payroll module writes "G/L" for a ledger line and keeps a cost code as typed, its type
    // straight after it.
    add<PRDETAIL_File, PRDETAIL_Record>(PRDETAIL, PRDET, [](PRDETAIL_Record& r) {
        r.TransID = 2;
        r.DetailType = "G/L";
        r.GLAccount = "6100";
    });
    add<PRDETAIL_File, PRDETAIL_Record>(PRDETAIL, PRDET, [](PRDETAIL_Record& r) {
        r.TransID = 2;
        r.DetailType = "Job";
        r.JobID = "J-2";
        r.CostCode = "0420M";
    });
    loadPaycheck(2);
    crv::Script s;
    s.window("Viewing a Payroll Transaction").read("check").press("&Close");
    const auto r = run(OVViewPRTrans, s, Request::Change);
    const std::string check = r.reading("check");
    for (const char* d : {"| Account 6100", "| Job J-2 0420M"})
        EXPECT_NE(check.find(d), std::string::npos) << d << "\n" << check;
}

TEST_F(Payroll, VoidNotesNameWhichSideOfTheVoidAPaycheckIs)
{
    struct Case {
        int32_t id;
        const char* reason;
        const char* note;
    };
    for (const Case& c : {Case{8, "", "Voids a Prior Timesheet"}, Case{7, "Wrong rate", "Voided - Wrong rate"},
                          Case{7, "", "Voided"}}) {
        loadPaycheck(c.id);
        PRTR.VoidReason = c.reason;
        crv::Script s;
        s.window("View Record").read("check").press("&Close");
        const auto r = run(OVViewPRTrans, s, Request::View);
        EXPECT_EQ(shown(r.reading("check"), "VOIDMESSAGE"), c.note) << c.id;
    }
}

TEST_F(Payroll, TheCheckImageCopyIsRemovedWithTheWindowAndNothingElse)
{
    add<GLTRANS_File, GLTRANS_Record>(GLTRANS, GLT, [](GLTRANS_Record& r) {
        r.RecordID = 77;
        r.CheckNo = "102";
        r.EmployeeID = 1;
    });
    const fs::path source = fs::path(company_->path()) / "check.pdf";
    std::ofstream(source) << "%PDF-1.4 check";
    int32_t imageId = 0;
    add<IMAGES_File, IMAGES_Record>(IMAGES, IMG, [&](IMAGES_Record& r) {
        r.Type = "GLTrans";
        r.NumericID = 77;
        r.Filename = source.string();
        imageId = r.RecordID;
    });
    crv::runMain([&] {
        IMAGES.open();
        IMAGES.clear();
        IMG.RecordID = imageId;
        IMAGES.fetch(IMAGES.KeyRecordID);
        EXPECT_TRUE(crvmisc::storeImage().ok());
        IMAGES.close();
    });
    loadPaycheck(2);
    std::string opened;
    crv::Script s;
    s.window("Viewing a Payroll Transaction").press("?ViewCheck").document(".pdf").press("&Close");
    const auto r = run(OVViewPRTrans, s, Request::Change);
    ASSERT_EQ(r.display->documents().size(), 1u);
    opened = r.display->documents()[0];
    EXPECT_FALSE(fs::exists(opened)) << opened;
    EXPECT_TRUE(fs::exists(source));
    EXPECT_TRUE(crvmisc::hasStoredImage(imageId));
}

TEST_F(Payroll, InsertAndDeleteRequestsOpenNoView)
{
    for (int request : {Request::Insert, Request::Delete}) {
        loadPaycheck(2);
        crv::Script s;
        s.outside.answer("&OK");
        const auto r = run(OVViewPRTrans, s, request);
        EXPECT_EQ(r.response, Response::Cancelled);
    }
}

} // namespace
