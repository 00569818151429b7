// The submittal list and package form under the Qt display, as a person sees them; their
// pictures go to the build folder's screenshots.
#include <QPushButton>
#include <QTest>
#include <filesystem>

#include "crvdata/PDSUB.h"
#include "crvm2/projectdocs/projectdocs.h"
#include "harness.h"
#include "tests/platform/display/qt/driven.h"

using namespace crvdata;

namespace {

int buttonOf(crvtest::Driven& d, const std::string& text)
{
    for (const crv::Control& c : d.form().window()->controls())
        if (c.type == crv::CtlType::Button && c.text == text)
            return c.feq;
    return 0;
}

class SubmittalScreens : public pdtest::Company {};

TEST_F(SubmittalScreens, BrowseAndFormShowAndWorkUnderQt)
{
    add<PDSUB_File, PDSUB_Record>(PDSUB, PDS, [](PDSUB_Record& r) {
        r.Number = "S-100";
        r.JobID = "J-1";
        r.Description = "Door hardware";
    });
    const std::string shots = CRV_BINARY_DIR "/screenshots";
    std::filesystem::create_directories(shots);
    crvtest::Driven d(crvm2::BrowseSubmittals);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d.form()));
    EXPECT_EQ(d.form().window()->title, "Browse the PDSub File");
    EXPECT_TRUE(d.form().grab().save(QString::fromStdString(shots + "/browse_submittals.png")));

    d.act([&] { QTest::mouseClick(d.form().widgetOf(buttonOf(d, "&Change")), Qt::LeftButton); });
    ASSERT_TRUE(d.until([&] { return d.form().window()->title == "Changing a PDSub Record"; }));
    EXPECT_TRUE(d.form().grab().save(QString::fromStdString(shots + "/update_pdsub.png")));
    d.act([&] { QTest::mouseClick(d.form().widgetOf(buttonOf(d, "&Cancel")), Qt::LeftButton); });
    ASSERT_TRUE(d.until([&] { return d.form().window()->title == "Browse the PDSub File"; }));
    d.act([&] { QTest::mouseClick(d.form().widgetOf(buttonOf(d, "&Close")), Qt::LeftButton); });
    d.finish();
    EXPECT_EQ(d.error, "");
    EXPECT_TRUE(std::filesystem::exists(shots + "/update_pdsub.png"));
}

} // namespace
