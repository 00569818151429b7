// The form designer through its window, opened from the form manager as a user opens it: items
// dragged and sized with the mouse on the page and moved with the keys, several at once,
// aligned; undo and redo; fields picked from the form's files; questions before a delete and
// before closing with unsaved edits; an unknown field refused when saved; a new form in the
// manager as soon as it is saved; the preview over sample data; pictures kept in the company
// folder; where the moved item prints, by pdftotext -bbox; a click that moves nothing, the keys
// on the page, items kept on the page, Save As, paste into another designer, and two stations
// saving one form.
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

#include "crvm2/reportforms/report_manager.h"
#include "harness.h"
#include "platform/kits/formdesigner/design_canvas.h"
#include "platform/kits/formdesigner/designer.h"
#include "platform/kits/formdesigner/form_layout.h"
#include "platform/runtime/files/folder_lock.h"

namespace {

using namespace formstest;
namespace cf = crv::forms;

class Designer : public DemoCompany {
protected:
    cf::FormLayout form(const std::string& name)
    {
        cf::FormLayout l;
        EXPECT_EQ(cf::readFormFile(data() / name, l), "");
        return l;
    }
    // Where an item's point (thousandths of an inch in from its top left) is on the designer's
    // page at its first zoom, in the picture's pixels.
    std::pair<int, int> at(const cf::FormLayout& l, size_t item, int dx, int dy)
    {
        const cf::Rect r = cf::Canvas(l).rectOf(l.items.at(item));
        return {cf::toPixels(r.x + dx, 100), cf::toPixels(r.y + dy, 100)};
    }
    // The form manager with the form's Change pressed; the designer's steps as given.
    Ran design(const std::string& file, const std::function<void(crv::WindowScript&)>& steps, crv::Script s = {})
    {
        s.window("Quillmark").press("E&xpand all").choose("?TREECONTROL", file, 2).press("&Change").press("Close");
        steps(s.window("FormDesigner"));
        return run(crvm2::ReportManager, s);
    }
    static const cf::FormItem* find(const cf::FormLayout& l, const std::string& textOrField)
    {
        for (const cf::FormItem& i : l.items)
            if (i.text == textOrField || i.field == textOrField)
                return &i;
        return nullptr;
    }
};

TEST_F(Designer, AnItemIsDraggedByTheMouseOntoTheGridAndPrintsWhereItWasDropped)
{
    const cf::FormLayout before = form("VendorList.rpt");
    ASSERT_EQ(before.items[0].text, "Accounts Payable Vendors");
    // Named values, not a structured binding: the lambda below captures them.
    const std::pair<int, int> start = at(before, 0, 100, 60);
    const int px = start.first, py = start.second;
    const std::string pdf = (data() / "moved.pdf").string();
    crv::Script s;
    s.window("Which Records to Print").press("&Print");
    s.window("PRINTPREVIEW").press("Generate PDF File");
    Ran r = design("VendorList.rpt", [&](crv::WindowScript& d) {
        // An inch right and a quarter down, in three moves of the mouse.
        d.mouse("?Page", "down", px, py).mouse("?Page", "move", px + 40, py + 10).mouse("?Page", "move", px + 96, py + 24);
        d.mouse("?Page", "up", px + 96, py + 24).read("dragged");
        d.press("&Undo").read("undone").press("&Redo").read("redone");
        d.press("&Save").press("&Print").file(pdf).answer("&No", "view the PDF file").press("&Close");
    }, s);
    auto xShown = [&](const std::string& reading) {
        const std::string& t = r.reading(reading);
        const size_t at = t.find("?X");
        return at == std::string::npos ? std::string() : t.substr(at, t.find('\n', at) - at);
    };
    EXPECT_NE(xShown("dragged").find("1.500"), std::string::npos) << r.reading("dragged");
    EXPECT_NE(xShown("undone").find("0.500"), std::string::npos) << xShown("undone");
    EXPECT_NE(xShown("redone").find("1.500"), std::string::npos) << xShown("redone");

    const cf::FormLayout after = form("VendorList.rpt");
    EXPECT_EQ(after.items[0].x, 1500);
    EXPECT_EQ(after.items[0].y % 125, 0) << "on the eighth-inch grid";
    EXPECT_NEAR(after.items[0].y, before.items[0].y + 250, 62);
    EXPECT_EQ(after.items.size(), before.items.size());
    for (size_t i = 1; i < after.items.size(); ++i)
        EXPECT_EQ(after.items[i], before.items[i]) << "only the dragged item moved";

    // Printed an inch and a half in: 108 points.
    ASSERT_TRUE(fs::exists(pdf)) << r.transcript();
    const std::string bbox = shell("pdftotext -bbox '" + pdf + "' -");
    const size_t word = bbox.find(">Accounts<");
    ASSERT_NE(word, std::string::npos) << bbox.substr(0, 1500);
    const size_t x = bbox.rfind("xMin=\"", word);
    EXPECT_NEAR(std::stod(bbox.substr(x + 6)), 108.0, 1.5);
}

TEST_F(Designer, SeveralItemsAreSelectedMovedAlignedAndSized)
{
    const cf::FormLayout before = form("VendorList.rpt");
    // The detail band's five fields, caught in one rubber band from the band's left edge.
    std::vector<size_t> fields;
    for (size_t i = 0; i < before.items.size(); ++i)
        if (before.items[i].band == cf::Band::Detail)
            fields.push_back(i);
    ASSERT_EQ(fields.size(), 5u);
    const cf::Canvas canvas(before);
    const cf::Canvas::Area* detail = canvas.area(cf::Band::Detail);
    const int left = cf::toPixels(cf::Canvas::Ruler + 100, 100), top = cf::toPixels(detail->top + 2, 100);
    const int right = cf::toPixels(cf::Canvas::Ruler + 8200, 100), bottom = cf::toPixels(detail->top + detail->height - 2, 100);
    // The first field's right edge, to widen it by half an inch.
    const cf::FormItem& first = before.items[fields[0]];
    const cf::Rect fr = canvas.rectOf(first);
    const int hx = cf::toPixels(fr.x + fr.w, 100), hy = cf::toPixels(fr.y + fr.h / 2, 100);
    Ran r = design("VendorList.rpt", [&](crv::WindowScript& d) {
        d.mouse("?Page", "down", left, top).mouse("?Page", "move", right, bottom).mouse("?Page", "up", right, bottom);
        d.key("Down").key("Down");                           // all five a quarter inch lower
        d.press("Align Left");                               // onto the current one's left edge
        d.press("&Undo");                                    // and back beside each other
        d.choose("?ItemList", first.field);                  // one alone
        d.mouse("?Page", "down", hx, hy + 24).mouse("?Page", "move", hx + 48, hy + 24).mouse("?Page", "up", hx + 48, hy + 24);
        d.press("&Save").press("&Close");
    });
    const cf::FormLayout after = form("VendorList.rpt");
    for (size_t k : fields) {
        SCOPED_TRACE(before.items[k].field);
        EXPECT_EQ(after.items[k].y, before.items[k].y + 250);
        EXPECT_EQ(after.items[k].x, before.items[k].x) << "the alignment was undone";
    }
    // Its right edge half an inch out, on the grid.
    EXPECT_EQ((after.items[fields[0]].x + after.items[fields[0]].w) % 125, 0);
    EXPECT_NEAR(after.items[fields[0]].w, first.w + 500, 62) << r.transcript();
    EXPECT_EQ(after.items[fields[1]].w, before.items[fields[1]].w);
}

TEST_F(Designer, AlignLeftLinesTheSelectionUpWithTheCurrentItem)
{
    const cf::FormLayout before = form("VendorList.rpt");
    // The column headings "Vendor" and "City", in one rubber band.
    const cf::FormItem* vendor = find(before, "Vendor");
    const cf::FormItem* city = find(before, "City");
    ASSERT_TRUE(vendor && city);
    const cf::Canvas canvas(before);
    const cf::Rect v = canvas.rectOf(*vendor), c = canvas.rectOf(*city);
    const int x0 = cf::toPixels(v.x - 50, 100), y0 = cf::toPixels(v.y - 30, 100);
    const int x1 = cf::toPixels(c.x + 100, 100), y1 = cf::toPixels(c.y + c.h - 20, 100);
    design("VendorList.rpt", [&](crv::WindowScript& d) {
        d.mouse("?Page", "down", x0, y0).mouse("?Page", "move", x1, y1).mouse("?Page", "up", x1, y1);
        d.press("Align Left").press("&Save").press("&Close");
    });
    const cf::FormLayout after = form("VendorList.rpt");
    EXPECT_EQ(find(after, "Vendor")->x, city->x) << "the later of the two is the current item";
    EXPECT_EQ(find(after, "City")->x, city->x);
}

TEST_F(Designer, SpaceAcrossLeavesEqualGapsBetweenTheFirstAndTheLast)
{
    const cf::FormLayout before = form("VendorList.rpt");
    const char* headings[] = {"Vendor", "City", "State", "Contact", "Phone"};
    const cf::Canvas canvas(before);
    const cf::Rect first = canvas.rectOf(*find(before, "Vendor")), last = canvas.rectOf(*find(before, "Phone"));
    const int x0 = cf::toPixels(first.x - 40, 100), y0 = cf::toPixels(first.y - 30, 100);
    const int x1 = cf::toPixels(last.x + 60, 100), y1 = cf::toPixels(last.y + last.h - 20, 100);
    design("VendorList.rpt", [&](crv::WindowScript& d) {
        d.choose("?ItemList", "City").key("Right").key("Right").key("Right"); // out of step, three eighths right
        d.mouse("?Page", "down", x0, y0).mouse("?Page", "move", x1, y1).mouse("?Page", "up", x1, y1);
        d.press("Space Across").press("&Save").press("&Close");
    });
    const cf::FormLayout after = form("VendorList.rpt");
    const cf::Canvas shown(after);
    std::vector<int> gaps;
    for (size_t i = 0; i + 1 < std::size(headings); ++i) {
        const cf::Rect a = shown.rectOf(*find(after, headings[i])), b = shown.rectOf(*find(after, headings[i + 1]));
        gaps.push_back(b.x - (a.x + a.w));
    }
    for (int g : gaps)
        EXPECT_NEAR(g, gaps.front(), 2) << "equal gaps";
    EXPECT_EQ(find(after, "Vendor")->x, find(before, "Vendor")->x) << "the first stays";
    EXPECT_EQ(find(after, "Phone")->x, find(before, "Phone")->x) << "and the last";
    EXPECT_EQ(find(after, "City")->x, find(before, "City")->x) << "back in step with the others";
}

TEST_F(Designer, FieldsComeFromTheListAndDeletingOrClosingAsksFirst)
{
    const size_t items = form("VendorList.rpt").items.size();
    Ran r = design("VendorList.rpt", [&](crv::WindowScript& d) {
        d.choose("?FieldList", "APV:Phone").press("Add Fiel&d").read("added");
        d.press("Dele&te Item").answer("&No", "Delete the selected item from the form?");
        d.press("&Close").answer("&No", "changes that are not saved");
    });
    EXPECT_NE(r.reading("added").find("APV:Phone"), std::string::npos);
    EXPECT_EQ(form("VendorList.rpt").items.size(), items) << "closed without saving: the form as it was";

    // A field of the file the source belongs to, and a value of the print, saved on closing.
    crv::Script formulas;
    formulas.window("Formula of the Field").type("?Text", "API:Nothing + 1").press("&OK");
    formulas.window("Formula of the Field").type("?Text", "API:ApprovedAmount - API:Payments").press("&OK");
    design("APAging.rpt", [&](crv::WindowScript& d) {
        d.choose("?FieldList", "APV:Phone").press("Add Fiel&d");
        d.choose("?FieldList", "PAGE").press("Add Fiel&d");
        // A formula over names the form's files do not have is refused; one over theirs is taken.
        d.choose("?FieldList", "API:InvoiceNo").press("Add Fiel&d");
        d.press("For&mula...").answer("OK", "API:Nothing");
        d.press("For&mula...");
        d.press("&Close").answer("&Yes", "changes that are not saved");
    }, formulas);
    const cf::FormLayout saved = form("APAging.rpt");
    ASSERT_GE(saved.items.size(), 3u);
    EXPECT_EQ(saved.items[saved.items.size() - 3].field, "APV:Phone");
    EXPECT_EQ(saved.items[saved.items.size() - 2].field, "PAGE");
    EXPECT_EQ(saved.items.back().field, "=API:ApprovedAmount - API:Payments");
}

TEST_F(Designer, AFormWhoseFieldsItsDataFileLacksIsRefusedWhenSaved)
{
    const cf::FormLayout before = form("VendorList.rpt");
    // Saving the changed data file is refused, naming a field the new file lacks.
    crv::Script s;
    s.window("Form Settings").choose("?Source", "GLMASTER").press("&OK");
    Ran refused = design("VendorList.rpt", [&](crv::WindowScript& d) {
        d.press("&Form...").press("&Save").answer("OK", "is not a field of GLMASTER");
        d.press("&Close").answer("&No", "changes that are not saved");
    }, s);
    EXPECT_EQ(form("VendorList.rpt"), before) << refused.transcript();
}

TEST_F(Designer, ANewFormSavedInTheDesignerShowsInTheManagerAtOnce)
{
    crv::Script s;
    auto& m = s.window("Quillmark");
    m.press("E&xpand all").choose("?TREECONTROL", "Accounts Payable Vendors").press("&Insert");
    // The manager waits on while the designer runs on its own thread: each wait gives it a turn.
    for (int i = 0; i < 30; ++i)
        m.timers(1);
    m.read("after").press("Close");
    s.window("FormDesigner").press("Add &Text").type("?Text", "Vendors to call").press("&Save").press("&Close");
    s.window("Save New Form").type("?Text", "Calls").press("&OK");
    Ran r = run(crvm2::ReportManager, s);
    EXPECT_TRUE(fs::exists(data() / "Calls.rpt"));
    EXPECT_NE(r.reading("after").find("Calls.rpt"), std::string::npos) << r.reading("after");
}

TEST_F(Designer, ThePreviewShowsTheFormOverSampleData)
{
    PrintedTexts printed;
    crv::Script s;
    s.window("PRINTPREVIEW").press("&Print");
    design("PriceQuote.rpt", [&](crv::WindowScript& d) { d.press("Pre&view").press("&Close"); }, s);
    // The demo company's latest quotes, not the sample.
    EXPECT_FALSE(printed.has("Sample Customer, Inc."));
    EXPECT_TRUE(printed.has("QUOTE"));
}

TEST_F(Designer, APictureFromElsewhereIsCopiedIntoTheCompanyFolderAndKeptByItsName)
{
    static const unsigned char png[] = {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48,
                                        0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x02, 0x00, 0x00,
                                        0x00, 0x90, 0x77, 0x53, 0xde, 0x00, 0x00, 0x00, 0x0c, 0x49, 0x44, 0x41, 0x54, 0x78,
                                        0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0x00, 0x00, 0x03, 0x01, 0x01, 0x00, 0xc9, 0xfe, 0x92,
                                        0xef, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
    const fs::path elsewhere = fs::path(testing::TempDir()) / "logo-elsewhere";
    fs::create_directories(elsewhere);
    fs::create_directories(data() / "art");
    for (const fs::path& p : {elsewhere / "logo.png", data() / "art" / "mark.png"})
        std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(png), sizeof png);
    design("VendorList.rpt", [&](crv::WindowScript& d) {
        d.press("Add Pict&ure").press("Picture Fi&le...").file((elsewhere / "logo.png").string());
        d.press("Add Pict&ure").press("Picture Fi&le...").file((data() / "art" / "mark.png").string());
        d.press("&Save").press("&Close");
    });
    const cf::FormLayout l = form("VendorList.rpt");
    ASSERT_GE(l.items.size(), 2u);
    EXPECT_EQ(l.items[l.items.size() - 2].text, "logo.png") << "copied in, kept by its name";
    EXPECT_TRUE(fs::exists(data() / "logo.png"));
    EXPECT_EQ(l.items.back().text, "art/mark.png") << "already inside: its place in the folder";
    fs::remove_all(elsewhere);
}

} // namespace

