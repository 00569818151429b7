// The report engine's measures against the fonts the pages are drawn in, and the page check
// built on them.
#include <QFontInfo>
#include <QFontMetricsF>
#include <cstdlib>
#include <gtest/gtest.h>

#include "platform/kits/pdf/draw_page.h"
#include "platform/kits/pdf/gui_app.h"
#include "platform/kits/pdf/page_check.h"
#include "platform/runtime/report/font.h"

using namespace crv;
using namespace crv::report;

namespace {

const int offscreen = setenv("QT_QPA_PLATFORM", "offscreen", 1);

PageOp textOp(int x, int y, int w, std::string text, Align align = Align::Left, Font f = {"Arial", 10})
{
    PageOp op(PageOp::Text, x, y, w, w ? 188 : 0);
    op.text = std::move(text);
    op.align = align;
    op.font = std::move(f);
    return op;
}

} // namespace

TEST(DrawnFonts, EveryReportFaceIsDrawnInItsMetricCompatibleFontAtTheMeasuredWidth)
{
    ASSERT_EQ(offscreen, 0);
    ASSERT_EQ(pdf::ensureGuiApplication(), "");
    const struct {
        const char* face;
        const char* family;
    } faces[] = {{"Arial", "Liberation Sans"},          {"MS Sans Serif", "Liberation Sans"},
                 {"Arial Narrow", "Liberation Sans Narrow"}, {"Times New Roman", "Liberation Serif"},
                 {"Courier New", "Liberation Mono"}};
    const char* texts[] = {"Request for Information", "RFI #:", "Ratio  AR+Cash : AP+Cards",
                           "By_________________________________  Date_____________", "WAVE 1,234,567.89 (Ty)"};
    for (const auto& f : faces)
        for (int weight : {400, 700})
            for (int size : {8, 10, 24}) {
                const Font font{f.face, size, Black, weight};
                const QFont q = pdf::drawingFont(font, nullptr);
                // Installed, not stood in for by another family.
                EXPECT_EQ(QFontInfo(q).family().toStdString(), f.family) << f.face;
                for (const char* t : texts) {
                    PageOp op(PageOp::Text, 0, 0, 0, 0);
                    op.text = t, op.font = font;
                    const double drawn = pdf::textExtent(op).width(), measured = textWidth(t, font);
                    EXPECT_NEAR(drawn, measured, 2 + measured / 500) << f.face << " " << size << " " << weight << ": " << t;
                }
            }
}

TEST(DrawnFonts, PageCheckFindsTextsOffThePaperAndOverprintsButNotNeighbours)
{
    ASSERT_EQ(pdf::ensureGuiApplication(), "");
    Page page;
    page.size = {8500, 11000};
    const int label = textWidth("RFI #:", Font{"Arial", 10, Black, 700});
    Font bold{"Arial", 10, Black, 700};
    page.ops = {
        textOp(5521, 594, 400, "RFI #:", Align::Left, bold), // its box holds it
        textOp(5521 + label + 20, 594, 0, "A-100"),         // just after the label: fine
        textOp(1021, 573, 0, "1 Main St"),
        textOp(1021, 729, 0, "Akron, OH 44301"),            // the next line down: fine
        textOp(3000, 2000, 1000, "        1,234.56", Align::Right), // leading blanks print nothing
        textOp(1000, 2000, 2000, "Open Retention   "),      // nor do trailing ones
        textOp(6000, 3000, 0, "Request for Information", Align::Left, Font{"Arial", 24, Black, 700}),
        textOp(500, 4000, 375, "Submitted To:", Align::Left, bold),
        textOp(800, 4000, 0, "Acme"),
    };
    PageOp rule(PageOp::Line, 250, 8000, 8400, 0);
    page.ops.push_back(rule);
    const std::vector<std::string> faults = pdf::pageLayoutFaults(page);
    ASSERT_EQ(faults.size(), 4u) << ::testing::PrintToString(faults);
    EXPECT_NE(faults[0].find("\"Request for Information\""), std::string::npos);
    EXPECT_NE(faults[0].find("leaves the paper"), std::string::npos);
    EXPECT_EQ(faults[1].rfind("L at", 0), 0u) << faults[1];
    EXPECT_EQ(faults[2].rfind("\"Submitted To:\" needs ", 0), 0u) << faults[2]; // its box of 375 is far too narrow
    EXPECT_NE(faults[2].find(", its box has 375"), std::string::npos) << faults[2];
    EXPECT_EQ(faults[3].rfind("\"Submitted To:\" overprints \"Acme\"", 0), 0u) << faults[3];
    // A margin the printer cannot reach counts as off the paper.
    EXPECT_EQ(pdf::pageLayoutFaults(page, 520).size(), 5u) << "\"Submitted To:\" at 500";
}
