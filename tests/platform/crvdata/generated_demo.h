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
#include "tests/platform/crvdata/open_company.h"

namespace crv::test {

inline std::filesystem::path demoGenerator() { return std::filesystem::path(CRV_BINARY_DIR) / "tools/demo/corvana-demo"; }

// The demo company of this size ("small", "medium") made afresh in the test's folder `name`,
// dated 2026-12-15, and opened; its folder. Throws when the generator fails.
inline std::filesystem::path openGeneratedDemo(const std::string& name, const std::string& size)
{
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(testing::TempDir()) / name;
    fs::remove_all(folder);
    const std::string command =
        demoGenerator().string() + " --data '" + folder.string() + "' --size " + size + " --today 2026-12-15 2>/dev/null";
    if (std::system(command.c_str()) != 0)
        throw std::runtime_error("the demo company was not made: " + command);
    crvdata::registerAllFiles();
    crvdata::resetGlobals();
    crv::test::openAsProgram(folder.string());
    return folder;
}

} // namespace crv::test
