#pragma once
// A company folder opened as the program opens it, with helpers that read files back and ask
// Python's zipfile about an archive.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "crvdata/IMAGES.h"
#include "crvdata/files.h"
#include "crvm2/filecabinet/attachments.h"
#include "crvm2/frame/module_files.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/window/headless.h"
#include "platform/runtime/window/threads.h"
#include "tests/platform/crvdata/open_company.h"
#include "tests/platform/runtime/data/fixture.h"

namespace cabtest {

inline std::string readAll(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void writeAll(const std::filesystem::path& p, const std::string& bytes)
{
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
    ASSERT_TRUE(out.good()) << p;
}

// Runs a Python program with the arguments; its standard output.
inline std::string python(const std::string& program, const std::vector<std::string>& args)
{
    static int n = 0;
    const std::filesystem::path script = std::filesystem::temp_directory_path() /
                                         ("cabinet-check-" + std::to_string(getpid()) + "-" + std::to_string(++n) + ".py");
    writeAll(script, program);
    std::string cmd = "python3 " + script.string();
    for (const std::string& a : args) {
        std::string quoted = "'";
        for (char c : a)
            quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
        cmd += " " + quoted + "'";
    }
    std::string out;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        std::array<char, 4096> buf{};
        size_t n;
        while ((n = fread(buf.data(), 1, buf.size(), p)) > 0)
            out.append(buf.data(), n);
        EXPECT_EQ(pclose(p), 0) << cmd;
    }
    return out;
}

class Company : public ::testing::Test {
protected:
    void SetUp() override
    {
        crvdata::registerAllFiles();
        company_ = std::make_unique<crv::test::TempCompany>();
        crvdata::resetGlobals();
        crv::test::openAsProgram(company_->path());
        crvm2::viewedFilesQueue().clear();
    }
    void TearDown() override
    {
        for (crv::FileManager* m : crvm2::moduleFileManagers())
            while (m->file().isOpen())
                m->file().close();
        crvm2::viewedFilesQueue().clear();
        company_.reset();
    }
    std::filesystem::path folder() const { return company_->path(); }
    std::unique_ptr<crv::test::TempCompany> company_;
};

} // namespace cabtest
