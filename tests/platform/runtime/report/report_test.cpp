#include <gtest/gtest.h>

#include "platform/runtime/report/report.h"
#include "platform/runtime/values/picture.h"
#include "tests/platform/runtime/report/job_report_fixture.h"

using namespace crv;
using namespace crv::report;
using crv::report::testing::JobReport;
using crv::report::testing::jobRows;

namespace {

class ReportTest : public ::testing::Test {
protected:
    void SetUp() override { setReportTempFolder(std::filesystem::path(::testing::TempDir()) / "report-pages"); }
    void TearDown() override { deletePageFiles(written); }
    std::vector<Page> read(const Report& r)
    {
        std::vector<Page> pages;
        for (const auto& f : r.pages()) {
            written.push_back(f);
            pages.push_back(readPageFile(f));
        }
        return pages;
    }
    PageQueue written;
};

std::string money(const Number& n) { return format(Value(n), JobReport::AmountPicture); }

bool inArea(const PageOp& op, const Rect& a) { return op.y >= a.y && op.y < a.y + a.h; }

} // namespace

TEST_F(ReportTest, JobListingPrintsHeadersBreaksSubtotalsAndPageOfPages)
{
    JobReport fixture;
    const auto rows = jobRows();
    fixture.run(rows);
    const Report& r = fixture.report;
    const auto pages = read(fixture.report);
    ASSERT_GE(pages.size(), 3u);
    ASSERT_EQ(int(pages.size()), r.pageCount());

    // What the detail area shows, in order over all pages.
    std::vector<std::string> expected;
    Number grand;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (i == 0 || rows[i].job != rows[i - 1].job)
            expected.insert(expected.end(), {"Job:", rows[i].job});
        expected.insert(expected.end(), {rows[i].description, money(rows[i].amount)});
        grand += rows[i].amount;
        if (i + 1 == rows.size() || rows[i + 1].job != rows[i].job) {
            Number sub;
            for (const auto& row : rows)
                if (row.job == rows[i].job)
                    sub += row.amount;
            // The footer names the job it closes, not the next one.
            expected.insert(expected.end(), {"Total for job", rows[i].job, money(sub)});
        }
    }
    expected.insert(expected.end(), {"Report Total:", money(grand)});

    std::vector<std::string> printed;
    const Rect area = r.detailArea;
    for (size_t p = 0; p < pages.size(); ++p) {
        const Page& page = pages[p];
        EXPECT_EQ(page.size, (PageSize{8500, 11000}));
        int lastBottom = area.y;
        for (const PageOp* op : page.texts()) {
            if (inArea(*op, area)) {
                printed.push_back(op->text);
                EXPECT_LE(op->y + op->h, area.y + area.h) << "page " << p + 1 << ": " << op->text;
                EXPECT_GE(op->y, lastBottom - op->h) << "bands follow each other downward";
                lastBottom = std::max(lastBottom, op->y + op->h);
                continue;
            }
        }
        // Header and footer on every page, the footer counting the whole run.
        auto at = [&](int x, int y) -> const PageOp* {
            for (const PageOp* op : page.texts())
                if (op->x == x && op->y == y)
                    return op;
            return nullptr;
        };
        const PageOp* company = at(500, 500);
        ASSERT_TRUE(company);
        EXPECT_EQ(company->text, "Harbor Street Builders");
        EXPECT_EQ(company->font.face, "Arial");
        const PageOp* title = at(500, 813);
        ASSERT_TRUE(title);
        EXPECT_EQ(title->font.size, 14);
        EXPECT_TRUE(title->font.bold());
        const PageOp* pageOf = at(6500, 10200);
        ASSERT_TRUE(pageOf);
        EXPECT_EQ(pageOf->kind, PageOp::Text) << "placeholder filled in";
        EXPECT_EQ(pageOf->text, "Page " + std::to_string(p + 1) + " of " + std::to_string(pages.size()));
        EXPECT_EQ(pageOf->align, Align::Right);
        const PageOp* pageNo = at(500, 10200);
        ASSERT_TRUE(pageNo);
        EXPECT_EQ(pageNo->text, format(Value(int(p + 1)), "n4"));
    }
    EXPECT_EQ(printed, expected);

    // The first line of the run sits at the top of the detail area, its amount right-justified
    // in the control's box.
    const auto first = pages[0].texts();
    auto firstAmount = std::find_if(first.begin(), first.end(), [&](const PageOp* op) { return op->text == money(rows[0].amount); });
    ASSERT_NE(firstAmount, first.end());
    EXPECT_EQ((*firstAmount)->x, 500 + JobReport::AmountX);
    EXPECT_EQ((*firstAmount)->w, JobReport::AmountW);
    EXPECT_EQ((*firstAmount)->align, Align::Right);
    EXPECT_EQ((*firstAmount)->y, area.y + lineHeight(r.font)) << "below the job header line";
}

