// Conversions that die: killed at random points, or out of disk, in child processes. The
// company is then either as it was or wholly converted, and a rerun finishes.
#include <gtest/gtest.h>

#include <chrono>

#include <thread>
#include <signal.h>
#include <sys/resource.h>

#include <cstddef>
#include <fstream>
#include <random>

#include "crvm2/frame/procedure_registry.h"
#include "crvm2/maintenance/account_change.h"
#include "crvm2/maintenance/job_change.h"
#include "crvm2/maintenance/maintenance.h"
#include "crvm2/setup/options/ledger_options.h"
#include "platform/runtime/window/headless.h"
#include "platform/runtime/window/threads.h"
#include "tests/crvm2/maintenance/company.h"

namespace mttest {
namespace {

using namespace crvm2::maint;

AccountChange accountChange()
{
    return {6, "7", AtEnd, &ExceptionQueue};
}
JobChange jobChange() { return {7, 6, "00", "5", AtEnd, AtBeginning}; }

// Opens the company as the program does and runs one conversion; a kill point k > 0 ends the
// process with SIGKILL at the k-th record read (past the records: just before the commit).
RunResult convert(const std::string& folder, bool jobs, int64_t killAt, int64_t* reads = nullptr)
{
    crvdata::resetGlobals();
    crv::test::openAsProgram(folder);
    int64_t n = 0;
    RunDisplay display;
    display.record = [&] {
        if (++n == killAt)
            ::raise(SIGKILL);
    };
    if (!jobs) {
        prepareAccountChange(5);
        RunResult r = changeAccountNumbers(accountChange(), display);
        if (reads)
            *reads = n;
        return r;
    }
    prepareJobChange(9, 7);
    JobConversion run;
    RunResult r = run.convert(jobChange(), display);
    if (reads)
        *reads = n;
    if (killAt > n)
        ::raise(SIGKILL); // the run done, its question on screen, not yet kept
    return r.outcome == RunOutcome::Done ? run.keep() : r;
}

// The child: converts the company of CRV_MAINT_FOLDER and is killed on the way.
TEST(DISABLED_Child, Convert)
{
    convert(env("CRV_MAINT_FOLDER"), std::string(env("CRV_MAINT_JOBS")) == "1", std::atoll(env("CRV_MAINT_KILL")));
}


void killedRunsLeaveNothingHalfDone(const fs::path& root, bool jobs, const std::function<fs::path(const std::string&)>& copy)
{
    const std::string pristine = Db(root / "pristine").everything();
    const fs::path ref = copy(jobs ? "converted-jobs" : "converted-accounts");
    int64_t reads = 0;
    ASSERT_EQ(convert(ref.string(), jobs, 0, &reads).outcome, RunOutcome::Done);
    const std::string converted = Db(ref).everything();
    ASSERT_NE(converted, pristine);
    ASSERT_GT(reads, 1000);

    std::mt19937_64 random(jobs ? 11 : 7);
    std::vector<int64_t> points = {1, reads};
    if (jobs)
        points.push_back(reads + 1);
    while (points.size() < 20)
        points.push_back(int64_t(random() % uint64_t(reads)) + 1);
    for (int64_t k : points) {
        const fs::path run = copy("killed-" + std::to_string(k));
        const int status = runChild("DISABLED_Child.Convert", {{"CRV_MAINT_FOLDER", run.string()},
                                                               {"CRV_MAINT_JOBS", jobs ? "1" : "0"},
                                                               {"CRV_MAINT_KILL", std::to_string(k)}});
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "kill point " << k << " status " << status;
        // Opened as the program opens it, the company is as it was before the run.
        crvdata::resetGlobals();
        crv::test::openAsProgram(run.string());
        {
            Db db(run);
            EXPECT_EQ(db.rows("PRAGMA integrity_check"), "ok\n") << k;
            const std::string now = db.everything();
            EXPECT_TRUE(now == pristine || now == converted) << "half converted after a kill at " << k;
        }
        EXPECT_EQ(convert(run.string(), jobs, 0).outcome, RunOutcome::Done) << k;
        EXPECT_EQ(Db(run).everything(), converted) << "the rerun after a kill at " << k;
        std::error_code ec;
        fs::remove_all(run, ec);
    }
}

TEST_F(SmallCompany, KilledAccountChangesLeaveNothingHalfDone)
{
    killedRunsLeaveNothingHalfDone(*root_, false, copy);
}

TEST_F(SmallCompany, KilledJobChangesLeaveNothingHalfDone)
{
    killedRunsLeaveNothingHalfDone(*root_, true, copy);
}

// No file of this process grows past 512 KB from here on, as on a disk that fills.
void fillTheDisk()
{
    ::signal(SIGXFSZ, SIG_IGN);
    struct rlimit rl {};
    ::getrlimit(RLIMIT_FSIZE, &rl);
    rl.rlim_cur = 512 * 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &rl), 0);
}

