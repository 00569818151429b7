#include <algorithm>
#include <filesystem>

#include "crvdata/GLBANK.h"
#include "crvdata/GLMASTER.h"
#include "crvdata/PREMP.h"
#include "crvdata/SYSTEMS.h"
#include "crvm2/frame/module_files.h"
#include "crvm2/frame/procedure_registry.h"
#include "crvm2/setup/options/controls.h"
#include "crvm2/setup/options/direct_deposit.h"
#include "crvm2/setup/options/lookup_entries.h"
#include "crvm2/setup/options/options_form.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/browse/browse_class.h"
#include "platform/runtime/data/errors.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/rows.h"
#include "platform/siblings/crvgl/crvgl.h"
#include "platform/siblings/crvgl/update_bank_info.h"
#include "platform/siblings/crvpr/payroll_setup_windows.h"
#include "platform/siblings/crvpr/crvpr.h"

namespace crvm2 {

using namespace crvdata;
using crv::ref;

namespace setup {

DirectDepositNames directDepositNames(std::string_view fullName, std::string_view first, std::string_view middle,
                                      std::string_view last)
{
    const std::string f(crv::clipView(first)), m(crv::clipView(middle)), l(crv::clipView(last));
    std::string_view full = fullName;
    while (!full.empty() && full.front() == ' ')
        full.remove_prefix(1);
    DirectDepositNames out;
    const std::string initial = f + " " + (m.empty() ? std::string(" ") : std::string(1, m[0])) + ".";
    if (!m.empty() && full.substr(0, initial.size()) == initial) {
        out.display = l + ", " + f + " " + m[0] + ".";
    } else {
        const size_t at = l.empty() ? std::string_view::npos : full.find(l);
        std::string given(at == std::string_view::npos ? std::string_view() : full.substr(0, at));
        if (given.find_first_not_of(' ') == std::string::npos) {
            // A full name kept "Last, First" (or without the last name) names no one before
            // the last name: the given names are what follows it, else the first and middle.
            std::string_view after = at == 0 ? full.substr(l.size()) : std::string_view();
            while (!after.empty() && (after.front() == ',' || after.front() == ' '))
                after.remove_prefix(1);
            given = after.empty() ? f + (m.empty() ? std::string() : " " + m) : std::string(crv::clipView(after));
        }
        out.display = l + ", " + given;
    }
    out.sort = l + f + std::string(middle);
    return out;
}

} // namespace setup

namespace {

constexpr const char* kTitle = "Direct Deposit Setup";

struct DepositWindow : crv::WindowManager {
    DepositWindow() : WindowManager("UpdateDirectDepositSettings", kTitle), accounts(*this, *moduleFile("GLMASTER"))
    {
        addFile(*moduleFile("SYSTEMS"));
        addFile(*moduleFile("PREMP"));
        addFile(*moduleFile("GLBANK"));
    }
    crv::BrowseClass accounts;
    crv::TableRows employees{{"DEQEMPLOYEEID", "DEQEMPLOYEENAME", "DEQEMPLOYEESORTNAME"}};
    crv::Str<40> description;
    int cash = 0, cashLookup = 0, employeeList = 0, insert = 0, change = 0, changeAccount = 0, ok = 0;
    bool hadRecord = false;
    // The settings buffer as the caller left it: the payroll window opens this one with edits of
    // its own not saved yet, which neither this window's read nor its save may take or lose.
    SYSTEMS_Record callers;
    bool keepCallers = false;

    int init() override
    {
        if (!setup::checkSetupRight(setup::SetupRight::PayrollSetup, kTitle))
            return crv::level::Fatal;
        const int lv = WindowManager::init();
        if (lv != crv::level::Benign)
            return lv;
        callers = SYS;
        SYSTEMS.set();
        hadRecord = SYSTEMS.next() == 0;
        if (hadRecord && keepCallers)
            SYS = callers;
        if (!hadRecord) {
            crv::message("The company settings have not been set up yet.|Set up the company first.", kTitle,
                         crv::Icon::Exclamation);
            return crv::level::Fatal;
        }
        buildEmployees();
        showDescription();
        return lv;
    }

