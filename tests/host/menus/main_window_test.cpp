// The main window over the real module: menus by ledger with readable captions, groups set
// apart, only what a person starts on its own, and the Help menu with the windows' topics.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "host/help_viewer.h"
#include "host/main_window.h"
#include "host/module.h"
#include "host/offers.h"
#include "platform/crvdata/globals/globals.h"

namespace {

QApplication& app()
{
    static int argc = 1;
    static char name[] = "main_window_test";
    static char* argv[] = {name, nullptr};
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static QApplication* a = new QApplication(argc, argv); // never destroyed: Qt at exit is fragile
    return *a;
}

// A menu's items, "-" for a separator.
std::vector<std::string> itemsOf(const QMenu* m)
{
    std::vector<std::string> out;
    for (const QAction* a : m->actions()) out.push_back(a->isSeparator() ? "-" : a->text().toStdString());
    return out;
}

// The letter after "&", lower case; 0 for none.
char accelerator(const std::string& text)
{
    const size_t at = text.find('&');
    return at == std::string::npos || at + 1 >= text.size() ? 0 : char(std::tolower(static_cast<unsigned char>(text[at + 1])));
}

struct Shown {
    std::vector<std::string> picked;
    std::vector<crv::HelpRequest> helped;
    host::Module module{REAL_MODULE};
    host::MainWindow w{module.procedures(), "Harbor Builders",
                       [this](const crvm2::ExportedProcedure& p, const host::Offer& o) { picked.push_back(std::string(p.name) + " " + o.accountField); },
                       [this](const crv::HelpRequest& r) { helped.push_back(r); }, {}};
    std::map<std::string, QMenu*> menus;
    std::vector<std::string> titles;
    Shown()
    {
        for (QAction* a : w.menuBar()->actions()) {
            titles.push_back(a->text().toStdString());
            menus[a->text().toStdString()] = a->menu();
        }
    }
};

TEST(MainWindow, MenusByLedgerOfferEveryProcedureOnceUnderReadableCaptions)
{
    app();
    Shown s;
    EXPECT_EQ(s.w.windowTitle(), "Harbor Builders") << "the company's name";
    EXPECT_EQ(s.titles, (std::vector<std::string>{"&File", "&Overview", "&Jobs", "&Receivables", "&Payables", "&General Ledger",
                                                  "Pa&yroll", "&Equipment", "Repor&ts", "Project &Documents", "File Ca&binet", "For&ms", "&Setup",
                                                  "Ma&intenance", "&Help"}));
    const std::map<std::string, std::vector<std::string>> expected = {
        {"&Overview", {"&Company Overview"}},
        {"&Jobs", {"&All Jobs Overview", "&Job List", "-", "Project &Manager's Jobs...", "&Superintendent's Jobs..."}},
        {"&Receivables", {"&AR Overview"}},
        {"&Payables", {"A&P Overview"}},
        {"&General Ledger", {"Financial &Statements", "Financial Statement &Lists", "&Financial Overview", "-",
                             "Financial Overview Set&up...", "-", "&Accounting Overview (Balance Back-up)",
                             "Bank Statement &Reconciliation"}},
        {"Pa&yroll", {"&Payroll Overview"}},
        {"&Equipment", {"&Equipment Overview"}},
        {"Repor&ts", {"&Lensgrid Views", "Cash &Disbursements Views", "-", "&Import Views from Another Company..."}},
        {"Project &Documents", {"&Submittals", "P&unch Lists", "&Call Log", "&Requests for Information", "-",
                                "&Print Requests for Information..."}},
        {"File Ca&binet", {"&File Cabinet", "-", "File Cabinet &Settings..."}},
        {"For&ms", {"&Form Manager", "&Check Forms", "&Universal Job Reports", "Fa&vorite Reports", "-",
                    "&Reinstate Standard Forms..."}},
        {"&Setup", {"&Company Information...", "Setup &Accounting Options", "&Payroll Setup", "-", "&Miscellaneous Setup Options", "-",
                    "Set Current &Fiscal Period..."}},
        {"Ma&intenance", {"Change G/L &Account Digits...", "Account Change &Exceptions...", "-",
                          "Change &Job and Cost Code Digits...", "-", "&Force Default Accounts...",
                          "Force &Customer Defaults...", "Force &Vendor Defaults...", "Change Cost Code &Dictionary...", "-",
                          "&Upgrade Account Numbers", "-", "&Postings and Backups"}},
    };
    for (auto& [title, items] : expected) {
        ASSERT_TRUE(s.menus[title]) << title;
        EXPECT_EQ(itemsOf(s.menus[title]), items) << title;
    }
    // Each letter opens one menu, and picks one item within it.
    std::set<char> bar;
    for (const std::string& t : s.titles) EXPECT_TRUE(bar.insert(accelerator(t)).second) << t;
    for (auto& [title, menu] : s.menus) {
        std::set<char> letters;
        for (const std::string& item : itemsOf(menu))
            if (char c = accelerator(item)) EXPECT_TRUE(letters.insert(c).second) << title << ": " << item;
    }
    // Every procedure the host has offered is reachable, by its caption and never its own name.
    std::set<std::string> offered;
    for (const crvm2::ExportedProcedure& p : s.module.procedures())
        if (!host::menuOffersOf(p).empty()) offered.insert(p.name);
    EXPECT_EQ(offered, (std::set<std::string>{"OVERVIEW", "BROWSELENSGRID", "BROWSEREPORTTYPE", "IMPORTVIEWS", "OVBROWSEJCHEADER", "JOBLIST", "MANAGERNAME",
                                              "SUPERNAME", "OVFINANCIALSTATEMENTTREE", "OVFINANCIALSTATEMENT", "OVMANAGEMENT",
                                              "SETUPOVERVIEW", "OVPAYROLL", "OVBALANCEBACK", "OVBROWSEEQHEADER",
                                              "BROWSESUBMITTALS", "BROWSEPUNCHLIST", "BROWSECALLLOG", "BROWSERFI",
                                              "LIMITPRINTRFIS", "BROWSEGLREC", "FILECABINET", "FILECABINETSETTINGS",
                                              "REPORTMANAGER", "REPORTMANAGERCHECKSONLY",
                                              "RECOVERSTANDARDS", "BROWSEUNIVERSALREPORTLIMITS", "BROWSEMEMLIMIT",
                                              "SETUPCOMPANY", "SETUPOPTIONS", "SETUPOPTIONSPR", "SETUPOPTIONSMISC", "TAILORCURRENTPERIOD",

                                              "CHANGEGLACCOUNT", "CHANGEGLEXCEPTIONS", "CHANGEJOBNUMBER", "FORCEJCDEFAULTS",
                                              "FORCEARDEFAULTS", "FORCEAPDEFAULTS", "UPGRADEACCOUNTNUMBERS",
                                              "BROWSEPOSTLOG", "SELECTDICTIONARY"}));
    for (const host::HostMenu& m : host::hostMenus())
        for (const host::MenuEntry& e : m.entries) {
            bool exported = false;
            for (const crvm2::ExportedProcedure& p : s.module.procedures()) exported |= e.procedure == p.name;
            EXPECT_TRUE(exported) << m.title << " names " << e.procedure << ", which the module does not export";
        }
    for (auto& [title, menu] : s.menus)
        for (const std::string& item : itemsOf(menu))
            for (const std::string& name : offered) EXPECT_NE(item, name) << "a procedure's own name in the menus";
    s.menus["&Receivables"]->actions()[0]->trigger();
    s.menus["Project &Documents"]->actions()[0]->trigger();
    EXPECT_EQ(s.picked, (std::vector<std::string>{"OVERVIEW R", "BROWSESUBMITTALS "}));
}

// The pages the windows' help names, from the module's sources.
std::set<std::string> pagesTheWindowsName()
{
    std::set<std::string> pages;
    const std::regex page("\"(html/[A-Za-z_]+\\.htm)");
    for (auto& f : std::filesystem::recursive_directory_iterator(std::string(CRV_SOURCE_DIR) + "/crvm2")) {
        if (f.path().extension() != ".cpp" && f.path().extension() != ".h") continue;
        std::ifstream in(f.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string s = text.str();
        for (std::sregex_iterator it(s.begin(), s.end(), page), end; it != end; ++it) pages.insert((*it)[1]);
    }
    return pages;
}

// The job-cost options name the two job roles; the menu items for them follow.
TEST(MainWindow, TheJobRoleItemsFollowTheCompanysTitlesWithKeysOfTheirOwn)
{
    app();
    Shown s;
    crvdata::GLO_PROJECTMANAGERTITLE = "Estimator";
    s.w.showRoleTitles();
    EXPECT_EQ(itemsOf(s.menus["&Jobs"]),
              (std::vector<std::string>{"&All Jobs Overview", "&Job List", "-", "&Estimator's Jobs...", "&Superintendent's Jobs..."}));
    // A title whose first letter another item takes gets the next free one.
    crvdata::GLO_PROJECTMANAGERTITLE = "Site Boss";
    crvdata::GLO_SUPERINTENDENTTITLE = "Foreman";
    s.w.showRoleTitles();
    EXPECT_EQ(itemsOf(s.menus["&Jobs"]),
              (std::vector<std::string>{"&All Jobs Overview", "&Job List", "-", "S&ite Boss's Jobs...", "&Foreman's Jobs..."}));
    crvdata::GLO_PROJECTMANAGERTITLE = "";
    crvdata::GLO_SUPERINTENDENTTITLE = "Superintendent";
    s.w.showRoleTitles();
    EXPECT_EQ(itemsOf(s.menus["&Jobs"]),
              (std::vector<std::string>{"&All Jobs Overview", "&Job List", "-", "Project &Manager's Jobs...", "&Superintendent's Jobs..."}));
    crvdata::GLO_SUPERINTENDENTTITLE = "";
}

TEST(MainWindow, HelpMenuOffersEveryTopicTheWindowsNameAndAbout)
{
    app();
    Shown s;
    const QMenu* help = s.menus["&Help"];
    ASSERT_TRUE(help);
    std::set<std::string> offered;
    for (const host::HelpTopic& t : host::helpTopics()) offered.insert(t.page);
    const std::set<std::string> named = pagesTheWindowsName();
    EXPECT_GT(named.size(), 10u);
    EXPECT_EQ(offered, named) << "a help page a window names and the Help menu lacks, or the reverse";
    const std::vector<std::string> items = itemsOf(help);
    ASSERT_FALSE(items.empty());
    EXPECT_EQ(items.front(), "Company Overview");
    EXPECT_EQ(items.back(), "&About Corvana");
    for (QAction* a : help->actions())
        if (a->text() == "Lensgrid") a->trigger();
    ASSERT_EQ(s.helped.size(), 1u);
    EXPECT_EQ(s.helped[0].topic, "Lensgrid");
    EXPECT_EQ(s.helped[0].page, "html/WX_Lensgrid.htm");
}

// The views of one report type open on the type the offer names, every view of it listed.
TEST(MainWindow, TheCashDisbursementsOfferOpensThatTypesViews)
{
    static std::string type;
    static int32_t limit = -1;
    const crvm2::ExportedProcedure browse{"BROWSEREPORTTYPE", 3, [] {
                                              type = crvdata::REPORTFILTER.str();
                                              limit = crvdata::GLOBALREPORTLIMIT;
                                          }};
    crvdata::GLOBALREPORTLIMIT = 12;
    const std::vector<host::Offer> offers = host::menuOffersOf(browse);
    ASSERT_EQ(offers.size(), 1u);
    host::callOf(browse, offers[0])();
    EXPECT_EQ(type, "Cash Disbursements");
    EXPECT_EQ(limit, 0);
}

} // namespace

namespace {

// The company setup hands its title-bar settings to the frame through the data module's
// globals; the main window shows them in its company strip, and hides the strip without them.
TEST(MainWindow, TheCompanyTitleBarShowsTheSettingsTheSetupHandsOver)
{
    app();
    Shown s;
    ASSERT_NE(s.w.companyStrip(), nullptr);
    crvdata::COMPANYNAME = "Harbor Ridge Builders, Inc.";
    crvdata::CSPECIFICCOLOR = 1;
    crvdata::CBOXCOLOR = 0x00203040;  // 0x00BBGGRR
    crvdata::CTEXTCOLOR = 0x00FFFFFF;
    crvdata::CTYPEFACE = "DejaVu Serif";
    crvdata::CFONTSIZE = 14;
    crvdata::CFONTSTYLE = 700;
    // A logo taller than the strip is shown 42 pixels high.
    const std::filesystem::path logo = std::filesystem::path(testing::TempDir()) / "logo.png";
    QPixmap picture(120, 90);
    picture.fill(Qt::darkGreen);
    ASSERT_TRUE(picture.save(QString::fromStdString(logo.string())));
    s.w.showCompanyTitleBar(logo.string());
    const QWidget* strip = s.w.companyStrip();
    EXPECT_FALSE(strip->isHidden());
    EXPECT_EQ(strip->palette().color(QPalette::Window), QColor(0x40, 0x30, 0x20));
    const QLabel* shownLogo = strip->findChildren<QLabel*>().at(0);
    EXPECT_FALSE(shownLogo->isHidden());
    EXPECT_EQ(shownLogo->pixmap().height(), 42);
    EXPECT_EQ(shownLogo->pixmap().width(), 56);
    const QLabel* name = strip->findChildren<QLabel*>().at(1);
    EXPECT_EQ(name->text(), "Harbor Ridge Builders, Inc.");
    EXPECT_EQ(name->palette().color(QPalette::WindowText), QColor(255, 255, 255));
    EXPECT_EQ(name->font().pointSize(), 14);
    EXPECT_EQ(name->font().weight(), QFont::Bold);
    EXPECT_EQ(s.w.windowTitle(), "Harbor Ridge Builders, Inc.");
    s.w.resize(800, 500);
    std::filesystem::create_directories(CRV_BINARY_DIR "/screenshots");
    EXPECT_TRUE(s.w.grab().save(CRV_BINARY_DIR "/screenshots/host_company_title_bar.png"));

    s.w.showCompanyTitleBar("no-such-logo.png"); // a missing file shows no logo
    EXPECT_TRUE(shownLogo->isHidden());

    crvdata::CSPECIFICCOLOR = 0; // the company gives up its own title bar
    s.w.showCompanyTitleBar({});
    EXPECT_TRUE(strip->isHidden());
    crvdata::COMPANYNAME = "";
}

} // namespace
