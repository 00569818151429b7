#include "crvm2/setup/formlogo/select_logo_file.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <sys/stat.h>
#include <filesystem>

#include "crvdata/IMAGES.h"
#include "crvdata/SYSTEMS.h"
#include "crvm2/frame/module_files.h"
#include "crvm2/setup/formlogo/form_logo.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/window/window_manager.h"
#include "platform/runtime/data/errors.h"
#include "platform/runtime/report/image_size.h"
#include "platform/runtime/values/date.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/siblings/crvmisc/image_files.h"

namespace crvm2 {

using namespace crvdata;
using crv::ref;

namespace {

struct LogoKind {
    const char* code;
    const char* title;
    const char* formName; // blank: the sales order's printed title
    const char* type;
};
constexpr LogoKind kKinds[] = {
    {"I", "Selecting an AR Invoice Logo", "INVOICE", "ARInvoice"},
    {"S", "Selecting an AR Statement Logo", "STATEMENT", "ARStatement"},
    {"P", "Selecting a Purchase Order Logo", "PURCHASE ORDER", "POLogo"},
    {"O", "Selecting a Sales Order Logo", "", "SalesOrder"},
    {"Q", "Selecting a Price Quote Logo", "QUOTE", "PriceQuote"},
    {"SUB", "Selecting a Subcontract Logo", "SUBCONTRACT", "Subcontract"},
    {"OCO", "Selecting an Owner Change Order Logo", "CHANGE ORDER", "OwnerCO"},
    {"SCO", "Selecting a Subcontract Change Order Logo", "CHANGE ORDER", "SubcontractCO"},
};
constexpr LogoKind kUniversal = {"", "Selecting a Universal Logo", "FORM NAME HERE", "UniversalLogo"};

std::string upper(std::string s)
{
    for (char& c : s)
        c = char(std::toupper(uint8_t(c)));
    return s;
}

struct LogoWindow : crv::WindowManager {
    LogoWindow() : WindowManager("SelectLogoFile", "AR Invoice Logo")
    {
        addFile(*moduleFile("IMAGES"));
    }
    uint8_t size = 100;
    crv::Str<20> placement = "N";
    crv::Str<250> chosen;  // the picture's path as chosen
    crv::Str<200> shown;   // the picture shown
    crv::Str<50> formName;
    crv::Str<60> lines[5];
    int baseWidth = 0, baseHeight = 0;
    int sizeSpin = 0, option = 0, universal = 0, selectLogo = 0, picture = 0, ok = 0, company[5] = {}, nameString = 0;
    bool invoice = false;

    const LogoKind& kind() const
    {
        if (SYS.UniversalFormLogo == 1)
            return kUniversal;
        for (const LogoKind& k : kKinds)
            if (setup::LogoFormCode.clip() == k.code)
                return k;
        return kKinds[0];
    }
    bool universalOn() const { return SYS.UniversalFormLogo == 1; }
    void keyFields()
    {
        IMAGES.clear();
        IMG.Type = kind().type;
        invoice = !universalOn() && setup::LogoFormCode.clip() == "I";
        if (invoice)
            IMG.StringID = SYS.InvoiceFormat;
        else
            IMG.NumericID = 1;
    }
    int find() { return IMAGES.fetch(invoice ? IMAGES.KeyTypeStringID : IMAGES.KeyTypeNumericID); }

    // The date and time of the picture file, else today and now.
    void stamp(const std::string& path)
    {
        struct stat st {};
        if (path.empty() || ::stat(path.c_str(), &st) != 0) {
            IMG.FileDate = crv::today();
            IMG.FileTime = crv::clock();
            return;
        }
        std::tm tm{};
        localtime_r(&st.st_mtime, &tm);
        IMG.FileDate = crv::date(tm.tm_mon + 1, tm.tm_mday, tm.tm_year + 1900);
        IMG.FileTime = crv::timeOf(tm.tm_hour, tm.tm_min, tm.tm_sec);
    }
    bool pictureFile(const std::string& path) const
    {
        std::error_code ec;
        return !path.empty() && std::filesystem::is_regular_file(path, ec);
    }
    // A new record of the kind, starting as company information only at full size.
    void createRecord()
    {
        keyFields();
        IMG.Filename = shown.clip();
        IMG.Placement = "N";
        IMG.Size = 100;
        IMG.RecordID = 0;
        if (IMAGES.primeAutoInc() != 0) {
            crv::message(crv::data::error() + " Adding Images", window().title, crv::Icon::Exclamation);
            return;
        }
        stamp(std::string(shown.clip()));
        if (pictureFile(std::string(shown.clip())))
            if (crv::IoResult r = crvmisc::storeImage(); !r)
                crv::message(r.message + " Storing the logo", window().title, crv::Icon::Exclamation);
        if (IMAGES.add() != 0)
            crv::message(crv::data::error() + " Adding Images", window().title, crv::Icon::Exclamation);
    }