namespace {

using namespace formstest;
namespace cf = crv::forms;

class DesignerEdits : public Designer {
protected:
    // The form's first item moved off the grid, as an older form may hold it.
    cf::FormLayout offGrid()
    {
        cf::FormLayout l = form("VendorList.rpt");
        l.items[0].x = 510;
        EXPECT_EQ(cf::writeFormFile(data() / "VendorList.rpt", l), "");
        return l;
    }
};

// A press and release on one spot picks the item and changes nothing; the keys work with the
// page focused; an item dragged past the page's edge stays on the page.
TEST_F(DesignerEdits, AClickPicksWithoutMovingAndTheKeysWorkOnThePage)
{
    const cf::FormLayout before = offGrid();
    const std::pair<int, int> point = at(before, 0, 100, 60);
    const int px = point.first, py = point.second;
    Ran r = design("VendorList.rpt", [&](crv::WindowScript& d) {
        d.mouse("?Page", "down", px, py).mouse("?Page", "up", px, py).read("clicked");
        // Two inches right, then undone and redone by the keys while the page has the focus.
        d.mouse("?Page", "down", px, py).mouse("?Page", "move", px + 192, py).mouse("?Page", "up", px + 192, py);
        d.key("Ctrl+Z").read("undone").key("Ctrl+Y").read("redone");
        // Far past the right edge of the page.
        d.mouse("?Page", "down", px + 192, py).mouse("?Page", "move", px + 2000, py).mouse("?Page", "up", px + 2000, py);
        d.press("&Save").press("&Close");
    });
    auto line = [&](const std::string& reading, const std::string& control) {
        const std::string& t = r.reading(reading);
        const size_t at = t.find(control);
        return at == std::string::npos ? std::string() : t.substr(at, t.find('\n', at) - at);
    };
    EXPECT_NE(line("clicked", "?X").find("0.510"), std::string::npos) << "not snapped: " << line("clicked", "?X");
    EXPECT_NE(line("clicked", "&Undo").find("[disabled]"), std::string::npos) << "no step to undo";
    EXPECT_NE(line("undone", "?X").find("0.510"), std::string::npos) << line("undone", "?X");
    EXPECT_NE(line("redone", "?X").find("2.5"), std::string::npos) << line("redone", "?X");
    const cf::FormLayout after = form("VendorList.rpt");
    const cf::Canvas canvas(after);
    const cf::Rect rect = canvas.rectOf(after.items[0]);
    EXPECT_LE(after.items[0].x + rect.w, canvas.pageWidth()) << "kept on the page";
    EXPECT_GT(after.items[0].x, 2500);
}

// Save As writes the form under a new name and leaves the old one as it was; items copied in
// one designer window paste into another.
TEST_F(DesignerEdits, SaveAsKeepsTheOriginalAndCopiedItemsPasteIntoAnotherDesigner)
{
    const cf::FormLayout before = form("VendorList.rpt");
    const std::string original = shell("cat '" + (data() / "VendorList.rpt").string() + "'");
    const std::pair<int, int> point = at(before, 0, 100, 60);
    const int px = point.first, py = point.second;
    design("VendorList.rpt", [&](crv::WindowScript& d) {
        d.mouse("?Page", "down", px, py).mouse("?Page", "move", px + 96, py).mouse("?Page", "up", px + 96, py);
        d.press("Cop&y").press("Save &As...").press("&Close");
    }, [] {
        crv::Script s;
        s.window("Save Form As").type("?Text", "My Vendors").press("&OK");
        return s;
    }());
    EXPECT_EQ(shell("cat '" + (data() / "VendorList.rpt").string() + "'"), original) << "the original stays";
    const cf::FormLayout copy = form("My Vendors.rpt");
    EXPECT_EQ(copy.items[0].x, before.items[0].x + 1000);

    // A second designer, on another form, takes what the first copied.
    const cf::FormLayout other = form("JobList.rpt");
    crv::Script s;
    s.window("FormDesigner").press("Pa&ste").press("&Save").press("&Close");
    run([&] { cf::designForm(data(), "JobList.rpt", {}, {}); }, s);
    const cf::FormLayout pasted = form("JobList.rpt");
    ASSERT_EQ(pasted.items.size(), other.items.size() + 1);
    EXPECT_EQ(pasted.items.back().text, before.items[0].text);
}

// Two stations design one form: the one that saves later is told the other's save came first
// and writes nothing over it.
TEST_F(DesignerEdits, ALaterSaveNeverOverwritesAnotherStationsSave)
{
    const fs::path file = data() / "VendorList.rpt";
    const fs::path ready = data() / "station2.ready";
    std::fflush(nullptr);
    const pid_t station = fork();
    if (station == 0) {
        // The other station: holds the folder as a save does, and saves its change once this
        // station's designer has read the form.
        int rc = 1;
        {
            crv::FolderLock lock(file);
            cf::FormLayout l;
            if (lock.locked() && cf::readFormFile(file, l).empty()) {
                std::ofstream(ready) << "ready";
                ::sleep(3);
                l.title = "Changed at Station 2";
                rc = cf::writeFormFile(file, l).empty() ? 0 : 2;
            }
        }
        _exit(rc);
    }
    for (int i = 0; i < 200 && !fs::exists(ready); ++i)
        ::usleep(20000);
    ASSERT_TRUE(fs::exists(ready));
    const cf::FormLayout before = form("VendorList.rpt");
    const std::pair<int, int> point = at(before, 0, 100, 60);
    const int px = point.first, py = point.second;
    Ran r = design("VendorList.rpt", [&](crv::WindowScript& d) {
        d.mouse("?Page", "down", px, py).mouse("?Page", "move", px + 96, py).mouse("?Page", "up", px + 96, py);
        d.press("&Save").answer("OK", "changed by another station");
        d.press("&Close").answer("&No", "not saved");
    });
    int status = 0;
    waitpid(station, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    const cf::FormLayout after = form("VendorList.rpt");
    EXPECT_EQ(after.title, "Changed at Station 2") << r.transcript();
    EXPECT_EQ(after.items[0].x, before.items[0].x) << "this station's move did not go over it";
}

} // namespace
