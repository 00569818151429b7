// The form file format: what is written reads back the same, bad files say where they are
// wrong, names cannot leave the forms' folder, and the shipped standard forms are sound.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "crvdata/catalog.h"
#include "platform/kits/formdesigner/form_layout.h"
#include "platform/kits/formdesigner/form_report.h"
#include "platform/kits/formdesigner/form_store.h"
#include "platform/siblings/crvmisc/book_figures.h"
#include "platform/runtime/data/layout.h"
#include "platform/runtime/data/schema.h"

namespace {

using namespace crv::forms;
namespace fs = std::filesystem;

FormLayout sample()
{
    FormLayout l;
    l.type = "PrintAPCheckFM";
    l.title = "Check \"A\" \\ back";
    l.source = "APVENDOR";
    l.readOnly = true;
    l.device = "Front Office";
    FormItem t;
    t.kind = ItemKind::Text;
    t.band = Band::Header;
    t.x = 500, t.y = 400;
    t.text = "PAY TO\nTHE ORDER OF";
    t.bold = true;
    FormItem f;
    f.kind = ItemKind::Field;
    f.field = "APV:VendorName";
    f.picture = "@s50";
    f.x = 2600, f.w = 4000, f.size = 12, f.italic = true;
    FormItem line;
    line.kind = ItemKind::Line;
    line.band = Band::Footer;
    line.w = 3000;
    FormItem pic;
    pic.kind = ItemKind::Picture;
    pic.text = "logo with blank.png";
    pic.w = pic.h = 500;
    FormItem total;
    total.kind = ItemKind::Field;
    total.band = Band::GroupFooter;
    total.field = "=APV:Aging0 + APV:Aging30";
    total.total = "sum";
    total.align = Align::Right;
    FormItem box;
    box.kind = ItemKind::Box;
    box.weight = 14;
    l.items = {t, f, line, pic, total, box};
    l.headerHeight = 0;
    l.footerHeight = 600;
    l.sort = "KeyVendorName";
    l.filter = "APV:State = 'WA'";
    l.group = "APV:State";
    l.groupHeaderHeight = 300;
    l.groupFooterHeight = 200;
    l.groupNewPage = true;
    return l;
}

TEST(FormLayout, WhatIsWrittenReadsBackTheSame)
{
    const FormLayout l = sample();
    FormLayout back;
    ASSERT_EQ(parseFormLayout(formatFormLayout(l), back), "");
    EXPECT_EQ(back, l);
}

// A form saved before the band heights, order and groups still opens, as it printed then.
TEST(FormLayout, AFormSavedBeforeStillOpens)
{
    const std::string old = "CRVFORM 1\n"
                            "type \"PrintAPCheckFM\"\n"
                            "title \"Checks\"\n"
                            "source \"APVENDOR\"\n"
                            "paper \"Letter\" \"Portrait\"\n"
                            "detail 3600\n"
                            "records 20\n"
                            "readonly 0\n"
                            "device \"\"\n"
                            "text band=header x=500 y=400 w=0 h=0 font=\"Arial\" size=14 bold=1 italic=0 text=\"Checks\"\n"
                            "field band=detail x=2600 y=300 w=4000 h=0 font=\"Arial\" size=11 bold=1 italic=0 "
                            "field=\"APV:VendorName\" picture=\"@s50\"\n"
                            "line band=detail x=2600 y=520 w=5200 h=0\n";
    FormLayout l;
    ASSERT_EQ(parseFormLayout(old, l), "");
    EXPECT_EQ(l.headerHeight, 1500);
    EXPECT_EQ(l.footerHeight, 1000);
    EXPECT_EQ(l.detailHeight, 3600);
    EXPECT_TRUE(l.sort.empty() && l.filter.empty() && l.group.empty());
    ASSERT_EQ(l.items.size(), 3u);
    EXPECT_EQ(l.items[1].align, Align::Left);
    EXPECT_EQ(l.items[2].weight, 0);
    FormLayout again;
    ASSERT_EQ(parseFormLayout(formatFormLayout(l), again), "");
    EXPECT_EQ(again, l);
}

TEST(FormLayout, FaultsNameTheirLine)
{
    struct Case {
        std::string text, error;
    } cases[] = {
        {"", "not a form file (it is empty)"},
        {"FORM 2\n", "line 1: not a form file (it must start with \"CRVFORM 1\")"},
        {"CRVFORM 1\ntype \"open\n", "line 2: a quoted text is not closed"},
        {"CRVFORM 1\nmargin 4\n", "line 2: unknown line \"margin\""},
        {"CRVFORM 1\ntext band=side\n", "line 2: band must be header, detail, footer, groupheader or groupfooter"},
        {"CRVFORM 1\ntext field=\"APV:Name\"\n", "line 2: field is not a setting of a text item"},
        {"CRVFORM 1\nline font=\"Arial\"\n", "line 2: font is not a setting of a line item"},
        {"CRVFORM 1\nbox text=\"x\"\n", "line 2: text is not a setting of a box item"},
        {"CRVFORM 1\ntext weight=3\n", "line 2: weight is not a setting of a text item"},
        {"CRVFORM 1\ntext colour=3\n", "line 2: unknown setting colour"},
        {"CRVFORM 1\nfield field=\"A:B\" align=middle\n", "line 2: align must be left, center or right"},
        {"CRVFORM 1\nfield field=\"A:B\" total=median\n", "line 2: total must be sum, count, average, min or max"},
        {"CRVFORM 1\nline weight=999\n", "line 2: weight must be a number from 0 to 250"},
        {"CRVFORM 1\npaper \"Tabloid\" \"Portrait\"\n", "line 2: the paper must be Letter, Legal, A4 or Executive"},
        {"CRVFORM 1\ngroup header=3\n", "line 2: group names its field first"},
        {"CRVFORM 1\ngroup \"A:B\" newpage=2\n", "line 2: group newpage must be a number from 0 to 1"},
        {"CRVFORM 1\ntext band=groupheader\n", "a text item is on the groupheader band, but the form has no group"},
        {"CRVFORM 1\ntext x=99999\n", "line 2: x must be a number from 0 to 17000"},
        {"CRVFORM 1\ntext x=12a\n", "line 2: x must be a number from 0 to 17000"},
        {"CRVFORM 1\nfield x=1\n", "line 2: a field item names no field"},
        {"CRVFORM 1\npaper \"Letter\" \"Sideways\"\n", "line 2: the orientation must be Portrait or Landscape"},
        {"CRVFORM 1\nrecords 0\n", "line 2: records must be a number from 1 to 10000"},
    };
    for (const Case& c : cases) {
        FormLayout l = sample();
        EXPECT_EQ(parseFormLayout(c.text, l), c.error) << c.text;
        EXPECT_EQ(l, sample()) << "a refused file leaves the layout as it was: " << c.text;
    }
}

TEST(FormStore, OnlyPlainFileNamesAreForms)
{
    const fs::path folder = "/data/company";
    EXPECT_EQ(formPath(folder, "Check.rpt"), folder / "Check.rpt");
    EXPECT_EQ(formPath(folder, "Copy of Check.rpt"), folder / "Copy of Check.rpt");
    for (const char* bad : {"", "..", ".", "../Check.rpt", "sub/Check.rpt", "..\\Check.rpt", "/etc/passwd", "C:Check.rpt"})
        EXPECT_TRUE(formPath(folder, bad).empty()) << bad;
    EXPECT_TRUE(formPath(folder, std::string(81, 'a')).empty());
}

class Folder : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = fs::path(testing::TempDir()) / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void write(const std::string& name, const std::string& type, bool readOnly = false)
    {
        FormLayout l;
        l.type = type;
        l.title = name + " title";
        l.readOnly = readOnly;
        ASSERT_EQ(writeFormFile(dir_ / name, l), "");
    }
    fs::path dir_;
};

