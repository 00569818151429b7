// Sorting, running totals, the totals row and the break lines, against a plain computation of
// the same over a table of sort settings; and the packed rows they work on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <random>

#include "crvm2/lensgrid/engine/view_rows.h"
#include "tests/crvm2/lensgrid/engine/engine_fixture.h"

namespace {

using namespace lgengine;

struct Plain {
    std::string account, name;
    double amount, qty;
    uint32_t natural;
};

std::string lower(std::string s)
{
    for (char& c : s)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

// Columns: Account (1), Name (2), Amount (21, totalled), Qty (22), Running (23, of Amount, totalled).
void viewColumns()
{
    setColumns({{"Account", 1}, {"Name", 2}, {"Amount", 21, "@n-14.2", 1}, {"Qty", 22, "@n-10.2"},
                {"Running", 23, "@n-14.2", 1, "Amount"}});
}

std::vector<Plain> someRows(unsigned seed, int n)
{
    std::mt19937 g(seed);
    const char* accounts[] = {"1000", "2000", "abc", "ABC", "1500"};
    const char* names[] = {"Smith", "jones", "Jones", "Adams"};
    std::vector<Plain> rows;
    for (int i = 0; i < n; ++i)
        rows.push_back({accounts[g() % 5], names[g() % 4], double(int(g() % 20000) - 5000) / 100, double(g() % 7),
                        uint32_t(i + 1)});
    return rows;
}

void build(const std::vector<Plain>& rows)
{
    DataQueue.free();
    DataQueue.reserveSlots(reservedNumericSlots());
    for (const Plain& p : rows)
        addRow({{1, p.account}, {2, p.name}, {21, "", p.amount}, {22, "", p.qty}}, std::to_string(p.natural));
}

struct Level {
    char field; // 'A' account, 'N' name, 'M' amount
    bool descending;
    bool subtotal;
};

int comparePlain(const Plain& a, const Plain& b, const Level& l)
{
    int c = 0;
    if (l.field == 'M')
        c = a.amount < b.amount ? -1 : a.amount > b.amount ? 1 : 0;
    else {
        const std::string x = lower(l.field == 'A' ? a.account : a.name), y = lower(l.field == 'A' ? b.account : b.name);
        c = x < y ? -1 : x > y ? 1 : 0;
    }
    return l.descending ? -c : c;
}

struct Case {
    const char* name;
    std::vector<std::string> sorts;
    std::vector<Level> levels;
    size_t skipped = 0; // levels before these that name no column: a break line names its SortQueue position
};

class SortAndTotals : public Company, public ::testing::WithParamInterface<Case> {};

TEST_P(SortAndTotals, AgreeWithAPlainComputation)
{
    const Case& c = GetParam();
    viewColumns();
    setSorts(c.sorts);
    std::vector<Plain> rows = someRows(7, 60);
    build(rows);
    FinishViewRows();

    std::vector<Plain> want = rows;
    std::stable_sort(want.begin(), want.end(), [&](const Plain& a, const Plain& b) {
        for (const Level& l : c.levels)
            if (int k = comparePlain(a, b, l))
                return k < 0;
        return false;
    });
    ASSERT_EQ(DataQueue.records(), want.size() + 1) << "the totals row follows the rows";
    double running = 0, total = 0;
    for (size_t i = 0; i < want.size(); ++i) {
        running += want[i].amount;
        total += want[i].amount;
        ASSERT_EQ(std::string(DataQueue.recordId(i + 1)), std::to_string(want[i].natural)) << "row " << i + 1;
        EXPECT_NEAR(DataQueue.number(i + 1, 23), running, 1e-9);
    }
    const size_t last = DataQueue.records();
    EXPECT_TRUE(hasTotalsRow());
    EXPECT_EQ(DataQueue.text(last, 1), "Total");
    EXPECT_NEAR(DataQueue.number(last, 21), total, 1e-9);
    EXPECT_NEAR(DataQueue.number(last, 23), running, 1e-9) << "a running total totals to its last value";
    EXPECT_EQ(DataQueue.number(last, 22), 0) << "an untotalled column has no total";

    // Subtotal lines: one per group of each subtotal level, inner before outer, nested groups.
    std::vector<std::pair<size_t, double>> wantSubtotals; // level position, sum
    std::vector<size_t> subLevels;
    for (size_t l = 0; l < c.levels.size(); ++l)
        if (c.levels[l].subtotal)
            subLevels.push_back(l);
    std::vector<double> sums(c.levels.size(), 0);
    for (size_t i = 0; i < want.size(); ++i) {
        if (i > 0) {
            size_t changed = c.levels.size();
            for (size_t l = 0; l < c.levels.size(); ++l)
                if (comparePlain(want[i], want[i - 1], {c.levels[l].field, false, false}) != 0) {
                    changed = l;
                    break;
                }
            for (size_t l = c.levels.size(); l-- > changed;) {
                if (c.levels[l].subtotal)
                    wantSubtotals.push_back({l + 1, sums[l]});
                sums[l] = 0;
            }
        }
        for (size_t l = 0; l < c.levels.size(); ++l)
            sums[l] += want[i].amount;
    }
    for (size_t l = c.levels.size(); l-- > 0;)
        if (c.levels[l].subtotal)
            wantSubtotals.push_back({l + 1, sums[l]});

    std::vector<std::pair<size_t, double>> got;
    size_t details = 0;
    for (const ViewLine& line : viewLines(false)) {
        if (line.kind == ViewLine::Subtotal)
            got.push_back({line.level, line.sums[0]});
        details += line.kind == ViewLine::Detail;
    }
    EXPECT_EQ(details, want.size());
    ASSERT_EQ(got.size(), wantSubtotals.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].first, wantSubtotals[i].first + c.skipped) << i;
        EXPECT_NEAR(got[i].second, wantSubtotals[i].second, 1e-9) << i;
    }
    size_t subtotalsOnly = 0;
    for (const ViewLine& line : viewLines(true)) {
        EXPECT_NE(line.kind, ViewLine::Detail);
        EXPECT_NE(line.kind, ViewLine::Heading);
        subtotalsOnly += line.kind == ViewLine::Subtotal;
    }
    EXPECT_EQ(subtotalsOnly, got.size());
}

