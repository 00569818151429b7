// Two stations on one company: the file dialogs of the one listing the company folder leave its
// hold on the database as it was, so the other, closing, neither takes the live log for a stale
// one nor deletes it, and the database stays sound.
#include <gtest/gtest.h>

#include <QFileDialog>
#include <QFileSystemModel>
#include <QTest>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "crvdata/GLMASTER.h"
#include "crvdata/files.h"
#include "driven.h"
#include "modal.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/data/errors.h"
#include "platform/runtime/window/dialogs.h"
#include "tests/platform/crvdata/open_company.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace crvtest;
using namespace crvdata;

constexpr const char* kStation = "CRV_DISPLAY_SECOND_STATION"; // "folder|ready fd|hold fd"

void addAccount(const char* number, const char* description)
{
    ASSERT_EQ(GLMASTER.open(), 0) << crv::data::errorWithCode();
    GLMASTER.clear();
    GLM.AccountNumber = number;
    GLM.Description = description;
    EXPECT_EQ(GLMASTER.add(), 0) << crv::data::errorWithCode();
    GLMASTER.close();
}

bool hasAccount(const char* number)
{
    if (GLMASTER.open() != 0) return false;
    GLMASTER.clear();
    GLM.AccountNumber = number;
    const bool found = GLMASTER.fetch(GLMASTER.KeyAccount) == 0;
    GLMASTER.close();
    return found;
}

// The record locks this process holds on the database and its shared-memory index, as the
// kernel lists them.
int locksHeld(const fs::path& folder)
{
    std::vector<ino_t> files;
    for (const char* name : {"company.db", "company.db-shm", "company.db-wal"}) {
        struct stat st {};
        if (::stat((folder / name).c_str(), &st) == 0) files.push_back(st.st_ino);
    }
    std::ifstream in("/proc/locks");
    int held = 0;
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::string number, kind, mode, access, pid, file;
        fields >> number >> kind;
        if (kind == "->") continue; // a waiter
        fields >> mode >> access >> pid >> file;
        if (kind != "POSIX" || pid != std::to_string(::getpid())) continue;
        const ino_t inode = std::stoull(file.substr(file.rfind(':') + 1));
        for (ino_t f : files) held += f == inode;
    }
    return held;
}

