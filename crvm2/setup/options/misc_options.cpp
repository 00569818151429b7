#include <optional>

#include "crvdata/SYSTEMS.h"
#include "crvm2/frame/procedure_registry.h"
#include "crvm2/setup/options/controls.h"
#include "crvm2/setup/options/options_form.h"
#include "crvm2/setup/options/setup_options.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/kits/mail/station_mail.h"
#include "platform/runtime/files/ini_file.h"
#include "platform/runtime/files/safe_path.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/siblings/crvmisc/send_email_message.h"

namespace crvm2 {

using namespace crvdata;
using crv::ref;
using setup::AuditedSetting;

namespace {

std::vector<AuditedSetting> miscAudit()
{
    return {
        setup::auditChoice(ref(SYS.COUNTRY), {{0, "Changed Country to United States"}, {1, "Changed Country to Canada"}}),
        setup::auditChoice(ref(SYS.CURRENCY),
                           {{0, "Changed Currency Symbol to Dollars ($100.00)"},
                            {1, "Changed Currency Symbol to None"},
                            {2, "Changed Currency Symbol to Euros (€ 100.00)"},
                            {3, "Changed Currency Symbol to British Pounds (£100.00)"},
                            {4, "Changed Currency Symbol to Phillipine Pesos (P 100)"},
                            {5, "Changed Currency Symbol to South African Rand (R100)"},
                            {6, "Changed Currency Symbol to Nigerian Naira (NGN100.00)"},
                            {7, "Changed Currency Symbol to Algerian Dinars (DZ 100.00)"},
                            {8, "Changed Currency Symbol to Central African Franc (CFA 100.00)"}}),
        setup::auditChoice(ref(SYS.ADVISEPOSTING),
                           {{0, "Changed Posting Notifications to 'Don't Notify Other Stations When Posting'"},
                            {1, "Changed Posting Notifications to 'Notify Other Stations When Posting'"},
                            {2, "Changed Posting Notifications to 'Notify Other Stations & Wait for Response'"}}),
    };
}

// The small window that takes a new mail password; the password typed is never shown back.
struct PasswordWindow : crv::WindowManager {
    PasswordWindow() : WindowManager("ChangeEmailPassword", "Email Password") {}
    crv::Str<80> typed;
    int ok = 0, cancel = 0;
    bool accepted = false;
    int takeAccepted() override
    {
        if (field() == ok || field() == cancel) {
            accepted = field() == ok;
            window().update();
            close();
            return crv::level::Notify;
        }
        return WindowManager::takeAccepted();
    }
};

std::optional<std::string> askPassword()
{
    PasswordWindow m;
    crv::Window& w = m.window();
    const int entry = m.entry("New Password (blank: none):", {ref(m.typed), "LOC:NewPassword"}, "@s80");
    w.ctl(entry).password = true;
    m.ok = w.button("&OK");
    w.ctl(m.ok).isDefault = true;
    m.cancel = w.button("&Cancel");
    w.ctl(m.cancel).isCancel = true;
    m.run();
    if (!m.accepted)
        return std::nullopt;
    return std::string(m.typed.clip());
}

struct MiscWindow : setup::OptionsForm {
    MiscWindow() : OptionsForm("SetupOptionsMisc", "Setup Options", "Setup Accounting Options Miscellaneous", miscAudit())
    {
        titleForm = setup::OptionsTitle::Plain;
        helpPage = "html/SU_Accounting_Miscellaneous.htm";
    }

    crv::Str<20> checkLanguage;
    crv::Str<80> server;
    uint16_t port = 0;
    crv::Str<60> from;
    uint8_t requireTls = 0;
    crv::Str<250> caFile;
    crv::Str<60> authUser;
    crv::Str<40> passwordState;
    std::optional<std::string> newPassword; // none: the stored one stays
    uint8_t countryAtOpen = 0;
    int changePassword = 0, testEmail = 0, caFileEntry = 0, caFileLookup = 0;
    std::filesystem::path ini;
    bool iniUsable = false;

    void prepare() override
    {
        const crv::InsidePath where = crv::joinInside(std::string(INIPATH.clip()), "CNSetup.ini");
        iniUsable = bool(where);
        ini = where.path;
        if (iniUsable) {
            checkLanguage = crv::IniFile(ini).get("Wexmoor Corvana", "Check Language", "English");
            const crv::mail::StationMail mail = crv::mail::stationMail(ini);
            server = mail.server;
            port = mail.port <= 65535 ? uint16_t(mail.port) : 0;
            from = mail.from;
            requireTls = mail.requireTls;
            caFile = mail.caFile;
            authUser = mail.authUser;
        } else {
            checkLanguage = "English";
        }
        showPasswordState();
        countryAtOpen = SYS.COUNTRY;
    }

    void showPasswordState()
    {
        const bool set = newPassword ? !newPassword->empty() : iniUsable && crv::mail::stationPasswordSet(ini);
        passwordState = set ? "A password is set" : "No password is set";
        window().display();
    }

    // The mail keys and the password; the password goes to the secret store, never the file.
    bool saveMail()
    {
        if (!iniUsable) {
            crv::message("The settings folder cannot hold \"CNSetup.ini\".|The e-mail settings were not saved.",
                         window().title, crv::Icon::Exclamation);
            return false;
        }
        crv::mail::StationMail mail;
        mail.server = server.clip();
        mail.port = port;
        mail.from = from.clip();
        mail.requireTls = requireTls != 0;
        mail.caFile = caFile.clip();
        mail.authUser = authUser.clip();
        const crv::IoResult r = crv::mail::saveStationMailSettings(ini, mail, newPassword);
        if (!r) {
            crv::message(r.message + " Saving the e-mail settings", window().title, crv::Icon::Exclamation);
            return false;
        }
        newPassword.reset();
        return true;
    }

