// Files dropped on a window reach it whole, commas in their names and all.
#include <gtest/gtest.h>

#include "platform/framework/services/file_drop_class.h"
#include "platform/framework/window/window_manager.h"
#include "platform/runtime/window/headless.h"
#include "platform/runtime/window/threads.h"

using namespace crv;

namespace {

// The attachments of a record take the PDF files dropped anywhere on its window.
struct AttachWindow : WindowManager {
    FileDropClass drop;
    std::vector<std::vector<std::string>> attached;

    AttachWindow() : WindowManager("UpdateJob", "Job")
    {
        window().button("&Close");
        drop.init(*this, 0, "pdf");
        drop.onDrop = [this](const std::vector<std::string>& files) { attached.push_back(files); };
        addService(drop);
    }
};

} // namespace

TEST(FileDrop, APathWithACommaIsOneFile)
{
    Script s;
    s.window("Job")
        .drop("", {"/docs/Smith, John.pdf"})
        .drop("", {"/docs/a.pdf", "/docs/Bid \"final\", v2.pdf", "/docs/b.exe"})
        .close();
    HeadlessDisplay hd(s);
    std::vector<std::vector<std::string>> attached;
    runMain([&] {
        AttachWindow w;
        w.run();
        attached = w.attached;
    });
    hd.check();
    EXPECT_EQ(attached, (std::vector<std::vector<std::string>>{{"/docs/Smith, John.pdf"},
                                                               {"/docs/a.pdf", "/docs/Bid \"final\", v2.pdf"}}));
}
