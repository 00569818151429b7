#pragma once
// The medium demo company the screenshot tests open: generated in a fresh temporary folder,
// dated 2026-12-15, the globals reset to it for user ADM.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "crvdata/catalog.h"
#include "platform/crvdata/globals/globals.h"
#include "tests/platform/crvdata/open_company.h"
#include "tests/platform/crvdata/generated_demo.h"

namespace jobstest {

// root is the temporary folder, for the caller to remove; a failure is fatal to the test.
inline void openMediumDemo(std::filesystem::path& root)
{
    crvdata::registerAllFiles();
    char tmpl[] = "/tmp/crv-jobscreens-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    root = tmpl;
    demo::Options o;
    o.folder = (root / "medium").string();
    o.size = demo::Size::Medium;
    // The program's clock stands on the books' last day: the figures read the same on any day.
    crv::setTestClock(crv::test::demoToday(), 1);
    std::string error;
    ASSERT_EQ(crv::test::generateDemo(o, error), 0) << error;
    crvdata::resetGlobals();
    ASSERT_NO_THROW(crv::test::openAsProgram(o.folder, root.string()));
    crvdata::USERID = "ADM";
}

} // namespace jobstest
