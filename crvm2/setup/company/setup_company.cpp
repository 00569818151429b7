// The company information form over the settings record: name, address, telephone numbers and
// industry codes, the data folder, and the door to the three settings dialogs.
#include <filesystem>

#include "crvdata/COMPANY.h"
#include "crvdata/SYSTEMS.h"
#include "crvdata/SYSTEMS2.h"
#include "crvm2/frame/module_files.h"
#include "crvm2/frame/open_document.h"
#include "crvm2/setup/company/company_setup.h"
#include "crvm2/setup/options/options_form.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/data/errors.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/siblings/crvmisc/address.h"

namespace crvm2 {

using namespace crvdata;
using crv::ref;

namespace setup {

void handTitleBarToHost()
{
    CSPECIFICCOLOR = SYS.USECOLOR;
    CBOXCOLOR = SYS.BoxColor;
    CTEXTCOLOR = SYS.TextColor;
    CTYPEFACE = SYS.TypeFace;
    CFONTSIZE = SYS.FontSize;
    CFONTSTYLE = SYS.FontStyle;
    PDFFILENAME = SYS2.LogoFile;
    TIMERBYTE = 2;
}

} // namespace setup

namespace {

struct CompanyWindow : setup::OptionsForm {
    CompanyWindow() : OptionsForm("SetupCompany", "Company Information", "Company Information", {})
    {
        helpTopic = "TailorCompany";
        helpPage = "html/SU_Company_Information.htm";
        addFile(*moduleFile("SYSTEMS2"));
        addFile(*moduleFile("COMPANY"));
    }

    int address1 = 0, zip = 0, phone = 0, fax = 0, map = 0, explore = 0;
    int backup = 0, titleBar = 0, activity = 0;
    bool opened = false, hadSettings2 = false;
    SYSTEMS2_Record settings2AtOpen{};
    std::string failure; // why the last save was abandoned, shown once its transaction is gone

    void prepare() override
    {
        SYSTEMS2.set();
        hadSettings2 = SYSTEMS2.next() == 0;
        if (!hadSettings2)
            SYSTEMS2.clear();
        settings2AtOpen = SYS2;
        opened = true;
    }

    // The company list follows the name of the company in this folder: the first entry for
    // the folder that does not bear the name yet takes it.
    int writeCompanyList()
    {
        const std::string folder(DATAPATH.clip());
        const std::string name(SYS.CompanyName.clip());
        if (COMPANY.set() != 0) {
            failure = crv::data::errorWithCode() + " Reading Company File";
            return 1;
        }
        for (;;) {
            const int r = COMPANY.next();
            if (r == crv::data::NoRecordErr)
                return 0;
            if (r != 0) {
                failure = crv::data::errorWithCode() + " Reading Company File";
                return 1;
            }
            if (std::string(COM.DataPath.clip()) != folder || std::string(COM.Name.clip()) == name)
                continue;
            COM.Name = SYS.CompanyName;
            if (COMPANY.put() != 0) {
                failure = crv::data::errorWithCode() + " Saving Company File";
                return 1;
            }
            return 0;
        }
    }

    int writeAlso() override
    {
        failure.clear();
        if (writeCompanyList() != 0)
            return 1;
        if ((hadSettings2 ? SYSTEMS2.put() : SYSTEMS2.add()) != 0) {
            failure = crv::data::errorWithCode() + (hadSettings2 ? " Saving Systems2" : " Adding Systems2");
            return 1;
        }
        return 0;
    }

    int writeRecord() override
    {
        const int r = OptionsForm::writeRecord();
        if (r != 0 && !failure.empty())
            crv::message(failure + "|Nothing was saved.", "Company Information", crv::Icon::Exclamation);
        return r;
    }

    void applySaved() override
    {
        hadSettings2 = true;
        COMPANYNAME = SYS.CompanyName;
        BACKUPTYPE = SYS.BACKUPTYPE;
        GLO_LOGUSERACTIVITY = SYS.LOGUSERACTIVITY;
    }

    int kill() override
    {
        if (opened && !saved())
            SYS2 = settings2AtOpen;
        // An unsaved edit leaves the buffers here: SYS holds the stored record again.
        const int lv = OptionsForm::kill();
        // However the form closes, the host shows the title bar the company keeps: after Cancel
        // the stored one, not the colours tried in the dialog.
        if (opened)
            setup::handTitleBarToHost();
        return lv;
    }

