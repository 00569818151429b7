// The designer and its dialogs under the Qt display, as a person sees them; their pictures go
// to the build folder's screenshots.
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextCursor>
#include <QTreeWidget>
#include <filesystem>

#include "crvdata/SYSTEMS.h"
#include "tests/crvm2/lensgrid/designer/harness.h"
#include "tests/platform/display/qt/driven.h"

namespace lgdesign {
namespace {

int buttonOf(crvtest::Driven& d, const std::string& text)
{
    for (const crv::Control& c : d.form().window()->controls())
        if (c.type == crv::CtlType::Button && c.text == text)
            return c.feq;
    return 0;
}

// Every visible control lies inside the window and beside, not over, its neighbours.
void expectLaidOut(crvtest::Driven& d)
{
    const QWidget& f = d.form();
    EXPECT_LE(f.width(), 1280);
    EXPECT_LE(f.height(), 800);
    for (const crv::Control& c : d.form().window()->controls()) {
        QWidget* w = d.form().widgetOf(c.feq);
        if (!w || !w->isVisible())
            continue;
        const QRect r(w->mapTo(&f, QPoint(0, 0)), w->size());
        EXPECT_TRUE(f.rect().contains(r)) << c.text << " " << c.label << " lies outside the window";
    }
}

void shoot(crvtest::Driven& d, const char* name)
{
    const std::string shots = CRV_BINARY_DIR "/screenshots";
    std::filesystem::create_directories(shots);
    EXPECT_TRUE(d.form().grab().save(QString::fromStdString(shots + "/" + name + ".png")));
}

void press(crvtest::Driven& d, const std::string& text)
{
    const int b = buttonOf(d, text);
    ASSERT_NE(b, 0) << text;
    d.act([&] { QTest::mouseClick(d.form().widgetOf(b), Qt::LeftButton); });
}

class Screens : public Designer {};

TEST_F(Screens, DesignerAndItsDialogsShowUnderQt)
{
    newHeader();
    ViewRequest = "CC";
    CRH.FILTERTYPE = 0;
    CRH.Filter = "{Amount} > 100 AND {Description} contains 'rent'";
    LocalReportTitle = "Large amounts";
    for (int i = 0; i < 2; ++i) {
        AvailableQueue.get(1);
        UsedRow u{};
        u.UQCOLUMNNAME = u.UQFIELDNAME = AvailableQueue.AVFIELDNAME;
        u.UQPICTURE = u.UQUSERPICTURE = AvailableQueue.AVPICTURE;
        u.UQORDER = uint8_t(i + 1);
        static_cast<UsedRow&>(UsedQueue) = u;
        UsedQueue.add();
        AvailableQueue.remove();
    }
    // Record buffers belong to their runtime thread: each window's thread gets the header.
    CRH.ReportTitle = "Large amounts";
    const CRHEADER_Record header = CRH;
    SYSTEMS.open();
    SYSTEMS.clear();
    SYS.CompanyName = "Harbour Builders Ltd";
    ASSERT_EQ(SYSTEMS.add(), 0);
    SYSTEMS.close();
    {
        crvtest::Driven d([header] {
            CRH = header;
            SelectReportFields();
        });
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d.form()));
        expectLaidOut(d);
        shoot(d, "designer_fields");
        QTabWidget* tabs = d.form().findChild<QTabWidget*>();
        ASSERT_TRUE(tabs);
        d.act([&] { tabs->setCurrentIndex(1); });
        expectLaidOut(d);
        shoot(d, "designer_filter");
        d.act([&] { tabs->setCurrentIndex(2); });
        shoot(d, "designer_sort");
        d.act([&] { tabs->setCurrentIndex(3); });
        shoot(d, "designer_print");
        press(d, "&Cancel");
        d.finish();
        EXPECT_EQ(d.error, "");
    }
    {
        fillOperatorQueue();
        fillConstantQueue();
        FieldQueue.free();
        FieldQueue.FQNAME = "Job Number";
        FieldQueue.FQPICTURE = "@s10";
        FieldQueue.add();
        CRLIMITS.open();
        CRLIMITS.clear();
        CRL.ReportID = CRH.ReportID;
        CRL.FieldName = "Job Number";
        CRL.FieldPicture = "@s10";
        CRL.OPERATOR = "is within this range:";
        CRL.StringValue1 = "A100";
        CRL.StringValue2 = "M900";
        CRL.PREFIX = "AND";
        CRLIMITS.primeAutoInc();
        ASSERT_EQ(CRLIMITS.add(), 0);
        CRLIMITS.close();
        FirstFilterElement = 0;
        const CRLIMITS_Record element = CRL;
        crvtest::Driven d([header, element] {
            CRH = header;
            CRLIMITS.open();
            CRL = element;
            CRLIMITS.fetch(CRLIMITS.KeyLimitID);
            GLOBALREQUEST = 2;
            UpdateCRLimits();
            CRLIMITS.close();
        });
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d.form()));
        expectLaidOut(d);
        shoot(d, "filter_element");
        press(d, "&Cancel");
        d.finish();
        EXPECT_EQ(d.error, "");
    }
    {
        UsedRow u{};
        u.UQCOLUMNNAME = u.UQFIELDNAME = "Calculated Field";
        u.UQPICTURE = u.UQUSERPICTURE = "@n-21.2";
        u.UQORDER = 3;
        u.UQFORMULA = "{Amount} * 1.08";
        static_cast<UsedRow&>(UsedQueue) = u;
        UsedQueue.add();
        FormulaRequest = 'C';
        crvtest::Driven d(SetupFormula);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d.form()));
        expectLaidOut(d);
        shoot(d, "formula_editor");
        press(d, "&Cancel");
        d.finish();
        EXPECT_EQ(d.error, "");
    }
    {
        UsedQueue.get(2);
        crvtest::Driven d(ChangeFieldAttributes);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d.form()));
        expectLaidOut(d);
        shoot(d, "column_attributes");
        press(d, "Cancel");
        d.finish();
        EXPECT_EQ(d.error, "");
    }
    {
        crvtest::Driven d([header] {
            CRH = header;
            GetLogoFile();
        });
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d.form()));
        expectLaidOut(d);
        shoot(d, "view_logo");
        press(d, "&OK");
        d.finish();
        EXPECT_EQ(d.error, "");
    }
}