    void addEmployee()
    {
        const setup::DirectDepositNames n =
            setup::directDepositNames(PRE.FullName.view(), PRE.FirstName.view(), PRE.Middle.view(), PRE.LastName.view());
        employees.add({crv::Value(unsigned(PRE.EmployeeID)), n.display, n.sort});
    }
    void sortEmployees()
    {
        std::vector<std::vector<crv::Value>> all;
        for (size_t r = 1; r <= employees.rowCount(); ++r)
            all.push_back(employees.row(r));
        std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a[2].text() < b[2].text(); });
        employees.clear();
        for (auto& row : all)
            employees.add(std::move(row));
    }
    void buildEmployees()
    {
        employees.clear();
        PREMP.set(PREMP.KeyEmployeeID);
        while (PREMP.next() == 0)
            if (PRE.DirectDeposit != 0)
                addEmployee();
        sortEmployees();
        if (employeeList)
            window().ctl(employeeList).selected = employees.rowCount() ? 1 : 0;
    }
    size_t rowOf(uint32_t id) const
    {
        for (size_t r = 1; r <= employees.rowCount(); ++r)
            if (employees.cell(r, 1).number() == crv::Number(id))
                return r;
        return 0;
    }
    void showDescription()
    {
        GLMASTER.clear();
        GLM.AccountNumber = SYS.PRDDCash;
        description = !SYS.PRDDCash.blank() && GLMASTER.fetch(GLMASTER.KeyAccount) == 0 ? std::string(GLM.Description.clip())
                                                                                       : std::string();
        window().display();
    }
    bool pickAccount()
    {
        GLMASTER.clear();
        GLM.AccountNumber = SYS.PRDDCash;
        GLOBALREQUEST = Request::Select;
        crvgl::BROWSEGLMASTER();
        if (GLOBALRESPONSE != Response::Completed)
            return false;
        SYS.PRDDCash = GLM.AccountNumber;
        return true;
    }
    // The employee's direct-deposit form, then the employee stored as the form left it.
    bool editEmployee()
    {
        // The payroll module's own form when it is there, else its least one.
        if (crvm2::Procedure form = findProcedure("UPDATEDIRECTDEPOSIT"))
            form();
        else
            crvpr::UPDATEDIRECTDEPOSIT();
        if (PREMP.put() != 0) {
            crv::message(crv::data::error() + " Saving PREmp", kTitle, crv::Icon::Exclamation);
            return false;
        }
        return true;
    }
    void insertEmployee()
    {
        GLOBALREQUEST = Request::Select;
        crvpr::BROWSEPREMP();
        if (GLOBALRESPONSE != Response::Completed)
            return;
        if (PREMP.fetch(PREMP.KeyEmployeeID) != 0 || !editEmployee())
            return;
        if (PRE.DirectDeposit != 0) {
            const uint32_t id = PRE.EmployeeID;
            buildEmployees();
            window().ctl(employeeList).selected = rowOf(id);
        }
    }
    void changeEmployee()
    {
        const size_t r = window().ctl(employeeList).selected;
        if (!r || r > employees.rowCount())
            return;
        PREMP.clear();
        PRE.EmployeeID = uint16_t(employees.cell(r, 1).number().toDouble());
        if (PREMP.fetch(PREMP.KeyEmployeeID) != 0 || !editEmployee())
            return;
        // An employee taken off direct deposit stays listed until the window opens again.
        if (!rowOf(PRE.EmployeeID)) {
            addEmployee();
            sortEmployees();
        }
    }
    void changeBank()
    {
        if (!accounts.fetchSelected())
            return;
        const crv::Str<12> account = GLM.AccountNumber;
        GLBANK.clear();
        GLBK.Account1 = account;
        const bool exists = GLBANK.fetch(GLBANK.KeyAccount) == 0;
        if (!exists) {
            GLBANK.clear();
            ACCOUNTFIELD = account;
            GLBK.Account1 = account; // ACCOUNTFIELD holds ten characters, an account twelve
        }
        JOBFIELD = "G";
        crvm2::Procedure form = findProcedure("UPDATEBANKINFO");
        GLOBALREQUEST = exists ? Request::Change : Request::Insert;
        (form ? form : crvgl::UPDATEBANKINFO)();
    }
    // The ACH folder exists, or is made now with the user's consent. The process's current
    // folder is never changed for the test.
    bool achFolderReady()
    {
        const std::string folder(SYS.ACHFOLDER.clip());
        if (folder.empty())
            return true;
        std::error_code ec;
        if (std::filesystem::is_directory(folder, ec))
            return true;
        if (crv::message("The selected folder does not exist, do you wish to create it at this time?", "Create Folder?",
                         crv::Icon::Exclamation, "&Yes|&No") != 1)
            return false;
        std::filesystem::create_directories(folder, ec);
        if (ec || !std::filesystem::is_directory(folder)) {
            crv::message("Unable to Create Directory. (Error #" + std::to_string(ec.value()) + ")|" + ec.message());
            return false;
        }
        return true;
    }

