// The customer and vendor defaults windows and the upgrade shell under the Qt display on the
// smallest screen they are made for: laid out without faults and pictured in the screenshots.
#include <QTest>

#include "crvm2/maintenance/force_customer_vendor.h"
#include "tests/crvm2/maintenance/company.h"
#include "tests/platform/display/qt/driven.h"

namespace mttest {
namespace {

class ForceScreens : public SmallCompany {
protected:
    void SetUp() override
    {
        const fs::path folder = copy("force-screens");
        crvdata::resetGlobals();
        crv::test::openAsProgram(folder.string());
    }
    static int buttonOf(crvtest::Driven& d, const std::string& text)
    {
        for (const crv::Control& c : d.form().window()->controls())
            if (c.type == crv::CtlType::Button && c.text == text)
                return c.feq;
        return 0;
    }
    void look(crvtest::Driven& d, const std::string& shot)
    {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d.form()));
        EXPECT_EQ(d.layoutFaults(), "") << shot;
        EXPECT_TRUE(d.screenshot(shot));
        const QRect r = d.form().frameGeometry();
        EXPECT_LE(r.width(), 1280) << shot;
        EXPECT_LE(r.height(), 800) << shot;
    }
};

TEST_F(ForceScreens, TheCustomerAndVendorWindowsAndTheUpgradeShell)
{
    struct Shot {
        void (*proc)();
        const char* name;
    };
    for (const Shot& s : {Shot{crvm2::ForceARDefaults, "maintenance_force_ar_defaults"},
                          Shot{crvm2::ForceAPDefaults, "maintenance_force_ap_defaults"}}) {
        SCOPED_TRACE(s.name);
        crvtest::Driven d(s.proc);
        look(d, s.name);
        d.act([&] { QTest::mouseClick(d.form().widgetOf(buttonOf(d, "Close")), Qt::LeftButton); });
        d.finish();
        EXPECT_EQ(d.error, "");
    }
    crvtest::Driven d(crvm2::UpgradeAccountNumbers);
    look(d, "maintenance_upgrade_account_numbers");
    d.act([&] { d.form().close(); });
    d.finish();
    EXPECT_EQ(d.error, "");
}

} // namespace
} // namespace mttest
