// The logo of a view's printout: the picture file and where it goes on the page.
#include <cmath>

#include "crvdata/CRHEADER.h"
#include "crvdata/IMAGES.h"
#include "crvdata/SYSTEMS.h"
#include "crvm2/frame/module_files.h"
#include "crvm2/lensgrid/designer/designer.h"
#include "crvm2/lensgrid/designer/logo_preview.h"
#include "crvm2/lensgrid/place.h"
#include "crvm2/lensgrid/engine/working_data.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/window/window_manager.h"
#include "platform/runtime/data/errors.h"
#include "platform/runtime/files/file_ops.h"
#include "platform/runtime/report/image_size.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/siblings/crvmisc/image_files.h"

namespace crvm2::lensgrid {

using namespace crvdata;
using crv::ref;

PreviewSize FitLogoPreview(PreviewSize s)
{
    if (s.height > 100) {
        const double ratio = double(s.width) / s.height;
        s.height = 100;
        s.width = int(std::lround(ratio * 100));
    }
    if (s.width > 100) {
        const double ratio = double(s.height) / s.width;
        s.width = 100;
        s.height = int(std::lround(ratio * 100));
    }
    return s;
}

namespace {

constexpr const char* kNoLogo = "NoLogo.BMP";

bool findLogo()
{
    IMAGES.clear();
    IMG.Type = "Lensgrid";
    IMG.NumericID = int32_t(CRH.ReportID);
    IMAGES.set(IMAGES.KeyTypeNumericID, IMAGES.KeyTypeNumericID);
    while (IMAGES.next() == 0 && IMG.Type == "Lensgrid" && IMG.NumericID == int32_t(CRH.ReportID))
        if (IMG.Caption.blank())
            return true;
    return false;
}

class LogoWindow : public crv::WindowManager {
public:
    LogoWindow() : WindowManager("GetLogoFile", "Lensgrid Report Logo")
    {
        for (const char* f : {"CRHEADER", "IMAGES", "SYSTEMS"})
            if (crv::FileManager* m = moduleFile(f))
                addFile(*m);
        declare();
    }

    void open() override
    {
        WindowManager::open();
        SYSTEMS.set();
        if (SYSTEMS.next() != 0)
            SYSTEMS.clear();
        // A logo is looked up for every view: one made earlier in this design of a new view
        // shows again.
        if (findLogo()) {
            crvmisc::EXTRACTIMAGEFILE();
            show(PDFFILENAME.blank() ? std::string("~nophoto.gif") : PDFFILENAME.str(), true);
            photoFile_ = IMG.Filename.str();
            placement_ = IMG.Placement.blank() ? "L" : std::string(1, IMG.Placement[0]);
        } else {
            show(kNoLogo, false);
            photoFile_ = "";
            placement_ = "L";
        }
        window().display();
    }

    int takeEvent() override
    {
        crv::Window& w = window();
        if (w.field() == file_ && w.event() == crv::event::AlertKey && w.keyCode() == crv::key::F2) {
            w.post(crv::event::Accepted, lookup_);
            return crv::level::Notify;
        }
        return WindowManager::takeEvent();
    }

    int takeAccepted() override
    {
        crv::Window& w = window();
        const int f = field();
        if (f == lookup_) {
            const std::string before = photoFile_.str();
            w.update();
            std::string chosen = photoFile_.str();
            if (!crv::fileDialog("Select a Logo File", chosen, "Bitmap Files|*.bmp|All Files|*.*") || chosen.empty())
                chosen = before;
            photoFile_ = chosen;
            w.display();
            if (photoFile_.str() != before)
                fileChosen();
        } else if (f == file_ && !acceptingAll()) {
            fileChosen();
        } else if (f == ok_) {
            w.update();
            StoreViewLogo();
            close();
        } else {
            return WindowManager::takeAccepted();
        }
        return crv::level::Notify;
    }

private:
    void declare()
    {
        crv::Window& w = window();
        w.width = 300, w.height = 186;
        image_ = w.image(kNoLogo);
        w.ctl(image_).label = "?IMAGE1";
        lg::place(w, image_, 6, 6, 100, 100);
        mockUp(6, false);
        mockUp(42, true);
        const int placement = w.option("Logo Placement on Report", {ref(placement_), "?PLACEMENT"});
        w.ctl(placement).label = "?PLACEMENT";
        lg::place(w, placement, 112, 78, 182, 26);
        w.inside(placement);
        lg::place(w, w.radio("No Logo on Report", crv::Value("N")), 116, 90, 74, 10);
        lg::place(w, w.radio("Center", crv::Value("C")), 194, 90, 40, 10);
        lg::place(w, w.radio("Left", crv::Value("L")), 240, 90, 40, 10);
        w.inside(0);
        lg::place(w, w.prompt("Logo File Name"), 6, 114, 56, 10);
        file_ = w.entry({ref(photoFile_), "?PhotoFile"}, "@s200");
        w.ctl(file_).label = "?PHOTOFILE";
        w.ctl(file_).alert(crv::key::F2);
        lg::place(w, file_, 64, 112, 210, 12);
        remembered = {file_};
        lookup_ = w.button("...");
        w.ctl(lookup_).label = "?LOOKUPFILE";
        lg::place(w, lookup_, 278, 112, 16, 12);
        const int panel = w.add(crv::CtlType::Panel);
        w.ctl(panel).label = "?PANEL1";
        lg::place(w, panel, 6, 130, 288, 30);
        // The note in two lines: a string control does not wrap.
        const int note = w.string("NOTE: Including a bitmap logo file on your printout will slow the printing process.");
        w.ctl(note).label = "?PROMPT10";
        lg::place(w, note, 10, 134, 280, 10);
        const int more = w.string("The larger the bitmap file, the more time it will take to print each document.");
        w.ctl(more).label = "?PROMPT10:2";
        lg::place(w, more, 10, 145, 280, 10);
        ok_ = w.button("&OK");
        w.ctl(ok_).isDefault = true;
        lg::place(w, ok_, 250, 166, 44, 14);
    }

