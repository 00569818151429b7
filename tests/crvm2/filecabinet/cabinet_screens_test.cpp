// The file cabinet under the Qt display on the smallest screen it is made for, with a picture
// and a PDF previewed: laid out without faults, and pictured in the build folder's screenshots.
#include <QTest>

#include "cabinet_harness.h"
#include "crvdata/IMAGES.h"
#include "platform/siblings/crvmisc/notes_forms.h"
#include "tests/platform/display/qt/driven.h"

namespace {

using namespace crvdata;
namespace fs = std::filesystem;

class CabinetScreens : public cabtest::Cabinet {
protected:
    void attach(const fs::path& file, const char* caption)
    {
        crv::runMain([&] {
            crvm2::NewAttachment a;
            a.owner = {"APVendor", 7, ""};
            a.path = file.string();
            a.caption = caption;
            a.fileKind = crvm2::cabinetFileKind(a.path);
            std::string why;
            EXPECT_NE(crvm2::addAttachment(a, why), 0) << why;
        });
    }
    void input(crvtest::Driven& d, crv::Input::Kind kind, const char* label, size_t row)
    {
        crv::Window& w = *d.form().window();
        int feq = 0;
        for (const crv::Control& c : w.controls())
            if (c.label == label)
                feq = c.feq;
        ASSERT_NE(feq, 0) << label;
        crv::Input in;
        in.kind = kind, in.feq = feq, in.row = row;
        d.act([&] { w.input(in); });
        QTest::qWait(50);
    }
};

TEST_F(CabinetScreens, APictureAndAPdfPreviewedFitTheScreen)
{
    const fs::path photo = folder() / "Site photo.bmp";
    // A 480 by 320 picture with a colour gradient, as a 24-bit bitmap.
    cabtest::python("import struct,sys\nw,h=480,320\npad=(4-w*3%4)%4\n"
                    "px=b''.join(b''.join(bytes((160,y*255//h,x*255//w)) for x in range(w))+b'\\0'*pad for y in range(h))\n"
                    "hdr=b'BM'+struct.pack('<IHHI',54+len(px),0,0,54)+struct.pack('<IiiHHIIiiII',40,w,h,1,24,0,len(px),2835,2835,0,0)\n"
                    "open(sys.argv[1],'wb').write(hdr+px)",
                    {photo.string()});
    const fs::path pdf = folder() / "Insurance certificate.pdf";
    cabtest::writeAll(pdf, "%PDF-1.4\n%%EOF\n");
    attach(photo, "Site photo");
    attach(pdf, "Insurance certificate");

    crvtest::Driven d(crvm2::FileCabinet);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d.form()));
    input(d, crv::Input::Expand, "?RELTREE", 1);
    input(d, crv::Input::Choose, "?RELTREE", 2);
    input(d, crv::Input::Choose, "?IMAGELIST", 1);
    EXPECT_EQ(d.layoutFaults(), "");
    EXPECT_TRUE(d.screenshot("file_cabinet_picture"));
    input(d, crv::Input::Choose, "?IMAGELIST", 2);
    EXPECT_TRUE(d.screenshot("file_cabinet_pdf"));
    // Made larger, the tree, the preview and the list take the room.
    crv::Window& w = *d.form().window();
    auto control = [&](const char* label) {
        for (const crv::Control& c : w.controls())
            if (c.label == label)
                return c;
        return crv::Control{};
    };
    const crv::Control tree = control("?RELTREE"), list = control("?IMAGELIST"), panel = control("?PANEL1");
    d.act([&] { d.form().resize(d.form().width() + 300, d.form().height() + 200); });
    d.until([&] { return control("?PANEL1").width > panel.width + 50; });
    QTest::qWait(100);
    EXPECT_EQ(control("?RELTREE").width, tree.width);
    EXPECT_GT(control("?RELTREE").height, tree.height + 50);
    EXPECT_GT(control("?IMAGELIST").width, list.width + 50);
    EXPECT_EQ(control("?IMAGELIST").height, list.height);
    EXPECT_GT(control("?PANEL1").height, panel.height + 50);
    EXPECT_EQ(d.layoutFaults(), "");
    input(d, crv::Input::Choose, "?IMAGELIST", 1);
    EXPECT_TRUE(d.screenshot("file_cabinet_larger"));
    d.act([&] { d.form().window()->input({crv::Input::Close}); });
    d.finish();
    EXPECT_EQ(d.error, "");
}

TEST_F(CabinetScreens, TheAttachmentFormFitsTheScreen)
{
    crvtest::Driven d([] {
        PDFFILENAME = "APVendor       Vendor (7) Acme Supply";
        DECIMALVARIABLE = 7;
        IMAGES.clear();
        GLOBALREQUEST = 1;
        crvmisc::UPDATEIMAGES();
    });
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d.form()));
    EXPECT_EQ(d.layoutFaults(), "");
    EXPECT_TRUE(d.screenshot("file_cabinet_attachment_form"));
    d.act([&] { d.form().window()->input({crv::Input::Close}); });
    d.finish();
    EXPECT_EQ(d.error, "");
}

TEST_F(CabinetScreens, TheSettingsWindowFitsTheScreen)
{
    JOBFIELD = "FCSetup";
    crvtest::Driven d(crvm2::FileCabinetSettings);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d.form()));
    EXPECT_EQ(d.layoutFaults(), "");
    EXPECT_TRUE(d.screenshot("file_cabinet_settings"));
    d.act([&] { d.form().window()->input({crv::Input::Close}); });
    d.finish();
    EXPECT_EQ(d.error, "");
}

} // namespace
