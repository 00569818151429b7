// The account list and the worksheet on the medium demo company under the Qt display, every
// step as a person sees it; the pictures go to the build folder's screenshots.
#include <QAbstractButton>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <filesystem>

#include "crvdata/files.h"
#include "crvm2/bankrec/bankrec.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/siblings/crvap/crvap.h"
#include "platform/siblings/crvar/crvar.h"
#include "platform/siblings/crvgl/check_register.h"
#include "platform/siblings/crvgl/gl_batches.h"
#include "tests/platform/crvdata/generated_demo.h"
#include "tests/platform/display/qt/driven.h"

namespace {

namespace fs = std::filesystem;

int feqOf(crvtest::Driven& d, const std::string& label)
{
    for (const crv::Control& c : d.form().window()->controls())
        if (c.label == label || (c.label.empty() && c.text == label))
            return c.feq;
    return 0;
}

// A person's click on the top window's control of this label (or, unlabelled, this caption).
void clickOn(crvtest::Driven& d, const char* label)
{
    const int feq = feqOf(d, label);
    ASSERT_NE(feq, 0) << label << " on " << d.form().window()->title;
    d.act([&] { QTest::mouseClick(d.form().widgetOf(feq), Qt::LeftButton); });
    QTest::qWait(80);
}

// Answers each message box as it comes up: by its title, else with its first button.
struct Answerer {
    std::vector<std::pair<std::string, std::string>> byTitle;
    std::vector<std::string> seen;
    QTimer poll;
    Answerer()
    {
        QObject::connect(&poll, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            const std::string title = box->windowTitle().toStdString();
            seen.push_back(title + ": " + box->text().toStdString());
            std::string want;
            for (auto& [t, b] : byTitle)
                if (t == title)
                    want = b;
            QAbstractButton* pick = box->buttons().isEmpty() ? nullptr : box->buttons().front();
            for (QAbstractButton* b : box->buttons())
                if (b->text().toStdString() == want)
                    pick = b;
            if (pick)
                pick->click();
        });
        poll.start(20);
    }
};

TEST(WorksheetScreens, EveryStepOnTheMediumDemoCompany)
{
    if (!fs::exists(crv::test::demoGenerator()))
        GTEST_SKIP() << "the demo generator is not built: " << crv::test::demoGenerator();
    crv::test::openGeneratedDemo("bankrec-medium", "medium");

    crvtest::Driven d([] { crvm2::BrowseGLRec(); });
    Answerer answers;
    answers.byTitle = {{"WARNING", "&Continue"}, {"Out of Balance", "&Yes"}, {"Save Work?", "&No"}};
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d.form()));
    EXPECT_TRUE(d.screenshot("bankrec_accounts"));
    auto click = [&](const char* label) { clickOn(d, label); };
    auto title = [&] { return d.form().window()->title; };
    // The operating account, first in the list, resumes its unfinished reconciliation.
    click("?RECONCILE");
    ASSERT_TRUE(d.until([&] { return title() == "Bank Statement Reconciliation" && d.form().window()->procedure == "UpdateGLRec"; }));
    EXPECT_TRUE(d.screenshot("bankrec_step1_cutoff"));
    click("?NEXT"); // imports the month's statement file
    EXPECT_TRUE(d.screenshot("bankrec_step2_statement"));
    click("?NEXT"); // matches, and shows what the books lack
    ASSERT_TRUE(d.until([&] { return title() == "Missing Transactions"; }));
    EXPECT_TRUE(d.screenshot("bankrec_missing"));
    click("?TAGALL");
    click("?REMOVE");
    ASSERT_TRUE(d.until([&] { return d.form().window()->procedure == "UpdateGLRec"; }));
    EXPECT_TRUE(d.screenshot("bankrec_step3_marking"));
    click("?NEXT");
    EXPECT_TRUE(d.screenshot("bankrec_step4_figures"));
    click("?NEXT");
    EXPECT_TRUE(d.screenshot("bankrec_step5_analysis"));
    click("?COPYFIGURES");
    click("?NEXT");
    click("?NEXT");
    EXPECT_TRUE(d.screenshot("bankrec_step6_outstanding"));
    click("?NEXT");
    EXPECT_TRUE(d.screenshot("bankrec_step7_proof"));
    click("?CANCEL");
    ASSERT_TRUE(d.until([&] { return d.form().window()->procedure == "BrowseGLRec"; }));
    click("?CLOSE");
    d.finish();
    EXPECT_EQ(d.error, "");
    std::string seen;
    for (const std::string& s : answers.seen)
        seen += s + "\n";
    EXPECT_NE(seen.find("Conflicting Amounts!"), std::string::npos) << seen;
    RecordProperty("messages", seen);
}

// The ledger's least windows the reconciliation opens, as a person sees them.
TEST(WorksheetScreens, TheLedgersBatchWindowItsFormsAndTheCheckRegister)
{
    if (!fs::exists(crv::test::demoGenerator()))
        GTEST_SKIP() << "the demo generator is not built: " << crv::test::demoGenerator();
    crv::test::openGeneratedDemo("bankrec-ledger-windows", "small");
    {
        crvtest::Driven d([] { crvgl::BROWSEGLBATCH(); });
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d.form()));
        EXPECT_TRUE(d.screenshot("bankrec_gl_batches"));
        auto click = [&](const char* label) { clickOn(d, label); };
        click("?INSERT");
        EXPECT_TRUE(d.screenshot("bankrec_gl_batch_new"));
        click("?CANCEL");
        click("?ENTRY");
        EXPECT_TRUE(d.screenshot("bankrec_gl_batch_entry"));
        click("?CANCEL");
        click("?LINES");
        EXPECT_TRUE(d.screenshot("bankrec_gl_batch_lines"));
        click("?CLOSE");
        click("?CLOSE");
        d.finish();
        EXPECT_EQ(d.error, "");
    }
    {
        crvtest::Driven d([] { crvgl::BROWSECHECKREGISTERLIMITS(); });
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d.form()));
        EXPECT_TRUE(d.screenshot("bankrec_check_register"));
        clickOn(d, "?CLOSE");
        d.finish();
        EXPECT_EQ(d.error, "");
    }
}

// The other ledgers' least windows Create Transactions opens, each with its record form.
TEST(WorksheetScreens, ThePayablesAndReceivablesBatchWindowsAndTheReceipts)
{
    if (!fs::exists(crv::test::demoGenerator()))
        GTEST_SKIP() << "the demo generator is not built: " << crv::test::demoGenerator();
    crv::test::openGeneratedDemo("bankrec-other-ledgers", "small");
    const std::pair<void (*)(), const char*> windows[] = {
        {crvap::BROWSEAPBATCH, "bankrec_ap_batches"}, {crvar::BROWSEARBATCH, "bankrec_ar_batches"}, {crvar::BROWSEARRECPT, "bankrec_receipts"}};
    for (const auto& window : windows) {
        // Named copies: clang 14 cannot capture a structured binding in a lambda.
        void (*const open)() = window.first;
        const char* const name = window.second;
        crvtest::Driven d([open] { open(); });
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d.form()));
        EXPECT_TRUE(d.screenshot(name));
        clickOn(d, "&Insert");
        EXPECT_TRUE(d.screenshot(std::string(name) + "_form"));
        clickOn(d, "&Cancel");
        clickOn(d, "&Close");
        d.finish();
        EXPECT_EQ(d.error, "") << name;
    }
}

} // namespace