std::string integrity(const fs::path& folder)
{
    sqlite3* db = nullptr;
    std::string out = "cannot open";
    if (sqlite3_open_v2((folder / "company.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        out.clear();
        sqlite3_exec(
            db, "PRAGMA integrity_check",
            [](void* o, int, char** values, char**) {
                *static_cast<std::string*>(o) += values[0] ? values[0] : "";
                return 0;
            },
            &out, nullptr);
    }
    sqlite3_close(db);
    return out;
}

// The other station: this test program again, on the same folder. It opens the company, saves a
// record, says so on `ready` and keeps the company open until `hold` is closed.
pid_t startSecondStation(const fs::path& folder, int ready, int hold)
{
    const std::string filter = "--gtest_filter=SecondStation.DISABLED_HoldsTheCompanyOpenUntilTold";
    const std::string env = std::string(kStation) + "=" + folder.string() + "|" + std::to_string(ready) + "|" +
                            std::to_string(hold);
    std::vector<char*> envp;
    for (char** e = environ; *e; ++e) envp.push_back(*e);
    envp.push_back(const_cast<char*>(env.c_str()));
    envp.push_back(nullptr);
    char* argv[] = {const_cast<char*>("second-station"), const_cast<char*>(filter.c_str()),
                    const_cast<char*>("--gtest_also_run_disabled_tests"), nullptr};
    pid_t pid = -1;
    return posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, argv, envp.data()) == 0 ? pid : -1;
}

TEST(SecondStation, DISABLED_HoldsTheCompanyOpenUntilTold)
{
    const char* station = std::getenv(kStation);
    if (!station) GTEST_SKIP() << "the other station of the database lock test";
    std::string folder, ready, hold;
    std::istringstream parts(station);
    std::getline(parts, folder, '|');
    std::getline(parts, ready, '|');
    std::getline(parts, hold, '|');
    registerAllFiles();
    resetGlobals();
    crv::test::openAsProgram(folder);
    addAccount("2000", "Saved at the other station");
    ASSERT_EQ(::write(std::stoi(ready), "1", 1), 1);
    char c;
    while (::read(std::stoi(hold), &c, 1) > 0) {
    }
    // Ending closes this station's connection: the last one to close would take the log away.
}

struct Kind {
    const char* name;
    crv::FileMode mode;
    std::string start; // below the company folder
};

TEST(DatabaseLocks, FileDialogsOnTheCompanyFolderKeepTheDatabaseLocksOfTheStation)
{
    app();
    const fs::path folder = fs::path(testing::TempDir()) / "display-locks-company";
    fs::remove_all(folder);
    registerAllFiles();
    resetGlobals();
    crv::test::openAsProgram(folder.string()); // a new company
    addAccount("1000", "Saved before the dialogs");
    const int held = locksHeld(folder);
    ASSERT_GT(held, 0) << "an open company holds its database's locks";

    int ready[2], hold[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(hold), 0);
    // The other station keeps only the ends it writes and reads.
    ::fcntl(ready[0], F_SETFD, FD_CLOEXEC);
    ::fcntl(hold[1], F_SETFD, FD_CLOEXEC);
    const pid_t other = startSecondStation(folder, ready[1], hold[0]);
    ASSERT_GT(other, 0);
    ::close(hold[0]);
    ::close(ready[1]);
    pollfd wait{ready[0], POLLIN, 0};
    char c = 0;
    ASSERT_TRUE(::poll(&wait, 1, 60000) == 1 && ::read(ready[0], &c, 1) == 1) << "the other station opened the company";
    ::close(ready[0]);

    const std::vector<Kind> kinds = {
        {"Generate PDF File", crv::FileMode::Save, "Overview.pdf"},
        {"Open", crv::FileMode::Open, ""},
        {"Open many", crv::FileMode::OpenMany, ""},
        {"Choose a folder", crv::FileMode::Folder, ""},
    };
    for (const Kind& k : kinds) {
        int listed = -1;
        whenShown<QFileDialog>(&QApplication::activeModalWidget, [&](QFileDialog* d) {
            d->setViewMode(QFileDialog::Detail);
            auto* model = d->findChild<QFileSystemModel*>();
            const QModelIndex root = model->index(QString::fromStdString(folder.string()));
            (void)QTest::qWaitFor([&] { return model->rowCount(root) >= (k.mode == crv::FileMode::Folder ? 1 : 4); }, 5000);
            // Everything a person sees of each file: its icon and its type.
            listed = model->rowCount(root);
            for (int row = 0; row < listed; ++row) {
                model->data(model->index(row, 0, root), Qt::DecorationRole);
                model->data(model->index(row, 2, root), Qt::DisplayRole);
            }
            QTest::qWait(300);
            d->reject();
        });
        std::string path = (folder / k.start).string();
        askFromWindow([&] { crv::fileDialog(k.name, path, "All Files|*.*", k.mode); });
        EXPECT_GT(listed, 0) << k.name << ": the dialog listed the company folder";
        EXPECT_EQ(locksHeld(folder), held) << k.name;
    }

    ::close(hold[1]);
    int status = -1;
    ASSERT_EQ(::waitpid(other, &status, 0), other);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other station ended well";
    EXPECT_TRUE(fs::exists(folder / "company.db-wal")) << "the log this station still writes to is left";
    addAccount("3000", "Saved after the other station closed");
    EXPECT_TRUE(hasAccount("1000"));
    EXPECT_TRUE(hasAccount("2000")) << "the other station's record";
    EXPECT_TRUE(hasAccount("3000"));
    EXPECT_EQ(integrity(folder), "ok");
}

} // namespace
