// Replacing the cost-code dictionary with a shipped template, through its window as the job-cost
// options open it, on copies of the small demo company.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "crvm2/maintenance/dictionary_links.h"
#include "crvm2/maintenance/dictionary_replace.h"
#include "crvm2/maintenance/maintenance.h"
#include "platform/runtime/window/headless.h"
#include "platform/runtime/window/threads.h"
#include "tests/crvm2/maintenance/company.h"

namespace mttest {
namespace {

using namespace crvm2::maint;

TEST(DictionaryLinks, EveryCategoryOnceWithTheCodesOfEachSet)
{
    const auto links = dictionaryLinks();
    ASSERT_EQ(links.size(), 113u);
    int both = 0, expandedOnly = 0, standardOnly = 0, neither = 0;
    for (size_t i = 0; i < links.size(); ++i) {
        const std::string e = links[i].expanded, s = links[i].standard;
        EXPECT_EQ(std::string(links[i].category).size(), 3u);
        if (i)
            EXPECT_LT(std::string(links[i - 1].category), links[i].category); // alphabetical, no repeats
        EXPECT_TRUE(e.empty() || e.size() == 6) << links[i].category;
        EXPECT_TRUE(s.empty() || s.size() == 5) << links[i].category;
        both += !e.empty() && !s.empty();
        expandedOnly += !e.empty() && s.empty();
        standardOnly += e.empty() && !s.empty();
        neither += e.empty() && s.empty();
    }
    EXPECT_EQ(both, 58);
    EXPECT_EQ(expandedOnly, 5);
    EXPECT_EQ(standardOnly, 1);
    EXPECT_EQ(neither, 49);
}

// The SYSTEMS buffer as the job-cost options hold it and hand it over when they open the
// replacement.
void loadSettingsBuffer()
{
    using namespace crvdata;
    SYSTEMS.open();
    SYSTEMS.set();
    SYSTEMS.next();
    SYSTEMS.close();
    DictionaryCodeLen = 0;
    SettingsHandedOver = true;
}

class Dictionary : public SmallCompany {
protected:
    void open(const std::string& name)
    {
        folder_ = copy(name);
        crvdata::resetGlobals();
        crv::test::openAsProgram(folder_.string());
        removeBudgets(); // the options offer the replacement only then
        crv::test::writeSettings([](crvdata::SYSTEMS_Record& r) {
            r.LABORBURDENPERCENT = 12.5;
            r.LaborUnitBurden = 1.25;
            r.LaborOpen = "130000";
            r.BurdenOpen = "135000";
        });
        loadSettingsBuffer();
    }
    std::string run(crv::Script s)
    {
        crv::HeadlessDisplay hd(std::move(s));
        crv::runMain(crvm2::SelectDictionary);
        hd.check();
        std::string out;
        for (const std::string& l : hd.transcript())
            out += l + "\n";
        return out;
    }
    void TearDown() override { SettingsHandedOver = false; }
    fs::path folder_;
};

TEST_F(Dictionary, EachSetReplacesTheCodesWithDefaultsLinksAndItsLength)
{
    struct Case {
        const char* radio;
        DictionaryChoice choice;
        int digits;
        const char* links; // ACT, AWN and SCF
    } cases[] = {
        {"Standard CSI Cost Codes", StandardCsi, 5, "ACT|09501\nAWN|\nSCF|01603\n"},
        {"Expanded CSI Cost Codes", ExpandedCsi, 6, "ACT|099800\nAWN|100731\nSCF|\n"},
        {"Xactimate Codes", XactimateCodes, 3, "ACT|ACT\nAWN|AWN\nSCF|SCF\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.radio);
        open(std::string("set-") + std::to_string(c.choice));
        crvdata::SYS.JobNumberDigits = 9; // an edit of the options window, not saved yet
        const std::string before = Db(folder_).rows("SELECT JobNumberDigits FROM SYSTEMS");
        crv::Script s;
        s.window("Change Cost Code Dictionary")
            .read("opening")
            .press(c.radio)
            .press("Proceed")
            .answer("&Yes", "completely remove your current |cost code dictionary")
            .answer("OK", "A new cost code dictionary has been created.");
        run(s);
        EXPECT_EQ(DictionaryCodeLen, c.digits);
        EXPECT_EQ(crvdata::SYS.CostCodeDigits, c.digits);
        EXPECT_EQ(crvdata::SYS.JobNumberDigits, 9); // the window's edit is still its own
        EXPECT_EQ(crvdata::COSTCODELEN, c.digits);

        // The template's codes, in its order, and nothing of the old dictionary.
        const Db tpl = Db::file(fs::path(programFolder()) / dictionaryTemplate(c.choice));
        Db db(folder_);
        EXPECT_EQ(db.rows("SELECT CostCode, Description FROM JCCODE ORDER BY _id"),
                  tpl.rows("SELECT CostCode, Description FROM JCCODE ORDER BY _id"));
        EXPECT_EQ(db.rows("SELECT count(*) FROM JCCODE WHERE length(CostCode) <> " + std::to_string(c.digits)), "0\n");
        // Every code carries the company's defaults.
        EXPECT_EQ(db.rows("SELECT DISTINCT LaborBurden, LaborUnitBurden, LaborControl, BurdenControl FROM JCCODE"),
                  "1250|125|130000|135000\n");
        EXPECT_EQ(db.rows("SELECT count(*), count(DISTINCT SourceCode) FROM JCCODELINK WHERE Source = 'Xactimate'"), "113|113\n");
        EXPECT_EQ(db.rows("SELECT SourceCode, CostCode FROM JCCODELINK WHERE SourceCode IN ('ACT', 'AWN', 'SCF') ORDER BY 1"),
                  c.links);
        // A link names a code of the dictionary or none.
        EXPECT_EQ(db.rows("SELECT count(*) FROM JCCODELINK WHERE CostCode <> '' AND CostCode NOT IN (SELECT CostCode FROM JCCODE)"),
                  "0\n");
        EXPECT_EQ(db.rows("SELECT CostCodeDigits FROM SYSTEMS"), std::to_string(c.digits) + "\n");
        EXPECT_EQ(db.rows("SELECT JobNumberDigits FROM SYSTEMS"), before);
        EXPECT_EQ(db.rows("PRAGMA integrity_check"), "ok\n");
    }
}

TEST_F(Dictionary, NoOrCancelLeavesTheCompanyAsItWas)
{
    open("declined");
    const std::string before = Db(folder_).everything();
    crv::Script s;
    s.window("Change Cost Code Dictionary")
        .press("Xactimate Codes")
        .press("Proceed")
        .answer("&No", "Are you sure you want to select a new dictionary?")
        .press("Cancel");
    run(s);
    EXPECT_EQ(DictionaryCodeLen, 0);
    EXPECT_EQ(Db(folder_).everything(), before);
}

// The seam the window's program folder cannot give: templates that are missing or are no dictionary.
TEST_F(Dictionary, AMissingOrForeignTemplateStopsBeforeAnythingChanges)
{
    open("bad-template");
    const std::string before = Db(folder_).everything();
    const uint8_t digits = crvdata::SYS.CostCodeDigits;
    const fs::path bad = privateFolder("bad-templates");
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        const char* reason;
    } cases[] = {
        {"no file", [](const fs::path&) {}, "File Not Found"},
        {"text", [](const fs::path& p) { std::ofstream(p) << "01000 General Requirements\n"; }, ""},
        {"a database of other tables", [](const fs::path& p) {
             sqlite3* h = nullptr;
             sqlite3_open(p.c_str(), &h);
             sqlite3_exec(h, "CREATE TABLE JCCOST(JobID TEXT); INSERT INTO JCCOST VALUES('1')", nullptr, nullptr, nullptr);
             sqlite3_close(h);
         }, "no cost code dictionary"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path file = bad / dictionaryTemplate(StandardCsi);
        fs::remove(file);
        c.make(file);
        const RunResult r = replaceDictionary(StandardCsi, bad.string(), crvdata::SYS);
        EXPECT_EQ(r.outcome, RunOutcome::Failed);
        EXPECT_EQ(r.file, "Copying JCCode (Standard CSI).tpl");
        EXPECT_NE(r.reason.find(c.reason), std::string::npos) << r.reason;
        EXPECT_FALSE(r.reason.empty());
        EXPECT_EQ(crvdata::SYS.CostCodeDigits, digits);
        EXPECT_EQ(DictionaryCodeLen, 0);
        EXPECT_EQ(Db(folder_).everything(), before);
    }
    fs::remove_all(bad);
}

} // namespace
} // namespace mttest
