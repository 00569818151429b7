#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>
#include <functional>
#include <set>
#include <thread>

#include "platform/runtime/data/transaction.h"
#include "tests/platform/runtime/data/child_process.h"
#include "tests/platform/runtime/data/items.h"

using namespace crv;
using namespace crv::data;
using namespace crv::test;

namespace {

class FileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        itemDesc();
        company = std::make_unique<TempCompany>();
        ASSERT_EQ(f.open(), 0);
    }
    void TearDown() override
    {
        while (f.isOpen())
            f.close();
    }
    // IDs in the order a sequence returns them.
    std::vector<int> ids(bool backward = false)
    {
        std::vector<int> out;
        while ((backward ? f.previous() : f.next()) == 0)
            out.push_back(f.rec.ID);
        EXPECT_EQ(errorCode(), NoRecordErr);
        return out;
    }
    void fill()
    {
        addItem(f, 1, "B", "delta", "5.00");
        addItem(f, 2, "A", "Alpha", "1.50");
        addItem(f, 3, "B", "charlie", "7.25");
        addItem(f, 4, "A", "alpha", "9.00");
        addItem(f, 5, "B", "Bravo", "5.00");
    }
    std::unique_ptr<TempCompany> company;
    ItemFile f;
};

int64_t sqlInt(const std::string& db, const std::string& sql)
{
    sqlite3* h = nullptr;
    sqlite3_open(db.c_str(), &h);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, sql.c_str(), -1, &st, nullptr);
    int64_t v = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : -1;
    sqlite3_finalize(st);
    sqlite3_close(h);
    return v;
}

TEST_F(FileTest, KeysOrderAscendingDescendingCaseInsensitiveAndTiesInRecordOrder)
{
    fill();
    struct Case {
        KeyRef key;
        std::vector<int> forward;
    } cases[] = {
        {f.KeyID, {1, 2, 3, 4, 5}},
        {f.KeyName, {2, 4, 5, 3, 1}},        // Alpha/alpha tie: record order
        {f.KeyCodeAmount, {4, 2, 3, 1, 5}},  // Code up, Amount down, 5.00 tie in record order
        {KeyRef{-1}, {1, 2, 3, 4, 5}},
    };
    for (auto& c : cases) {
        if (c.key.index < 0)
            f.set();
        else
            f.set(c.key);
        EXPECT_EQ(ids(), c.forward) << "key " << c.key.index;
        auto back = c.forward;
        std::reverse(back.begin(), back.end());
        if (c.key.index < 0)
            f.set();
        else
            f.set(c.key);
        EXPECT_EQ(ids(true), back) << "key " << c.key.index;
    }
}

TEST_F(FileTest, SetToAKeyValueThenNextOrPreviousContinuesFromIt)
{
    fill();
    f.rec.Name = "BRAVO";
    f.set(f.KeyName, f.KeyName);
    EXPECT_EQ(ids(), (std::vector<int>{5, 3, 1}));
    f.rec.Name = "bz";
    f.set(f.KeyName, f.KeyName);
    EXPECT_EQ(ids(true), (std::vector<int>{5, 4, 2}));
    f.rec.Code = "B";
    f.rec.Amount = 6;
    f.set(f.KeyCodeAmount, f.KeyCodeAmount);
    EXPECT_EQ(ids(), (std::vector<int>{1, 5}));
    // Past the last: 33, and the buffer keeps the last record read.
    f.set(f.KeyID);
    EXPECT_EQ(f.previous(), 0);
    EXPECT_EQ(f.rec.ID, 5);
    EXPECT_EQ(f.next(), NoRecordErr);
    EXPECT_EQ(f.rec.ID, 5);
    EXPECT_EQ(f.previous(), 0);
    EXPECT_EQ(f.rec.ID, 4);
}