TEST_F(ReportTest, PropertiesChangedBetweenPrintsShowOnLaterBands)
{
    JobReport fixture;
    Report& r = fixture.report;
    r.open();
    fixture.job = "100";
    fixture.description = "first";
    fixture.amount = 5;
    r.print(*fixture.detail);
    Control* desc = r.control("?DESC");
    ASSERT_TRUE(desc);
    desc->x = 900;
    desc->font = Font{"Times New Roman", 12, 0x0000ff, 700, true};
    fixture.description = "second";
    r.print(*fixture.detail);
    r.control("?AMOUNT")->hidden = true;
    fixture.description = "third";
    fixture.amount = 7;
    r.print(*fixture.detail);
    r.close();
    const auto pages = read(r);
    ASSERT_EQ(pages.size(), 1u);
    std::map<std::string, const PageOp*> byText;
    for (const PageOp* op : pages[0].texts())
        byText[op->text] = op;
    ASSERT_TRUE(byText.count("first") && byText.count("second") && byText.count("third"));
    EXPECT_EQ(byText["first"]->x, 500 + JobReport::DescX);
    EXPECT_EQ(byText["second"]->x, 500 + 900);
    EXPECT_EQ(byText["second"]->font.face, "Times New Roman");
    EXPECT_EQ(byText["second"]->font.colour, 0x0000ff);
    EXPECT_TRUE(byText["second"]->font.italic);
    EXPECT_EQ(byText["second"]->h, lineHeight(Font{"Times New Roman", 12}));
    EXPECT_EQ(byText["third"]->y - byText["second"]->y, lineHeight(Font{"Times New Roman", 12}))
        << "the taller font makes the band taller";
    EXPECT_EQ(byText.count(money(Number(7))), 0u) << "hidden amount not printed";
    EXPECT_EQ(byText.count(money(Number(17))), 1u) << "the hidden amount is still totalled";
}

TEST_F(ReportTest, NarrowBandsShareARowWhileTheyFit)
{
    Report r;
    r.detailArea = {750, 1500, 7000, 8750};
    Band& graph = r.addDetail("?GRAPH", 2500);
    graph.w = 3500;
    graph.add({"?G", ControlType::Graph, 0, 0, 3500, 2500});
    Band& wide = r.addDetail("?WIDE", 200);
    wide.add({"?T", ControlType::String, 0, 0}).text = "wide";
    r.print(graph);
    r.print(graph);
    r.print(graph);
    r.print(wide);
    r.close();
    const auto pages = read(r);
    ASSERT_EQ(pages.size(), 1u);
    std::vector<std::pair<int, int>> at;
    for (const PageOp& op : pages[0].ops)
        at.emplace_back(op.x, op.y);
    EXPECT_EQ(at, (std::vector<std::pair<int, int>>{{750, 1500}, {4250, 1500}, {750, 4000}, {750, 6500}}));
}

TEST_F(ReportTest, WrappedMemoGrowsItsBandAndABandThatDoesNotFitStartsAPage)
{
    Report r;
    r.detailArea = {500, 1000, 7500, 1000};
    Band& memo = r.addDetail("?MEMO");
    Control& m = memo.add({"?TEXT", ControlType::Memo, 0, 0, textWidth("gamma delta", r.font)});
    m.text = "alpha beta gamma delta epsilon";
    Band& line = r.addDetail("?LINE");
    line.add({"?L", ControlType::String, 0, 0}).text = "after";
    r.print(memo);
    r.print(line);
    r.print(memo); // three lines no longer fit below: a new page
    r.close();
    const auto pages = read(r);
    ASSERT_EQ(pages.size(), 2u);
    const int lh = lineHeight(r.font);
    std::vector<std::pair<std::string, int>> first;
    for (const PageOp* op : pages[0].texts())
        first.emplace_back(op->text, op->y);
    EXPECT_EQ(first, (std::vector<std::pair<std::string, int>>{
                         {"alpha beta", 1000}, {"gamma delta", 1000 + lh}, {"epsilon", 1000 + 2 * lh}, {"after", 1000 + 3 * lh}}));
    ASSERT_FALSE(pages[1].texts().empty());
    EXPECT_EQ(pages[1].texts()[0]->y, 1000);
}

