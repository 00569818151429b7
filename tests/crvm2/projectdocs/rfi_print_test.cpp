// The printed RFI: its address lines, its pages for each mode, the logo, and the report road
// to the previewer, the PDF and the e-mail.
#include <array>
#include <cstdio>
#include <fstream>
#include <optional>

#include "crvdata/APVENDOR.h"
#include "crvdata/IMAGES.h"
#include "crvdata/PDRFI.h"
#include "crvdata/POLIMITS.h"
#include "crvdata/SYSTEMS.h"
#include "crvm2/projectdocs/projectdocs.h"
#include "crvm2/projectdocs/rfi_addresses.h"
#include "crvm2/projectdocs/rfi_limits.h"
#include "crvm2/projectdocs/rfi_pages.h"
#include "harness.h"
#include "platform/kits/pdf/gui_app.h"
#include "platform/kits/pdf/page_check.h"
#include "platform/kits/previewer/page_image.h"
#include "platform/runtime/report/page.h"

using namespace crvdata;
using namespace crvm2::projectdocs;
using pdtest::run;

namespace {

TEST(RfiAddresses, CompanyLinesCloseUpBlankLines)
{
    struct Case {
        CompanyAddress a;
        Lines expected;
    } cases[] = {
        {{"1 Main St", "Suite 2", "Akron", "OH", "44301", "555-1000", ""},
         {"1 Main St", "Suite 2", "Akron, OH  44301", "555-1000"}},
        {{"1 Main St", "", "Akron", "OH", "44301", "555-1000", ""}, {"1 Main St", "Akron, OH  44301", "555-1000", ""}},
        {{"1 Main St", "Suite 2", "Akron", "OH", "44301", "555-1000", "555-1001"},
         {"1 Main St", "Suite 2", "Akron, OH  44301", "555-1000  FAX555-1001"}},
        {{"", "", "", "OH", "44301", "", ""}, {"OH  44301", "", "", ""}},
        {{"", "", "", "", "", "555-1000", ""}, {"555-1000", "", "", ""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(companyLines(c.a), c.expected) << c.a.address1 << "/" << c.a.city;
}

TEST(RfiAddresses, BlocksTakeTheCompanyOrTheAddresseesAddressByKind)
{
    const Lines company{"1 Main St", "Akron, OH  44301", "555-1000", ""};
    RfiParties p{"Our Co", "O", "Acme Supply", "V", {"9 Elm", "", "OH  44302"}};
    EXPECT_EQ(submittedBy(p, company), (Lines{"Our Co", "1 Main St", "Akron, OH  44301", "555-1000"}));
    // Only a blank first address line closes up; a blank second one stays a gap.
    EXPECT_EQ(submittedTo(p, company), (Lines{"Acme Supply", "9 Elm", "", "OH  44302"}));
    p.sentToAddress = {"", "PO Box 7", "OH  44302"};
    EXPECT_EQ(submittedTo(p, company), (Lines{"Acme Supply", "PO Box 7", "OH  44302", ""}));
    p.fromType = "";
    p.sentToType = "";
    EXPECT_EQ(submittedBy(p, company), (Lines{"Our Co", "", "", ""}));
    EXPECT_EQ(submittedTo(p, company), (Lines{"Acme Supply", "", "", ""}));
    EXPECT_EQ(cityLine("", "OH", "44302"), "OH  44302");
}

class RfiPrint : public pdtest::Company {
protected:
    void SetUp() override
    {
        Company::SetUp();
        rfiNumberCopy().reset(); // no limits window has opened in this test
        add<SYSTEMS_File, SYSTEMS_Record>(SYSTEMS, SYS, [](SYSTEMS_Record& r) {
            r.CompanyName = "Harbor Builders";
            r.Address1 = "1 Main St";
            r.City = "Akron";
            r.State = "OH";
            r.Zip = "44301";
            r.Phone = "555-1000";
            r.Fax = "555-1001";
        });
        crv::test::openAsProgram(company_->path());
        add<APVENDOR_File, APVENDOR_Record>(APVENDOR, APV, [](APVENDOR_Record& r) {
            r.VendorID = 42;
            r.VendorName = "Acme Supply";
            r.Address = "9 Elm";
            r.State = "OH";
            r.Zip = "44302";
        });
        for (const char* n : {"A-200", "A-100", "B-1", "A-199", "A-150"})
            rfi(n, n[0] == 'B' ? "J-2" : "J-1");
    }
    void rfi(const char* number, const char* job)
    {
        add<PDRFI_File, PDRFI_Record>(PDRFI, PDR, [&](PDRFI_Record& r) {
            r.Number = number;
            r.JobID = job;
            r.From = "Harbor Builders";
            r.FromType = "O";
            r.SentTo = "Acme Supply";
            r.SentToType = "V";
            r.SentToID = 42;
        });
    }
    void limits(uint8_t selected, const char* from, const char* to)
    {
        add<POLIMITS_File, POLIMITS_Record>(POLIMITS, POL, [&](POLIMITS_Record& r) {
            r.LimitID = 1;
            r.Report = "Generate RFIs";
            r.SelectedPONumbers = selected;
            r.POFrom = from;
            r.POTo = to;
        });
    }
    // Each page's texts, one line per text operation.
    std::vector<std::vector<std::string>> pages(const std::string& mode)
    {
        std::vector<std::vector<std::string>> out;
        crv::runMain([&] {
            crv::report::PageQueue q = rfiPages(mode);
            for (const std::string& f : q) {
                auto& texts = out.emplace_back();
                const crv::report::Page page = crv::report::readPageFile(f);
                for (const crv::report::PageOp* op : page.texts())
                    if (!crv::clipView(op->text).empty())
                        texts.push_back(op->text);
            }
            crv::report::deletePageFiles(q);
        });
        return out;
    }
    // What the page check finds on each page, inside a printer's reach of a quarter inch.
    std::vector<std::string> layoutFaults(const std::string& mode)
    {
        std::vector<std::string> out;
        crv::runMain([&] {
            crv::report::PageQueue q = rfiPages(mode);
            if (!q.empty() && mode == "RFI-2026-000123") { // the form at its fullest, for a look
                std::filesystem::create_directories(CRV_BINARY_DIR "/screenshots");
                EXPECT_EQ(crv::previewer::renderPageImage(q[0], CRV_BINARY_DIR "/screenshots/rfi_page.png", 100), "");
            }
            for (size_t i = 0; i < q.size(); ++i)
                for (const std::string& f : crv::pdf::pageLayoutFaults(crv::report::readPageFile(q[i]), 250))
                    out.push_back("page " + std::to_string(i + 1) + ": " + f);
            crv::report::deletePageFiles(q);
        });
        return out;
    }
    static std::string numberOf(const std::vector<std::string>& page)
    {
        return page.size() > 2 ? page[2] : std::string(); // after the title and "RFI #:"
    }
};

TEST_F(RfiPrint, ARangePrintsTheNumbersBetweenItsEndsOnePageEach)
{
    limits(1, "A-100", "A-199");
    const auto p = pages("");
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(numberOf(p[0]), "A-100");
    EXPECT_EQ(numberOf(p[1]), "A-150");
    EXPECT_EQ(numberOf(p[2]), "A-199");
}

TEST_F(RfiPrint, WithoutARangeEveryRfiOfEveryJobPrintsInNumberOrder)
{
    limits(0, "", "");
    std::vector<std::string> numbers;
    for (const auto& page : pages(""))
        numbers.push_back(numberOf(page));
    EXPECT_EQ(numbers, (std::vector<std::string>{"A-100", "A-150", "A-199", "A-200", "B-1"}));
}

TEST_F(RfiPrint, OneRfiPageShowsTheFormWithBothAddressBlocks)
{
    limits(0, "", "");
    const auto p = pages("A-150");
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0], (std::vector<std::string>{
                        "Request for Information", "RFI #:", "A-150", "Harbor Builders", "1 Main St",
                        "Akron, OH  44301", "555-1000  FAX555-1001", "Submitted To:", "Submitted By:",
                        "Acme Supply", "Harbor Builders", "9 Elm", "1 Main St", "Akron, OH  44301", "OH  44302",
                        "555-1000  FAX555-1001", "Request for Information Number:", "A-150",
                        "By_________________________________  Date_____________",
                        "By_________________________________  Date_____________"}));
}

TEST_F(RfiPrint, PagesFitThePaperAndNoTextOverprintsAnother)
{
    ASSERT_EQ(crv::pdf::ensureGuiApplication(), "");
    // The longest texts a form is likely to carry: a full RFI number and long names.
    crv::test::writeSettings([](SYSTEMS_Record& r) { r.CompanyName = "Northwestern Mechanical Contractors Inc"; });
    add<PDRFI_File, PDRFI_Record>(PDRFI, PDR, [&](PDRFI_Record& r) {
        r.Number = "RFI-2026-000123";
        r.JobID = "J-1";
        r.From = "Northwestern Mechanical Contractors Inc";
        r.FromType = "O";
        r.SentTo = "Pacific Coast Engineering Associates LLC";
        r.SentToType = "V";
        r.SentToID = 42;
    });
    limits(0, "", "");
    for (const char* mode : {"", "RFI-2026-000123", "9999999999"}) {
        SCOPED_TRACE(mode);
        EXPECT_EQ(layoutFaults(mode), std::vector<std::string>{});
    }
}

TEST_F(RfiPrint, DummyFormHasTheCompanyBlockAndNoAddresses)
{
    limits(0, "", "");
    limits(1, "A-100", "A-100"); // a dummy prints once, however many limits records there are
    const auto p = pages("9999999999");
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0], (std::vector<std::string>{
                        "Request for Information", "RFI #:", "Harbor Builders", "1 Main St", "Akron, OH  44301",
                        "555-1000  FAX555-1001", "Submitted To:", "Submitted By:", "Request for Information Number:",
                        "By_________________________________  Date_____________",
                        "By_________________________________  Date_____________"}));
}

