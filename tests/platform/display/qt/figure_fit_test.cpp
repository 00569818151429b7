// Right-aligned figures under the Qt display: a string control whose picture fits its box in
// dialog units shows all of its text.
#include <gtest/gtest.h>

#include <QLabel>

#include "driven.h"
#include "platform/runtime/window/window.h"

using namespace crv;
using namespace crvtest;

namespace {

TEST(QtLayout, RightAlignedFiguresShowWhole)
{
    double cash = -1234567.89, large = 2056225.55, widest = -999999999.99;
    int inGroup = 0, atTop = 0, full = 0;
    Driven run([&] {
        Window w("Figures", "Figures");
        w.width = 160, w.height = 60;
        const int g = w.group("Cash");
        w.ctl(g).x = 3, w.ctl(g).y = 3, w.ctl(g).width = 146, w.ctl(g).height = 38;
        w.inside(g);
        // Inside a panel, in the width its declaration gives it.
        inGroup = w.string({ref(large), "TST:Large"}, "n-19.2");
        w.ctl(inGroup).x = 77, w.ctl(inGroup).y = 14, w.ctl(inGroup).width = 68, w.ctl(inGroup).height = 8;
        w.inside(0);
        // The picture's width in dialog units: four a character.
        atTop = w.string({ref(cash), "TST:Cash"}, "n-15.2");
        w.ctl(atTop).x = 4, w.ctl(atTop).y = 44, w.ctl(atTop).width = 4 * 15, w.ctl(atTop).height = 8;
        // Every place of the picture taken, mostly by digits (wider than the average letter).
        full = w.string({ref(widest), "TST:Widest"}, "n-15.2");
        w.ctl(full).x = 80, w.ctl(full).y = 44, w.ctl(full).width = 4 * 15, w.ctl(full).height = 8;
        w.open();
        while (w.accept()) {
        }
    });
    Form& f = run.form();
    const struct {
        int feq;
        const char* text;
    } cases[] = {{inGroup, "2,056,225.55"}, {atTop, "-1,234,567.89"}, {full, "-999,999,999.99"}};
    for (const auto& c : cases) {
        auto* l = run.widget<QLabel>(c.feq);
        ASSERT_TRUE(l);
        EXPECT_EQ(l->text().toStdString(), c.text) << "the figure without the picture's leading blanks";
        QRect box = l->contentsRect();
        int need = l->fontMetrics().horizontalAdvance(l->text());
        EXPECT_LE(need, box.width()) << l->text().toStdString();
        EXPECT_LE(l->geometry().right(), l->parentWidget()->contentsRect().right()) << "inside its panel";
        EXPECT_TRUE(l->alignment() & Qt::AlignRight);
    }
    f.close();
    run.finish();
}

} // namespace