TEST_F(FileTest, SequencesSurviveWritesAndPagesOfManyRows)
{
    for (int i = 1; i <= 450; ++i)
        ASSERT_EQ(addItem(f, i, "C" + std::to_string(i % 10), "n" + std::to_string(1000 + (i * 37) % 450), "1"), 0);
    f.set(f.KeyID);
    int seen = 0, last = 0;
    while (f.next() == 0) {
        ASSERT_EQ(f.rec.ID, last + 1);
        last = f.rec.ID;
        ++seen;
        if (f.rec.ID % 2 == 0)
            ASSERT_EQ(f.remove(), 0);
        else {
            f.rec.Amount = f.rec.ID % 7;
            ASSERT_EQ(f.put(), 0);
        }
    }
    EXPECT_EQ(seen, 450);
    EXPECT_EQ(f.records(), 225);
    // Text and descending components page the same way.
    for (KeyRef k : {f.KeyName, f.KeyCodeAmount}) {
        f.set(k);
        std::set<int> got;
        while (f.next() == 0)
            got.insert(f.rec.ID);
        EXPECT_EQ(got.size(), 225u);
    }
}

// Groups of equal key values longer than a page, read both ways and turned around mid-way:
// each page must go on within the group by record order, then past it.
TEST_F(FileTest, LongRunsOfDuplicatesPageInKeyThenRecordOrder)
{
    std::vector<int> expect; // by Code, then Amount down, then ID
    for (int i = 1; i <= 700; ++i)
        ASSERT_EQ(addItem(f, i, i % 3 == 0 ? "A" : "B", "n", i % 250 == 0 ? "2" : "1"), 0);
    for (const char* code : {"A", "B"})
        for (const char* amount : {"2", "1"})
            for (int i = 1; i <= 700; ++i)
                if ((i % 3 == 0) == (code[0] == 'A') && (i % 250 == 0) == (amount[0] == '2'))
                    expect.push_back(i);
    f.set(f.KeyCodeAmount);
    EXPECT_EQ(ids(), expect);
    f.set(f.KeyCodeAmount);
    EXPECT_EQ(ids(true), std::vector<int>(expect.rbegin(), expect.rend()));
    // 350 forward, then back to the start.
    f.set(f.KeyCodeAmount);
    for (int i = 0; i < 350; ++i)
        ASSERT_EQ(f.next(), 0);
    ASSERT_EQ(f.rec.ID, expect[349]);
    std::vector<int> back = ids(true);
    EXPECT_EQ(back, std::vector<int>(expect.rend() - 349, expect.rend()));
    // From a key value inside the long group of B, 1.00.
    f.rec.Code = "B";
    f.rec.Amount = 1;
    f.set(f.KeyCodeAmount, f.KeyCodeAmount);
    const auto b1 = std::find(expect.begin(), expect.end(), 1);
    EXPECT_EQ(ids(), std::vector<int>(b1, expect.end()));
}