INSTANTIATE_TEST_SUITE_P(
    Levels, SortAndTotals,
    ::testing::Values(Case{"NoLevels", {}, {}},
                      Case{"AccountSubtotalsThenAmountDown", {"+Account HS", "-Amount"}, {{'A', false, true}, {'M', true, false}}},
                      Case{"AccountDownThenNameBothSubtotalled", {"-Account S", "+Name HS"}, {{'A', true, true}, {'N', false, true}}},
                      Case{"NameIgnoringCase", {"+Name"}, {{'N', false, false}}},
                      Case{"ALevelWithoutItsColumnIsSkipped", {"+Gone S", "+Account S"}, {{'A', false, true}}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Company, AReSortKeepsTheRowsAndRedoesRunningTotalsInTheNewOrder)
{
    viewColumns();
    setSorts({"+Account"});
    const std::vector<Plain> rows = someRows(3, 25);
    build(rows);
    FinishViewRows();
    setSorts({"-Amount"});
    FinishViewRows();
    ASSERT_EQ(DataQueue.records(), rows.size() + 1);
    double running = 0, previous = 1e9;
    for (size_t i = 1; i < DataQueue.records(); ++i) {
        EXPECT_LE(DataQueue.number(i, 21), previous);
        previous = DataQueue.number(i, 21);
        running += previous;
        EXPECT_NEAR(DataQueue.number(i, 23), running, 1e-9);
    }
    // Ties fall back to the order the rows were built in, not to the previous sort.
    setSorts({"+Qty"});
    FinishViewRows();
    for (size_t i = 2; i < DataQueue.records(); ++i)
        if (DataQueue.number(i, 22) == DataQueue.number(i - 1, 22)) {
            EXPECT_LT(DataQueue.natural(i - 1), DataQueue.natural(i));
        }
}

TEST_F(Company, TotalsFromAFormulaUseTheTotalsOfTheColumnsItNames)
{
    setColumns({{"Account", 1}, {"Debit", 21, "@n-14.2", 1, "", "Debits"}, {"Credit", 22, "@n-14.2", 1, "", "Credits"},
                {"Net", 23, "@n-14.2", 2, "", "Calculated Field"}, {"Text total", 2, "@s10", 1}});
    UsedQueue.get(4);
    UsedQueue.UQFORMULA = "Round({Debits} - {Credits},2) + {Nothing}";
    UsedQueue.put();
    addRow({{1, "A"}, {21, "", 10.5}, {22, "", 2}, {23, "", 8.5}});
    addRow({{1, "B"}, {21, "", 4}, {22, "", 1.25}, {23, "", 2.75}});
    FinishViewRows();
    ASSERT_TRUE(hasTotalsRow());
    const size_t t = DataQueue.records();
    EXPECT_DOUBLE_EQ(DataQueue.number(t, 21), 14.5);
    EXPECT_DOUBLE_EQ(DataQueue.number(t, 22), 3.25);
    EXPECT_DOUBLE_EQ(DataQueue.number(t, 23), 11.25) << "a caption without a column counts 0";
    EXPECT_EQ(DataQueue.text(t, 2), "") << "a text column does not total";
}

TEST_F(Company, NoTotalledNumberColumnMeansNoTotalsRow)
{
    setColumns({{"Account", 1, "@s10", 1}, {"Amount", 21}});
    addRow({{1, "A"}, {21, "", 1}});
    FinishViewRows();
    EXPECT_FALSE(hasTotalsRow());
    EXPECT_EQ(DataQueue.records(), 1u);
}

TEST_F(Company, ARunningTotalWhoseSourceIsGoneStaysZero)
{
    setColumns({{"Amount", 21}, {"Running", 22, "@n-14.2", 0, "Renamed"}});
    DataQueue.reserveSlots(reservedNumericSlots());
    addRow({{21, "", 5}});
    addRow({{21, "", 7}});
    FinishViewRows();
    EXPECT_EQ(DataQueue.number(2, 22), 0);
}

TEST_F(Company, PackedRowsKeepEverySlotAndCostLittleBeyondTheirText)
{
    DataRow r;
    for (int s = 1; s <= 20; ++s)
        setSlotText(r, s, "text " + std::to_string(s) + std::string(size_t(s * 4), 'x'));
    for (int s = 21; s <= 40; ++s)
        setSlotNumber(r, s, s * 1.5 - 30);
    r.DQMEMO = std::string(300, 'm');
    r.DQRECORDID = "GL-123";
    r.DQTERMINATOR = "T";
    r.DQNATURALORDER = 42;
    DataQueue.buffer() = r;
    DataQueue.add();
    DataQueue.buffer() = DataRow{};
    ASSERT_EQ(DataQueue.get(1), 0);
    for (int s = 1; s <= 20; ++s)
        EXPECT_EQ(slotText(DataQueue.buffer(), s), slotText(r, s)) << s;
    for (int s = 21; s <= 40; ++s)
        EXPECT_EQ(slotNumber(DataQueue.buffer(), s), slotNumber(r, s)) << s;
    EXPECT_EQ(DataQueue.DQMEMO.clip(), r.DQMEMO.clip());
    EXPECT_EQ(DataQueue.DQRECORDID.clip(), "GL-123");
    EXPECT_EQ(DataQueue.DQTERMINATOR.clip(), "T");
    EXPECT_EQ(DataQueue.DQNATURALORDER, 42u);
    EXPECT_EQ(slotText(DataQueue.buffer(), 12).size(), slotText(r, 12).size()) << "slot 12 is as wide as the others";

    // put() over a row, insert, remove.
    DataQueue.DQ1 = "changed";
    DataQueue.put();
    DataQueue.buffer() = DataRow{};
    DataQueue.DQ1 = "first";
    DataQueue.add(1);
    EXPECT_EQ(DataQueue.text(1, 1), "first");
    EXPECT_EQ(DataQueue.text(2, 1), "changed");
    EXPECT_EQ(DataQueue.entry(2).DQMEMO.clip(), r.DQMEMO.clip());
    EXPECT_EQ(DataQueue.DQ1.clip(), "first") << "entry() leaves the buffer alone";
    DataQueue.get(1);
    DataQueue.remove();
    EXPECT_EQ(DataQueue.records(), 1u);

    // A ledger-like row of ten columns: 6 texts, 4 numbers.
    DataQueue.free();
    size_t text = 0;
    const size_t n = 20000;
    for (size_t i = 0; i < n; ++i) {
        DataQueue.buffer() = DataRow{};
        const std::string id = std::to_string(100000 + i);
        DataQueue.DQ1 = "1000-" + std::to_string(i % 40);
        DataQueue.DQ2 = "Materials purchased " + id;
        DataQueue.DQ3 = "J-" + std::to_string(i % 90);
        DataQueue.DQ4 = "A/P";
        DataQueue.DQ5 = id;
        DataQueue.DQ6 = "Vendor " + std::to_string(i % 300);
        DataQueue.DQ21 = 12.5 + double(i);
        DataQueue.DQ22 = 80000 + double(i % 365);
        DataQueue.DQ23 = double(i % 12 + 1);
        DataQueue.DQ24 = -3.25;
        DataQueue.DQRECORDID = id;
        DataQueue.DQNATURALORDER = uint32_t(i + 1);
        for (int s = 1; s <= 6; ++s)
            text += slotText(DataQueue.buffer(), s).size();
        text += id.size();
        DataQueue.add();
    }
    const double perRow = (double(DataQueue.bytesHeld()) - double(text)) / double(n);
    EXPECT_LT(perRow, 200.0) << "bytes per row beyond its text";
}

} // namespace
