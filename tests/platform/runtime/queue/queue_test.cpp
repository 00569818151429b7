#include "platform/runtime/queue/queue.h"

#include <gtest/gtest.h>

namespace qt {

struct UsedRow {
    crv::Str<20> Caption;
    crv::Decimal<15, 2> Total;
    int32_t Id = 0;
};

crv::QueueFields queueFields(UsedRow& r)
{
    return {{"Caption", crv::ref(r.Caption)}, {"Total", crv::ref(r.Total)}, {"Id", crv::ref(r.Id)}};
}

struct QueueTest : ::testing::Test {
    crv::Queue<UsedRow> q;

    void add(const char* caption, const char* total, int id)
    {
        q.Caption = caption;
        q.Total = *crv::Number::parse(total);
        q.Id = id;
        ASSERT_EQ(q.add(), crv::kQueueOk);
    }
    std::vector<int> ids()
    {
        std::vector<int> out;
        for (size_t i = 1; i <= q.records(); ++i)
            out.push_back(q.entry(i).Id);
        return out;
    }
};

TEST_F(QueueTest, SortIsStableAcrossSeveralKeysEachWithItsDirection)
{
    add("beta", "5", 1);
    add("Alpha", "5", 2);
    add("beta", "7", 3);
    add("alpha", "1", 4);
    add("beta", "5", 5);

    q.sort(crv::asc(q.Caption), crv::desc(q.Total));
    EXPECT_EQ(ids(), (std::vector<int>{2, 4, 3, 1, 5})); // case-sensitive: "Alpha" < "alpha" < "beta"

    q.sort(crv::asc(q.Caption).nocase(), crv::asc(q.Total));
    EXPECT_EQ(ids(), (std::vector<int>{4, 2, 1, 5, 3})); // equal keys keep their order

    q.sort("-UPPER(caption), +Id");
    EXPECT_EQ(ids(), (std::vector<int>{1, 3, 5, 2, 4}));
    EXPECT_THROW(q.sort("+Nothing"), std::invalid_argument);
}

TEST_F(QueueTest, GetByPositionPutAndRemoveWorkOnTheEntryLastRead)
{
    add("a", "1", 1);
    add("b", "2", 2);
    add("c", "3", 3);

    q.Caption = "unchanged";
    EXPECT_EQ(q.get(4), crv::kEntryNotFound);
    EXPECT_EQ(q.get(0), crv::kEntryNotFound);
    EXPECT_EQ(q.Caption, "unchanged");

    ASSERT_EQ(q.get(2), crv::kQueueOk);
    EXPECT_EQ(q.position(), 2u);
    q.Total = *crv::Number::parse("20.555"); // rounds on assignment
    ASSERT_EQ(q.put(), crv::kQueueOk);
    EXPECT_EQ(q.entry(2).Total.number(), *crv::Number::parse("20.56"));

    // Delete while walking backwards, as list cleanups do.
    for (size_t i = q.records(); i >= 1; --i) {
        ASSERT_EQ(q.get(i), crv::kQueueOk);
        if (q.Id != 2) {
            ASSERT_EQ(q.remove(), crv::kQueueOk);
        }
    }
    EXPECT_EQ(ids(), (std::vector<int>{2}));
    EXPECT_EQ(q.remove(), crv::kEntryNotFound); // nothing current after a delete
    EXPECT_EQ(q.put(), crv::kEntryNotFound);

    q.free();
    EXPECT_EQ(q.records(), 0u);
    EXPECT_EQ(q.get(1), crv::kEntryNotFound);
}

TEST_F(QueueTest, GetByKeyFindsTheFirstMatchSortedOrNot)
{
    add("x", "1", 1);
    add("Job 7", "2", 2);
    add("job 7", "3", 3);
    add("Job 7", "4", 4);

    q.Caption = "Job 7   "; // trailing blanks do not count
    ASSERT_EQ(q.get(crv::asc(q.Caption)), crv::kQueueOk);
    EXPECT_EQ(q.Id, 2);
    EXPECT_EQ(q.position(), 2u);

    q.Caption = "JOB 7";
    EXPECT_EQ(q.get(crv::asc(q.Caption)), crv::kEntryNotFound);
    ASSERT_EQ(q.get(crv::asc(q.Caption).nocase()), crv::kQueueOk);
    EXPECT_EQ(q.Id, 2);

    // Sorted: found by binary search, still the first of equal entries.
    q.sort(crv::asc(q.Caption), crv::asc(q.Total));
    q.Caption = "Job 7";
    ASSERT_EQ(q.get(crv::asc(q.Caption)), crv::kQueueOk);
    EXPECT_EQ(q.Id, 2);
    q.Caption = "Job 8";
    EXPECT_EQ(q.get(crv::asc(q.Caption)), crv::kEntryNotFound);

    q.Id = 3;
    ASSERT_EQ(q.get(crv::asc(q.Id)), crv::kQueueOk);
    EXPECT_EQ(q.Caption, "job 7");
}

TEST_F(QueueTest, AddInKeyOrderPlacesAfterEqualEntries)
{
    for (auto [c, id] : {std::pair{"m", 1}, {"c", 2}, {"x", 3}, {"m", 4}, {"a", 5}}) {
        q.Caption = c;
        q.Id = id;
        ASSERT_EQ(q.add(crv::asc(q.Caption)), crv::kQueueOk);
    }
    EXPECT_EQ(ids(), (std::vector<int>{5, 2, 1, 4, 3}));
    EXPECT_EQ(q.position(), 1u); // the entry just added

    q.Caption = "m";
    ASSERT_EQ(q.get(crv::asc(q.Caption)), crv::kQueueOk);
    EXPECT_EQ(q.Id, 1);
}

TEST_F(QueueTest, KeysOutsideTheBufferAreRefused)
{
    crv::Str<20> stranger;
    EXPECT_THROW(q.sort(crv::asc(stranger)), std::invalid_argument);
}

TEST_F(QueueTest, RowSourceShowsDescribedFieldsAsCells)
{
    add("Rent  ", "1234.5", 9);
    crv::RowSource& rows = q;
    ASSERT_EQ(rows.rowCount(), 1u);
    ASSERT_EQ(q.columns(), 3u);
    EXPECT_EQ(rows.fieldName(2), "Total");
    EXPECT_EQ(rows.cell(1, 1).text(), "Rent" + std::string(16, ' ')); // as the field holds it
    EXPECT_EQ(rows.cell(1, 2).number(), *crv::Number::parse("1234.5"));
    EXPECT_EQ(rows.cell(1, 3).text(), "9");
    EXPECT_EQ(rows.cell(2, 1).text(), "");
    EXPECT_EQ(rows.cell(1, 4).text(), "");

    rows.setCell(1, 3, crv::Value(-2));
    EXPECT_EQ(q.entry(1).Id, -2);
}

} // namespace qt