    void applySaved() override
    {
        COUNTRY = SYS.COUNTRY == 1 ? "Canada" : "United States";
        ADVISEPOSTING = SYS.ADVISEPOSTING;
        ADVISEBACKUP = SYS.ADVISEBACKUP;
        ADVISERESTORE = SYS.ADVISERESTORE;
        GLO_CURRENCY = SYS.CURRENCY;
        if (iniUsable) {
            if (const crv::IoResult r = crv::IniFile(ini).put("Wexmoor Corvana", "Check Language", checkLanguage.clip()); !r)
                crv::message(r.message + " Saving the check language", window().title, crv::Icon::Exclamation);
        }
        saveMail();
        if (SYS.COUNTRY != countryAtOpen) {
            // The host rebuilds its menu for the other country.
            REPORTFILTER = "ReSeT ThE MeNu NoW!";
            ref(DECIMALVARIABLE).set(crv::Value("9898989.99"));
            TIMERBYTE = 1;
        }
    }

    int takeAccepted() override
    {
        const int f = field();
        if (f == changePassword && !acceptingAll()) {
            if (std::optional<std::string> typed = askPassword())
                newPassword = std::move(*typed);
            showPasswordState();
            return crv::level::Notify;
        }
        if (f == caFileLookup && !acceptingAll()) {
            window().update();
            std::string path(caFile.clip());
            if (crv::fileDialog("Certificate Authority File", path,
                                "Certificate Files|*.pem;*.crt;*.cer|All Files|*.*")) {
                caFile = path;
                window().display(caFileEntry);
            }
            return crv::level::Notify;
        }
        if (f == testEmail && !acceptingAll()) {
            window().update();
            if (saveMail()) {
                showPasswordState();
                REPORTFILTER = "Email";
                crvmisc::SENDEMAILMESSAGE();
            }
            return crv::level::Notify;
        }
        return OptionsForm::takeAccepted();
    }
};

} // namespace

void SetupOptionsMisc()
{
    MiscWindow m;
    crv::Window& w = m.window();
    setup::labelled(w,
                    setup::radioGroup(w, "Country", ref(SYS.COUNTRY), "SYS:COUNTRY",
                                      {{"United States", 0}, {"Canada", 1}}),
                    "?SYS:COUNTRY");
    setup::radioGroup(w, "Currency Symbol", ref(SYS.CURRENCY), "SYS:CURRENCY",
                      {{"Dollars  ($100.00)", 0},
                       {"Euros (€ 100.00)", 2},
                       {"British Pounds  (£100.00)", 3},
                       {"Phillipine Pesos (P 100)", 4},
                       {"South African Rand (R100)", 5},
                       {"Nigerian Naira (NGN100.00)", 6},
                       {"Algerian Dinars (DZ 100.00)", 7},
                       {"Central African Franc (CFA 100.00)", 8},
                       {"No Currency Symbol  (100.00)", 1}});
    setup::radioGroup(w, "Posting Notifications", ref(SYS.ADVISEPOSTING), "SYS:ADVISEPOSTING",
                      {{"Don't Notify Other Stations When Posting", 0},
                       {"Notify Other Stations When Posting", 1},
                       {"Notify Other Stations && Wait For Response", 2}});
    setup::radioGroup(w, "Data Restore Notifications", ref(SYS.ADVISERESTORE), "SYS:ADVISERESTORE",
                      {{"Don't Notify Other Stations When Restoring a Backup", 0},
                       {"Notify Other Stations When Restoring a Backup", 1},
                       {"Notify Other Stations && Wait For Response", 2}});
    w.group("Email Server Settings"); // heads the station's section
    const int server = m.entry("Outgoing Mail Server:", {ref(m.server), "LOC:EmailServer"}, "@s80");
    m.entry("Port (usually 25):", {ref(m.port), "LOC:EMAILPORT"}, "@n6");
    // The sender is apart from the log-in: an office server may take mail with no log-in at all.
    m.entry("Sender Address:", {ref(m.from), "LOC:EmailFrom"}, "@s60");
    setup::checkBox(w, "Require an Encrypted Connection", ref(m.requireTls), "LOC:EmailRequireTLS");
    m.caFileEntry = m.entry("Certificate Authority File:", {ref(m.caFile), "LOC:EmailCAFile"}, "@s250");
    w.ctl(m.caFileEntry).tip = "The certificates of a server's own authority; blank: the system's";
    m.caFileLookup = w.button("...");
    w.ctl(m.caFileLookup).label = "?LookupCAFile";
    w.ctl(m.caFileLookup).skip = true;
    m.lookupButton(m.caFileEntry, m.caFileLookup);
    w.string("If authentication is required, fill these fields:");
    const int user = m.entry("Email Address:", {ref(m.authUser), "LOC:EmailAuthUser"}, "@s60");
    w.prompt("Password:");
    const int state = w.string({ref(m.passwordState), "LOC:PasswordState"}, "@s40");
    m.changePassword = setup::labelled(w, w.button("Change Password..."), "?CHANGEPASSWORD");
    w.ctl(m.changePassword).serves = state;
    // The station's other setting, beside its mail settings.
    setup::radioGroup(w, "Check Printing Language", ref(m.checkLanguage), "LOC:CHECKLANGUAGE",
                      {{"English", "English"}, {"French", "French"}});
    m.testEmail = setup::labelled(w, w.button("Send Test Email"), "?TESTEMAIL");
    m.remembered = {user, server};
    m.standardButtons();
    m.run();
}

} // namespace crvm2