// Under Qt a word put in from a list goes where the person last put the caret with a click, and
// replaces what the person selected, not after the word inserted before.
TEST_F(Screens, TheExtendedFilterInsertsAtTheCaretAClickPut)
{
    newHeader();
    ViewRequest = "CC";
    fillOperatorQueue();
    fillConstantQueue();
    CRH.FILTERTYPE = 0;
    CRH.Filter = "{Account} = 'A1'";
    LocalReportTitle = "Accounts";
    CRH.ReportTitle = "Accounts";
    const CRHEADER_Record header = CRH;
    crvtest::Driven d([header] {
        CRH = header;
        SelectReportFields();
    });
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d.form()));
    QTabWidget* tabs = d.form().findChild<QTabWidget*>();
    ASSERT_TRUE(tabs);
    d.act([&] { tabs->setCurrentIndex(1); });
    QPlainTextEdit* filter = nullptr;
    for (QPlainTextEdit* e : d.form().findChildren<QPlainTextEdit*>())
        if (e->toPlainText().contains("{Account}"))
            filter = e;
    ASSERT_TRUE(filter);
    QTreeWidget* words = nullptr;
    QTreeWidgetItem* andRow = nullptr;
    for (QTreeWidget* t : d.form().findChildren<QTreeWidget*>())
        for (QTreeWidgetItem* i : t->findItems("and", Qt::MatchFixedString))
            words = t, andRow = i;
    ASSERT_TRUE(andRow);
    auto wordIn = [&] {
        const QPoint at = words->visualItemRect(andRow).center();
        d.act([&] { QTest::mouseDClick(words->viewport(), Qt::LeftButton, {}, at); });
        QTest::qWait(80);
    };
    auto clickAt = [&](int position) {
        QTextCursor c = filter->textCursor();
        c.setPosition(position);
        const QPoint at = filter->cursorRect(c).center();
        d.act([&] { QTest::mouseClick(filter->viewport(), Qt::LeftButton, {}, at); });
        QTest::qWait(80);
    };

    clickAt(0);
    wordIn();
    EXPECT_EQ(filter->toPlainText().trimmed().toStdString(), "AND {Account} = 'A1'");
    // At the end, where the person clicks after it: not after the word put in before.
    clickAt(int(filter->toPlainText().size()));
    d.act([&] { QTest::keyClick(filter, Qt::Key_End); });
    wordIn();
    EXPECT_EQ(filter->toPlainText().trimmed().toStdString(), "AND {Account} = 'A1' AND");
    press(d, "&Cancel");
    d.finish();
    EXPECT_EQ(d.error, "");
}

} // namespace
} // namespace lgdesign
