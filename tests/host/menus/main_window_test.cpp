// The main window over the real module: readable captions in menus by subsystem, groups set
// apart, and only what a person starts on its own.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <cstdlib>
#include <string>
#include <vector>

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

TEST(MainWindow, MenusOfferReadableCaptionsBySubsystemAndNoFormOnItsOwn)
{
    app();
    host::Module module(REAL_MODULE);
    std::vector<std::string> picked;
    host::MainWindow w(module.procedures(), "Harbor Builders",
                       [&](const crvm2::ExportedProcedure& p, const host::Offer& o) { picked.push_back(std::string(p.name) + " " + o.accountField); },
                       {});
    EXPECT_EQ(w.windowTitle(), "Harbor Builders") << "the company's name";
    std::vector<std::string> titles;
    const QMenu *overview = nullptr, *documents = nullptr, *lensgrid = nullptr;
    for (QAction* a : w.menuBar()->actions()) {
        titles.push_back(a->text().toStdString());
        if (a->text() == "&Overview") overview = a->menu();
        if (a->text() == "&Project Documents") documents = a->menu();
        if (a->text() == "&Lensgrid") lensgrid = a->menu();
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"&File", "&Overview", "&Lensgrid", "&Project Documents"}));
    ASSERT_TRUE(overview && documents && lensgrid);
    // The overview menu holds five subsystems, a submenu each.
    ASSERT_EQ(overview->actions().size(), 5);
    const QMenu* company = overview->actions()[0]->menu();
    const QMenu* jobs = overview->actions()[1]->menu();
    const QMenu* statements = overview->actions()[2]->menu();
    const QMenu* payroll = overview->actions()[3]->menu();
    const QMenu* balance = overview->actions()[4]->menu();
    ASSERT_TRUE(company && jobs && statements && payroll && balance);
    EXPECT_EQ(itemsOf(statements), (std::vector<std::string>{"Financial &Statements", "Financial Statement &Lists",
                                                             "&Financial Overview", "-", "Financial Overview &Setup..."}));
    EXPECT_EQ(itemsOf(payroll), (std::vector<std::string>{"&Payroll Overview"}));
    EXPECT_EQ(itemsOf(balance), (std::vector<std::string>{"&Balance Back-up", "&Equipment Overview"}));
    EXPECT_EQ(itemsOf(company), (std::vector<std::string>{"&Company Overview", "&AR Overview", "A&P Overview"}));
    EXPECT_EQ(itemsOf(jobs), (std::vector<std::string>{"&All Jobs Overview", "-", "Project &Manager's Jobs...",
                                                       "&Superintendent's Jobs..."}));
    EXPECT_EQ(itemsOf(lensgrid), (std::vector<std::string>{"&Lensgrid Views", "Cash &Disbursements Views", "-",
                                                           "&Import Views from Another Company..."}));
    EXPECT_EQ(itemsOf(documents), (std::vector<std::string>{"&Submittals", "P&unch Lists", "&Call Log",
                                                            "&Requests for Information", "-",
                                                            "&Print Requests for Information..."}));
    for (const crvm2::ExportedProcedure& p : module.procedures())
        for (const QMenu* m : {company, jobs, statements, payroll, balance, lensgrid, documents})
            for (const std::string& item : itemsOf(m)) EXPECT_NE(item, p.name) << "a procedure's own name in the menus";
    company->actions()[1]->trigger();
    documents->actions()[0]->trigger();
    lensgrid->actions()[1]->trigger();
    EXPECT_EQ(picked, (std::vector<std::string>{"OVERVIEW R", "BROWSESUBMITTALS ", "BROWSEREPORTTYPE "}));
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