    void loadFormLogo()
    {
        window().title = kind().title;
        formName = *kind().formName ? std::string(kind().formName) : upper(std::string(SYS.ORPrintName.clip()));
        keyFields();
        if (find() == 0) {
            chosen = IMG.Filename;
            placement = IMG.Placement.blank() ? std::string("N") : std::string(1, IMG.Placement[0]);
            size = uint8_t(setup::logoSize(long(IMG.Size)));
        } else {
            shown = "";
            placement = "N";
            size = 100;
            createRecord();
        }
        showFormLogo();
    }

    void showFormLogo()
    {
        keyFields();
        if (find() == 0) {
            shown = "";
            if (crvmisc::extractImage())
                shown = PDFFILENAME.clip();
            if (shown.blank())
                shown = "~nophoto.gif";
        } else {
            shown = "";
        }
        crv::Control& p = window().ctl(picture);
        p.text = shown.blank() ? std::string("NoFormLogo.BMP") : std::string(shown.clip());
        fit();
        layout();
    }

    // The picture fitted to 28 units high, its proportions kept, then sized.
    void fit()
    {
        const std::string file = window().ctl(picture).text;
        const auto natural = crv::report::imageSize(file);
        baseWidth = natural ? int(natural->width * crv::report::ImagePixelsPerInch / 1000) : 0;
        baseHeight = natural ? int(natural->height * crv::report::ImagePixelsPerInch / 1000) : 0;
        if (baseHeight > 28) {
            const double ratio = std::min(9.99, std::floor(double(baseWidth) / baseHeight * 100 + 0.5) / 100);
            baseHeight = 28;
            baseWidth = int(28 * ratio);
        }
        applySize();
    }
    void applySize()
    {
        crv::Control& p = window().ctl(picture);
        p.width = size * baseWidth / 100;
        p.height = size * baseHeight / 100;
        if (placement.clip() == "C") {
            p.x = 168;
            for (int f : company)
                window().ctl(f).x = p.width + 172;
        }
        window().display();
    }
    void layout()
    {
        crv::Window& w = window();
        const std::string where(placement.clip());
        const bool logo = where == "C" || where == "L";
        w.ctl(selectLogo).disable = !logo;
        w.ctl(picture).hide = !logo;
        for (int f : company) {
            w.ctl(f).hide = where == "B" || where == "L";
            w.ctl(f).x = where == "C" ? w.ctl(picture).width + 172 : 200;
        }
        if (where == "L")
            w.ctl(picture).x = 178;
        else
            w.ctl(picture).x = 168;
        applySize();
    }

    void companyLines()
    {
        lines[0] = SYS.CompanyName.clip();
        lines[1] = SYS.Address1.clip();
        lines[2] = std::string(SYS.City.clip()) + ", " + std::string(SYS.State.view()) + "  " + std::string(SYS.Zip.clip());
        lines[3] = lines[4] = "";
        if (!universalOn() && setup::LogoFormCode.clip() == "I") {
            const uint8_t flags = SYS.ARINVOICEPRINTOPTIONS;
            const std::string phone(SYS.Phone.clip()), fax(SYS.Fax.clip());
            if ((flags & 1) && (flags & 2))
                lines[3] = "Phone: " + phone + "  Fax: " + fax;
            else if (flags & 1)
                lines[3] = "Phone: " + phone;
            else if (flags & 2)
                lines[3] = "Fax: " + fax;
            if (flags & 16)
                lines[4] = SYS.Data.clip();
        }
    }

    void open() override
    {
        companyLines();
        loadFormLogo();
        WindowManager::open();
    }