// The account change's window as the user runs it when the run fails: told, then Cancel.
void failingChange(crv::Script& s)
{
    s.window("Change G/L Account Digits")
        .type("Characters", "7")
        .press("Proceed")
        .answer("&Yes")
        .answer("OK", "Nothing has been changed.")
        .press("Cancel");
}

// The child: runs the account change through its window on a disk that fills; what the user
// was told goes to CRV_MAINT_OUT.
TEST(DISABLED_Child, FullDisk)
{
    crvdata::resetGlobals();
    crv::test::openAsProgram(env("CRV_MAINT_FOLDER"));
    prepareAccountChange(5);
    fillTheDisk();
    crv::Script s;
    failingChange(s);
    crv::HeadlessDisplay hd(s);
    crv::runMain(crvm2::ChangeGLAccount);
    hd.check();
    struct rlimit rl {};
    ::getrlimit(RLIMIT_FSIZE, &rl);
    rl.rlim_cur = rl.rlim_max; // room again for what was said
    ::setrlimit(RLIMIT_FSIZE, &rl);
    std::ofstream out(env("CRV_MAINT_OUT"));
    for (const std::string& l : hd.transcript())
        out << l << "\n";
    out << "ConversionDone " << int(ConversionDone) << "\n";
}

TEST_F(SmallCompany, AFullDiskStopsTheRunWithTheFileAndLeavesTheCompanyAsItWas)
{
    const std::string pristine = Db(*root_ / "pristine").everything();
    const fs::path run = copy("full-disk");
    const fs::path said = *root_ / "full-disk.txt";
    const int status = runChild("DISABLED_Child.FullDisk", {{"CRV_MAINT_FOLDER", run.string()}, {"CRV_MAINT_OUT", said.string()}});
    ASSERT_TRUE(WIFEXITED(status)) << status;
    std::ifstream in(said);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    // The file being written when the disk filled, and the driver's reason after its cause (the
    // child's files may not grow): a file of the run when its changes spill to disk before the
    // commit, else the database at the commit.
    for (const char* file : {"GLTrans", "company.db"})
        if (text.find(std::string("writing the ") + file) != std::string::npos)
            EXPECT_NE(text.find(std::string("The account numbers could not be changed: writing the ") + file +
                                " file failed (a file has reached its size limit: disk I/O error"),
                      std::string::npos)
                << text;
    EXPECT_NE(text.find("file failed (a file has reached its size limit: disk I/O error"), std::string::npos) << text;
    EXPECT_NE(text.find("ConversionDone 0"), std::string::npos) << text;
    crvdata::resetGlobals();
    crv::test::openAsProgram(run.string());
    Db db(run);
    EXPECT_EQ(db.rows("PRAGMA integrity_check"), "ok\n");
    EXPECT_EQ(db.everything(), pristine);
}


