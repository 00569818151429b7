// The icon table: every icon or cursor name the sources use resolves to a bundled icon that
// draws, the bundle holds nothing the table does not use, and icon buttons show their icon.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPushButton>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "driven.h"
#include "platform/display/qt/icons/icon_table.h"
#include "platform/runtime/window/window.h"

using namespace crv;
using namespace crvtest;
namespace fs = std::filesystem;

namespace {

// Every quoted "....ico" and "....cur" in the module's and the platform's sources.
std::set<std::string> namesInSources()
{
    std::set<std::string> names;
    const std::regex quoted(R"re("\[?\(?(~?[A-Za-z0-9_\-]+\.(ico|cur|ICO|CUR))\)?)re");
    for (const char* dir : {"crvm2", "platform", "host"})
        for (const auto& e : fs::recursive_directory_iterator(fs::path(CRV_SOURCE_DIR) / dir)) {
            const std::string ext = e.path().extension().string();
            if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h"))
                continue;
            std::ifstream in(e.path());
            std::stringstream text;
            text << in.rdbuf();
            const std::string s = text.str();
            for (std::sregex_iterator m(s.begin(), s.end(), quoted), end; m != end; ++m)
                names.insert((*m)[1].str());
        }
    return names;
}

// A drawn icon: a picture with some opaque pixels.
bool draws(const QIcon& icon, QIcon::Mode mode = QIcon::Normal)
{
    const QImage image = icon.pixmap(QSize(22, 22), mode).toImage();
    if (image.isNull())
        return false;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 128)
                return true;
    return false;
}

TEST(IconTable, EveryNameInTheSourcesResolvesToABundledIconThatDraws)
{
    app();
    const std::set<std::string> used = namesInSources();
    ASSERT_GE(used.size(), 8u) << "the walk found the sources' icon names";
    for (const std::string& name : used) {
        if (name.size() > 4 && (name.substr(name.size() - 4) == ".cur" || name.substr(name.size() - 4) == ".CUR")) {
            EXPECT_TRUE(qt::cursorFor(name).has_value()) << name;
            continue;
        }
        EXPECT_TRUE(qt::iconResource(name).startsWith(":/crv/icons/")) << name;
        EXPECT_TRUE(draws(qt::iconFor(name))) << name;
    }
    // Case and the linked-icon mark do not matter; a name not in the table has no icon.
    EXPECT_EQ(qt::iconResource("~Print.ICO"), qt::iconResource("print.ico"));
    EXPECT_TRUE(qt::iconFor("nosuch.ico").isNull());
    EXPECT_FALSE(qt::cursorFor("nosuch.cur").has_value());
}

TEST(IconTable, EveryEntryAndMessageIconLoadsAndTheBundleHoldsOnlyWhatTheyUse)
{
    app();
    std::set<QString> referenced;
    for (const std::string& name : qt::iconTableNames()) {
        if (name.size() > 4 && name.substr(name.size() - 4) == ".cur") {
            EXPECT_TRUE(qt::cursorFor(name).has_value()) << name;
            continue;
        }
        const QString r = qt::iconResource(name);
        EXPECT_TRUE(draws(qt::iconFor(name))) << name;
        EXPECT_TRUE(draws(qt::iconFor(name), QIcon::Disabled)) << name << " disabled";
        referenced.insert(r.mid(r.lastIndexOf('/') + 1));
    }
    for (Icon i : {Icon::Information, Icon::Question, Icon::Exclamation, Icon::Hand, Icon::Printer})
        EXPECT_TRUE(draws(qt::messageIcon(i))) << iconName(i);
    EXPECT_TRUE(qt::messageIcon(Icon::None).isNull());
    const QStringList bundled = QDir(":/crv/icons").entryList(QDir::Files);
    EXPECT_TRUE(bundled.contains("LICENSE.txt"));
    for (const QString& f : bundled)
        if (f.endsWith(".svg")) { // the message boxes' own are the theme's dialog icons
            EXPECT_TRUE(referenced.count(f) || f.startsWith("status-64-dialog-"))
                << f.toStdString() << " is bundled but no name uses it";
        }
}

TEST(IconTable, AnIconButtonShowsItsIconWithItsTextAsTipAndLooksDisabledWhenDisabled)
{
    int graph = 0, mail = 0, off = 0;
    Driven run([&] {
        Window w("Icons", "Icons");
        w.width = 120, w.height = 40;
        w.icon = "mtools.ico";
        graph = w.button("");
        w.ctl(graph).icon = "pie.ico";
        w.ctl(graph).tip = "Graph It !\nJob Revenue & Costs";
        mail = w.button("&Email Report");
        w.ctl(mail).icon = "~eml.ico";
        off = w.button("");
        w.ctl(off).icon = "pie.ico";
        w.ctl(off).disable = true;
        int x = 4;
        for (int b : {graph, mail, off}) {
            w.ctl(b).x = x, w.ctl(b).y = 4, w.ctl(b).width = b == mail ? 60 : 14, w.ctl(b).height = 14;
            x += w.ctl(b).width + 4;
        }
        w.open();
        while (w.accept()) {
        }
    });
    Form& f = run.form();
    auto* g = run.widget<QPushButton>(graph);
    auto* m = run.widget<QPushButton>(mail);
    auto* o = run.widget<QPushButton>(off);
    ASSERT_TRUE(g && m && o);
    EXPECT_FALSE(g->icon().isNull());
    EXPECT_TRUE(g->text().isEmpty());
    EXPECT_EQ(g->toolTip(), "Graph It !\nJob Revenue & Costs") << "a tip of its own shows as given";
    EXPECT_FALSE(m->icon().isNull());
    EXPECT_EQ(m->text(), "&Email Report");
    EXPECT_EQ(m->toolTip(), "Email Report") << "an icon button without a tip of its own names its caption";
    EXPECT_LE(g->iconSize().height(), g->height());
    EXPECT_FALSE(f.windowIcon().isNull());
    // The disabled button draws its icon greyed: the two pictures differ.
    EXPECT_FALSE(o->isEnabled());
    EXPECT_NE(g->grab().toImage(), o->grab().toImage());
    f.close();
    run.finish();
}

} // namespace