// A PNG header is all the form reads of a logo: its natural size.
void writePngHeader(const std::string& path, uint32_t w, uint32_t h)
{
    std::array<unsigned char, 33> b{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (int i = 0; i < 4; ++i) {
        b[16 + i] = uint8_t(w >> (24 - 8 * i));
        b[20 + i] = uint8_t(h >> (24 - 8 * i));
    }
    b[24] = 8;
    b[25] = 6;
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), b.size());
}

TEST_F(RfiPrint, LogoIsFittedToItsHeightScaledAndPlaced)
{
    const std::string logo = company_->path() + "/logo.png";
    writePngHeader(logo, 192, 163); // 2000 by 1698 thousandths of an inch
    limits(0, "", "");
    struct Case {
        const char* placement;
        bool shown;
        int logoX, logoW, logoH, nameX; // nameX 0: the company name does not print
    } cases[] = {
        {"N", false, 0, 0, 0, 1271},
        {"C", true, 293, 1001, 850, 1352},
        {"L", true, 563, 1001, 850, 0},
        {"B", true, 563, 1001, 850, 1271},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.placement);
        IMAGES.open();
        IMAGES.set();
        while (IMAGES.next() == 0)
            IMAGES.remove();
        IMAGES.close();
        add<IMAGES_File, IMAGES_Record>(IMAGES, IMG, [&](IMAGES_Record& r) {
            r.Type = "RFILogo";
            r.NumericID = 1;
            r.Filename = logo;
            r.Placement = c.placement;
        });
        crv::report::Page page;
        crv::runMain([&] {
            crv::report::PageQueue q = rfiPages("9999999999");
            page = crv::report::readPageFile(q.at(0));
            crv::report::deletePageFiles(q);
        });
        const crv::report::PageOp* image = nullptr;
        const crv::report::PageOp* name = nullptr;
        for (const crv::report::PageOp& op : page.ops) {
            if (op.kind == crv::report::PageOp::Image)
                image = &op;
            if (op.kind == crv::report::PageOp::Text && op.text == "Harbor Builders")
                name = &op;
        }
        ASSERT_EQ(image != nullptr, c.shown);
        if (image) {
            EXPECT_EQ(image->x, c.logoX);
            EXPECT_EQ(image->w, c.logoW);
            EXPECT_EQ(image->h, c.logoH);
        }
        ASSERT_EQ(name != nullptr, c.nameX != 0);
        if (name) {
            EXPECT_EQ(name->x, c.nameX);
        }
    }
}

