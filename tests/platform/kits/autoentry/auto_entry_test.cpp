#include "platform/kits/autoentry/auto_entry.h"

#include "tests/platform/runtime/files/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using Texts = std::vector<std::string>;

struct AutoEntryTest : TempDir {
    crv::AutoEntry entries;
    void SetUp() override
    {
        TempDir::SetUp();
        ASSERT_TRUE(entries.open(dir / "EasyAutoEntry.cvd")) << entries.error();
    }
    void TearDown() override
    {
        entries.close();
        TempDir::TearDown();
    }
};

TEST_F(AutoEntryTest, SuggestionsAreMostRecentFirstPerProcedureAndControl)
{
    for (const char* t : {"Job 100", "Job 200", "Lien Waivers", "Job 300   "})
        ASSERT_TRUE(entries.remember("UpdateUniversalReportLimits", "?JobFrom", t));
    ASSERT_TRUE(entries.remember("UpdateUniversalReportLimits", "?JobTo", "Job 999"));
    ASSERT_TRUE(entries.remember("OVHoldPayment", "?HoldReason", "Job dispute"));
    ASSERT_TRUE(entries.remember("UpdateUniversalReportLimits", "?JobFrom", "Job 100")); // used again

    EXPECT_EQ(entries.suggestions("updateuniversalreportlimits", "?JOBFROM", "job"),
              (Texts{"Job 100", "Job 300", "Job 200"}));
    EXPECT_EQ(entries.suggestions("UpdateUniversalReportLimits", "?JobFrom", "", 2), (Texts{"Job 100", "Job 300"}));
    EXPECT_EQ(entries.suggestions("UpdateUniversalReportLimits", "?JobFrom", "x"), Texts{});

    ASSERT_TRUE(entries.forget("UpdateUniversalReportLimits", "?JobFrom", "Job 300"));
    EXPECT_EQ(entries.suggestions("UpdateUniversalReportLimits", "?JobFrom", "Job"), (Texts{"Job 100", "Job 200"}));
    ASSERT_TRUE(entries.forgetAll("UpdateUniversalReportLimits", "?JobFrom"));
    EXPECT_EQ(entries.suggestions("UpdateUniversalReportLimits", "?JobFrom", ""), Texts{});
    EXPECT_EQ(entries.suggestions("UpdateUniversalReportLimits", "?JobTo", ""), Texts{"Job 999"});
}

TEST_F(AutoEntryTest, PrefixWildcardsAreTakenLiterally)
{
    for (const char* t : {"100%", "10_a", "10xa", "1000"})
        ASSERT_TRUE(entries.remember("SetupFormula", "?UQFormula", t));
    EXPECT_EQ(entries.suggestions("SetupFormula", "?UQFormula", "10_"), Texts{"10_a"});
    EXPECT_EQ(entries.suggestions("SetupFormula", "?UQFormula", "100%"), Texts{"100%"});
}

TEST_F(AutoEntryTest, SwitchedOffNothingIsKeptOrOfferedAndEntriesOutliveTheSession)
{
    ASSERT_TRUE(entries.remember("GetLogoFile", "?PhotoFile", "logo.bmp"));
    entries.setEnabled(false);
    ASSERT_TRUE(entries.remember("GetLogoFile", "?PhotoFile", "other.bmp"));
    EXPECT_EQ(entries.suggestions("GetLogoFile", "?PhotoFile", ""), Texts{});
    entries.setEnabled(true);
    ASSERT_TRUE(entries.remember("GetLogoFile", "?PhotoFile", "   "));

    crv::AutoEntry again;
    ASSERT_TRUE(again.open(dir / "EasyAutoEntry.cvd"));
    EXPECT_EQ(again.suggestions("GetLogoFile", "?PhotoFile", ""), Texts{"logo.bmp"});

    for (size_t i = 0; i < crv::AutoEntry::kKeptPerControl + 5; ++i)
        ASSERT_TRUE(again.remember("GetLogoFile", "?PhotoFile", "f" + std::to_string(i)));
    const Texts kept = again.suggestions("GetLogoFile", "?PhotoFile", "", 1000);
    EXPECT_EQ(kept.size(), crv::AutoEntry::kKeptPerControl);
    EXPECT_EQ(kept.front(), "f104");
}

TEST_F(AutoEntryTest, AFileThatIsNoDatabaseIsReported)
{
    const fs::path bad = dir / "bad.cvd";
    spit(bad, "this is not a database file, just some text long enough to have a header");
    crv::AutoEntry e;
    EXPECT_FALSE(e.open(bad));
    EXPECT_NE(e.error().find("bad.cvd"), std::string::npos);
    EXPECT_FALSE(e.remember("A", "B", "c"));
}

} // namespace
