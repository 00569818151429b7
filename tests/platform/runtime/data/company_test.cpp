#include <gtest/gtest.h>
#include <sqlite3.h>

#include "tests/platform/runtime/data/items.h"

using namespace crv;
using namespace crv::data;
using namespace crv::test;

namespace {

std::vector<std::string> schema(const std::string& db)
{
    sqlite3* h = nullptr;
    sqlite3_open(db.c_str(), &h);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, "SELECT sql FROM sqlite_master WHERE tbl_name='ITEMS' AND sql IS NOT NULL ORDER BY name", -1, &st, nullptr);
    std::vector<std::string> out;
    while (sqlite3_step(st) == SQLITE_ROW)
        out.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    sqlite3_close(h);
    return out;
}

TEST(Company, ANewFolderGetsEveryRegisteredTableWithItsKeys)
{
    itemDesc();
    itemAliasDesc();
    TempCompany company;
    const auto sql = schema(company.database());
    ASSERT_EQ(sql.size(), 4u); // the table and three indexes; the alias adds nothing
    EXPECT_NE(sql[0].find("\"Name\" TEXT NOT NULL DEFAULT '' COLLATE NOCASE"), std::string::npos) << sql[0];
    EXPECT_NE(sql[0].find("\"Tags_3\" TEXT"), std::string::npos);
    EXPECT_NE(sql[0].find("\"Amount\" INTEGER"), std::string::npos);
    EXPECT_NE(sql[0].find("\"Big\" TEXT"), std::string::npos);
    EXPECT_EQ(sql[1], "CREATE INDEX \"ITEMS_KeyCodeAmount\" ON \"ITEMS\"(\"Code\",\"Amount\" DESC)");
    EXPECT_EQ(sql[2], "CREATE UNIQUE INDEX \"ITEMS_KeyID\" ON \"ITEMS\"(\"ID\")");
    EXPECT_EQ(currentCompany(), company.path());
    EXPECT_EQ(findFile("itemsalias"), &itemAliasDesc());
    EXPECT_EQ(findPrefix("ITM"), &itemDesc());
}

TEST(Company, AMissingFolderIsFileNotFound)
{
    EXPECT_EQ(openCompany("/nonexistent/crv-company"), FileNotFoundErr);
    EXPECT_EQ(error(), "File Not Found");
}

} // namespace
