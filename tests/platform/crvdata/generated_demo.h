#pragma once
// A demo company made by the build's demo generator, as a person makes one, and opened as the
// program opens it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "crvdata/files.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/values/date.h"
#include "tests/platform/crvdata/open_company.h"
#include "tools/demo/lib/generate.h"

namespace crv::test {

inline std::filesystem::path demoGenerator() { return std::filesystem::path(CRV_BINARY_DIR) / "tools/demo/corvana-demo"; }

// The day every test's demo company runs up to, so that its agings, due dates and received
// orders are the same whatever the machine's date; the generator's --today takes kDemoTodayIso.
inline crv::Date demoToday() { return crv::date(12, 15, 2026); }
inline constexpr const char* kDemoTodayIso = "2026-12-15";

// Every test's demo company is made here (or by openGeneratedDemo below): dated demoToday()
// unless the test names another day. 0, or the generator's error code with error set.
inline int generateDemo(demo::Options o, std::string& error, demo::Result* result = nullptr)
{
    if (o.today.days == 0)
        o.today = demoToday();
    demo::Result r;
    return demo::generate(o, result ? *result : r, error);
}

// The shell command that makes the demo company of this size ("small", "medium") in folder,
// dated demoToday(), for tests that run the programs as a person does.
inline std::string demoCommand(const std::filesystem::path& folder, const std::string& size)
{
    return "'" + demoGenerator().string() + "' --data '" + folder.string() + "' --size " + size + " --today " + kDemoTodayIso;
}

// The demo company of this size ("small", "medium") made afresh in the test's folder `name`,
// dated demoToday(), and opened; its folder. Throws when the generator fails.
inline std::filesystem::path openGeneratedDemo(const std::string& name, const std::string& size)
{
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(testing::TempDir()) / name;
    fs::remove_all(folder);
    const std::string command = demoCommand(folder, size) + " 2>/dev/null";
    if (std::system(command.c_str()) != 0)
        throw std::runtime_error("the demo company was not made: " + command);
    crvdata::registerAllFiles();
    crvdata::resetGlobals();
    crv::test::openAsProgram(folder.string());
    return folder;
}

} // namespace crv::test
