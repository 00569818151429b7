// A browse list with its header sort and column fitter under the Qt display: a person's header
// clicks, Enter and Delete on a row, F1 and F7 reach the window as the same events, with the
// same outcome, as the headless script gives them.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>
#include <filesystem>
#include <memory>
#include <unistd.h>
#include <mutex>

#include "crvm2/frame/column_fit.h"
#include "crvm2/frame/header_sort.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/browse/browse_class.h"
#include "platform/framework/services/spell_check.h"
#include "platform/kits/spell/spell_checker.h"
#include "platform/runtime/values/text.h"
#include "platform/runtime/window/headless.h"
#include "platform/runtime/window/keys.h"
#include "platform/runtime/window/threads.h"
#include "tests/platform/display/qt/driven.h"
#include "tests/platform/runtime/data/fixture.h"
#include "tests/platform/runtime/window/control_name.h"

using namespace crv;
using namespace crvm2;

namespace {

struct Tool {
    uint32_t ID{};
    Str<20> Name;
    Decimal<9, 2> Cost;
};

const data::FileDesc& toolDesc()
{
    return test::describe<Tool>("TOOLS", "TOL", [](auto& x) {
        x.field("ID", &Tool::ID)
            .field("Name", &Tool::Name)
            .field("Cost", &Tool::Cost)
            .key("KeyID", {"ID"}, test::Unique | test::Primary | test::AutoNumber);
    });
}

struct ToolFile : test::TestFile<Tool> {
    ToolFile() : test::TestFile<Tool>(toolDesc()) {}
};
ToolFile TOL;

// What the window and its kits saw, line by line.
class Log {
public:
    void add(std::string line)
    {
        std::lock_guard l(m_);
        lines_ += line + "\n";
    }
    std::string take()
    {
        std::lock_guard l(m_);
        return std::exchange(lines_, {});
    }

private:
    std::mutex m_;
    std::string lines_;
};
Log seen;

std::string headers(const Window& w, int list)
{
    std::string out;
    for (const ListColumn& c : w.ctl(list).columns) out += (out.empty() ? "" : " | ") + c.header;
    return out;
}

void BrowseTools()
{
    static FileManager files(TOL, "Tools");
    struct Tools : WindowManager {
        BrowseClass browse{*this, files};
        HeaderSortClass sort{window()};
        ColumnFitClass fit{window()};
        Str<30> noteText;
        int list = 0;

        Tools() : WindowManager("BrowseTools", "Browse the Tools")
        {
            entry("N&ote:", {ref(noteText), "LOC:Note"}, "@s30");
            list = browse.list({{"ID", ref(TOL.rec.ID), "n6", 30, 'R'},
                                {"Name", ref(TOL.rec.Name), "s20", 80},
                                {"Cost", ref(TOL.rec.Cost), "n9.2", 40, 'R'}});
            browse.sortOrders({{"", data::KeyRef{0}, ref(TOL.rec.ID)}});
            browse.standardButtons();
            browse.updateForm([] {
                seen.add("form " + std::to_string(crvdata::GLOBALREQUEST) + " " + std::string(TOL.rec.Name.clip()));
                crvdata::GLOBALRESPONSE = crvdata::Response::Cancelled;
            });
            sort.init(browse);
            fit.addListBox(list, browse.rows());
            addService(sort);
            addService(fit);
        }
        int takeEvent() override
        {
            const Window& w = window();
            std::string line = eventName(w.event());
            if (w.field()) line += " " + controlName(w, w.field());
            if (w.event() == event::AlertKey || w.event() == event::PreAlertKey) line += " " + keyName(w.keyCode());
            seen.add(line);
            const int lv = WindowManager::takeEvent();
            if (w.event() == event::MouseUp || (w.event() == event::NewSelection && w.field() == list))
                seen.add("  " + headers(w, list));

            return lv;
        }
    } w;
    w.run();
}

class QtBrowseKeys : public ::testing::Test {
protected:
    void SetUp() override
    {
        toolDesc();
        company_ = std::make_unique<test::TempCompany>();
        ASSERT_EQ(TOL.open(), 0);
        for (auto [name, cost] : {std::pair{"saw", "5"}, {"Drill", "30"}, {"level", "12"}}) {
            TOL.clear();
            TOL.primeAutoInc();
            TOL.rec.Name = name;
            TOL.rec.Cost = *Number::parse(cost);
            ASSERT_EQ(TOL.add(), 0);
        }
        crvdata::GLOBALREQUEST = 0;
        windowKits().help = [](WindowManager& m) { seen.add("help " + m.helpTopic); };
        windowKits().spellCheck = [](WindowManager& m, int feq) {
            seen.add("spell " + controlName(m.window(), feq) + " \"" + clip(m.window().contents(feq)) + "\"");
        };
        seen.take();
    }
    void TearDown() override
    {
        windowKits().help = nullptr;
        windowKits().spellCheck = nullptr;
        TOL.close();
        company_.reset();
    }

private:
    std::unique_ptr<test::TempCompany> company_;
};

int feqOf(const Window& w, CtlType type, const std::string& text = {})
{
    for (const Control& c : w.controls())
        if (c.type == type && (text.empty() || c.text == text)) return c.feq;
    return 0;
}

TEST_F(QtBrowseKeys, HeaderSortEnterDeleteF1AndF7GiveTheHeadlessEvents)
{
    {
        Script s;
        s.window("Browse the Tools")
            .clickHeader("?List", 2)
            .clickHeader("?List", 2)
            .click("?List", 2, 1)
            .key("Enter")
            .key("Delete")
            .key("F1")
            .type("LOC:Note", "Recieved")
            .click("LOC:Note", 0, 0)
            .key("F7")
            .clickHeader("?List", 3, "Shift+Left")
            .clickDivider("?List", 2)
            .press("&Close");
        HeadlessDisplay hd(s);
        runMain(BrowseTools);
        hd.check();
    }
    const std::string headless = seen.take();
    ASSERT_NE(headless.find("  ID | Name[-] | Cost"), std::string::npos) << headless;
    ASSERT_NE(headless.find("form 2 level"), std::string::npos) << headless;
    ASSERT_NE(headless.find("form 3 level"), std::string::npos) << headless;
    ASSERT_NE(headless.find("help BrowseTools"), std::string::npos) << headless;
    ASSERT_NE(headless.find("spell LOC:Note \"Recieved\""), std::string::npos) << headless;

    crvtest::Driven d(BrowseTools);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d.form()));
    const Window& w = *d.form().window();
    auto* tree = d.widget<QTreeWidget>(feqOf(w, CtlType::List));
    auto* note = d.widget<QLineEdit>(feqOf(w, CtlType::Entry));
    ASSERT_TRUE(tree && note);
    auto header = [&](int column, Qt::KeyboardModifiers mods = {}) {
        d.act([&] {
            QHeaderView* h = tree->header();
            QTest::mouseClick(h->viewport(), Qt::LeftButton, mods, QPoint(h->sectionViewportPosition(column - 1) + 5, h->height() / 2));
        });
    };
    header(2);
    EXPECT_EQ(tree->headerItem()->text(1), "Name[+]") << "the sort's mark shows";
    header(2);
    d.act([&] { QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(tree->topLevelItem(1)).center()); });
    d.act([&] { QTest::keyClick(tree, Qt::Key_Return); });
    d.act([&] { QTest::keyClick(tree, Qt::Key_Delete); });
    d.act([&] { QTest::keyClick(tree, Qt::Key_F1); });
    d.act([&] {
        QTest::keyClicks(note, "Recieved");
        QTest::keyClick(note, Qt::Key_Tab);
    });
    d.act([&] { QTest::mouseClick(note, Qt::LeftButton); });
    d.act([&] { QTest::keyClick(note, Qt::Key_F7); });
    header(3, Qt::ShiftModifier);
    EXPECT_EQ(tree->headerItem()->text(1), "Name");
    d.act([&] {
        // A double click on the divider right of the name column fits it, as its fitter measures.
        QHeaderView* h = tree->header();
        QTest::mouseDClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(2) - 1, h->height() / 2));
    });
    // Measured in the font the list is drawn in, and shown at the width the window gave it.
    const int fitted = w.ctl(feqOf(w, CtlType::List)).columns[1].width;
    EXPECT_NE(fitted, 80);
    EXPECT_EQ(tree->header()->sectionSize(1), d.form().units().x(fitted));
    d.act([&] { QTest::mouseClick(d.form().widgetOf(feqOf(w, CtlType::Button, "&Close")), Qt::LeftButton); });
    d.finish();
    EXPECT_EQ(d.error, "");
    EXPECT_EQ(seen.take(), headless);
}

