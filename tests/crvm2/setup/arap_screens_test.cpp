// The receivables and payables options on the medium demo company under the Qt display, every
// tab: laid out without faults within the smallest screen, and pictured in the screenshots.
#include <QScrollArea>
#include <QTabWidget>
#include <QTest>

#include "crvdata/SYSTEMS.h"
#include "crvdata/USERFILE.h"
#include "crvm2/frame/clipboard_menu.h"
#include "crvm2/setup/options/ledger_options.h"
#include "tests/crvm2/overview/ledgers/demo_company.h"
#include "tests/platform/display/qt/driven.h"

using namespace crvdata;

namespace {

int feqOf(crvtest::Driven& d, const std::string& label)
{
    for (const crv::Control& c : d.form().window()->controls())
        if (c.label == label || c.text == label)
            return c.feq;
    return 0;
}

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
        auto* sheet = d.widget<QTabWidget>(feqOf(d, "?SHEET"));
        ASSERT_NE(sheet, nullptr);
        ASSERT_EQ(sheet->count(), tabs);
        for (int i = 0; i < tabs; ++i) {
            SCOPED_TRACE(i);
            d.act([&] { sheet->setCurrentIndex(i); });
            QTest::qWait(150);
            EXPECT_EQ(d.layoutFaults(), "");
            EXPECT_TRUE(d.screenshot(name + "_" + std::to_string(i + 1)));
            const QRect r = d.form().frameGeometry();
            EXPECT_LE(r.width(), 1280);
            EXPECT_LE(r.height(), 800);
            EXPECT_EQ(d.form().findChild<QScrollArea*>(), nullptr) << "all of it shows without scrolling";
        }
        d.act([&] { QTest::mouseClick(d.form().widgetOf(feqOf(d, "&Cancel")), Qt::LeftButton); });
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