TEST_F(ReportTest, PageBreakBandChecksRadiosAndNamingHook)
{
    Report r;
    uint8_t checked = 1;
    Str<1> status("C");
    std::vector<int> named;
    r.pageFileName = [&](int page) {
        named.push_back(page);
        return (std::filesystem::path(::testing::TempDir()) / ("hooked-" + std::to_string(page) + ".crvp")).string();
    };
    Band& form = r.addDetail("?FORMBAND");
    Control& check = form.add({"?CHECK", ControlType::Check, 0, 0});
    check.use = ref(checked);
    check.text = "Approved";
    form.add({"?GROUP", ControlType::Option, 0, 300, 3000, 600}).text = "Status";
    for (auto [name, value, y] : {std::tuple{"?OPEN", "O", 450}, {"?CLOSED", "C", 650}}) {
        Control& radio = form.add({name, ControlType::Radio, 100, y});
        radio.use = ref(status);
        radio.value = value;
        radio.text = name + 1;
    }
    Band& pageBreak = r.addDetail("?PAGEBREAK", 10);
    pageBreak.pageAfter = true;
    r.print(form);
    r.print(pageBreak);
    checked = 0;
    status = "O";
    r.print(form);
    r.close();
    EXPECT_EQ(named, (std::vector<int>{1, 2}));
    const auto pages = read(r);
    ASSERT_EQ(pages.size(), 2u);
    auto count = [](const Page& p, PageOp::Kind k) {
        return std::count_if(p.ops.begin(), p.ops.end(), [&](const PageOp& op) { return op.kind == k; });
    };
    EXPECT_EQ(count(pages[0], PageOp::Line), 2) << "ticked: a cross in the box";
    EXPECT_EQ(count(pages[1], PageOp::Line), 0);
    // Each page: two radio rings and one filled mark on the chosen value.
    for (const Page& p : pages)
        EXPECT_EQ(count(p, PageOp::Ellipse), 3);
    auto markY = [](const Page& p) {
        for (const PageOp& op : p.ops)
            if (op.kind == PageOp::Ellipse && op.fill != NoColour)
                return op.y;
        return -1;
    };
    EXPECT_GT(markY(pages[0]), markY(pages[1])) << "the mark moves from CLOSED to OPEN";
}

TEST_F(ReportTest, NoRowsPrintNoBreakAndNothingPrintedMakesNoPage)
{
    Report empty;
    empty.addDetail("?DETAIL");
    empty.open();
    empty.close();
    EXPECT_EQ(empty.pageCount(), 0);
    EXPECT_TRUE(empty.pages().empty());

    JobReport fixture;
    fixture.run({});
    const auto pages = read(fixture.report);
    ASSERT_EQ(pages.size(), 1u);
    std::vector<std::string> area;
    for (const PageOp* op : pages[0].texts())
        if (inArea(*op, fixture.report.detailArea))
            area.push_back(op->text);
    EXPECT_EQ(area, (std::vector<std::string>{"Report Total:", money(Number())}));
}

TEST_F(ReportTest, TotalsCountAverageAndExtremesResetWithTheirBreak)
{
    Report r;
    Str<4> group;
    int32_t value = 0;
    Break& br = r.addBreak("G", ref(group));
    br.details = {"?D"};
    Band& d = r.addDetail("?D");
    d.add({"?V", ControlType::String, 0, 0}).use = ref(value);
    const TotalKind kinds[] = {TotalKind::Sum, TotalKind::Count, TotalKind::Average, TotalKind::Min, TotalKind::Max};
    for (size_t i = 0; i < std::size(kinds); ++i) {
        Control& t = br.footer.add({"?T" + std::to_string(i), ControlType::String, int(1000 * (i + 1)), 0});
        t.use = ref(value);
        t.total = kinds[i];
        t.reset = "G";
    }
    Band& end = r.addDetail("?END");
    Control& all = end.add({"?ALL", ControlType::String, 0, 0});
    all.use = ref(value);
    all.total = TotalKind::Count; // no reset: the whole run, end band included
    for (auto [g, v] : {std::pair{"A", 4}, {"A", -2}, {"A", 7}, {"B", 10}}) {
        group = g;
        value = v;
        r.print(d);
    }
    r.endBreaks();
    r.print(end);
    r.close();
    const auto pages = read(r);
    ASSERT_EQ(pages.size(), 1u);
    std::vector<std::string> footerLines;
    std::string line;
    int y = -1;
    for (const PageOp* op : pages[0].texts()) {
        if (op->x < 1000 + r.detailArea.x)
            continue;
        if (op->y != y && !line.empty())
            footerLines.push_back(line);
        line = op->y != y ? op->text : line + " " + op->text;
        y = op->y;
    }
    footerLines.push_back(line);
    EXPECT_EQ(footerLines, (std::vector<std::string>{"9 3 3 -2 7", "10 1 10 10 10"}));
    EXPECT_EQ(pages[0].texts().back()->text, "5");
}

TEST(ReportPaper, SizesAndNames)
{
    EXPECT_EQ(pageSize(Paper::Legal, Orientation::Landscape), (PageSize{14000, 8500}));
    EXPECT_EQ(pageSize(Paper::Ledger, Orientation::Portrait), (PageSize{11000, 17000}));
    EXPECT_EQ(paperFromName("legal "), Paper::Legal);
    EXPECT_EQ(paperFromName("A4"), Paper::A4);
    EXPECT_FALSE(paperFromName("Foolscap"));
}