TEST_F(FileTest, NarrowedSequenceFillsOnlyTheNamedAndKeyFields)
{
    fill();
    f.rec.ID = 0;
    f.rec.Due = date(1, 2, 2003);
    f.rec.Notes = "left alone";
    f.set(f.KeyCodeAmount, {&f.rec.Name, &f.rec.Tags[2]});
    ASSERT_EQ(f.next(), 0);
    EXPECT_EQ(f.rec.ID, 0) << "not named, not in the key";
    EXPECT_EQ(f.rec.Code, "A");
    EXPECT_EQ(f.rec.Amount.toString(), "9");
    EXPECT_EQ(f.rec.Name, "alpha");
    EXPECT_EQ(f.rec.Due, date(1, 2, 2003));
    EXPECT_EQ(f.rec.Notes, "left alone");
    // A narrowed record cannot be written back; a reget of it can.
    f.rec.Name = "changed";
    EXPECT_EQ(f.put(), NoRecordErr);
    ASSERT_EQ(f.reget(f.position()), 0);
    EXPECT_EQ(f.rec.ID, 4);
    EXPECT_EQ(f.rec.Name, "alpha");
    f.rec.Name = "changed";
    EXPECT_EQ(f.put(), 0);
    // A plain set after a narrowed one reads whole records again.
    f.rec.ID = 0;
    f.set(f.KeyCodeAmount, {&f.rec.Name});
    EXPECT_EQ(ids(), (std::vector<int>{0, 0, 0, 0, 0}));
    f.set(f.KeyCodeAmount);
    EXPECT_EQ(ids(), (std::vector<int>{4, 2, 3, 1, 5}));
    EXPECT_EQ(f.put(), 0);
    // A narrowed record-order sequence and one from a key value.
    f.set({&f.rec.ID});
    EXPECT_EQ(ids(), (std::vector<int>{1, 2, 3, 4, 5}));
    f.rec.Name = "c";
    f.set(f.KeyName, f.KeyName, {&f.rec.ID});
    EXPECT_EQ(ids(), (std::vector<int>{4, 3, 1}));
    // Something that is not a field of the record.
    int outside = 0;
    EXPECT_EQ(f.set(f.KeyID, {&outside}), BadRecordErr);
}

TEST_F(FileTest, TwoStageSequenceFillsTheRestOnlyOfTheRowsKept)
{
    fill();
    f.rec.ID = 0;
    f.rec.Name = "unread";
    f.rec.Notes = "left alone";
    ASSERT_EQ(f.setStaged(f.KeyCodeAmount, {&f.rec.Amount}, {&f.rec.ID, &f.rec.Name}), 0);
    std::vector<std::pair<int, std::string>> kept;
    while (f.next() == 0) {
        // The first stage: the key's fields only, the second stage's left as they were.
        EXPECT_EQ(f.rec.Name, kept.empty() ? "unread" : kept.back().second);
        if (f.rec.Amount < Number(5))
            continue;
        bool changed = true;
        ASSERT_EQ(f.fill(changed), 0);
        EXPECT_FALSE(changed);
        kept.emplace_back(f.rec.ID, std::string(f.rec.Name.clip()));
    }
    EXPECT_EQ(kept, (std::vector<std::pair<int, std::string>>{{4, "alpha"}, {3, "charlie"}, {1, "delta"}, {5, "Bravo"}}));
    EXPECT_EQ(f.rec.Notes, "left alone");
    bool changed = false;
    EXPECT_EQ(f.fill(changed), NoRecordErr) << "past the end";
    // In record order, from a key value; a filled record is still not whole, so it cannot be put back.
    ASSERT_EQ(f.setStaged({&f.rec.Code}, {&f.rec.Name}), 0);
    ASSERT_EQ(f.next(), 0);
    ASSERT_EQ(f.fill(changed), 0);
    EXPECT_EQ(f.rec.Name, "delta");
    EXPECT_EQ(f.put(), NoRecordErr);
    f.rec.Name = "c";
    ASSERT_EQ(f.setStaged(f.KeyName, f.KeyName, {&f.rec.Code}, {&f.rec.ID}), 0);
    ASSERT_EQ(f.next(), 0);
    ASSERT_EQ(f.fill(changed), 0);
    EXPECT_EQ(f.rec.ID, 3);
    // The buffer holds another record since: its second stage is not the sequence's to fill.
    f.rec.ID = 2;
    ASSERT_EQ(f.fetch(f.KeyID), 0);
    EXPECT_EQ(f.fill(changed), NoRecordErr);
    EXPECT_EQ(f.rec.Name, "Alpha");
}

