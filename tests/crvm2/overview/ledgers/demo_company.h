#pragma once
// The medium demo company in a new private folder under /tmp, the globals pointing at it; for
// the tests that look at the windows as a person sees them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "crvdata/catalog.h"
#include "platform/crvdata/globals/globals.h"
#include "tests/platform/crvdata/open_company.h"
#include "tests/platform/crvdata/generated_demo.h"

namespace ledtest {

// prefix names the folder; call under ASSERT_NO_FATAL_FAILURE.
inline void makeDemoCompany(const std::string& prefix, std::filesystem::path& root)
{
    crvdata::registerAllFiles();
    std::string tmpl = "/tmp/" + prefix + "-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    root = tmpl;
    demo::Options o;
    o.folder = root.string();
    o.size = demo::Size::Medium;
    std::string error;
    ASSERT_EQ(crv::test::generateDemo(o, error), 0) << error;
    crvdata::resetGlobals();
    ASSERT_NO_THROW(crv::test::openAsProgram(root.string()));
}

inline void removeDemoCompany(const std::filesystem::path& root)
{
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
}

} // namespace ledtest
