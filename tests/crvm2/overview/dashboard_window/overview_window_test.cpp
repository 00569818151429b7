// The company overview window: its modes, the figures it shows, the "as of" list, the links to
// the drill-down windows and the start-up setting.
#include <chrono>
#include <csignal>
#include <map>
#include <optional>

#include "crvdata/ARCUST.h"
#include "crvdata/GLSTMT.h"
#include "crvdata/SYSTEMS.h"
#include "crvm2/overview/dashboard/refresh.h"
#include "crvm2/overview/dashboard/window/drill_downs.h"
#include "crvm2/overview/dashboard/window/overview_window.h"
#include "full_disk.h"
#include "harness.h"
#include "series_probe.h"
#include "platform/framework/services/ini_class.h"
#include "platform/runtime/values/picture.h"
#include "platform/runtime/values/text.h"
#include "sql.h"
#include "tests/platform/runtime/data/child_process.h"

namespace {

using namespace ovwtest;
using crvm2::OvFigures;

std::string shown(const crvm2::Money& m) { return crv::clip(crv::left(crv::format(crv::Value(m), "n-19.2"))); }

// Drill-down windows stand-ins: each records its call and the module values it was given.
struct FakeWindows {
    std::vector<std::string> calls;
    std::function<void(const std::string&)> during;
    explicit FakeWindows(std::initializer_list<const char*> names)
    {
        for (const char* n : names) {
            names_.push_back(n);
            crvm2::registerOverviewWindow(n, [this, name = std::string(n)] {
                std::string c = name;
                if (name == "OVBrowseARCustByPeriod" || name == "OVBrowseAPVendorByPeriod")
                    c += " " + std::to_string(crvm2::OvPeriodIndex);
                if (name == "OVBrowseCash" || name == "OVBrowseCredit" || name == "OVBrowsePO")
                    c += " " + std::string(crvm2::OvViewKind.clip());
                if (name == "OVBrowseAPInv")
                    c += " " + std::to_string(crvm2::OvAPInvFromOverview);
                calls.push_back(c);
                if (during)
                    during(name);
            });
        }
    }
    ~FakeWindows()
    {
        for (auto& n : names_)
            crvm2::unregisterOverviewWindow(n);
    }
    std::vector<std::string> names_;
};

using OverviewWindow = OverviewTest;

TEST_F(OverviewWindow, CompanyModeShowsEveryFigureOfTheRefresh)
{
    crv::Script s;
    s.window("Company Overview").read("open").press("&Close");
    run(s, crvm2::Overview);
    const std::string dump = reading("open");
    // The window left its figures as it showed them; they are the current figures.
    const crvm2::OverviewFigures seen = OvFigures;
    crvm2::refreshOverview('O', 0);
    const std::map<std::string, const crvm2::Money*> figures = {
        {"?CURRENTARBALANCE", &seen.CURRENTARBALANCE}, {"?RETENTIONRECEIVABLE", &seen.RETENTIONRECEIVABLE},
        {"?TOTALRECEIVABLES", &seen.TOTALRECEIVABLES}, {"?MTDRECEIPTS", &seen.MTDRECEIPTS},
        {"?MTDSALES", &seen.MTDSALES},                 {"?YTDSALES", &seen.YTDSALES},
        {"?ARAGINGCURRENT", &seen.ARAGINGCURRENT},     {"?ARAGING1", &seen.ARAGING1},
        {"?ARAGING5", &seen.ARAGING5},                 {"?CURRENTAPBALANCE", &seen.CURRENTAPBALANCE},
        {"?CURRENTTOTAL", &seen.CURRENTTOTAL},         {"?APDISCOUNT", &seen.APDISCOUNT},
        {"?AP1WEEK", &seen.AP1WEEK},                   {"?APAGING2", &seen.APAGING2},
        {"?CASHBALANCE", &seen.CASHBALANCE},           {"?CREDITCARDBALANCE", &seen.CREDITCARDBALANCE},
        {"?YTDPROFIT", &seen.YTDPROFIT},               {"?TOTALJOBCONTRACTS", &seen.TOTALJOBCONTRACTS},
        {"?TOBEBILLED", &seen.TOBEBILLED},             {"?TOTALJOBCOSTS", &seen.TOTALJOBCOSTS},
        {"?YTDPAYROLL", &seen.YTDPAYROLL},             {"?OPENPOS", &seen.OPENPOS},
        {"?EQUIPMENTCOSTS", &seen.EQUIPMENTCOSTS},
    };
    for (auto& [label, value] : figures) {
        SCOPED_TRACE(label);
        const std::string l = line(dump, label);
        ASSERT_FALSE(l.empty()) << dump;
        EXPECT_NE(l.find("= \"" + std::string(19 - shown(*value).size(), ' ') + shown(*value) + "\""), std::string::npos) << l;
    }
    EXPECT_EQ(seen.CURRENTARBALANCE, OvFigures.CURRENTARBALANCE);
    EXPECT_EQ(seen.TOTALJOBCOSTS, OvFigures.TOTALJOBCOSTS);
    EXPECT_FALSE(seen.CURRENTARBALANCE.isZero());
    EXPECT_FALSE(seen.CASHBALANCE.isZero());
    EXPECT_NE(line(dump, "?AGING1DESC").find("\"1-30 Days\""), std::string::npos);
    EXPECT_NE(line(dump, "?RATIO").find(" : 1\""), std::string::npos) << line(dump, "?RATIO");
    EXPECT_NE(line(dump, "?PROFITPROMPT").find("\"  Profitability (as of 6/30/26)\""), std::string::npos) << dump;
    for (const char* panel : {"?ARGROUP", "?APGROUP", "?CASHGROUP", "?CREDITGROUP", "?JOBGROUP", "?PRGROUP", "?POGROUP",
                              "?EQUIPMENTGROUP"})
        EXPECT_FALSE(line(dump, panel).empty()) << panel;
    EXPECT_TRUE(line(dump, "?PERCENTCOMPLETE").empty()) << "the progress bar shows only while the refresh runs";
    // The "as of" list: the current figures, then every period ended by 15 June 2026, highest first.
    EXPECT_NE(dump.find("  1* Current Figures\n  2 Figures as of FP 17 (Month 5/2026)\n  3 Figures as of FP 16"),
              std::string::npos)
        << dump;
    EXPECT_EQ(dump.find("FP 18"), std::string::npos);
    EXPECT_NE(dump.find("Figures as of FP 1 (Month 1/2025)\n"), std::string::npos) << "the whole description, never cut: " << dump;
}

TEST_F(OverviewWindow, EachModeShowsItsPanelsAndComputesOnlyItsLedgers)
{
    struct Case {
        const char* mode;
        const char* title;
        bool ar, ap, company;
    };
    for (const Case& c : {Case{"R", "AR Overview", true, false, false}, Case{"P", "AP Overview", false, true, false},
                          Case{"X", "AP Overview", false, true, false}, Case{"O", "Company Overview", true, true, true}}) {
        SCOPED_TRACE(c.mode);
        crvdata::ACCOUNTFIELD = c.mode;
        OvFigures = {};
        crv::Script s;
        s.window(c.title).read("open").press("&Close");
        run(s, crvm2::Overview);
        const std::string dump = reading("open");
        EXPECT_EQ(!line(dump, "?ARGROUP").empty(), c.ar) << dump;
        EXPECT_EQ(!line(dump, "?APGROUP").empty(), c.ap);
        EXPECT_EQ(!line(dump, "?CASHGROUP").empty(), c.company);
        EXPECT_EQ(!line(dump, "?ASOFLIST").empty(), c.company);
        EXPECT_FALSE(line(dump, "?PRINT").empty());
        // Any letter other than O computes both ledgers, and nothing else.
        EXPECT_EQ(OvFigures.CURRENTARBALANCE.isZero(), std::string(c.mode) == "P");
        EXPECT_EQ(OvFigures.CURRENTAPBALANCE.isZero(), std::string(c.mode) == "R");
        EXPECT_EQ(OvFigures.CASHBALANCE.isZero(), !c.company);
        EXPECT_EQ(OvFigures.TOTALJOBCOSTS.isZero(), !c.company);
    }
}

TEST_F(OverviewWindow, AnotherAsOfPeriodRefreshesThePeriodFigures)
{
    crv::Script s;
    s.window("Company Overview")
        .choose("?ASOFLIST", ovtest::kCurrentPeriod + 1 - ovtest::kAsOf)
        .read("past")
        .choose("?ASOFLIST", 1)
        .read("current")
        .press("&Close");
    crvm2::OverviewFigures past, current;
    run(s, crvm2::Overview);
    crvm2::refreshOverview('O', ovtest::kAsOf);
    past = OvFigures;
    crvm2::refreshOverview('O', 0);
    current = OvFigures;
    ASSERT_NE(past.TOTALJOBCOSTS, current.TOTALJOBCOSTS) << "the fixture should move the job costs";
    for (auto [name, dumpName, p, c] : {std::tuple{"?TOTALJOBCOSTS", "past", &past.TOTALJOBCOSTS, &current.TOTALJOBCOSTS},
                                        std::tuple{"?TOTALJOBCOSTS", "current", &current.TOTALJOBCOSTS, &past.TOTALJOBCOSTS},
                                        std::tuple{"?CASHBALANCE", "past", &past.CASHBALANCE, &current.CASHBALANCE},
                                        std::tuple{"?CURRENTARBALANCE", "past", &current.CURRENTARBALANCE, &past.CURRENTARBALANCE}}) {
        SCOPED_TRACE(std::string(name) + " " + dumpName);
        const std::string l = line(reading(dumpName), name);
        EXPECT_NE(l.find(" " + shown(*p) + "\""), std::string::npos) << l;
        (void)c;
    }
    EXPECT_NE(reading("past").find("* Figures as of FP 15"), std::string::npos);
}

TEST_F(OverviewWindow, WindowsOfOtherModesLeaveTheCompanyOverviewsFiguresAlone)
{
    // The host opens each mode on a thread of its own from its menus; here the company
    // overview's recent-activity buttons stand in for the menus.
    std::vector<std::string> printed;
    crvm2::registerOverviewWindow("OVViewRecentAR", [] {
        const std::string mode = crvm2::OvViewKind.clip() == "AR" ? "R" : "P";
        crv::start([mode] {
            crvdata::ACCOUNTFIELD = mode;
            crvm2::Overview();
        });
    });
    crv::Script s;
    s.window("Company Overview")
        .read("before")
        .press("?ARRECENT")
        .press("?APRECENT")
        .press("Help")
        .read("after")
        .press("?ARGRAPH")
        .press("?PRINT")
        .answer("&No", "include graphs")
        .press("&Close");
    s.window("AR Overview").read("ar").press("&Close");
    s.window("AP Overview").read("ap").press("&Close");
    s.window("Accounts Receivable").press("Close");
    s.window("PRINTPREVIEW").press("&Close");
    run(s, crvm2::Overview);
    crvm2::unregisterOverviewWindow("OVViewRecentAR");

    ASSERT_FALSE(line(reading("ar"), "?ARGROUP").empty()) << "the other modes were open";
    ASSERT_FALSE(line(reading("ap"), "?APGROUP").empty());
    const std::string before = reading("before"), after = reading("after");
    for (const char* label : {"?CASHBALANCE", "?CREDITCARDBALANCE", "?RATIO", "?CURRENTARBALANCE", "?TOTALRECEIVABLES",
                              "?ARAGINGCURRENT", "?ARAGING1", "?AGING1DESC", "?AGING5DESC", "?CURRENTAPBALANCE",
                              "?APAGING2", "?TOTALJOBCONTRACTS", "?TOTALJOBCOSTS", "?YTDPAYROLL", "?OPENPOS",
                              "?EQUIPMENTCOSTS", "?YTDPROFIT"}) {
        SCOPED_TRACE(label);
        ASSERT_FALSE(line(before, label).empty()) << before;
        EXPECT_EQ(line(after, label), line(before, label));
    }
    EXPECT_NE(line(after, "?AGING1DESC").find("\"1-30 Days\""), std::string::npos) << line(after, "?AGING1DESC");
    EXPECT_EQ(line(after, "?CASHBALANCE").find("= \"               0.00\""), std::string::npos) << line(after, "?CASHBALANCE");
    // The report printed the company overview, not the mode opened last.
    EXPECT_EQ(crvdata::REPORTFILTER.clip(), "Company Overview");
    // The graph window opened from the company overview drew the company overview's aging.
    const auto points = arAgingPoints();
    crvm2::refreshOverview('O', 0);
    ASSERT_EQ(points.size(), 6u);
    EXPECT_EQ(points[0].second, OvFigures.ARAGINGCURRENT);
    EXPECT_FALSE(points[0].second.isZero());
    EXPECT_EQ(points[1], std::make_pair(std::string("1-30 Days"), OvFigures.ARAGING1));
}

TEST_F(OverviewWindow, AFullDiskShowsTheDriversReasonAndKeepsNoFlagAndNoSetting)
{
    // The cash button fills the disk after making a customer's flag stale.
    std::optional<ovtest::FullDisk> full;
    crvm2::registerOverviewWindow("OVViewRecentCash", [&] {
        using namespace crvdata;
        ASSERT_EQ(ARCUST.open(), 0);
        ARC.CustomerID = 1;
        ASSERT_EQ(ARCUST.fetch(ARCUST.KeyCustomerID), 0);
        ARC.Aging3 = 1;
        ASSERT_EQ(ARCUST.put(), 0);
        ARCUST.close();
        full.emplace();
    });
    crv::Script s;
    s.window("Company Overview")
        .press("?CASHRECENT")
        .choose("?ASOFLIST", 2)
        .answer("OK", "Committing View:ARCust and View:APVendor")
        .press("&Close")
        .answer("OK", "The setting OverviewOnStartup could not be saved in");
    run(s, crvm2::Overview);
    full.reset();
    crvm2::unregisterOverviewWindow("OVViewRecentCash");
    const std::string boxes = transcriptText();
    EXPECT_NE(boxes.find("disk I/O error ("), std::string::npos) << boxes;
    ovtest::Sql db(company->database());
    EXPECT_EQ(db.one("SELECT Aging3 FROM ARCUST WHERE CustomerID = 1"), 1) << "the refresh's writes were not kept";
}

// Another station: takes the company's write lock, says so, and keeps it for a minute.
TEST(OverviewChild, DISABLED_HoldTheWriteLockForAMinute)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(crv::test::childFolder(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    const char ready = 1;
    ASSERT_EQ(write(crv::test::childFd(), &ready, 1), 1);
    sleep(60);
    sqlite3_close(db);
}

TEST_F(OverviewWindow, AStationHoldingTheWriteLockCostsOneWaitAndTheFiguresStay)
{
    ovtest::Sql before(company->database());
    ASSERT_EQ(before.one("SELECT Aging2 + Ytd FROM ARCUST WHERE CustomerID = 4"), 101) << "a flag the refresh changes";
    struct Holder {
        pid_t pid;
        ~Holder()
        {
            if (pid > 0) {
                kill(pid, SIGKILL);
                waitpid(pid, nullptr, 0);
            }
        }
    } holder{crv::test::startAndWait("OverviewChild.DISABLED_HoldTheWriteLockForAMinute", company->database())};
    ASSERT_GT(holder.pid, 0);

    crv::Script s;
    s.window("Company Overview")
        .answer("OK", "the aging flags were not saved")
        .read("open")
        .press("&Close");
    const auto start = std::chrono::steady_clock::now();
    run(s, crvm2::Overview);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(seconds, 6.0) << "one wait for the lock, not one per record";

    const std::string boxes = transcriptText();
    EXPECT_NE(boxes.find("Writing View:ARCust and View:APVendor"), std::string::npos) << boxes;
    EXPECT_EQ(boxes.find("message", boxes.find("not saved")), std::string::npos) << "one message: " << boxes;
    const std::string shownBalance = shown(OvFigures.CURRENTARBALANCE);
    EXPECT_FALSE(OvFigures.CURRENTARBALANCE.isZero());
    EXPECT_NE(line(reading("open"), "?CURRENTARBALANCE").find(shownBalance), std::string::npos) << reading("open");
    EXPECT_EQ(before.one("SELECT Aging2 + Ytd FROM ARCUST WHERE CustomerID = 4"), 101) << "nothing was written";
}

TEST_F(OverviewWindow, FiguresLinkOnlyToWindowsThatExistAndOnlyWhenNotZero)
{
    {
        crv::Script s;
        s.window("Company Overview").read("plain").key("R").key("Alt+J").press("&Close");
        run(s, crvm2::Overview);
        EXPECT_EQ(reading("plain").find("REGION"), std::string::npos) << reading("plain");
    }
    FakeWindows fakes{"OVBrowseARCust", "OVBrowseARCustByPeriod", "OVBrowseAPInv", "OVBrowseAPVendorByPeriod",
                      "OVBrowseCash", "OVBrowseCredit", "OVBrowseJCHeader", "OVBrowsePO"};
    crv::Script s;
    crv::WindowScript& w = s.window("Company Overview").read("links");
    for (const char* region : {"?CURRENTARBALANCEREGION", "?ARAGING1REGION", "?MTDSALESREGION", "?APDISCOUNTREGION"})
        clickRegion(w, region);
    w.key("C")
        .key("Alt+J")
        .press("?PORECENT");
    clickRegion(w, "?OPENPOSREGION").press("&Close");
    run(s, crvm2::Overview);
    const std::string dump = reading("links");
    EXPECT_FALSE(line(dump, "?CURRENTARBALANCEREGION").empty()) << dump;
    EXPECT_FALSE(line(dump, "?CASHBALANCEREGION").empty());
    EXPECT_TRUE(line(dump, "?YTDPROFITREGION").empty()) << "no statement tree yet";
    EXPECT_EQ(line(dump, "?PORECENT").find("[disabled]"), std::string::npos);
    EXPECT_NE(line(dump, "?ARRECENT").find("[disabled]"), std::string::npos);
    EXPECT_EQ(fakes.calls, (std::vector<std::string>{"OVBrowseARCust", "OVBrowseARCustByPeriod 1", "OVBrowseARCustByPeriod 11",
                                                     "OVBrowseAPInv 1", "OVBrowseCash Cash", "OVBrowseJCHeader",
                                                     "OVBrowsePO Recent", "OVBrowsePO All"}));

    // A zero figure is plain and its key does nothing: the receivables mode has no cash.
    crvdata::ACCOUNTFIELD = "R";
    fakes.calls.clear();
    crv::Script r;
    r.window("AR Overview").read("ar").key("C").key("R").press("&Close");
    run(r, crvm2::Overview);
    EXPECT_EQ(fakes.calls, (std::vector<std::string>{"OVBrowseARCust"}));
    EXPECT_TRUE(line(reading("ar"), "?CASHBALANCEREGION").empty());
}

TEST_F(OverviewWindow, ADrillDownThatEndsWithCloseAllOrTheCloseSignalClosesTheOverview)
{
    FakeWindows fakes{"OVBrowseARCust", "OVBrowseJCHeader", "OVBrowseEQHeader"};
    for (auto [region, name] : {std::pair{"?CURRENTARBALANCEREGION", "OVBrowseARCust"},
                                std::pair{"?TOTALJOBCOSTSREGION", "OVBrowseJCHeader"},
                                std::pair{"?EQUIPMENTCOSTSREGION", "OVBrowseEQHeader"}}) {
        SCOPED_TRACE(name);
        fakes.during = [](const std::string& n) {
            if (n == "OVBrowseARCust")
                crvdata::CLOSEALL = 1;
            else
                crvdata::DECIMALVARIABLE = 1;
        };
        crvdata::CLOSEALL = 0;
        // No Close in the script: the overview must close by itself.
        crv::Script s;
        clickRegion(s.window("Company Overview"), region);
        run(s, crvm2::Overview);
        EXPECT_EQ(fakes.calls.back(), name);
    }
    crvdata::CLOSEALL = 0;
}

TEST_F(OverviewWindow, PayrollTransactionsNeedThePayrollRight)
{
    FakeWindows fakes{"OVViewRecentAR"};
    crvdata::USERID = "ADA";
    crv::Script s;
    s.window("Company Overview")
        .press("?PRRECENT")
        .answer("OK", "User access level is insufficient for viewing employee payment information.")
        .press("?ARRECENT")
        .press("&Close");
    run(s, crvm2::Overview);
    EXPECT_EQ(fakes.calls, std::vector<std::string>{"OVViewRecentAR"});
    EXPECT_NE(transcriptText().find("message \"Access Denied\" exclamation"), std::string::npos) << transcriptText();
}

TEST_F(OverviewWindow, AGraphButtonOpensItsGraphAndTheFocusComesBackToClose)
{
    crv::Script s;
    s.window("Company Overview").press("?JOBGRAPH").read("after").press("&Close");
    s.window("Job Costing").read("graph").press("Close");
    run(s, crvm2::Overview);
    EXPECT_EQ(crvm2::OvGraphKind.clip(), "JC");
    EXPECT_NE(reading("after").find("focus button ?CLOSE"), std::string::npos) << reading("after");
    EXPECT_FALSE(line(reading("graph"), "?JOBGRAPH").empty()) << reading("graph");
}

TEST_F(OverviewWindow, AnotherStatementChangesOnlyTheProfitAndIsRemembered)
{
    using namespace crvdata;
    ASSERT_EQ(SYSTEMS.open(), 0);
    SYSTEMS.set();
    ASSERT_EQ(SYSTEMS.next(), 0);
    SYS.MULTIPLESTATEMENTS = 1;
    ASSERT_EQ(SYSTEMS.put(), 0);
    SYSTEMS.close();
    int request = -1;
    uint8_t answer = 1;
    crvm2::registerOverviewWindow("OVPickStatement", [&] {
        request = GLOBALREQUEST;
        GLS.StatementID = 77; // a layout without lines: no profit
        GLOBALRESPONSE = answer;
    });
    crv::Script s;
    s.window("Company Overview").read("before").press("?SELECTFINANCIALSTATEMENT").read("after").press("&Close");
    run(s, crvm2::Overview);
    crvm2::unregisterOverviewWindow("OVPickStatement");
    EXPECT_EQ(request, 4);
    EXPECT_EQ(crvm2::OvStatementID, 77u);
    EXPECT_NE(line(reading("after"), "?YTDPROFIT").find("\"               0.00\""), std::string::npos) << reading("after");
    EXPECT_EQ(line(reading("before"), "?CURRENTARBALANCE"), line(reading("after"), "?CURRENTARBALANCE"));
    EXPECT_NE(line(reading("before"), "?YTDPROFIT"), line(reading("after"), "?YTDPROFIT"));
    crv::IniClass ini;
    ini.init(fs::path(company->path()) / "CNSetup.ini");
    EXPECT_EQ(ini.fetch("Wexmoor Corvana", "OverviewStatementID"), "77");
}

TEST_F(OverviewWindow, TheStartUpSettingIsWrittenAtEveryClose)
{
    const fs::path ini = fs::path(company->path()) / "CNSetup.ini";
    auto stored = [&] {
        crv::IniClass f;
        f.init(ini);
        return f.fetch("Wexmoor Corvana", "OverviewOnStartup", "<none>");
    };
    crv::Script s;
    s.window("Company Overview").read("first").press("&Close");
    run(s, crvm2::Overview);
    EXPECT_NE(line(reading("first"), "?OVERVIEWONSTARTUP").find("= \"on\""), std::string::npos) << reading("first");
    EXPECT_EQ(stored(), "1");
    crv::Script off;
    off.window("Company Overview").press("?OVERVIEWONSTARTUP").press("&Close");
    run(off, crvm2::Overview);
    EXPECT_EQ(stored(), "0");
    crv::Script again;
    again.window("Company Overview").read("again").press("&Close");
    run(again, crvm2::Overview);
    EXPECT_NE(line(reading("again"), "?OVERVIEWONSTARTUP").find("= \"off\""), std::string::npos);
    EXPECT_EQ(stored(), "0");
}

} // namespace