TEST_F(FileTest, TwoStageRowChangedBetweenItsStagesIsReadWholeAsStored)
{
    fill();
    TestFile<Item> alias(itemAliasDesc());
    ASSERT_EQ(alias.open(), 0);
    bool changed = false;
    // A write on this connection between the stages: the row is read again, both stages.
    ASSERT_EQ(f.setStaged(f.KeyID, {&f.rec.Amount}, {&f.rec.Name, &f.rec.Code}), 0);
    ASSERT_EQ(f.next(), 0);
    ASSERT_EQ(f.rec.ID, 1);
    EXPECT_EQ(f.rec.Amount.toString(), "5");
    const int64_t version = f.version();
    alias.rec.ID = 1;
    ASSERT_EQ(alias.fetch(KeyRef{0}), 0);
    alias.rec.Amount = *Number::parse("0.50");
    alias.rec.Name = "theirs";
    ASSERT_EQ(alias.put(), 0);
    ASSERT_EQ(f.fill(changed), 0);
    EXPECT_TRUE(changed);
    EXPECT_EQ(f.rec.Amount.toString(), "0.5") << "the first stage's field as now stored";
    EXPECT_EQ(f.rec.Name, "theirs");
    EXPECT_EQ(f.rec.Code, "B");
    EXPECT_GT(f.version(), version);
    // The sequence goes on after the row.
    ASSERT_EQ(f.next(), 0);
    EXPECT_EQ(f.rec.ID, 2);
    ASSERT_EQ(f.fill(changed), 0);
    EXPECT_FALSE(changed);
    EXPECT_EQ(f.rec.Name, "Alpha");

    // Removed between the stages.
    ASSERT_EQ(f.next(), 0);
    ASSERT_EQ(f.rec.ID, 3);
    alias.rec.ID = 3;
    ASSERT_EQ(alias.fetch(KeyRef{0}), 0);
    ASSERT_EQ(alias.remove(), 0);
    EXPECT_EQ(f.fill(changed), RecordNotFoundErr);

    // Another station's write while the sequence holds its read: both stages come from that read.
    ASSERT_EQ(f.next(), 0);
    ASSERT_EQ(f.rec.ID, 4);
    std::thread other([] {
        ItemFile g;
        ASSERT_EQ(g.open(), 0);
        g.rec.ID = 4;
        ASSERT_EQ(g.fetch(g.KeyID), 0);
        g.rec.Amount = 1;
        g.rec.Name = "station two";
        ASSERT_EQ(g.put(), 0);
        g.close();
    });
    other.join();
    ASSERT_EQ(f.fill(changed), 0);
    EXPECT_FALSE(changed);
    EXPECT_EQ(f.rec.Amount.toString(), "9");
    EXPECT_EQ(f.rec.Name, "alpha");
    // The same, once the sequence let go of its read (as while a window waits): the row as stored.
    ASSERT_EQ(f.next(), 0);
    ASSERT_EQ(f.rec.ID, 5);
    std::thread third([] {
        ItemFile g;
        ASSERT_EQ(g.open(), 0);
        g.rec.ID = 5;
        ASSERT_EQ(g.fetch(g.KeyID), 0);
        g.rec.Name = "station three";
        ASSERT_EQ(g.put(), 0);
        g.close();
    });
    third.join();
    f.storage()->releaseReads();
    ASSERT_EQ(f.fill(changed), 0);
    EXPECT_TRUE(changed);
    EXPECT_EQ(f.rec.Name, "station three");
}

