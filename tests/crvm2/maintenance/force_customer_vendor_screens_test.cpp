// The customer and vendor defaults windows and the upgrade shell under the Qt display on the
// smallest screen they are made for: laid out without faults and pictured in the screenshots.
#include <QTest>

#include "crvm2/maintenance/force_customer_vendor.h"
#include "tests/crvm2/maintenance/company.h"
#include "tests/platform/display/qt/screens.h"

namespace mttest {
namespace {

using crvtest::buttonOf;

class ForceScreens : public SmallCompany {
protected:
    void SetUp() override
    {
        const fs::path folder = copy("force-screens");
        crvdata::resetGlobals();
        crv::test::openAsProgram(folder.string());
    }
    void look(crvtest::Driven& d, const std::string& shot)
    {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d.form()));
        crvtest::look(d, shot);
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