    void openFolder()
    {
        const std::string folder(DATAPATH.clip());
        std::error_code ec;
        if (folder.empty() || !std::filesystem::is_directory(folder, ec)) {
            crv::message("Path not found|" + folder, "Open Folder", crv::Icon::Exclamation);
            return;
        }
        // The desktop's file manager is handed the folder itself; no shell reads the name.
        const int code = crv::openDocument(folder);
        if (code != crv::document::Opened)
            crv::message(openDocumentMessage(code) + "|" + folder, "Open Folder", crv::Icon::Exclamation);
    }

    int takeAccepted() override
    {
        const int f = field();
        if (f == zip)
            SYS.Zip = crvmisc::EDITZIPCODE(SYS.Zip.clip());
        else if (f == phone)
            SYS.Phone = crvmisc::EDITPHONENUM(SYS.Phone.clip());
        else if (f == fax)
            SYS.Fax = crvmisc::EDITPHONENUM(SYS.Fax.clip());
        if (f == zip || f == phone || f == fax)
            window().display(f);
        if (!acceptingAll()) {
            if (f == map) {
                window().update();
                if (!SYS.Address1.blank()) {
                    JOBFIELD = "Company";
                    crvmisc::DISPLAYMAP();
                }
                window().select(address1);
                return crv::level::Notify;
            }
            if (f == explore) {
                openFolder();
                return crv::level::Notify;
            }
            if (f == backup || f == titleBar || f == activity) {
                around(f == backup ? UpdateBackupOptions : f == titleBar ? UpdateCompanyColor : ToggleActivityLog);
                return crv::level::Notify;
            }
        }
        return OptionsForm::takeAccepted();
    }
};

} // namespace

void SetupCompany()
{
    CompanyWindow m;
    crv::Window& w = m.window();
    const int name = m.entry("Company Name", {ref(SYS.CompanyName), "SYS:CompanyName"}, "@s50");
    m.address1 = m.entry("Address", {ref(SYS.Address1), "SYS:Address1"}, "@s40");
    m.map = w.button("");
    w.ctl(m.map).icon = "map.ico";
    w.ctl(m.map).tip = "View Map of Address";
    w.ctl(m.map).label = "?MAP";
    w.ctl(m.map).serves = m.address1;
    w.ctl(m.map).skip = true;
    const int address2 = w.entry({ref(SYS.Address2), "SYS:Address2"}, "@s40");
    const int city = m.entry("City, State, Zip", {ref(SYS.City), "SYS:City"}, "@s30");
    const int state = w.entry({ref(SYS.State), "SYS:State"}, "@s2");
    m.zip = w.entry({ref(SYS.Zip), "SYS:Zip"}, "@s10");
    // State and postal code on the city's line.
    w.ctl(state).serves = city;
    w.ctl(m.zip).serves = city;
    m.phone = m.entry("Phone", {ref(SYS.Phone), "SYS:Phone"}, "@s14");
    m.fax = m.entry("Fax", {ref(SYS.Fax), "SYS:Fax"}, "@s14");
    const int data = m.entry("Data", {ref(SYS.Data), "SYS:Data"}, "@s14");
    const int industry = m.entry("Industry Description", {ref(SYS.IndustryDescription), "SYS:IndustryDescription"}, "@s30");
    const int sic = m.entry("Standard Industrial Classification (SIC)", {ref(SYS.SIC), "SYS:SIC"}, "@s4");
    const int naics = m.entry("North American Industrial Classification (NAICS)", {ref(SYS.NAICS), "SYS:NAICS"}, "@s6");
    // Nothing here stores another folder: the entry shows the one this company opened from.
    const int folder = m.entry("Folder for Data Files", {ref(DATAPATH), "DATAPATH"}, "@s200");
    w.ctl(folder).readOnly = true;
    m.explore = w.button("");
    w.ctl(m.explore).icon = "folder.ico";
    w.ctl(m.explore).tip = "Open Folder";
    w.ctl(m.explore).label = "?EXPLORE";
    w.ctl(m.explore).serves = folder;
    w.ctl(m.explore).skip = true;
    m.backup = w.button("Data File Backup Options");
    w.ctl(m.backup).label = "?BACKUPOPTIONS";
    m.titleBar = w.button("Company Specific Title Bar");
    w.ctl(m.titleBar).label = "?TITLEBAR";
    m.activity = w.button("Toggle User Activity Log");
    w.ctl(m.activity).label = "?ACTIVITYLOG";
    m.remembered = {name, m.address1, address2, city, state, m.zip, m.phone, m.fax, data, industry, sic, naics};
    m.standardButtons({name, m.address1, address2, city, state, m.zip, m.phone, m.fax, data, industry, sic, naics});
    m.run();
}

} // namespace crvm2