    void mockUp(int y, bool centred)
    {
        crv::Window& w = window();
        const int box = w.add(crv::CtlType::Box);
        w.ctl(box).label = centred ? "?BOX2" : "?BOX1";
        lg::place(w, box, 112, y, 182, 32);
        const int logoBox = w.add(crv::CtlType::Box);
        w.ctl(logoBox).label = centred ? "?BOX3:2" : "?BOX3";
        const int logoX = centred ? 186 : 116;
        lg::place(w, logoBox, logoX, y + 4, 34, 12);
        const int logo = w.string("logo");
        w.ctl(logo).label = centred ? "?PROMPT2" : "?PROMPT2:2";
        lg::place(w, logo, logoX + 10, y + 6, 20, 8);
        for (int line = 0; line < 2; ++line) {
            const int s = line == 0 ? w.string({ref(SYS.CompanyName), centred ? "?SYS:COMPANYNAME:2" : "?SYS:COMPANYNAME"}, "@s40")
                                    : w.string({ref(CRH.ReportTitle), centred ? "?CRH:REPORTTITLE:2" : "?CRH:REPORTTITLE"}, "@s40");
            w.ctl(s).font.name = "Arial Narrow";
            if (centred)
                lg::place(w, s, 116 + line * 90, y + 18, 86, 10);
            else
                lg::place(w, s, 154, y + 4 + line * 12, 136, 10);
        }
    }

    void show(const std::string& picture, bool fit)
    {
        crv::Control& c = window().ctl(image_);
        c.text = picture;
        PreviewSize s{100, 100};
        if (auto size = crv::report::imageSize(picture)) {
            // Thousandths of an inch to window units, at the screen's 96 pixels an inch.
            s = {std::max(1, size->width * crv::report::ImagePixelsPerInch / 1000),
                 std::max(1, size->height * crv::report::ImagePixelsPerInch / 1000)};
        }
        if (fit)
            s = FitLogoPreview(s);
        c.width = s.width, c.height = s.height;
        window().display(image_);
    }

    void fileChosen()
    {
        if (!photoFile_.blank())
            show(photoFile_.str(), true);
        else
            show(kNoLogo, false);
    }

    // The logo record of the view, written, removed or added as the window leaves it. Each
    // failure is shown and the steps after it still run.
    void StoreViewLogo()
    {
        auto failed = [](const char* step) {
            crv::message(crv::data::error() + step, "Lensgrid Report Logo", crv::Icon::Exclamation);
        };
        const bool exists = findLogo();
        if (exists && !photoFile_.blank()) {
            // A logo left as it was is not written again.
            if (IMG.Filename != photoFile_ || IMG.Placement != placement_) {
                IMG.Filename = photoFile_;
                IMG.Placement = placement_;
                if (IMAGES.put() != 0)
                    failed(" Saving Images");
            }
            crvmisc::STOREIMAGEFILE();
        } else if (exists) {
            crvmisc::REMOVEIMAGEFILE();
            if (IMAGES.remove() != 0)
                failed(" Deleting Images");
        } else if (!photoFile_.blank()) {
            IMAGES.clear();
            if (IMAGES.primeAutoInc() != 0)
                failed(" AutoIncrementing Images");
            IMG.Type = "Lensgrid";
            IMG.NumericID = int32_t(CRH.ReportID);
            IMG.Caption = "";
            IMG.Placement = placement_;
            IMG.Filename = photoFile_;
            IMG.FileDate = crv::fileDate(IMG.Filename.str());
            IMG.FileTime = crv::fileTime(IMG.Filename.str());
            if (IMG.FileDate.days == 0)
                IMG.FileDate = crv::today();
            if (IMG.FileTime.ticks == 0)
                IMG.FileTime = crv::clock();
            if (IMAGES.add() != 0)
                failed(" Insering Images");
            else
                crvmisc::STOREIMAGEFILE();
        }
    }

    crv::Str<200> photoFile_;
    crv::Str<1> placement_;
    int image_ = 0, file_ = 0, lookup_ = 0, ok_ = 0;
};

} // namespace

void GetLogoFile()
{
    LogoWindow w;
    w.run();
}

} // namespace crvm2::lensgrid
