// The ACH file of a direct-deposit run: what the bank checks, and the export of a posting's lines.
#include <gtest/gtest.h>
#include <fmt/format.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <fstream>
#include <sstream>

#include "crvdata/PLDDEP.h"
#include "crvdata/POSTLOG.h"
#include "crvdata/files.h"
#include "crvm2/maintenance/postinglog/ach_export.h"
#include "crvm2/maintenance/postinglog/ach_file.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/files/safe_write.h"
#include "platform/runtime/window/headless.h"
#include "platform/runtime/window/threads.h"
#include "tests/crvm2/maintenance/postinglog/fixtures.h"
#include "tests/platform/crvdata/open_company.h"
#include "tests/platform/runtime/data/fixture.h"

namespace fs = std::filesystem;
using crvm2::postinglog::achProblem;

namespace {

std::string pad(std::string s)
{
    if (s.size() > 94)
        throw std::logic_error("an ACH record longer than 94: " + s);
    s.resize(94, ' ');
    return s;
}

struct Entry {
    int code;            // 22 checking credit, 27 checking debit ...
    std::string routing; // eight digits
    long long cents;
    bool addenda = false;
};

// The ninth digit that makes the routing number's digits, weighted 3, 7, 1, add up to tens.
char checkDigit(const std::string& eight)
{
    const int weight[] = {3, 7, 1, 3, 7, 1, 3, 7};
    int sum = 0;
    for (size_t i = 0; i < 8; ++i)
        sum += weight[i] * (eight[i] - '0');
    return char('0' + (10 - sum % 10) % 10);
}

// A run built from its entries with totals summed here, independently of the checker.
std::vector<std::string> achRun(const std::vector<std::vector<Entry>>& batches)
{
    std::vector<std::string> l;
    l.push_back(pad("101 091000019 1234567892612010830A094101FIRST BANK             CORVANA BUILDERS"));
    long long fileEntries = 0, fileHash = 0, fileDebit = 0, fileCredit = 0;
    int number = 0;
    for (const auto& b : batches) {
        ++number;
        l.push_back(pad(fmt::format("5220CORVANA BUILDE                     1234567890PPDPAYROLL   261201261201   1091000010{:07}", number)));
        long long entries = 0, hash = 0, debit = 0, credit = 0;
        int trace = 0;
        for (const Entry& e : b) {
            l.push_back(pad(fmt::format("6{:02}{}{}{:<17}{:010}{:<15}{:<22}  {}09100001{:07}", e.code, e.routing, checkDigit(e.routing),
                                        "12345678", e.cents, "EMP01", "PAT WORKER", e.addenda ? 1 : 0, ++trace)));
            ++entries;
            hash += std::stoll(e.routing);
            (e.code % 10 >= 7 ? debit : credit) += e.cents;
            if (e.addenda) {
                l.push_back(pad("705PAYROLL NOTE" + std::string(68, ' ') + "00010000001"));
                ++entries;
            }
        }
        l.push_back(pad(fmt::format("8220{:06}{:010}{:012}{:012}1234567890{:25}09100001{:07}", entries,
                                    hash % 10000000000, debit, credit, "", number)));
        fileEntries += entries, fileHash += hash, fileDebit += debit, fileCredit += credit;
    }
    const size_t records = l.size() + 1;
    l.push_back(pad(fmt::format("9{:06}{:06}{:08}{:010}{:012}{:012}", batches.size(), (records + 9) / 10, fileEntries,
                                fileHash % 10000000000, fileDebit, fileCredit)));
    while (l.size() % 10)
        l.push_back(std::string(94, '9'));
    return l;
}

const std::vector<std::vector<Entry>> demoRun = {
    {{22, "09100001", 154321}, {32, "07200080", 98765, true}, {22, "12100035", 200000}, {27, "09100001", 453086}}};

std::string readAll(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

TEST(AchChecks, AWellFormedRunPasses)
{
    EXPECT_EQ(achProblem(achRun(demoRun)), std::nullopt);
    EXPECT_EQ(achProblem(achRun({{{22, "99999999", 1}}, {{27, "99999999", 9999999999}, {22, "98765432", 5}}})), std::nullopt);
}

// Each tampering the bank would catch is refused, naming the line and the reason.
TEST(AchChecks, TamperedRunsAreRefusedWithTheReason)
{
    struct Case {
        const char* name;
        std::function<void(std::vector<std::string>&)> tamper;
        const char* reason;
    } cases[] = {
        {"amount changed", [](auto& l) { l[2][38] = '2'; }, "Line 8: the batch control's credit total"},
        {"routing changed", [](auto& l) { l[2][10] = '9'; }, "Line 3: the routing number 091000099 fails its check digit."},
        {"check digit changed", [](auto& l) { l[5][11] = l[5][11] == '0' ? '1' : '0'; }, "Line 6: the routing number 12100035"},
        {"destination changed", [](auto& l) { l[0][12] = '8'; }, "Line 1: the immediate destination 091000018 fails"},
        {"entry hash", [](auto& l) { l[7][19] = l[7][19] == '0' ? '1' : '0'; }, "Line 8: the batch control's entry hash"},
        {"entry removed", [](auto& l) { l.erase(l.begin() + 4); }, "Line 7: the batch control counts 5 entries and addenda; the batch holds 4"},
        {"line cut short", [](auto& l) { l[3].pop_back(); }, "Line 4: 93 characters where the bank expects 94"},
        {"tab in a line", [](auto& l) { l[3][60] = '\t'; }, "Line 4: holds a character"},
        {"header missing", [](auto& l) { l.erase(l.begin()); }, "Line 1: the file must begin"},
        {"batch control missing", [](auto& l) { l.erase(l.begin() + 7); }, "the batch has no batch control"},
        {"addenda without entry", [](auto& l) { std::swap(l[3], l[4]); }, "Line 4: an addenda record"},
        {"batch number differs", [](auto& l) { l[7][93] = '7'; }, "differs from its header on line 2"},
        {"file debit total", [](auto& l) { l[8][42] = '7'; }, "Line 9: the file control's debit total"},
        {"block count", [](auto& l) { l[8][12] = '2'; }, "Line 9: the file control counts 2 blocks; the file fills 1"},
        {"text after control", [](auto& l) { l[9][0] = '1'; }, "Line 10: only filler records"},
        {"debit code unknown", [](auto& l) { l[2][2] = '0'; }, "transaction code 20 is neither"},
        {"amount not digits", [](auto& l) { l[2][35] = ' '; }, "must be digits"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> lines = achRun(demoRun);
        c.tamper(lines);
        const auto problem = achProblem(lines);
        ASSERT_TRUE(problem) << c.name;
        EXPECT_NE(problem->find(c.reason), std::string::npos) << c.name << ": " << *problem;
    }
    EXPECT_EQ(achProblem({}), "There are no ACH lines to export.");
}

class AchExport : public ::testing::Test {
protected:
    void SetUp() override
    {
        crvdata::registerAllFiles();
        company = std::make_unique<crv::test::TempCompany>();
        crvdata::resetGlobals();
        crv::test::openAsProgram(company->path());
        // Signed on as a user who may see pay.
        postinglog_test::addUser("KMS", true);
        crvdata::USERID = "KMS";
    }
    void TearDown() override
    {
        for (crv::data::File* f : {(crv::data::File*)&crvdata::PLDDEP, (crv::data::File*)&crvdata::POSTLOG})
            while (f->isOpen())
                f->close();
        company.reset();
    }
    void store(const std::string& confirmation, const std::vector<std::string>& lines)
    {
        using namespace crvdata;
        ASSERT_EQ(PLDDEP.open(), 0);
        for (const std::string& l : lines) {
            PLDDEP.clear();
            PLD.ConfirmationNo = confirmation.c_str();
            PLD.DataString = l.c_str();
            ASSERT_EQ(PLDDEP.add(), 0);
        }
        PLDDEP.close();
    }
    // Runs the export for the posting `confirmation` answering the file dialog with `chosen`.
    std::vector<std::string> exportPosting(const std::string& confirmation, const std::string& chosen)
    {
        crv::Script s;
        if (chosen.empty())
            s.outside.cancelFile();
        else
            s.outside.file(chosen);
        crv::HeadlessDisplay d(std::move(s));
        crv::runMain([&] {
            crvdata::PLG.ConfirmationNo = confirmation.c_str();
            crvm2::postinglog::exportAchLines();
        });
        d.check();
        return d.documents();
    }
    long files() const { return long(std::distance(fs::directory_iterator(company->path()), fs::directory_iterator())); }
    std::unique_ptr<crv::test::TempCompany> company;
};

TEST_F(AchExport, WritesThePostingsLinesExactlyWithCrLfForTheUserAlone)
{
    const auto run = achRun(demoRun);
    store("A00000017", run);
    store("A00000018", achRun({{{22, "09100001", 5}}})); // another run's lines stay out
    const fs::path chosen = fs::path(company->path()) / "ach out.txt";
    ASSERT_TRUE(crv::writeFileSafely(chosen, "an earlier export others could read\r\n"));
    ::chmod(chosen.c_str(), 0644);
    const long before = files();
    const auto opened = exportPosting("a00000017", chosen.string()); // the key ignores case
    const std::string bytes = readAll(chosen);
    std::string expected;
    for (const auto& l : run)
        expected += l + "\r\n";
    EXPECT_EQ(bytes, expected);
    EXPECT_EQ(opened, std::vector<std::string>{chosen.string()});
    EXPECT_EQ(files(), before); // no work file left beside the export
    struct stat st {};
    ASSERT_EQ(::stat(chosen.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// A run the bank would refuse is not written: the user is told the line and why.
TEST_F(AchExport, ATamperedRunIsRefusedAndTheOldFileKept)
{
    struct Case {
        const char* name;
        const char* run; // its confirmation number
        std::function<void(std::vector<std::string>&)> tamper;
        const char* told;
    } cases[] = {
        {"an amount", "A00000017", [](auto& l) { l[2][38] = '9'; }, "Line 8: the batch control's credit total"},
        {"a check digit", "A00000019", [](auto& l) { l[3][11] = l[3][11] == '0' ? '1' : '0'; },
         "Line 4: the routing number 07200080"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto run = achRun(demoRun);
        c.tamper(run);
        store(c.run, run);
        const fs::path chosen = fs::path(company->path()) / "ACH.TXT";
        ASSERT_TRUE(crv::writeFileSafely(chosen, "earlier export\r\n"));
        crv::Script s;
        s.outside.file(chosen.string()).answer("&OK", c.told);
        crv::HeadlessDisplay d(std::move(s));
        crv::runMain([&] {
            crvdata::PLG.ConfirmationNo = c.run;
            crvm2::postinglog::exportAchLines();
        });
        d.check();
        EXPECT_EQ(readAll(chosen), "earlier export\r\n");
        EXPECT_TRUE(d.documents().empty());
    }
}

TEST_F(AchExport, CancellingWritesNothing)
{
    store("A00000017", achRun(demoRun));
    const long before = files();
    EXPECT_TRUE(exportPosting("A00000017", "").empty());
    EXPECT_EQ(files(), before);
}

// The demo company's direct-deposit run, exported as a user would, checked field by field with
// sums made here.
TEST(AchDemo, TheDemoRunExportsAFileTheBankAccepts)
{
    if (!fs::exists(postinglog_test::demoGenerator()))
        GTEST_SKIP() << "the demo generator is not built: " << postinglog_test::demoGenerator();
    postinglog_test::openDemoCompany("ach-demo");
    crvdata::USERID = "ADM"; // the demo's administrator, who may see pay
    const fs::path folder = fs::path(testing::TempDir()) / "ach-demo";
    // The run is the direct-deposit posting.
    using namespace crvdata;
    ASSERT_EQ(POSTLOG.open(), 0);
    std::string run;
    POSTLOG.set();
    while (POSTLOG.next() == 0)
        if (PLG.Type == "P" && std::string(PLG.Error.clip()).find("Direct Deposit") != std::string::npos)
            run = std::string(PLG.ConfirmationNo.clip());
    POSTLOG.close();
    ASSERT_FALSE(run.empty());

    const fs::path chosen = folder / "ACH.TXT";
    crv::Script s;
    s.outside.file(chosen.string());
    crv::HeadlessDisplay d(std::move(s));
    crv::runMain([&] {
        PLG.ConfirmationNo = run.c_str();
        crvm2::postinglog::exportAchLines();
    });
    d.check();
    const std::string bytes = readAll(chosen);
    std::vector<std::string> lines;
    for (size_t at = 0; at < bytes.size();) {
        const size_t end = bytes.find("\r\n", at);
        ASSERT_NE(end, std::string::npos) << "the last line has no CR LF";
        lines.push_back(bytes.substr(at, end - at));
        at = end + 2;
    }
    ASSERT_GE(lines.size(), 4u);
    std::string types;
    long long hash = 0, credit = 0, entries = 0;
    for (const std::string& l : lines) {
        EXPECT_EQ(l.size(), 94u) << l;
        types += l[0];
        if (l[0] == '6') {
            ++entries;
            hash += std::stoll(l.substr(3, 8));
            credit += std::stoll(l.substr(29, 10));
        }
    }
    EXPECT_TRUE(std::regex_match(types, std::regex("156+899*"))) << types;
    EXPECT_EQ(lines.size() % 10, 0u);
    const std::string& control = *std::find_if(lines.begin(), lines.end(), [](auto& l) { return l[0] == '9'; });
    EXPECT_EQ(std::stoll(control.substr(1, 6)), 1);
    EXPECT_EQ(std::stoll(control.substr(7, 6)), (long long)(lines.size() / 10));
    EXPECT_EQ(std::stoll(control.substr(13, 8)), entries);
    EXPECT_EQ(std::stoll(control.substr(21, 10)), hash % 10000000000);
    EXPECT_EQ(std::stoll(control.substr(43, 12)), credit);
    while (POSTLOG.isOpen())
        POSTLOG.close();
    while (PLDDEP.isOpen())
        PLDDEP.close();
}
