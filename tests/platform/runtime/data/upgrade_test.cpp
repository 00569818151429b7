// A company made by an earlier layout of a file opens converted to the current one: fields
// retyped since hold their values in the new type, fields added since are there, and a value
// that has no place in the new type stops the opening with its reason and changes nothing.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include "platform/runtime/data/upgrade.h"
#include "tests/platform/runtime/data/fixture.h"

using namespace crv;
using namespace crv::data;
using namespace crv::test;

namespace {

struct Payable {
    int32_t ID{};
    Str<12> Account;
    Decimal<9, 2> Amount;
    int32_t Count{};
    Str<8> Added;
};

const FileDesc& payableDesc()
{
    return describe<Payable>("UPGPAY", "UPG", [](auto& x) {
        x.field("ID", &Payable::ID)
            .field("Account", &Payable::Account)
            .field("Amount", &Payable::Amount)
            .field("Count", &Payable::Count)
            .field("Added", &Payable::Added)
            .key("KeyID", {"ID"}, Unique | Primary)
            .key("KeyAccount", {"Account"});
    });
}

void sql(const std::string& db, const std::string& statements)
{
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &h), SQLITE_OK);
    char* why = nullptr;
    EXPECT_EQ(sqlite3_exec(h, statements.c_str(), nullptr, nullptr, &why), SQLITE_OK) << (why ? why : "") << "\n" << statements;
    sqlite3_free(why);
    sqlite3_close(h);
}

std::string rows(const std::string& db, const std::string& query)
{
    sqlite3* h = nullptr;
    sqlite3_open(db.c_str(), &h);
    sqlite3_stmt* st = nullptr;
    std::string out;
    if (sqlite3_prepare_v2(h, query.c_str(), -1, &st, nullptr) == SQLITE_OK)
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                const auto* t = sqlite3_column_text(st, i);
                out += (i ? "|" : "") + std::string(t ? reinterpret_cast<const char*>(t) : "");
            }
            out += "\n";
        }
    sqlite3_finalize(st);
    sqlite3_close(h);
    return out;
}

// The table as an earlier version made it: the account a number (200000.00 kept as 20000000),
// the amount in the type its column says, no Added field, and no stored layouts.
void makeEarlier(const std::string& db, const std::string& accountType, const std::string& amountType,
                 const std::string& values)
{
    sql(db, "DROP TABLE UPGPAY; DROP TABLE IF EXISTS _layouts;"
            "CREATE TABLE UPGPAY(_id INTEGER PRIMARY KEY,_ver INTEGER NOT NULL DEFAULT 0,\"ID\" INTEGER NOT NULL DEFAULT 0,"
            "\"Account\" " + accountType + ",\"Amount\" " + amountType + ",\"Count\" INTEGER NOT NULL DEFAULT 0);"
            "CREATE UNIQUE INDEX \"UPGPAY_KeyID\" ON UPGPAY(\"ID\");"
            "INSERT INTO UPGPAY(_id,_ver,ID,Account,Amount,Count) VALUES" + values + ";");
}

class Upgrade : public ::testing::Test {
protected:
    void SetUp() override
    {
        payableDesc();
        registerEarlierForm("UPGPAY", "Account", "decimal 15 2");
    }
};

} // namespace

TEST_F(Upgrade, AnEarlierCompanyIsConvertedOnceWhenItOpens)
{
    TempCompany company;
    makeEarlier(company.database(), "INTEGER NOT NULL DEFAULT 0", "TEXT NOT NULL DEFAULT ''",
                "(1,1,1,20000000,'12.5',7),(2,1,2,12345,'-3',0)");
    ASSERT_EQ(openCompany(company.path()), Ok) << errorWithCode();

    EXPECT_EQ(rows(company.database(), "SELECT ID, typeof(Account), Account, typeof(Amount), Amount, Count, Added "
                                       "FROM UPGPAY ORDER BY ID"),
              "1|text|200000|integer|1250|7|\n2|text|123.45|integer|-300|0|\n");
    TestFile<Payable> f(payableDesc());
    ASSERT_EQ(f.open(), 0);
    f.rec.Account = "200000";
    ASSERT_EQ(f.fetch(f.key("KeyAccount")), 0) << "the key finds the converted account";
    EXPECT_EQ(f.rec.Amount.toString(), "12.5");
    EXPECT_EQ(f.rec.Count, 7);
    f.close();

    // The layout is kept with the company: the next opening converts nothing and writes nothing.
    const std::string layout = rows(company.database(), "SELECT layout FROM _layouts WHERE tbl='UPGPAY'");
    EXPECT_NE(layout.find("Account str 12"), std::string::npos) << layout;
    const std::string before = rows(company.database(), "SELECT * FROM UPGPAY") + layout;
    ASSERT_EQ(openCompany(company.path()), Ok) << errorWithCode();
    EXPECT_EQ(rows(company.database(), "SELECT * FROM UPGPAY") + rows(company.database(), "SELECT layout FROM _layouts WHERE tbl='UPGPAY'"),
              before);
}

// A field whose stored layout names another scale is rescaled to the one the layout has now.
TEST_F(Upgrade, AStoredLayoutOfAnotherScaleIsRescaled)
{
    TempCompany company;
    sql(company.database(), "INSERT INTO UPGPAY(ID,Account,Amount) VALUES(1,'100',125);"
                            "UPDATE _layouts SET layout=replace(layout,'Amount decimal 9 2','Amount decimal 9 1') "
                            "WHERE tbl='UPGPAY'");
    ASSERT_EQ(openCompany(company.path()), Ok) << errorWithCode();
    EXPECT_EQ(rows(company.database(), "SELECT Account, Amount FROM UPGPAY"), "100|1250\n");
}

// A value the new type cannot hold stops the opening, says which, and leaves the file whole.
TEST_F(Upgrade, AValueThatDoesNotFitRefusesTheOpeningAndChangesNothing)
{
    TempCompany company;
    makeEarlier(company.database(), "INTEGER NOT NULL DEFAULT 0", "TEXT NOT NULL DEFAULT ''",
                "(1,1,1,20000000,'12.5',7),(2,1,2,100,'twelve',0)");
    const std::string before = rows(company.database(), "SELECT * FROM UPGPAY");
    EXPECT_NE(openCompany(company.path()), Ok);
    const std::string why = errorWithCode();
    EXPECT_NE(why.find("UPGPAY"), std::string::npos) << why;
    EXPECT_NE(why.find("\"twelve\" is not a number"), std::string::npos) << why;
    EXPECT_EQ(rows(company.database(), "SELECT * FROM UPGPAY"), before);
    EXPECT_EQ(rows(company.database(), "SELECT count(*) FROM sqlite_master WHERE name='_layouts'"), "0\n");
}