    int takeAccepted() override
    {
        const int f = field();
        crv::Window& w = window();
        if (f == sizeSpin) {
            w.update();
            applySize();
        } else if (f == option) {
            w.update();
            layout();
        } else if (f == universal) {
            w.update();
            w.ctl(picture).hide = true;
            companyLines();
            loadFormLogo();
        } else if (f == selectLogo) {
            w.update();
            std::string path(chosen.clip());
            if (crv::fileDialog("Select a Logo File", path, "Image Files|*.bmp;*.gif;*.jpg|All Files|*.*")) {
                chosen = path;
                shown = path;
                w.ctl(picture).text = path;
                fit();
                layout();
            }
        } else if (f == ok) {
            w.update();
            save();
        } else {
            return WindowManager::takeAccepted();
        }
        w.display();
        return crv::level::Notify;
    }

    void save()
    {
        keyFields();
        const bool exists = find() == 0;
        const std::string path = exists ? std::string(chosen.clip()) : std::string(shown.clip());
        IMG.Filename = path;
        IMG.Placement = placement;
        IMG.Size = size;
        if (!exists && IMAGES.primeAutoInc() != 0) {
            crv::message(crv::data::error() + " Adding Images", window().title, crv::Icon::Exclamation);
            return;
        }
        if (pictureFile(path)) {
            if (!exists)
                stamp(path);
            if (crv::IoResult r = crvmisc::storeImage(); !r) {
                crv::message(r.message + " Storing the logo " + path, window().title, crv::Icon::Exclamation);
                return;
            }
        } else if (!exists) {
            stamp({});
        }
        if ((exists ? IMAGES.put() : IMAGES.add()) != 0) {
            crv::message(crv::data::error() + (exists ? " Saving Images" : " Adding Images"), window().title,
                         crv::Icon::Exclamation);
            return;
        }
        response = Response::Completed;
        close();
    }
};

} // namespace

void SelectLogoFile()
{
    LogoWindow m;
    crv::Window& w = m.window();
    m.helpPage = "html/DCT_Logo_Setup.htm";
    m.startPosition = true;
    w.width = 420;
    w.height = 236;
    w.place(w.prompt("Image Size:"), 8, 10, 44, 10);
    m.sizeSpin = w.place(w.spin({ref(m.size), "LOC:ImageSize"}, "@n4~%~", crv::Number(50), crv::Number(250)), 56, 8, 44, 12);
    m.option = w.place(w.option("Logo and Return Address Options", {ref(m.placement), "LOC:Placement"}), 8, 26, 190, 60);
    w.inside(m.option);
    int y = 38;
    for (auto [text, letter] : {std::pair{"No Logo or Company Information", "B"}, std::pair{"Company Information Only", "N"},
                                std::pair{"Logo and Company Information", "C"}, std::pair{"Logo Only", "L"}}) {
        w.place(w.radio(text, letter), 14, y, 170, 10);
        y += 11;
    }
    w.inside(0);
    m.universal = w.place(w.check("Use Same Logo for All Forms", {ref(SYS.UniversalFormLogo), "SYS:UniversalFormLogo"}),
                          210, 8, 150, 10);
    m.selectLogo = w.place(w.button("Select a Logo"), 210, 26, 80, 14);
    const int preview = w.place(w.group("Preview"), 8, 92, 404, 118);
    w.inside(preview);
    m.nameString = w.place(w.string({ref(m.formName), "LOC:FormName"}, "@s50"), 16, 104, 140, 10);
    m.picture = w.place(w.image("NoFormLogo.BMP"), 168, 104, 0, 0);
    w.ctl(m.picture).label = "?LOGO";
    for (int i = 0; i < 5; ++i) {
        m.company[i] = w.place(w.string({ref(m.lines[i]), "LOC:CompanyLine" + std::to_string(i + 1)}, "@s60"), 200,
                               104 + i * 11, 200, 10);
    }
    int billY = 166;
    for (const char* sample : {"Bill To:", "Sample Customer, Inc.", "100 Main Street, Anytown"}) {
        w.place(w.string(sample), 16, billY, 160, 10);
        billY += 11;
    }
    w.inside(0);
    m.helpButton = w.place(w.button("&Help"), 276, 216, 60, 14);
    m.ok = w.place(w.button("&OK"), 344, 216, 60, 14);
    w.ctl(m.ok).isDefault = true;
    m.run();
}

} // namespace crvm2