TEST_F(FileTest, FieldsRoundTripAndAreStoredAsRealValues)
{
    f.clear();
    f.rec.ID = 7;
    f.rec.Code = "ABCDEFGHIJKLMNOP"; // clipped at the width
    f.rec.Name = "caf\xc3\xa9";
    f.rec.Amount = *Number::parse("-123456789.25");
    f.rec.Due = date(3, 15, 2024);
    f.rec.Notes = std::string(5000, 'x') + "  ";
    f.rec.Tags[1] = "T2";
    f.rec.Rate = 0.125;
    f.rec.Big = *Number::parse("-123456789012345678901.0625");
    ASSERT_EQ(f.add(), 0);
    const int64_t pos = f.position();
    f.clear();
    ASSERT_EQ(f.reget(pos), 0);
    EXPECT_EQ(f.rec.Code.view(), "ABCDEFGHIJ");
    EXPECT_EQ(f.rec.Name, "caf\xc3\xa9");
    EXPECT_EQ(f.rec.Amount.toString(), "-123456789.25");
    EXPECT_EQ(f.rec.Due, date(3, 15, 2024));
    EXPECT_EQ(f.rec.Notes.size(), 5002u);
    EXPECT_EQ(f.rec.Tags[1], "T2");
    EXPECT_TRUE(f.rec.Tags[0].blank());
    EXPECT_EQ(f.rec.Rate, 0.125);
    EXPECT_EQ(f.rec.Big.toString(), "-123456789012345678901.0625");
    EXPECT_EQ(sqlInt(company->database(), "SELECT Amount FROM ITEMS"), -12345678925);
    EXPECT_EQ(sqlInt(company->database(), "SELECT Due FROM ITEMS"), date(3, 15, 2024));
    EXPECT_EQ(sqlInt(company->database(), "SELECT count(*) FROM ITEMS WHERE Tags_2='T2' AND Name='café'"), 1);
}

TEST_F(FileTest, FetchFindsExactKeyValuesOnly)
{
    fill();
    f.clear();
    f.rec.Name = "CHARLIE";
    ASSERT_EQ(f.fetch(f.KeyName), 0);
    EXPECT_EQ(f.rec.ID, 3);
    f.rec.Name = "charli";
    EXPECT_EQ(f.fetch(f.KeyName), RecordNotFoundErr);
    EXPECT_EQ(error(), "Record Not Found");
}

TEST_F(FileTest, DuplicateKeyIsRefusedAndLeavesTheStoredRecord)
{
    fill();
    EXPECT_EQ(addItem(f, 3, "Z", "zulu", "1"), DupKeyErr);
    EXPECT_EQ(error(), "Creates Duplicate Key");
    f.rec.ID = 2;
    ASSERT_EQ(f.fetch(f.KeyID), 0);
    f.rec.ID = 1;
    f.rec.Name = "changed";
    EXPECT_EQ(f.put(), DupKeyErr);
    f.rec.ID = 2;
    ASSERT_EQ(f.fetch(f.KeyID), 0);
    EXPECT_EQ(f.rec.Name, "Alpha");
    EXPECT_EQ(f.records(), 5);
}

TEST_F(FileTest, ChangeByAnotherStationIsDetectedAndNeverOverwritten)
{
    fill();
    f.rec.ID = 2;
    ASSERT_EQ(f.fetch(f.KeyID), 0);
    std::thread other([] {
        ItemFile g;
        ASSERT_EQ(g.open(), 0);
        g.rec.ID = 2;
        ASSERT_EQ(g.fetch(g.KeyID), 0);
        g.rec.Name = "theirs";
        ASSERT_EQ(g.put(), 0);
        g.close();
    });
    other.join();
    f.rec.Name = "mine";
    EXPECT_EQ(f.put(), RecordChangedWatchErr);
    EXPECT_TRUE(changedByAnotherStation(errorCode()));
    EXPECT_EQ(error(), "Record Changed By Another Station");
    EXPECT_EQ(f.remove(), RecordChangedWatchErr);
    f.rec.ID = 2;
    ASSERT_EQ(f.fetch(f.KeyID), 0);
    EXPECT_EQ(f.rec.Name, "theirs");
    f.rec.Name = "mine";
    EXPECT_EQ(f.put(), 0); // read again, then written
}

