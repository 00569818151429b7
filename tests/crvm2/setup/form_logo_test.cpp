// The logo window of the printed forms, as the options windows open it: one record per kind of
// form (or one for all), made when first opened, changed only by OK.
#include <filesystem>
#include <fstream>

#include "crvdata/IMAGES.h"
#include "crvm2/setup/formlogo/select_logo_file.h"
#include "crvm2/setup/options/setup_options.h"
#include "harness.h"
#include "platform/siblings/crvmisc/image_files.h"

using namespace crvdata;
using setuptest::line;

namespace {

class FormLogo : public setuptest::Company {
protected:
    void TearDown() override
    {
        while (IMAGES.isOpen())
            IMAGES.close();
        Company::TearDown();
    }
    struct Logo {
        bool found = false;
        std::string placement, file;
        uint32_t size = 0;
        int32_t id = 0;
    };
    Logo logo(const char* type)
    {
        Logo l;
        EXPECT_EQ(IMAGES.open(), 0);
        IMAGES.clear();
        IMG.Type = type;
        IMG.NumericID = 1;
        if (IMAGES.fetch(IMAGES.KeyTypeNumericID) == 0)
            l = {true, std::string(IMG.Placement.clip()), std::string(IMG.Filename.clip()), IMG.Size, IMG.RecordID};
        IMAGES.close();
        return l;
    }
    // A PNG header of the given size: all the window reads of the picture.
    std::string png(int width, int height)
    {
        const std::string path = company_->path() + "/logo.png";
        std::string b = "\x89PNG\r\n\x1a\n";
        b += std::string("\0\0\0\x0d", 4) + "IHDR";
        for (int v : {width, height})
            for (int shift : {24, 16, 8, 0})
                b += char((v >> shift) & 0xff);
        b += std::string("\x08\x02\0\0\0", 5) + std::string(4, '\0');
        std::ofstream(path, std::ios::binary) << b;
        return path;
    }
};

TEST_F(FormLogo, TheFirstOpeningOfAKindMakesItsRecordAndCancelKeepsIt)
{
    settings(0, [](SYSTEMS_Record& s) { s.PRICEQUOTEFORMAT = "Standard"; });
    crv::Script s;
    s.window("SetupOptionsSO").press("Logo Setup").press("&Cancel");
    s.window("SelectLogoFile").read("logo").press("Logo Only").close();
    const setuptest::Run r = setuptest::run(crvm2::SetupOptionsSO, s);
    EXPECT_EQ(line(r.reading("logo"), "window"), "window \"Selecting a Price Quote Logo\" (SelectLogoFile)");
    EXPECT_NE(r.reading("logo").find("= \"QUOTE\""), std::string::npos) << r.reading("logo");
    const Logo l = logo("PriceQuote");
    ASSERT_TRUE(l.found);
    EXPECT_EQ(l.placement, "N");
    EXPECT_EQ(l.size, 100u);
}

TEST_F(FormLogo, OkKeepsThePictureItsSizeAndPlacement)
{
    settings(0, [](SYSTEMS_Record& s) { s.POFORMAT = "Standard"; });
    const std::string picture = png(140, 56);
    crv::Script s;
    s.window("SetupOptionsPO").press("Select Purchase Order Logo").press("&Cancel");
    s.window("SelectLogoFile")
        .press("Logo and Company Information")
        .press("Select a Logo")
        .file(picture)
        .type("LOC:ImageSize", "150")
        .read("chosen")
        .press("&OK");
    const setuptest::Run r = setuptest::run(crvm2::SetupOptionsPO, s);
    EXPECT_EQ(line(r.reading("chosen"), "window"), "window \"Selecting a Purchase Order Logo\" (SelectLogoFile)");
    const Logo l = logo("POLogo");
    ASSERT_TRUE(l.found);
    EXPECT_EQ(l.placement, "C");
    EXPECT_EQ(l.size, 150u);
    EXPECT_EQ(l.file, picture);
    EXPECT_TRUE(crvmisc::hasStoredImage(l.id)) << "the picture is kept with the record";
}

TEST_F(FormLogo, OneLogoServesEveryFormWhenTheSettingsSaySo)
{
    settings(0, [](SYSTEMS_Record& s) {
        s.UniversalFormLogo = 1;
        s.PRICEQUOTEFORMAT = "Standard";
    });
    crv::Script s;
    s.window("SetupOptionsSO").press("Logo Setup").press("Sales Order Logo Setup").press("&Cancel");
    s.window("SelectLogoFile").read("quote").press("&OK");
    s.window("SelectLogoFile").read("order").press("&OK");
    const setuptest::Run r = setuptest::run(crvm2::SetupOptionsSO, s);
    for (const char* reading : {"quote", "order"})
        EXPECT_EQ(line(r.reading(reading), "window"), "window \"Selecting a Universal Logo\" (SelectLogoFile)");
    EXPECT_TRUE(logo("UniversalLogo").found);
    EXPECT_FALSE(logo("PriceQuote").found);
    EXPECT_FALSE(logo("SalesOrder").found);
}

TEST_F(FormLogo, AStoredSizeOutsideItsRangeShowsAsFullSize)
{
    settings(0, [](SYSTEMS_Record& s) { s.PRICEQUOTEFORMAT = "Standard"; });
    for (uint32_t stored : {0u, 300u}) {
        ASSERT_EQ(IMAGES.open(), 0);
        IMAGES.clear();
        IMG.Type = "PriceQuote";
        IMG.NumericID = 1;
        const bool had = IMAGES.fetch(IMAGES.KeyTypeNumericID) == 0;
        if (!had) {
            IMAGES.clear();
            ASSERT_EQ(IMAGES.primeAutoInc(), 0);
            IMG.Type = "PriceQuote";
            IMG.NumericID = 1;
        }
        IMG.Size = stored;
        IMG.Placement = "C";
        ASSERT_EQ(had ? IMAGES.put() : IMAGES.add(), 0);
        IMAGES.close();
        crv::Script s;
        s.window("SetupOptionsSO").press("Logo Setup").press("&Cancel");
        s.window("SelectLogoFile").read("logo").close();
        const setuptest::Run r = setuptest::run(crvm2::SetupOptionsSO, s);
        EXPECT_NE(line(r.reading("logo"), "spin LOC:ImageSize").find("\"100%\""), std::string::npos) << r.reading("logo");
    }
}

} // namespace
