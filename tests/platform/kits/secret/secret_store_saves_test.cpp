// Saves of the file store from several programs at once: each one's secret is kept, and the
// file is never seen half written.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/kits/secret/secret_store.h"
#include "tests/platform/runtime/data/fixture.h"

namespace {

TEST(SecretStoreSaves, SimultaneousSavesFromManyProgramsLoseNoSecret)
{
    ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    crv::test::TempFolder config{"crv-config-"};
    ASSERT_EQ(::setenv("XDG_CONFIG_HOME", config.path().c_str(), 1), 0);
    ASSERT_TRUE(crv::secret::put("kept", "before"));
    constexpr int kPrograms = 20, kRounds = 5;
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    std::vector<pid_t> programs;
    for (int i = 0; i < kPrograms; ++i) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(go[1]);
            char c;
            (void)!::read(go[0], &c, 1); // all start together
            bool ok = true;
            for (int round = 0; round < kRounds; ++round) {
                ok = ok && crv::secret::put("program " + std::to_string(i), "secret " + std::to_string(round));
                // Whatever is read meanwhile is a whole file: the secret saved before is there.
                ok = ok && crv::secret::get("kept") == std::optional<std::string>("before");
            }
            ok = ok && crv::secret::erase("gone " + std::to_string(i));
            ::_exit(ok ? 0 : 1);
        }
        programs.push_back(pid);
    }
    ::close(go[0]);
    ::close(go[1]); // everyone reads end-of-file at once
    for (pid_t pid : programs) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    for (int i = 0; i < kPrograms; ++i)
        EXPECT_EQ(crv::secret::get("program " + std::to_string(i)), "secret " + std::to_string(kRounds - 1)) << i;
    EXPECT_EQ(crv::secret::get("kept"), "before");
}

} // namespace
