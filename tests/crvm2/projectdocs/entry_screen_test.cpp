// Entering data in a project-document form under the Qt display, at a person's pace: a click
// is pressed, the window catches up, and only then released.
#include <QAbstractButton>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "crvdata/JCCOST.h"
#include "crvdata/PDCALLS.h"
#include "crvdata/PDSUB.h"
#include "crvm2/projectdocs/projectdocs.h"
#include "harness.h"
#include "tests/platform/display/qt/driven.h"

using namespace crvdata;

namespace {

class EntryScreens : public pdtest::Company {
protected:
    static int feqOf(crvtest::Driven& d, const std::string& name)
    {
        for (const crv::Control& c : d.form().window()->controls())
            if (c.use.name == name || c.text == name)
                return c.feq;
        return 0;
    }
    static std::string title(crvtest::Driven& d) { return d.display.top() ? d.form().window()->title : "closed"; }
    static QLineEdit* editOf(crvtest::Driven& d, int feq)
    {
        QWidget* w = d.form().widgetOf(feq);
        auto* e = qobject_cast<QLineEdit*>(w);
        return e ? e : w->findChild<QLineEdit*>();
    }
    // Types into a control as a person does, without leaving it.
    static void typeInto(crvtest::Driven& d, const std::string& name, const char* text)
    {
        QLineEdit* e = editOf(d, feqOf(d, name));
        QTest::mouseClick(e, Qt::LeftButton);
        d.until([] { return false; }, 100);
        e->selectAll();
        QTest::keyClicks(e, text);
    }
};

TEST_F(EntryScreens, EnterAfterAChosenCostCodeSavesInsteadOfLookingUpAgain)
{
    add<JCCOST_File, JCCOST_Record>(JCCOST, JCC, [](JCCOST_Record& r) {
        r.JobID = "J-1";
        r.EntryMask = "01-100L";
    });
    crvtest::Driven d([] {
        GLOBALREQUEST = Request::Insert;
        crvm2::UpdatePDSub();
    });
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d.form()));
    typeInto(d, "PDS:CostCode", "XX");
    d.act([&] { QTest::keyClick(editOf(d, feqOf(d, "PDS:CostCode")), Qt::Key_Tab); });
    ASSERT_TRUE(d.until([&] { return title(d) == "Select a Cost Code"; }));
    d.act([&] { QTest::mouseClick(d.form().widgetOf(feqOf(d, "&Select")), Qt::LeftButton); });
    ASSERT_TRUE(d.until([&] { return title(d) == "Adding a PDSub Record"; }));
    d.act([&] {
        QWidget* f = QApplication::focusWidget();
        QTest::keyClick(f ? f : d.form().widgetOf(feqOf(d, "PDS:Supplier")), Qt::Key_Return);
    });
    EXPECT_TRUE(d.until([&] { return title(d) == "closed"; }, 2000)) << title(d);
    if (title(d) == "Select a Cost Code")
        d.act([&] { QTest::mouseClick(d.form().widgetOf(feqOf(d, "&Close")), Qt::LeftButton); });
    if (title(d) == "Adding a PDSub Record")
        d.act([&] { QTest::mouseClick(d.form().widgetOf(feqOf(d, "&Cancel")), Qt::LeftButton); });
    d.finish();
    EXPECT_EQ(d.error, "");
    PDSUB.open();
    PDSUB.set();
    ASSERT_EQ(PDSUB.next(), 0);
    EXPECT_EQ(PDS.CostCode.str(), "01-100L");
    PDSUB.close();
}

TEST_F(EntryScreens, OneClickOnOkSavesAnEditedDate)
{
    crvtest::Driven d([] {
        GLOBALREQUEST = Request::Insert;
        crvm2::UpdatePDCalls();
    });
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d.form()));
    typeInto(d, "PDC:Date", "3/4/2027");
    QWidget* ok = d.form().widgetOf(feqOf(d, "&OK"));
    QTest::mousePress(ok, Qt::LeftButton);
    d.until([] { return false; }, 200); // the window takes the date in while the button is down
    QTest::mouseRelease(ok, Qt::LeftButton);
    EXPECT_TRUE(d.until([&] { return title(d) == "closed"; }, 2000)) << title(d);
    if (title(d) != "closed")
        d.act([&] { QTest::mouseClick(d.form().widgetOf(feqOf(d, "&OK")), Qt::LeftButton); });
    d.finish();
    PDCALLS.open();
    PDCALLS.set();
    ASSERT_EQ(PDCALLS.next(), 0);
    EXPECT_EQ(PDC.Date, crv::date(3, 4, 2027));
    PDCALLS.close();
}

TEST_F(EntryScreens, EscapeAfterTypingAsksBeforeDroppingIt)
{
    crvtest::Driven d([] {
        GLOBALREQUEST = Request::Insert;
        crvm2::UpdatePDSub();
    });
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d.form()));
    typeInto(d, "PDS:Number", "S-9");
    QString asked;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&asked, &poll] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            poll.stop();
            asked = box->text();
            for (QAbstractButton* b : box->buttons())
                if (b->text() == "&Yes") b->click();
        }
    });
    poll.start(10);
    d.act([&] { QTest::keyClick(editOf(d, feqOf(d, "PDS:Number")), Qt::Key_Escape); });
    d.until([&] { return title(d) == "closed"; }, 2000);
    poll.stop();
    if (title(d) != "closed")
        d.act([&] { QTest::mouseClick(d.form().widgetOf(feqOf(d, "&Cancel")), Qt::LeftButton); });
    d.finish();
    EXPECT_EQ(asked, "Are you sure you want to cancel?");
    EXPECT_EQ(count(PDSUB), 0);
}

} // namespace