// The child: the general-ledger options lengthen the accounts on a disk that fills, then the
// user presses OK again; what the user saw and read goes to CRV_MAINT_OUT.
TEST(DISABLED_Child, FullDiskFromTheOptions)
{
    crvdata::resetGlobals();
    crv::test::openAsProgram(env("CRV_MAINT_FOLDER"));
    crvdata::USERID = "ADM"; // signed on as the demo's administrator
    crvm2::registerProcedure("CHANGEGLACCOUNT", crvm2::ChangeGLAccount);
    fillTheDisk();
    crv::Script s;
    s.window("SetupOptionsGL")
        .type("SYS:Segment1Digits", "5")
        .press("&OK")
        .answer("&Yes")
        .read("after")
        .press("&OK"); // the structure as it was: saved without a question
    failingChange(s);
    crv::HeadlessDisplay hd(s);
    crv::runMain(crvm2::SetupOptionsGL);
    hd.check();
    std::ofstream out(env("CRV_MAINT_OUT"));
    for (const std::string& l : hd.transcript())
        out << l << "\n";
    out << "after\n" << hd.reading("after") << "\n";
}

// The options window after the failed run shows the settings as stored and saves them as they
// are: no converted account under the old structure, no record changed by another station.
TEST_F(SmallCompany, AfterAFullDiskTheLedgerOptionsShowAndSaveTheSettingsAsStored)
{
    const fs::path run = copy("full-disk-options");
    checkpoint(run); // the disk fills during the run, not at the first write after it
    const std::string stored = Db(run).rows("SELECT RetainedEarnings, Segment1Digits FROM SYSTEMS");
    const fs::path said = *root_ / "full-disk-options.txt";
    const int status =
        runChild("DISABLED_Child.FullDiskFromTheOptions", {{"CRV_MAINT_FOLDER", run.string()}, {"CRV_MAINT_OUT", said.string()}});
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    std::ifstream in(said);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    const std::string retained = stored.substr(0, stored.find('|'));
    EXPECT_NE(text.find("entry SYS:Segment1Digits prompt \"Number of Digits in Segment 1\" = \"  4\""), std::string::npos) << text;
    EXPECT_NE(text.find("= \"" + retained + "\""), std::string::npos) << text;
    EXPECT_EQ(text.find(retained + "7"), std::string::npos) << text;
    EXPECT_EQ(text.find("Changed By Another Station"), std::string::npos) << text;
    EXPECT_EQ(Db(run).rows("SELECT RetainedEarnings, Segment1Digits FROM SYSTEMS"), stored);
}

// The child: another station. It opens the file CRV_MAINT_FILE, says whether it could in
// CRV_MAINT_OUT, and keeps it open until CRV_MAINT_STOP exists.
TEST(DISABLED_Child, Station)
{
    crvdata::resetGlobals();
    crv::test::openAsProgram(env("CRV_MAINT_FOLDER"));
    const crv::data::FileDesc* d = crv::data::findFile(env("CRV_MAINT_FILE"));
    ASSERT_NE(d, nullptr);
    std::vector<std::max_align_t> buffer(d->recordSize / sizeof(std::max_align_t) + 1);
    crv::data::File f(*d, buffer.data());
    const int opened = f.open();
    {
        std::ofstream out(std::string(env("CRV_MAINT_OUT")) + ".tmp");
        out << opened;
    }
    fs::rename(std::string(env("CRV_MAINT_OUT")) + ".tmp", env("CRV_MAINT_OUT"));
    for (int i = 0; i < 600 && !fs::exists(env("CRV_MAINT_STOP")); ++i)
        ::usleep(50000);
}