    int takeAccepted() override
    {
        const int f = field();
        if (f == cash) {
            window().update();
            showDescription();
            if (!SYS.PRDDCash.blank() && description.blank()) {
                GLMASTER.clear();
                GLM.AccountNumber = SYS.PRDDCash;
                if (GLMASTER.fetch(GLMASTER.KeyAccount) != 0) {
                    if (!pickAccount())
                        return refuse(cash);
                    showDescription();
                }
            }
            return crv::level::Notify;
        }
        window().update();
        if (f == cashLookup) {
            pickAccount();
            showDescription();
        } else if (f == insert) {
            insertEmployee();
        } else if (f == change || (f == employeeList && keyCode() == crv::key::MouseLeft2)) {
            changeEmployee();
        } else if (f == changeAccount) {
            changeBank();
        } else if (f == ok) {
            if (const std::string why = setup::missingAccount(SYS.PRDDCash); !why.empty()) {
                crv::message(why, kTitle, crv::Icon::Exclamation);
                return refuse(cash);
            }
            if (!achFolderReady())
                return crv::level::Notify;
            // Only this window's setting is stored, over the record as it is stored now.
            SYSTEMS_Record edited = SYS;
            SYSTEMS.set();
            if (SYSTEMS.next() != 0) {
                crv::message(crv::data::error() + " Reading Systems", kTitle, crv::Icon::Exclamation);
                SYS = edited;
                return crv::level::Notify;
            }
            SYS.PRDDCash = edited.PRDDCash;
            if (SYSTEMS.put() != 0) {
                crv::message(crv::data::error() + " Saving Systems", kTitle, crv::Icon::Exclamation);
                SYS = edited;
                return crv::level::Notify;
            }
            if (keepCallers) {
                const crv::Str<12> cash = SYS.PRDDCash;
                SYS = edited;
                SYS.PRDDCash = cash;
            }
            saved = true;
            response = Response::Completed;
            close();
        } else {
            return WindowManager::takeAccepted();
        }
        window().display();
        return crv::level::Notify;
    }

    int kill() override
    {
        // Closed other than by OK: the cash account typed is not kept in the shared buffer.
        if (hadRecord && !saved) {
            if (keepCallers) {
                SYS = callers;
            } else {
                SYSTEMS.set();
                if (SYSTEMS.next() != 0)
                    SYSTEMS.clear();
            }
        }
        return WindowManager::kill();
    }
    bool saved = false;
};

} // namespace

void UpdateDirectDepositSettings() { setup::directDepositSettings(false); }

void setup::directDepositSettings(bool fromSettingsWindow)
{
    DepositWindow m;
    m.keepCallers = fromSettingsWindow;
    crv::Window& w = m.window();
    w.icon = "pr.ico";
    m.helpPage = "html/SU_Miscellaneous_Payroll.htm#su_direct_deposit";
    m.cash = m.entry("Cash Account for Direct Deposits:", {ref(SYS.PRDDCash), "SYS:PRDDCASH"}, "@s12");
    m.cashLookup = setup::labelled(w, w.button("..."), "?CALLLOOKUP");
    w.ctl(m.cashLookup).serves = m.cash;
    w.ctl(m.cashLookup).skip = true;
    m.lookupButton(m.cash, m.cashLookup);
    const int desc = w.string({ref(m.description), "?ACCOUNTDESCRIPTION"}, "@s40");
    w.ctl(desc).label = "?ACCOUNTDESCRIPTION";
    w.group("Direct Deposit Employees");
    m.employeeList = w.list({}, "36R(2)|M~ID~@n_7@160L(2)|M~Name~@s60@", &m.employees);
    w.ctl(m.employeeList).label = "?EMPLOYEELIST";
    m.insert = setup::labelled(w, w.button("Insert"), "?INSERTEMPLOYEE");
    m.change = setup::labelled(w, w.button("Change"), "?CHANGEEMPLOYEE");
    for (int b : {m.insert, m.change})
        w.ctl(b).serves = m.employeeList;
    w.group("Checking Account Direct Deposit Settings");
    m.accounts.list({{"Account", ref(GLM.AccountNumber), "s12", 56}, {"Description", ref(GLM.Description), "s40", 160}});
    m.accounts.sortOrders({{"", GLMASTER.KeyAccount, ref(GLM.AccountNumber)}});
    m.accounts.setFilter("(GLM:CheckingAccount=1)");
    w.ctl(m.accounts.listFeq()).label = "?ACCOUNTLIST";
    m.changeAccount = setup::labelled(w, w.button("Change Attributes"), "?CHANGEACCOUNT");
    w.ctl(m.changeAccount).serves = m.accounts.listFeq();
    m.addListService(m.accounts);
    m.ok = w.button("OK");
    w.ctl(m.ok).isDefault = true;
    m.helpButton = w.button("Help");
    m.remembered = {m.cash};
    m.run();
}

} // namespace crvm2
