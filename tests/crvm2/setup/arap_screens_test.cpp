// The receivables and payables options on the medium demo company under the Qt display, every
// tab: laid out without faults within the smallest screen, and pictured in the screenshots.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTest>

#include "crvdata/SYSTEMS.h"
#include "crvdata/USERFILE.h"
#include "crvm2/frame/clipboard_menu.h"
#include "crvm2/frame/procedure_registry.h"
#include "crvm2/setup/options/ledger_options.h"
#include "crvm2/setup/tax/tax_windows.h"
#include "tests/crvm2/overview/ledgers/demo_company.h"
#include "tests/platform/display/qt/screens.h"

using namespace crvdata;

namespace {

using crvtest::controlOf;

class LedgerOptionScreens : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ledtest::makeDemoCompany("crv-ledgeroptions", root_));
        // The bookkeeper who sets the company up may open the options.
        ASSERT_EQ(USERFILE.open(), 0);
        USERFILE.clear();
        USR.UserID = "ADM";
        ASSERT_EQ(USERFILE.fetch(USERFILE.KeyUserID), 0);
        USR.SETUPACCESS = 1;
        ASSERT_EQ(USERFILE.put(), 0);
        USERFILE.close();
        USERID = "ADM";
        crvm2::installClipboardMenu();
    }
    void TearDown() override
    {
        crvm2::removeClipboardMenu();
        for (crv::data::File* f : std::initializer_list<crv::data::File*>{&USERFILE, &SYSTEMS})
            while (f->isOpen())
                f->close();
        ledtest::removeDemoCompany(root_);
    }

    void everyTab(void (*proc)(), const std::string& name, int tabs)
    {
        crvtest::Driven d(proc);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d.form()));
        auto* sheet = d.widget<QTabWidget>(controlOf(d, "?SHEET"));
        ASSERT_NE(sheet, nullptr);
        ASSERT_EQ(sheet->count(), tabs);
        for (int i = 0; i < tabs; ++i) {
            SCOPED_TRACE(i);
            d.act([&] { sheet->setCurrentIndex(i); });
            QTest::qWait(150);
            crvtest::look(d, name + "_" + std::to_string(i + 1));
            EXPECT_EQ(d.form().findChild<QScrollArea*>(), nullptr) << "all of it shows without scrolling";
        }
        d.act([&] { QTest::mouseClick(d.form().widgetOf(controlOf(d, "&Cancel")), Qt::LeftButton); });
        d.finish();
        EXPECT_EQ(d.error, "");
    }

    std::filesystem::path root_;
};

TEST_F(LedgerOptionScreens, TheReceivablesOptionsWithTheDesignedInvoiceAndThreeCopies)
{
    ASSERT_EQ(SYSTEMS.open(), 0);
    SYSTEMS.set();
    ASSERT_EQ(SYSTEMS.next(), 0);
    SYS.InvoiceFormat = "Quillmark";
    SYS.ARINVOICECOPIES = 3;
    SYS.ARInvoiceCopy1Label = "Customer Copy";
    ASSERT_EQ(SYSTEMS.put(), 0);
    SYSTEMS.close();
    everyTab(crvm2::SetupOptionsAR, "setup_receivables", 3);
}

// The abbreviation typed in the additional tax's labels names the tax's account and its button
// on screen as soon as that window closes.
TEST_F(LedgerOptionScreens, TheAdditionalTaxsNewAbbreviationShowsInItsPromptAndButtonAtOnce)
{
    crvm2::registerProcedure("SETUPVAT", crvm2::SetupVAT);
    crvtest::Driven d(crvm2::SetupOptionsAR);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d.form()));
    const std::string title = d.form().window()->title;
    crvtest::press(d, "?VATSETTINGS", "Setup for Additional Tax");
    int abbreviation = 0;
    for (const crv::Control& c : d.form().window()->controls())
        if (c.use.name == "SYS:VATAbbreviation")
            abbreviation = c.feq;
    auto* entry = d.widget<QLineEdit>(abbreviation);
    ASSERT_NE(entry, nullptr);
    d.act([&] {
        entry->setFocus();
        entry->selectAll();
        QTest::keyClicks(entry, "HST");
    });
    crvtest::press(d, "OK", title);
    QTest::qWait(150);
    std::string prompts, buttons;
    d.act([&] {
        for (QLabel* l : d.form().findChildren<QLabel*>())
            if (l->text().endsWith("Account:"))
                prompts += l->text().toStdString() + "\n";
        for (QPushButton* b : d.form().findChildren<QPushButton*>())
            if (b->text().endsWith("Settings"))
                buttons += b->text().toStdString() + "\n";
    });
    crvm2::registerProcedure("SETUPVAT", nullptr);
    EXPECT_NE(prompts.find("HST Account:"), std::string::npos) << prompts;
    EXPECT_EQ(prompts.find("GST"), std::string::npos) << prompts;
    EXPECT_NE(buttons.find("HST Settings"), std::string::npos) << buttons;
    d.act([&] { QTest::mouseClick(d.form().widgetOf(controlOf(d, "&Cancel")), Qt::LeftButton); });
    d.finish();
    EXPECT_EQ(d.error, "");
}

TEST_F(LedgerOptionScreens, ThePayablesOptionsWithTheDesignedCheck)
{
    ASSERT_EQ(SYSTEMS.open(), 0);
    SYSTEMS.set();
    ASSERT_EQ(SYSTEMS.next(), 0);
    SYS.APCHECKFORMAT = "Quillmark"; // every control of the checks tab shows
    ASSERT_EQ(SYSTEMS.put(), 0);
    SYSTEMS.close();
    everyTab(crvm2::SetupOptionsAP, "setup_payables", 2);
}

} // namespace