// Which columns each UPDATE named, as SQLite's column triggers see them: an index is rewritten
// only for the columns a write names.
std::string columnsWritten(const std::string& db)
{
    sqlite3* h = nullptr;
    sqlite3_open(db.c_str(), &h);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, "SELECT group_concat(col, ' ') FROM (SELECT col FROM wrote ORDER BY col)", -1, &st, nullptr);
    std::string out;
    if (sqlite3_step(st) == SQLITE_ROW && sqlite3_column_text(st, 0))
        out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    sqlite3_exec(h, "DELETE FROM wrote", nullptr, nullptr, nullptr);
    sqlite3_close(h);
    return out;
}

TEST_F(FileTest, PutWritesOnlyTheColumnsChangedSinceTheRecordWasRead)
{
    fill();
    {
        sqlite3* h = nullptr;
        sqlite3_open(company->database().c_str(), &h);
        std::string sql = "CREATE TABLE wrote(col TEXT);";
        for (const char* col : {"Code", "Name", "Amount", "Due", "Notes", "Tags_1", "Tags_2", "Tags_3", "Rate", "Big"})
            sql += std::string("CREATE TRIGGER w_") + col + " AFTER UPDATE OF \"" + col + "\" ON ITEMS BEGIN INSERT INTO wrote VALUES('" +
                   col + "'); END;";
        ASSERT_EQ(sqlite3_exec(h, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(h);
    }
    struct Case {
        const char* what;
        std::function<void(Item&)> change;
        const char* written; // a BLOB is always written: the buffer holds it as an object
    } cases[] = {
        {"nothing", [](Item&) {}, "Notes"},
        {"the name", [](Item& r) { r.Name = "renamed"; }, "Name Notes"},
        {"an array element and an amount", [](Item& r) { r.Tags[1] = "T2"; r.Amount = *Number::parse("8.25"); }, "Amount Notes Tags_2"},
        {"a value set to what it was", [](Item& r) { r.Code = std::string(r.Code.clip()); }, "Notes"},
    };
    for (const Case& c : cases) {
        f.rec.ID = 3;
        ASSERT_EQ(f.fetch(f.KeyID), 0);
        const int64_t version = f.version();
        c.change(f.rec);
        ASSERT_EQ(f.put(), 0) << c.what;
        EXPECT_EQ(columnsWritten(company->database()), c.written) << c.what;
        EXPECT_EQ(f.version(), version + 1) << c.what; // the row version moves on every write
    }
    // Written twice without a read between: the second names only what changed since the first.
    f.rec.Code = "C";
    ASSERT_EQ(f.put(), 0);
    f.rec.Rate = 2.5;
    ASSERT_EQ(f.put(), 0);
    EXPECT_EQ(columnsWritten(company->database()), "Code Notes Notes Rate");
    f.rec.ID = 3;
    ASSERT_EQ(f.fetch(f.KeyID), 0);
    EXPECT_EQ(f.rec.Name, "renamed");
    EXPECT_EQ(f.rec.Tags[1], "T2");
    EXPECT_EQ(f.rec.Code, "C");
    EXPECT_EQ(f.rec.Rate, 2.5);

    // Another station's write of other columns still stops this one.
    std::thread other([] {
        ItemFile g;
        ASSERT_EQ(g.open(), 0);
        g.rec.ID = 3;
        ASSERT_EQ(g.fetch(g.KeyID), 0);
        g.rec.Code = "theirs";
        ASSERT_EQ(g.put(), 0);
        g.close();
    });
    other.join();
    f.rec.Name = "mine";
    EXPECT_EQ(f.put(), RecordChangedWatchErr);
    f.rec.ID = 3;
    ASSERT_EQ(f.fetch(f.KeyID), 0);
    EXPECT_EQ(f.rec.Code, "theirs");
    EXPECT_EQ(f.rec.Name, "renamed");
}

TEST_F(FileTest, ANarrowedReadWritesBackOnlyTheFieldsItNamesAndKeepsTheRest)
{
    fill();
    {
        sqlite3* h = nullptr;
        sqlite3_open(company->database().c_str(), &h);
        std::string sql = "CREATE TABLE wrote(col TEXT);";
        for (const char* col : {"Code", "Name", "Amount", "Notes"})
            sql += std::string("CREATE TRIGGER w_") + col + " AFTER UPDATE OF \"" + col + "\" ON ITEMS BEGIN INSERT INTO wrote VALUES('" +
                   col + "'); END;";
        ASSERT_EQ(sqlite3_exec(h, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(h);
    }
    ASSERT_EQ(f.set(Fields{&f.rec.ID, &f.rec.Code, &f.rec.Name}), 0);
    ASSERT_EQ(f.next(), 0);
    const int id = f.rec.ID;
    f.rec.Name = "narrow";
    f.rec.Amount = 99; // not read: never written from the buffer
    EXPECT_EQ(f.put(), NoRecordErr);
    EXPECT_EQ(f.put(Fields{&f.rec.Name, &f.rec.Amount}), NoRecordErr);
    ASSERT_EQ(f.put(Fields{&f.rec.Name}), 0);
    EXPECT_EQ(columnsWritten(company->database()), "Name");
    f.rec.ID = id;
    ASSERT_EQ(f.fetch(f.KeyID), 0);
    EXPECT_EQ(f.rec.Name, "narrow");
    EXPECT_EQ(f.rec.Code, "B");
    EXPECT_EQ(f.rec.Amount, 5);

    // The row version is checked as for a whole record.
    ASSERT_EQ(f.set(Fields{&f.rec.ID, &f.rec.Name}), 0);
    ASSERT_EQ(f.next(), 0);
    std::thread other([id] {
        ItemFile g;
        ASSERT_EQ(g.open(), 0);
        g.rec.ID = id;
        ASSERT_EQ(g.fetch(g.KeyID), 0);
        g.rec.Code = "theirs";
        ASSERT_EQ(g.put(), 0);
        g.close();
    });
    other.join();
    f.rec.Name = "mine";
    EXPECT_EQ(f.put(Fields{&f.rec.Name}), RecordChangedWatchErr);
}

TEST_F(FileTest, AliasReadsAndWritesTheSameTableWithItsOwnBuffer)
{
    fill();
    TestFile<Item> alias(itemAliasDesc());
    ASSERT_EQ(alias.open(), 0);
    alias.rec.ID = 3;
    ASSERT_EQ(alias.fetch(KeyRef{0}), 0);
    EXPECT_EQ(alias.rec.Name, "charlie");
    f.rec.ID = 3;
    ASSERT_EQ(f.fetch(f.KeyID), 0);
    alias.rec.Name = "via alias";
    ASSERT_EQ(alias.put(), 0);
    EXPECT_EQ(f.rec.Name, "charlie");
    EXPECT_EQ(f.put(), RecordChangedWatchErr); // the alias wrote it since f read it
}

TEST_F(FileTest, OperationsNeedAnOpenFile)
{
    ItemFile g;
    EXPECT_EQ(g.next(), NotOpenErr);
    EXPECT_EQ(g.add(), NotOpenErr);
    EXPECT_EQ(error(), "File Not Open");
}

TEST_F(FileTest, RollbackUndoesTheWholeTransaction)
{
    fill();
    ASSERT_EQ(logout(5, f), 0);
    addItem(f, 10, "X", "x", "1");
    f.rec.ID = 1;
    f.fetch(f.KeyID);
    f.remove();
    EXPECT_EQ(addItem(f, 2, "Y", "y", "1"), DupKeyErr);
    ASSERT_EQ(rollback(), 0);
    EXPECT_FALSE(inTransaction());
    f.set(f.KeyID);
    EXPECT_EQ(ids(), (std::vector<int>{1, 2, 3, 4, 5}));
    ASSERT_EQ(logout(5, f), 0);
    addItem(f, 10, "X", "x", "1");
    ASSERT_EQ(commit(), 0);
    EXPECT_EQ(f.records(), 6);
}

TEST_F(FileTest, LogoutWaitsForAnotherStationsTransactionThenGivesUp)
{
    ASSERT_EQ(logout(5, f), 0);
    std::thread other([] {
        ItemFile g;
        ASSERT_EQ(g.open(), 0);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(logout(1, g), IsLockedErr);
        EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(900));
        g.close();
    });
    other.join();
    EXPECT_EQ(commit(), 0);
}

TEST_F(FileTest, AutoNumberUnderTwoWriters)
{
    auto writer = [] {
        ItemFile g;
        ASSERT_EQ(g.open(), 0);
        for (int i = 0; i < 100; ++i) {
            int e;
            do {
                g.clear();
                g.rec.Name = "w";
                ASSERT_EQ(g.primeAutoInc(), 0);
                e = g.add();
            } while (e == DupKeyErr);
            ASSERT_EQ(e, 0);
        }
        g.close();
    };
    std::thread a(writer), b(writer);
    a.join();
    b.join();
    f.set(f.KeyID);
    std::vector<int> want(200);
    for (int i = 0; i < 200; ++i)
        want[i] = i + 1;
    EXPECT_EQ(ids(), want);
}

TEST_F(FileTest, ClearHighAndLowBoundKeyRanges)
{
    fill();
    f.clear(1);
    EXPECT_EQ(f.rec.ID, INT32_MAX);
    f.set(f.KeyID, f.KeyID);
    EXPECT_EQ(f.previous(), 0);
    EXPECT_EQ(f.rec.ID, 5);
    f.clear(-1);
    f.set(f.KeyID, f.KeyID);
    EXPECT_EQ(f.next(), 0);
    EXPECT_EQ(f.rec.ID, 1);
}

// --- two processes -----------------------------------------------------------------------

TEST(DataChild, DISABLED_WriteInTransactionUntilKilled)
{
    ASSERT_EQ(openCompany(childFolder()), 0);
    ItemFile g;
    ASSERT_EQ(g.open(), 0);
    ASSERT_EQ(logout(5, g), 0);
    for (int i = 0; i < 2000; ++i)
        addItem(g, 1000 + i, "K", "killed", "1");
    char c = 'w';
    if (write(childFd(), &c, 1) != 1)
        _exit(2);
    for (;;)
        pause();
}

TEST(DataChild, DISABLED_HoldOpen)
{
    ASSERT_EQ(openCompany(childFolder()), 0);
    ItemFile g;
    ASSERT_EQ(g.open(), 0);
    char c = 'o';
    if (write(childFd(), &c, 1) != 1)
        _exit(2);
    for (;;)
        pause();
}


TEST_F(FileTest, KilledTransactionLeavesNothingHalfWritten)
{
    fill();
    const pid_t pid = startAndWait("DataChild.DISABLED_WriteInTransactionUntilKilled", company->path());
    ASSERT_GT(pid, 0);
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    EXPECT_EQ(f.records(), 5);
    sqlite3* h = nullptr;
    sqlite3_open(company->database().c_str(), &h);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, "PRAGMA integrity_check", -1, &st, nullptr);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "ok");
    sqlite3_finalize(st);
    sqlite3_close(h);
    EXPECT_EQ(addItem(f, 6, "A", "after", "1"), 0); // the lock died with the process
}

TEST_F(FileTest, ExclusiveOpenFailsWhileAnotherProcessHasTheFileOpen)
{
    f.close();
    const pid_t pid = startAndWait("DataChild.DISABLED_HoldOpen", company->path());
    ASSERT_GT(pid, 0);
    EXPECT_EQ(f.openExclusive(), IsLockedErr);
    EXPECT_EQ(error(), "File Is Already Locked");
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    ASSERT_EQ(f.openExclusive(), 0);
    ItemFile g;
    EXPECT_EQ(g.open(), IsLockedErr); // nor can anyone open it while held exclusively
}

} // namespace
