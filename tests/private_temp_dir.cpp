// Every test program gets a private folder of its own for testing::TempDir(), removed when its
// tests end, so fixed names there neither meet another program's files nor stay behind. It is
// TMPDIR too, for the code under test and the children it starts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

class PrivateTempDir : public ::testing::Environment {
public:
    void SetUp() override
    {
        if (std::getenv("TEST_TMPDIR"))
            return; // given by whoever started us (a test that runs this program as its child)
        std::error_code ec;
        const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
        std::string t = ((ec ? std::filesystem::path("/tmp") : base) / "crv-gtest-XXXXXX").string();
        ASSERT_NE(::mkdtemp(t.data()), nullptr) << "cannot make a temporary folder in " << t;
        dir_ = t;
        ASSERT_EQ(::setenv("TEST_TMPDIR", dir_.c_str(), 1), 0);
        // The program's per-user work folder lives there too, so a test that looks for its own
        // leftovers never meets those of a program running beside it.
        ASSERT_EQ(::setenv("TMPDIR", dir_.c_str(), 1), 0);
    }
    void TearDown() override
    {
        if (dir_.empty())
            return;
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

private:
    std::string dir_;
};

[[maybe_unused]] const auto* const registered = ::testing::AddGlobalTestEnvironment(new PrivateTempDir);

} // namespace
