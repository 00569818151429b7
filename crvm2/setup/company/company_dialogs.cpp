// The three small dialogs of company setup. Each edits the shared SYSTEMS and SYSTEMS2
// buffers and writes no file: the company form stores what they leave there at its OK.
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "crvdata/CONTROL.h"
#include "crvdata/SYSTEMS.h"
#include "crvdata/SYSTEMS2.h"
#include "crvm2/frame/module_files.h"
#include "crvm2/setup/company/company_setup.h"
#include "crvm2/setup/company/system_password.h"
#include "crvm2/setup/options/controls.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/window/window_manager.h"
#include "platform/runtime/data/errors.h"
#include "platform/runtime/report/image_size.h"
#include "platform/runtime/window/dialogs.h"

namespace crvm2 {

using namespace crvdata;
using crv::ref;

namespace setup {

TitleBarPreview titleBarPreview(bool colourBar, std::optional<ImageSize> logo, int windowWidth)
{
    TitleBarPreview p;
    if (logo) {
        double w = logo->width, h = logo->height;
        if (h > kPreviewLogoHeight) {
            w = w * kPreviewLogoHeight / h;
            h = kPreviewLogoHeight;
        }
        if (w > kPreviewWidth) {
            h = h * kPreviewWidth / w;
            w = kPreviewWidth;
        }
        p.logoWidth = int(std::lround(w));
        p.logoHeight = int(std::lround(h));
    }
    if (colourBar && logo) {
        p.logoShown = true;
        p.logoX = kPreviewLeft;
        p.sampleX = kPreviewLeft + p.logoWidth + 4;
        // A logo the width of the strip leaves the sample no room.
        p.sampleWidth = std::max(0, kPreviewWidth - p.logoWidth - 4);
        p.sampleShown = p.sampleWidth > 0;
    } else if (colourBar) {
        p.sampleShown = true;
        p.sampleX = kPreviewLeft;
        p.sampleWidth = kPreviewWidth;
    } else if (logo) {
        p.logoShown = true;
        p.logoX = (windowWidth - p.logoWidth) / 2;
    }
    return p;
}

} // namespace setup

namespace {

// ---- Activity logging ----

struct ActivityLogWindow : crv::WindowManager {
    ActivityLogWindow() : WindowManager("ToggleActivityLog", "Log User Activity")
    {
        addFile(*moduleFile("CONTROL"));
        addFile(*moduleFile("SYSTEMS"));
    }
    crv::Str<20> typed;
    int password = 0, levels = 0, closeButton = 0;

    int init() override
    {
        if (const int lv = WindowManager::init(); lv != crv::level::Benign)
            return lv;
        CONTROL.set();
        if (CONTROL.next() != 0)
            CONTROL.clear();
        // A password kept in the clear from before is replaced by its hash on sight.
        if (setup::hashPlainSystemPassword() != 0)
            crv::message(crv::data::error() + " Saving Control|The system password is still stored unprotected.",
                         "Log User Activity", crv::Icon::Exclamation);
        if (!setup::systemPasswordSet()) {
            window().ctl(password).hide = true;
            window().ctl(levels).disable = false;
        }
        return crv::level::Benign;
    }

    int takeAccepted() override
    {
        const int f = field();
        if (f == password) {
            const bool right = setup::systemPasswordMatches(typed.clip());
            typed = "";
            window().display(password);
            if (!right) {
                window().select(password);
                return crv::level::Notify;
            }
            window().ctl(levels).disable = false;
            window().display();
            window().select(levels);
            return crv::level::Notify;
        }
        if (f == closeButton) {
            response = Response::Completed;
            close();
            return crv::level::Notify;
        }
        return WindowManager::takeAccepted();
    }
};

// ---- The title bar ----

struct TitleBarWindow : crv::WindowManager {
    TitleBarWindow() : WindowManager("UpdateCompanyColor", "Company Specific Title Bar")
    {
        addFile(*moduleFile("SYSTEMS"));
        addFile(*moduleFile("SYSTEMS2"));
    }
    uint8_t includeLogo = 0;
    crv::Str<82> sampleText;
    int useColour = 0, colours = 0, background = 0, textAttributes = 0, logo = 0, sample = 0;
    int include = 0, logoFile = 0, lookup = 0, apply = 0, closeButton = 0;