TEST_F(RfiPrint, ARunWritesBackTheNumberTheLimitsWindowFound)
{
    limits(0, "", "");
    struct Case {
        std::optional<std::string> copy;
        uint32_t stored, expected;
    } cases[] = {{std::string("12"), 5, 12}, {std::string(""), 5, 0}, {std::nullopt, 5, 5}};
    for (const Case& c : cases) {
        POLIMITS.open();
        POLIMITS.set(POLIMITS.KeyLimitID);
        POLIMITS.next();
        POL.StoredNumber = c.stored;
        POLIMITS.put();
        POLIMITS.close();
        rfiNumberCopy() = c.copy;
        EXPECT_EQ(pages("9999999999").size(), 1u);
        POLIMITS.open();
        POLIMITS.set(POLIMITS.KeyLimitID);
        POLIMITS.next();
        EXPECT_EQ(POL.StoredNumber, c.expected) << c.copy.value_or("none");
        POLIMITS.close();
    }
    rfiNumberCopy().reset();
}

TEST_F(RfiPrint, EmailFromThePreviewerWritesThePdfThatIsMailed)
{
    crv::Script s;
    s.window("PRINTPREVIEW").press("Email RFI (pdf)");
    s.outside.answer("Yes", "Create PDF anyway?");
    s.window("Email Report")
        .type("To", "pm@client.test")
        .press("&Send")
        .answer("OK", "not e-mailed") // no mail server set up
        .press("&Cancel");
    limits(0, "", "");
    auto r = run(crvm2::PrintRFI, s, 0, [] { REPORTFILTER = "A-150"; });
    const std::string pdf = company_->path() + "/Request For Information.pdf";
    ASSERT_TRUE(std::filesystem::exists(pdf)) << r.transcript();
    EXPECT_EQ(PDFFILENAME.str(), pdf);
    std::string text;
    if (FILE* p = popen(("pdftotext -layout '" + pdf + "' - 2>/dev/null").c_str(), "r")) {
        char buf[4096];
        for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;)
            text.append(buf, n);
        pclose(p);
    }
    for (const char* expected : {"Request for Information", "A-150", "Submitted To:", "Acme Supply", "9 Elm",
                                 "Harbor Builders", "555-1000 FAX555-1001"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
}

TEST_F(RfiPrint, NoPagesSaysWhyAndPrintsNothing)
{
    limits(1, "C-1", "C-9");
    crv::Script s;
    s.outside.answer("OK", "Your Limits have excluded all 5 records!");
    auto r = run(crvm2::PrintRFI, s);
    EXPECT_NE(r.transcript().find("message \"Nothing to Print...\" information"), std::string::npos) << r.transcript();
    EXPECT_EQ(r.response, 2); // no previewer answered
}

} // namespace
