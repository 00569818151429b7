#include "platform/kits/spell/spell_checker.h"

#include <algorithm>

#include "tests/platform/runtime/files/temp_dir.h"

namespace {

namespace fs = std::filesystem;

bool has(const std::vector<std::string>& v, const std::string& s) { return std::find(v.begin(), v.end(), s) != v.end(); }

struct SpellCheckerTest : TempDir {
    crv::SpellChecker spell;
    void SetUp() override
    {
        TempDir::SetUp();
        ASSERT_TRUE(spell.open(crv::SpellChecker::kDefaultDictionary, dir / "sol.ini")) << spell.error();
    }
};

TEST_F(SpellCheckerTest, FindsMisspeltWordsWithPositionsAndSuggestions)
{
    const auto found = spell.check("Teh quick brwn fox");
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].word, "Teh");
    EXPECT_EQ(found[0].offset, 0u);
    EXPECT_EQ(found[0].length, 3u);
    ASSERT_FALSE(found[0].suggestions.empty());
    EXPECT_EQ(found[0].suggestions.front(), "The"); // the swapped letters first
    EXPECT_EQ(found[1].word, "brwn");
    EXPECT_EQ(found[1].offset, 10u);
    EXPECT_TRUE(has(found[1].suggestions, "brown"));

    EXPECT_TRUE(spell.check("Don't re-enter the 2nd invoice, Ann's job #A123.").empty());
}

TEST_F(SpellCheckerTest, AddedWordsAreKeptInThePersonalFile)
{
    EXPECT_EQ(spell.check("Corvana jobs").size(), 1u);
    ASSERT_TRUE(spell.addWord("Corvana")) << spell.error();
    EXPECT_TRUE(spell.check("Corvana jobs").empty());
    EXPECT_FALSE(spell.addWord("two words"));

    crv::SpellChecker again;
    ASSERT_TRUE(again.open(crv::SpellChecker::kDefaultDictionary, dir / "sol.ini"));
    EXPECT_TRUE(again.check("Corvana jobs").empty());
    again.ignoreWord("Xyzzyq");
    EXPECT_TRUE(again.check("Xyzzyq").empty());
}

TEST_F(SpellCheckerTest, AMissingDictionaryIsReported)
{
    crv::SpellChecker none;
    EXPECT_FALSE(none.open(dir / "xx_XX"));
    EXPECT_NE(none.error().find("not installed"), std::string::npos);
    EXPECT_TRUE(none.check("Teh").empty());
}

} // namespace