// A save that fails names the folder whose disk refused it; a save leaves nothing beside the
// form, and what saves of ended processes left there is cleared (a live one's stays).
TEST_F(Folder, SavesLeaveNothingBesideTheFormAndAFailureNamesItsFolder)
{
    const std::string e = writeFormFile(dir_ / "missing" / "Check.rpt", FormLayout{});
    EXPECT_NE(e.find((dir_ / "missing").string()), std::string::npos) << e;
    write("Check.rpt", "PrintAPCheckFM");
    const fs::path ended = dir_ / ".Check.rpt.999999.tmp", live = dir_ / (".Check.rpt." + std::to_string(getpid()) + ".tmp");
    std::ofstream(ended) << "half";
    std::ofstream(live) << "half";
    EXPECT_EQ(removeStaleFormTemps(dir_), 1);
    EXPECT_FALSE(fs::exists(ended));
    EXPECT_TRUE(fs::exists(live));
    fs::remove(live);
    std::vector<std::string> names;
    for (const auto& f : fs::directory_iterator(dir_))
        names.push_back(f.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"Check.rpt"});
}

TEST_F(Folder, TheTreeHasAFolderPerTypeWithItsFormsBelow)
{
    write("b.rpt", "PrintA");
    write("a.rpt", "PrintA", true);
    write("c.rpt", "PrintB");
    write("lost.rpt", "PrintNobody");
    std::ofstream(dir_ / "junk.rpt") << "not a form";
    std::ofstream(dir_ / "notes.txt") << "CRVFORM 1\n";
    std::vector<TreeRow> q;
    CReportManager kit;
    kit.REPORTTREEQUEUE = &q;
    kit.REPORTTYPES = {{"PrintA", "Type A"}, {"PrintB", "Type B"}, {"PrintC", "Type C"}};
    kit.FINDPATH = dir_.string();
    kit.REFRESHTREE();
    std::vector<std::string> shown;
    for (const TreeRow& r : q)
        shown.push_back(std::to_string(r.icon) + " " + std::to_string(r.level) + " " + r.display + " " + r.fileName +
                        " " + r.reportType + (r.readOnly ? " ro" : ""));
    EXPECT_EQ(shown, (std::vector<std::string>{"2 -1 Type A  PrintA", "3 2 a.rpt title a.rpt PrintA ro",
                                                "3 2 b.rpt title b.rpt PrintA", "2 -1 Type B  PrintB",
                                                "3 2 c.rpt title c.rpt PrintB", "2 -1 Type C  PrintC",
                                                // A file that is no form is shown, with why, in a folder of its own.
                                                "2 -1 Forms That Cannot Be Read  ", "3 2 junk (cannot be read) junk.rpt "}));
    EXPECT_NE(q.back().fault.find("junk.rpt"), std::string::npos) << q.back().fault;
    EXPECT_GT(q[1].fileDate, 0);
    EXPECT_GT(q[1].fileSize, 0);

    // A second click on the file column reverses the forms of every folder.
    kit.SETSORTORDER(2);
    kit.SETSORTORDER(2);
    EXPECT_EQ(q[1].fileName, "b.rpt");
    EXPECT_EQ(kit.SORTDIRECTION, 1);

    // Printer settings live in the form file itself.
    kit.target = 2;
    EXPECT_EQ(kit.UPDATEDEVMODE(1, "Front Office"), "");
    FormLayout l;
    ASSERT_EQ(readFormFile(dir_ / "b.rpt", l), "");
    EXPECT_EQ(l.device, "Front Office");
    EXPECT_EQ(kit.UPDATEDEVMODE(0), "");
    ASSERT_EQ(readFormFile(dir_ / "b.rpt", l), "");
    EXPECT_EQ(l.device, "");

    // Removing deletes the file and its row; a folder row is not a form.
    EXPECT_EQ(kit.REMOVEENTRY(), "");
    EXPECT_FALSE(fs::exists(dir_ / "b.rpt"));
    EXPECT_EQ(q.size(), 7u);
    kit.target = 1;
    EXPECT_EQ(kit.REMOVEENTRY(), "No form is selected.");
}

