// Dropped files as one text: commas between the paths, quotes around a path that holds one.
#include <gtest/gtest.h>

#include "platform/runtime/window/drop_text.h"
#include "platform/runtime/window/headless.h"
#include "platform/runtime/window/threads.h"
#include "platform/runtime/window/window.h"

using namespace crv;

TEST(WindowDrops, PathsWithCommasAndQuotesStayWhole)
{
    const struct {
        std::vector<std::string> paths;
        const char* text;
    } cases[] = {
        {{"/tmp/a.pdf"}, "/tmp/a.pdf"},
        {{"/tmp/a.pdf", "/tmp/b c.jpg"}, "/tmp/a.pdf,/tmp/b c.jpg"},
        {{"/docs/Smith, John.pdf"}, "\"/docs/Smith, John.pdf\""},
        {{"/docs/Smith, John.pdf", "/docs/x.pdf"}, "\"/docs/Smith, John.pdf\",/docs/x.pdf"},
        {{"/docs/the \"big\" job.pdf", "/a,b"}, "\"/docs/the \"\"big\"\" job.pdf\",\"/a,b\""},
        {{}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(joinDropFiles(c.paths), c.text);
        EXPECT_EQ(splitDropFiles(c.text), c.paths);
    }
    // What other front ends may send: empty pieces, an unclosed quote.
    EXPECT_EQ(splitDropFiles(",/a,,/b,"), (std::vector<std::string>{"/a", "/b"}));
    EXPECT_EQ(splitDropFiles("/a,\"/b, c"), (std::vector<std::string>{"/a", "/b, c"}));
}

TEST(WindowDrops, AScriptedDropGivesTheWindowTheJoinedText)
{
    Script s;
    s.window("Drops").drop("", {"/docs/Smith, John.pdf", "/docs/plan.dwg"}).close();
    HeadlessDisplay hd(s);
    std::string text;
    runMain([&] {
        Window w("Drops", "Drops");
        w.dropIds = {"~FILE"};
        w.open();
        while (w.accept())
            if (w.event() == event::Drop) text = w.dropText();
    });
    hd.check();
    EXPECT_EQ(splitDropFiles(text), (std::vector<std::string>{"/docs/Smith, John.pdf", "/docs/plan.dwg"}));
}
