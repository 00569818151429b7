// The text a list sends, the Send To window's copy, save and cancel, and the list button's
// enabling and right-click item, driven headless.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/crvdata/send_to.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/headless.h"
#include "platform/runtime/window/threads.h"
#include "tests/platform/runtime/files/full_disk.h"

namespace {

namespace fs = std::filesystem;
using crv::Value;

// A list whose cells hold what breaks naive tab-separated text.
struct AwkwardList {
    crv::TableRows rows;
    crv::Window w{"Caller", "Caller"};
    int list = 0, button = 0;
    AwkwardList()
    {
        list = w.list({}, "40L(2)|~Name~@s20@60R(2)|~Amount~@n-12.2@30L(2)|@s10@", &rows);
        w.ctl(list).label = "?LIST";
        button = w.button("");
        w.ctl(button).label = "?SENDTO";
        w.ctl(button).icon = "sendto.ico";
    }
};

std::string readFile(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

struct TempFolder {
    fs::path path;
    TempFolder()
    {
        char tmpl[] = "/tmp/crv-sendto-XXXXXX";
        path = mkdtemp(tmpl) ? tmpl : "";
    }
    ~TempFolder()
    {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

TEST(SendToText, EveryRowUnderTheHeaderAndHeadingsWithCellsThatCannotBreakTheColumns)
{
    AwkwardList l;
    l.rows.add({Value("Tab\there"), Value(crv::Number::fromScaled(-123456, 2)), Value("")});
    l.rows.add({Value("two\r\nlines\n"), Value(crv::Number(0)), Value("  pad  ")});
    l.rows.add({Value(""), Value(crv::Number::fromScaled(5, 2)), Value("x\ty")});
    const std::string text = crvdata::sendToText(l.w.ctl(l.list), "Header\twith tab\nand break  ");
    EXPECT_EQ(text, "Header with tab and break\n"
                    "Name\tAmount\t\n"
                    "Tab here\t-1,234.56\t\n"
                    "two  lines\t0.00\tpad\n"
                    "\t0.05\tx y\n");
}

TEST(SendToText, AListWithoutRowsSendsNothing)
{
    AwkwardList l;
    EXPECT_EQ(crvdata::sendToText(l.w.ctl(l.list), "Header"), "");
    crv::Window w("W", "W");
    const int entry = w.button("x");
    EXPECT_EQ(crvdata::sendToText(w.ctl(entry), "Header"), "");
}

class SendToWindow : public ::testing::Test {
protected:
    AwkwardList l;
    TempFolder folder;
    std::unique_ptr<crv::HeadlessDisplay> display;
    void SetUp() override
    {
        l.rows.add({Value("Smith"), Value(crv::Number(12)), Value("a")});
        l.rows.add({Value("Jones"), Value(crv::Number(-3)), Value("b")});
    }
    void send(crv::Script s, const std::string& header = "Two People")
    {
        display = std::make_unique<crv::HeadlessDisplay>(std::move(s));
        crv::runMain([&] {
            crv::setClipboard("before");
            crvdata::SendToRecord r;
            r.ListControl = l.list;
            r.Header = header;
            crvdata::SendTo_Window(l.w, r);
        });
        display->check();
    }
    const std::string expected = "Two People\nName\tAmount\t\nSmith\t12.00\ta\nJones\t-3.00\tb\n";
};

TEST_F(SendToWindow, CopyPutsTheListOnTheClipboard)
{
    crv::Script s;
    s.window("Send To").read("window").press("&Copy to Clipboard");
    send(s);
    EXPECT_EQ(display->clipboard(), expected);
    const std::string& shown = display->reading("window");
    EXPECT_NE(shown.find("Two People"), std::string::npos) << shown;
    EXPECT_NE(shown.find("2 rows"), std::string::npos) << shown;
}

TEST_F(SendToWindow, SaveWritesTheTextToTheChosenFile)
{
    const fs::path file = folder.path / "people.txt";
    std::ofstream(file) << "an older, longer file that the list replaces entirely\n";
    crv::Script s;
    s.window("Send To").press("&Save to File...").file(file.string());
    send(s);
    EXPECT_EQ(readFile(file), expected);
    EXPECT_EQ(display->clipboard(), "before");
}

TEST_F(SendToWindow, AFailedWriteIsReportedAndTheWindowStaysForAnotherChoice)
{
    const fs::path missing = folder.path / "no such folder" / "people.txt";
    crv::Script s;
    s.window("Send To")
        .press("&Save to File...")
        .file(missing.string())
        .answer("OK", "could not be saved to " + missing.string())
        .press("&Save to File...")
        .cancelFile()
        .press("Cancel");
    send(s);
    EXPECT_FALSE(fs::exists(missing));
    std::string transcript;
    for (const std::string& t : display->transcript())
        transcript += t + "\n";
    EXPECT_NE(transcript.find("No such file or directory"), std::string::npos) << transcript;
    EXPECT_EQ(display->clipboard(), "before") << "Cancel sends nothing";
    EXPECT_NE(crvdata::writeSendToFile(folder.path.string(), "x"), "") << "a folder is no file to write";
    // A disk that fills while the file is written: the failure shows when the data is flushed.
    if (fs::exists("/dev/full"))
        EXPECT_EQ(crvdata::writeSendToFile("/dev/full", expected), "No space left on device");
}

TEST_F(SendToWindow, AFullDiskIsReportedWithItsReasonAndLeavesNoFile)
{
    const fs::path file = folder.path / "people.txt";
    const std::string shown = crvtest::onAFullDisk(16, [&] {
        crv::Script s;
        s.window("Send To")
            .press("&Save to File...")
            .file(file.string())
            .answer("OK", "The list could not be saved to " + file.string() + ":|File too large.")
            .press("Cancel");
        send(s);
        return std::string("reported");
    });
    EXPECT_EQ(shown, "reported");
    EXPECT_TRUE(fs::is_empty(folder.path)) << "no file at the target, no temporary beside it";
}

TEST_F(SendToWindow, AnEmptyListOrAControlThatIsNoneOpensNoWindow)
{
    l.rows.clear();
    send(crv::Script{});
    crvdata::SendToRecord r;
    r.ListControl = 999;
    crv::Script none;
    display = std::make_unique<crv::HeadlessDisplay>(none);
    crv::runMain([&] { crvdata::SendTo_Window(l.w, r); });
    display->check();
}

TEST(SendToButton, IsEnabledOnlyWhileTheListHasRowsAndTheListsMenuPressesIt)
{
    AwkwardList l;
    int pressed = 0;
    std::vector<bool> disabled;
    crvdata::alertSendToMenu(l.w, l.list);
    const int add = l.w.button("Add");
    crv::Script s;
    s.window("Caller").read("empty").rightClick("?LIST", 0).popup("SendTo").press("Add").rightClick("?LIST", 0).popup("SendTo").close();
    crv::HeadlessDisplay d(s);
    crv::runMain([&] {
        l.w.open();
        while (l.w.accept()) {
            crvdata::followList(l.w, l.button, l.list);
            disabled.push_back(l.w.ctl(l.button).disable);
            if (crvdata::takeSendToMenu(l.w, l.list, l.button))
                continue;
            if (l.w.event() == crv::event::Accepted && l.w.field() == add)
                l.rows.add({Value("New"), Value(crv::Number(1)), Value("")});
            if (l.w.event() == crv::event::Accepted && l.w.field() == l.button)
                ++pressed;
        }
    });
    d.check();
    EXPECT_EQ(pressed, 1) << "the item presses the button only while it is enabled";
    ASSERT_FALSE(disabled.empty());
    EXPECT_TRUE(disabled.front());
    EXPECT_FALSE(disabled.back());
}

} // namespace
