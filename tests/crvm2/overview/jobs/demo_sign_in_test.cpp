// The project manager's sign-in on the demo company: its managers have their job rows and the
// first of them a password, so the manager's overview lists their jobs.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "crvdata/PREMP.h"
#include "crvm2/overview/jobs/sign_in.h"
#include "demo_company.h"
#include "platform/runtime/window/headless.h"
#include "platform/runtime/window/threads.h"

namespace {

using namespace crvdata;

TEST(DemoSignIn, TheFirstProjectManagerSignsInWithTheirPasswordAndSeesTheirJobs)
{
    std::filesystem::path root;
    jobstest::openMediumDemo(root);
    ASSERT_FALSE(HasFatalFailure());
    std::string name;
    crv::runMain([&] {
        PREMP.open();
        PREMP.set(PREMP.KeyEmployeeID);
        while (name.empty() && PREMP.next() == 0)
            if (PRE.ProjectManager == 1 && PRE.Status == 1)
                name = PRE.FullName.clip();
        PREMP.close();
    });
    ASSERT_FALSE(name.empty());
    crv::Script s;
    s.window("ManagerName").choose("?MANAGERNAME", name).type("?ENTEREDPASSWORD", "pm1").press("OK");
    s.window("OVBrowseJCHeader").read("jobs").press("Close");
    crv::HeadlessDisplay d(s);
    crv::runMain(crvm2::ManagerName);
    d.check();
    const std::string& jobs = d.reading("jobs");
    EXPECT_NE(jobs.find("(" + name + ")"), std::string::npos) << jobs.substr(0, 400);
    // The list's first row is a job of theirs.
    EXPECT_NE(jobs.find("\n  1"), std::string::npos) << jobs.substr(0, 2000);
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
}

} // namespace
