#pragma once
// A fresh folder per test, removed afterwards, and what an outside tool prints.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/runtime/files/byte_file.h"
#include "platform/runtime/files/temp_name.h"

#include <gtest/gtest.h>

struct TempDir : ::testing::Test {
    std::filesystem::path dir;

    void SetUp() override
    {
        std::string t = (crv::tempFolder() / "crv-test-XXXXXX").string();
        ASSERT_NE(::mkdtemp(t.data()), nullptr);
        dir = t;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::string slurp(const std::filesystem::path& p)
    {
        std::string s;
        EXPECT_TRUE(crv::readBytes(p, s).ok()) << p;
        return s;
    }
    void spit(const std::filesystem::path& p, const std::string& s) { ASSERT_TRUE(crv::writeBytes(p, s).ok()); }

    // The member of a zip package as `unzip -p` reads it.
    static std::string unzipped(const std::filesystem::path& archive, const std::string& member)
    {
        const std::string cmd = "unzip -p '" + archive.string() + "' '" + member + "' 2>/dev/null";
        std::string out;
        FILE* p = ::popen(cmd.c_str(), "r");
        if (!p)
            return out;
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, p)) > 0)
            out.append(buf, n);
        ::pclose(p);
        return out;
    }
};
