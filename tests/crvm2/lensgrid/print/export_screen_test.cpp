// The export window under the Qt display, as a person sees it; its picture goes to the build
// folder's screenshots.
#include <QTest>

#include "crvm2/lensgrid/print/print.h"
#include "harness.h"
#include "tests/platform/display/qt/driven.h"

namespace lgprint {
namespace {

class ExportScreen : public View {};

TEST_F(ExportScreen, ExportWindowShowsWholeAndCloses)
{
    column("Customer", 1, "@s30", "Left", 56);
    row({{1, "Smith & Sons"}});
    const std::string shots = CRV_BINARY_DIR "/screenshots";
    std::filesystem::create_directories(shots);
    crvtest::Driven d(ExportSettings);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d.form()));
    EXPECT_EQ(d.form().window()->title, "Lensgrid File Export");
    const QSize size = d.form().size();
    EXPECT_LE(size.width(), 1280);
    EXPECT_LE(size.height(), 800);
    EXPECT_TRUE(d.form().grab().save(QString::fromStdString(shots + "/lensgrid_file_export.png")));
    int close = 0;
    for (const crv::Control& c : d.form().window()->controls())
        if (c.type == crv::CtlType::Button && c.text == "&Close")
            close = c.feq;
    d.act([&] { QTest::mouseClick(d.form().widgetOf(close), Qt::LeftButton); });
    d.finish();
    EXPECT_EQ(d.error, "");
}

} // namespace
} // namespace lgprint