    void enableGroups()
    {
        crv::Window& w = window();
        w.ctl(colours).disable = SYS.USECOLOR != 1;
        w.ctl(background).disable = w.ctl(textAttributes).disable = SYS.USECOLOR != 1;
        w.ctl(logoFile).disable = w.ctl(lookup).disable = includeLogo != 1;
    }

    void styleSample()
    {
        crv::Control& s = window().ctl(sample);
        // A system colour (high bit set) is the desktop's caption colour: the display's own.
        s.colour = SYS.BoxColor < 0 ? -1 : SYS.BoxColor;
        s.font.name = SYS.TypeFace.str();
        s.font.size = SYS.FontSize;
        s.font.colour = SYS.TextColor;
        s.font.style = SYS.FontStyle;
    }

    void layOut()
    {
        crv::Window& w = window();
        std::optional<setup::ImageSize> natural;
        const std::string file(SYS2.LogoFile.clip());
        if (!file.empty()) {
            natural = setup::ImageSize{};
            std::error_code ec;
            if (std::filesystem::is_regular_file(file, ec))
                if (const auto size = crv::report::imageSize(file))
                    natural = setup::ImageSize{size->width * crv::report::ImagePixelsPerInch / 1000,
                                               size->height * crv::report::ImagePixelsPerInch / 1000};
        }
        const setup::TitleBarPreview p = setup::titleBarPreview(SYS.USECOLOR == 1, natural, w.width);
        crv::Control& l = w.ctl(logo);
        l.text = natural && natural->width > 0 ? file : std::string();
        l.hide = !p.logoShown;
        w.place(logo, p.logoX, l.y, p.logoWidth, std::max(p.logoHeight, 1));
        crv::Control& s = w.ctl(sample);
        s.hide = !p.sampleShown;
        w.place(sample, p.sampleX, s.y, std::max(p.sampleWidth, 1), s.height);
        styleSample();
        w.display();
    }

    void prime()
    {
        std::string name(COMPANYNAME.clip()), shown;
        for (char c : name)
            shown += c == '&' ? std::string("&&") : std::string(1, c);
        sampleText = shown;
        if (SYS.BoxColor == 0)
            SYS.BoxColor = int32_t(0x80000002u);
        if (SYS.TypeFace.blank())
            SYS.TypeFace = "MS Sans Serif";
        if (SYS.FontSize == 0)
            SYS.FontSize = 14;
        if (SYS.FontStyle == 0)
            SYS.FontStyle = 400;
        includeLogo = SYS2.LogoFile.blank() ? 0 : 1;
        enableGroups();
        styleSample();
        if (includeLogo)
            layOut();
    }

    int takeAccepted() override
    {
        crv::Window& w = window();
        const int f = field();
        if (f == background) {
            int32_t colour = SYS.BoxColor;
            if (crv::colourDialog("Choose Background Color", colour)) {
                SYS.BoxColor = colour;
                layOut();
            }
        } else if (f == textAttributes) {
            crv::Font font{SYS.TypeFace.str(), int(SYS.FontSize), SYS.TextColor, int(SYS.FontStyle), 0};
            if (crv::fontDialog("Choose Font Properties", font)) {
                SYS.TypeFace = font.name;
                SYS.FontSize = font.size;
                SYS.TextColor = font.colour;
                SYS.FontStyle = font.style;
                layOut();
            }
        } else if (f == lookup) {
            w.update(logoFile);
            std::string path(SYS2.LogoFile.clip());
            if (crv::fileDialog("Select a Logo Image", path, "Image Files|*.bmp;*.gif;*.jpg;*.png|All Files|*.*")) {
                SYS2.LogoFile = path;
                layOut();
            }
        } else if (f == logoFile) {
            layOut();
        } else if (f == useColour) {
            enableGroups();
            layOut();
        } else if (f == include) {
            enableGroups();
            if (!includeLogo)
                SYS2.LogoFile = "";
            layOut();
        } else if (f == apply) {
            setup::handTitleBarToHost();
        } else if (f == closeButton) {
            if (!includeLogo)
                SYS2.LogoFile = "";
            response = Response::Completed;
            close();
        } else {
            return WindowManager::takeAccepted();
        }
        return crv::level::Notify;
    }
};

// ---- Backup options ----

struct BackupWindow : crv::WindowManager {
    BackupWindow() : WindowManager("UpdateBackupOptions", "Data File Backup Options") { addFile(*moduleFile("SYSTEMS")); }
    int system = 0, enhanced = 0, maxPrompt = 0, maximum = 0, ok = 0;