struct Station {
    pid_t pid = -1;
    fs::path out, stop;
    std::string opened; // the station's open: 0, or the error code
    Station(const fs::path& company, const char* file, const fs::path& dir, const std::string& tag = "")
        : out(dir / (file + tag + ".opened")), stop(dir / (file + tag + ".stop"))
    {
        std::fflush(nullptr);
        pid = fork();
        if (pid == 0) {
            setenv("CRV_MAINT_FOLDER", company.c_str(), 1);
            setenv("CRV_MAINT_FILE", file, 1);
            setenv("CRV_MAINT_OUT", out.c_str(), 1);
            setenv("CRV_MAINT_STOP", stop.c_str(), 1);
            execl("/proc/self/exe", "child", "--gtest_filter=*DISABLED_Child.Station", "--gtest_also_run_disabled_tests",
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        for (int i = 0; i < 200 && !fs::exists(out); ++i)
            ::usleep(50000);
        std::ifstream in(out);
        std::getline(in, opened);
    }
    ~Station()
    {
        std::ofstream(stop.string()) << "stop";
        int status = 0;
        waitpid(pid, &status, 0);
    }
};

TEST_F(SmallCompany, AStationWithAFileOpenKeepsTheRunFromStarting)
{
    const fs::path run = copy("held");
    const std::string before = Db(run).everything();
    {
        Station other(run, "APVOID", *root_);
        ASSERT_EQ(other.opened, "0");
        crvdata::resetGlobals();
        crv::test::openAsProgram(run.string());
        prepareAccountChange(5);
        crv::Script s;
        s.window("Change G/L Account Digits")
            .type("Characters", "7")
            .press("Proceed") // told before it is asked to confirm
            .answer("OK", "The program cannot gain exclusive access to the APVoid| file at this time.")
            .press("Cancel");
        crv::HeadlessDisplay hd(s);
        crv::runMain(crvm2::ChangeGLAccount);
        hd.check();
        EXPECT_EQ(ConversionDone, 0);
    }
    EXPECT_EQ(Db(run).everything(), before);
}

TEST_F(SmallCompany, TheDictionaryIsNotReplacedWhileAnotherStationHasItOpen)
{
    const fs::path run = copy("dictionary-held");
    crvdata::resetGlobals();
    crv::test::openAsProgram(run.string());
    removeBudgets();
    crvdata::resetGlobals();
    crv::test::openAsProgram((*root_ / "other").string()); // lets go of it for the other station
    const std::string before = Db(run).everything();
    {
        Station other(run, "JCCODE", *root_);
        ASSERT_EQ(other.opened, "0");
        crvdata::resetGlobals();
        crv::test::openAsProgram(run.string());
        crvm2::maint::DictionaryCodeLen = 0;
        crv::Script s;
        s.window("Change Cost Code Dictionary")
            .press("Proceed")
            .answer("&Yes")
            .answer("OK", "Corvana cannot gain exclusive access to the JCCode file at this time.")
            .press("Cancel");
        crv::HeadlessDisplay hd(s);
        crv::runMain(crvm2::SelectDictionary);
        hd.check();
        EXPECT_EQ(crvm2::maint::DictionaryCodeLen, 0);
    }
    EXPECT_EQ(Db(run).everything(), before);
}

// A station that closes its file within the 5 seconds does not keep the run from starting.
TEST_F(SmallCompany, AStationThatLetsGoWithinTheWaitIsWaitedFor)
{
    const fs::path run = copy("let-go");
    crvdata::resetGlobals();
    crv::test::openAsProgram((*root_ / "other").string());
    Station other(run, "JCHEADER", *root_, "-let-go");
    ASSERT_EQ(other.opened, "0");
    crvdata::resetGlobals();
    crv::test::openAsProgram(run.string());
    prepareJobChange(9, 7);
    std::thread letGo([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        std::ofstream(other.stop.string()) << "stop";
    });
    const auto started = std::chrono::steady_clock::now();
    JobConversion conversion;
    const RunResult r = conversion.convert(jobChange());
    const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    letGo.join();
    EXPECT_EQ(r.outcome, RunOutcome::Done) << r.file << ": " << r.reason;
    EXPECT_GE(waited, 1.4);
    conversion.undo();
}

TEST_F(SmallCompany, WhileARunHoldsTheCompanyOtherStationsCannotOpenItsFiles)
{
    const fs::path run = copy("running");
    crvdata::resetGlobals();
    crv::test::openAsProgram(run.string());
    prepareJobChange(9, 7);
    {
        JobConversion conversion;
        ASSERT_EQ(conversion.convert(jobChange()).outcome, RunOutcome::Done);
        // The question is on screen: the transaction and every file are held.
        Station other(run, "JCHEADER", *root_);
        EXPECT_EQ(other.opened, "32");
        conversion.undo();
    }
    Station after(run, "JCHEADER", *root_, "-after");
    EXPECT_EQ(after.opened, "0");
}

} // namespace
} // namespace mttest