// Every shipped standard parses, names fields its data file has and stays on a letter page.
TEST(StandardForms, AreSoundForms)
{
    crvdata::registerAllFiles();
    crvmisc::registerBookFigures(); // the figures the listings print beside their records' fields
    int count = 0;
    for (const auto& e : fs::directory_iterator(CRV_STANDARD_FORMS)) {
        ++count;
        FormLayout l;
        ASSERT_EQ(readFormFile(e.path(), l), "") << e.path();
        // Every field, formula, order, group and filter is one of its files'.
        EXPECT_EQ(checkLayout(l), "") << e.path();
        for (const FormItem& i : l.items) {
            EXPECT_LE(i.x + std::max(i.w, 0), 8300) << e.path();
            const int band = i.band == Band::Header ? l.headerHeight : i.band == Band::Footer ? l.footerHeight
                             : i.band == Band::GroupHeader ? l.groupHeaderHeight : i.band == Band::GroupFooter ? l.groupFooterHeight
                                                                                   : l.detailHeight;
            EXPECT_LE(i.y, band) << e.path() << " an item below its band";
        }
        EXPECT_LE(l.headerHeight + l.footerHeight + l.detailHeight, 11000) << e.path();
    }
    EXPECT_EQ(count, 45); // a form a type, and the vendors as labels too
}

} // namespace