    void enableMaximum()
    {
        window().ctl(maximum).disable = window().ctl(maxPrompt).disable = SYS.BACKUPTYPE == 1;
        window().display();
    }

    void open() override
    {
        WindowManager::open();
        if (SYS.BACKUPTYPE == 1)
            window().select(enhanced);
    }

    int takeAccepted() override
    {
        const int f = field();
        if (f == system || (window().has(f) && window().ctl(f).parent == system)) {
            enableMaximum();
            return crv::level::Notify;
        }
        if (f == ok) {
            window().update();
            response = Response::Completed;
            close();
            return crv::level::Notify;
        }
        return WindowManager::takeAccepted();
    }
};

} // namespace

void ToggleActivityLog()
{
    ActivityLogWindow m;
    crv::Window& w = m.window();
    w.string("The program can keep track of each user login and logout, as well as menu selections.");
    m.password = m.entry("In order to modify this setting, you must first enter the System Password:",
                         {ref(m.typed), "LOC:SystemPassword"}, "@s20");
    w.ctl(m.password).password = true;
    m.levels = setup::radioGroup(w, "User Activity", ref(SYS.LOGUSERACTIVITY), "SYS:LOGUSERACTIVITY",
                                 {{"Do Not Log User Activity", 0},
                                  {"Log Menu Items Accessed", 1},
                                  {"Log User Activity in Detail", 2}});
    w.ctl(m.levels).disable = true;
    m.closeButton = w.button("Close");
    w.ctl(m.closeButton).isCancel = true;
    m.run();
}

void UpdateCompanyColor()
{
    TitleBarWindow m;
    crv::Window& w = m.window();
    w.width = 452, w.height = 170;
    m.useColour = w.place(w.check("Use a Company Specific Color Title Bar", {ref(SYS.USECOLOR), "SYS:USECOLOR"}), 14, 8,
                          200, 10);
    m.colours = w.place(w.group(""), 220, 2, 218, 24);
    w.inside(m.colours);
    m.background = w.place(w.button("&Background Color"), 226, 8, 100, 14);
    m.textAttributes = w.place(w.button("&Text Attributes"), 332, 8, 100, 14);
    w.inside(0);
    w.place(w.group("Preview"), 8, 30, 436, 56);
    m.logo = w.place(w.image(""), 14, 40, 1, 42);
    w.ctl(m.logo).label = "?LOGO";
    m.sample = w.place(w.string({ref(m.sampleText), "LOC:Sample"}, "@s82"), 14, 40, 424, 42);
    w.ctl(m.sample).label = "?SAMPLE";
    m.include = w.place(w.check("Include Company Logo", {ref(m.includeLogo), "LOC:IncludeLogo"}), 14, 94, 120, 10);
    w.place(w.prompt("Logo File:"), 14, 110, 40, 10);
    m.logoFile = w.place(w.entry({ref(SYS2.LogoFile), "SYS2:LogoFile"}, "@s250"), 56, 108, 360, 12);
    m.lookup = w.place(w.button("..."), 420, 108, 18, 12);
    w.ctl(m.lookup).label = "?LOGOLOOKUP";
    w.ctl(m.lookup).tip = "Select a Logo Image";
    m.lookupButton(m.logoFile, m.lookup);
    m.apply = w.place(w.button("Apply"), 326, 146, 54, 14);
    m.closeButton = w.place(w.button("&Close"), 384, 146, 54, 14);
    w.ctl(m.closeButton).isCancel = true;
    m.remembered = {m.logoFile};
    m.prime();
    m.run();
}

void UpdateBackupOptions()
{
    BackupWindow m;
    crv::Window& w = m.window();
    m.system = setup::radioGroup(w, "Backup System", ref(SYS.BACKUPTYPE), "SYS:BACKUPTYPE",
                                 {{"Use Standard Backup System", 0}, {"Use Enhanced Backup System", 1}});
    m.enhanced = m.system + 2;
    m.maxPrompt = w.prompt("Maximum Number of Backups to Store");
    m.maximum = w.entry({ref(SYS.MAXBACKUPS), "SYS:MAXBACKUPS"}, "@n3");
    m.ok = w.button("OK");
    w.ctl(m.ok).isDefault = true;
    if (SYS.BACKUPTYPE == 1) {
        w.ctl(m.maximum).disable = w.ctl(m.maxPrompt).disable = true;
    }
    m.run();
}

} // namespace crvm2