TEST_F(QtBrowseKeys, F7ChecksWhatIsTypedBeforeTheEntryIsLeft)
{
    crvtest::Driven d(BrowseTools);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d.form()));
    const Window& w = *d.form().window();
    auto* note = d.widget<QLineEdit>(feqOf(w, CtlType::Entry));
    ASSERT_EQ(d.form().widgetOf(w.focus()), note) << "the window opens in its first entry";
    d.act([&] {
        QTest::keyClicks(note, "Recieved");
        QTest::keyClick(note, Qt::Key_F7);
    });
    const std::string log = seen.take();
    EXPECT_NE(log.find("spell LOC:Note \"Recieved\""), std::string::npos) << log;
    // Still typed, not yet accepted: leaving the entry accepts it.
    d.act([&] { QTest::keyClick(note, Qt::Key_Tab); });
    EXPECT_NE(seen.take().find("Accepted LOC:Note"), std::string::npos);
    d.act([&] { QTest::mouseClick(d.form().widgetOf(feqOf(w, CtlType::Button, "&Close")), Qt::LeftButton); });
    d.finish();
}

// The real checker under Qt: F7 on what was just typed brings up the spelling window, and the
// word chosen there replaces the misspelt one.
TEST_F(QtBrowseKeys, F7OpensTheSpellingWindowOnATypedMisspelling)
{
    SpellChecker checker;
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("qt_spell_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(installSpellCheck(checker, {dir / "sol.ini"})) << checker.error();
    crvtest::Driven d(BrowseTools);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d.form()));
    auto* note = d.widget<QLineEdit>(feqOf(*d.form().window(), CtlType::Entry));
    d.act([&] {
        QTest::keyClicks(note, "Recieved");
        QTest::keyClick(note, Qt::Key_F7);
    });
    ASSERT_TRUE(d.until([&] { return d.form().window() && d.form().window()->title == "Spelling"; }));
    d.act([&] { QTest::mouseClick(d.form().widgetOf(feqOf(*d.form().window(), CtlType::Button, "&Replace")), Qt::LeftButton); });
    ASSERT_TRUE(d.until([&] { return d.form().window() && d.form().window()->title == "Browse the Tools"; }));
    EXPECT_EQ(note->text().toStdString(), "Received");
    d.act([&] { QTest::mouseClick(d.form().widgetOf(feqOf(*d.form().window(), CtlType::Button, "&Close")), Qt::LeftButton); });
    d.finish();
    std::filesystem::remove_all(dir);
}

} // namespace
