// Company setup and its dialogs under the Qt display on the medium demo company, on the
// smallest screen they are made for: laid out without faults, and pictured in the build's
// screenshots.
#include <QImage>
#include <QPainter>
#include <QTest>

#include "crvdata/CONTROL.h"
#include "crvdata/SYSTEMS2.h"
#include "crvdata/USERFILE.h"
#include "crvm2/frame/clipboard_menu.h"
#include "crvm2/setup/company/company_setup.h"
#include "platform/siblings/crvpr/employee_password.h"
#include "tests/crvm2/overview/ledgers/demo_company.h"
#include "tests/platform/display/qt/driven.h"

using namespace crvdata;

namespace {

class CompanyScreens : public ::testing::Test {
protected:
    void SetUp() override
    {
        crvtest::app();
        ASSERT_NO_FATAL_FAILURE(ledtest::makeDemoCompany("company-screens", root_));
        crvm2::installClipboardMenu();
        // The one signed on may set up the company.
        ASSERT_EQ(USERFILE.open(), 0);
        USERFILE.clear();
        USR.UserID = "ADM";
        if (USERFILE.fetch(USERFILE.KeyUserID) != 0) {
            USERFILE.clear();
            USR.UserID = "ADM";
            USR.SETUPACCESS = 1;
            ASSERT_EQ(USERFILE.add(), 0);
        } else {
            USR.SETUPACCESS = 1;
            ASSERT_EQ(USERFILE.put(), 0);
        }
        USERFILE.close();
        USERID = "ADM";
        // A company logo beside a coloured title bar.
        const std::string logo = (root_ / "harbor-logo.png").string();
        QImage image(120, 60, QImage::Format_RGB32);
        image.fill(QColor(20, 70, 120));
        {
            QPainter p(&image);
            p.setPen(Qt::white);
            p.drawText(image.rect(), Qt::AlignCenter, "HRB");
        }
        ASSERT_TRUE(image.save(QString::fromStdString(logo)));
        ASSERT_EQ(SYSTEMS2.open(), 0);
        SYSTEMS2.set();
        const bool had = SYSTEMS2.next() == 0;
        if (!had)
            SYSTEMS2.clear();
        SYS2.LogoFile = logo;
        ASSERT_EQ(had ? SYSTEMS2.put() : SYSTEMS2.add(), 0);
        SYSTEMS2.close();
        // A system password guards the activity log.
        ASSERT_EQ(CONTROL.open(), 0);
        CONTROL.clear();
        CTRL.SystemPasswordHash = crvpr::hashPassword("Tide-Office-19");
        ASSERT_EQ(CONTROL.add(), 0);
        CONTROL.close();
        crv::test::writeSettings([](SYSTEMS_Record& s) {
            s.USECOLOR = 1;
            s.BoxColor = 0x7A4B1E;
            s.TextColor = 0xFFFFFF;
        });
    }
    void TearDown() override
    {
        crvm2::removeClipboardMenu();
        ledtest::removeDemoCompany(root_);
    }
    static int buttonOf(crvtest::Driven& d, const std::string& text)
    {
        for (const crv::Control& c : d.form().window()->controls())
            if (c.type == crv::CtlType::Button && (c.text == text || c.label == text))
                return c.feq;
        return 0;
    }
    void look(crvtest::Driven& d, const std::string& name)
    {
        EXPECT_EQ(d.layoutFaults(), "") << name;
        EXPECT_TRUE(d.screenshot(name));
        const QRect r = d.form().frameGeometry();
        EXPECT_LE(r.width(), 1280) << name;
        EXPECT_LE(r.height(), 800) << name;
    }
    void press(crvtest::Driven& d, const std::string& button, const std::string& title)
    {
        const int feq = buttonOf(d, button);
        ASSERT_NE(feq, 0) << button << " in " << d.form().window()->title;
        d.act([&] { QTest::mouseClick(d.form().widgetOf(feq), Qt::LeftButton); });
        ASSERT_TRUE(d.until([&] { return d.display.top() && d.form().window() && d.form().window()->title == title; }))
            << title << " did not come up";
        QTest::qWait(50);
    }
    std::filesystem::path root_;
};

TEST_F(CompanyScreens, TheCompanyFormAndItsDialogsFitTheScreenWithoutFaults)
{
    const std::string title = "Company Information  (Harbor Ridge Builders, Inc.)";
    crvtest::Driven d(crvm2::SetupCompany);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d.form()));
    ASSERT_EQ(d.form().window()->title, title);
    look(d, "setup_company");
    press(d, "?TITLEBAR", "Company Specific Title Bar");
    look(d, "setup_company_title_bar");
    press(d, "&Close", title);
    press(d, "?BACKUPOPTIONS", "Data File Backup Options");
    look(d, "setup_company_backup");
    press(d, "OK", title);
    press(d, "?ACTIVITYLOG", "Log User Activity");
    look(d, "setup_company_activity_log");
    d.act([&] { QTest::mouseClick(d.form().widgetOf(buttonOf(d, "Close")), Qt::LeftButton); });
    ASSERT_TRUE(d.until([&] { return d.display.top() && d.form().window() && d.form().window()->title == title; }));
    d.act([&] { QTest::mouseClick(d.form().widgetOf(buttonOf(d, "&Cancel")), Qt::LeftButton); });
    d.finish();
    EXPECT_EQ(d.error, "");
}

} // namespace
