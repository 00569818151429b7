#include "crvdata/GLMASTER.h"
#include "crvdata/SYSTEMS.h"
#include "crvdata/SYSTEMS2.h"
#include "crvm2/frame/module_files.h"
#include "crvm2/frame/procedure_registry.h"
#include "crvm2/setup/options/lookup_entries.h"
#include "crvm2/setup/options/controls.h"
#include "crvm2/setup/options/direct_deposit.h"
#include "crvm2/setup/options/options_form.h"
#include "crvm2/setup/options/setup_options.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/siblings/crvgl/crvgl.h"
#include "platform/siblings/crvpr/payroll_setup_windows.h"

namespace crvm2 {

using namespace crvdata;
using crv::ref;
using namespace setup;

namespace {

constexpr const char* kStates = "AB|AL|AK|AZ|AR|BC|CA|CO|CT|DE|DC|FL|GA|HI|ID|IL|IN|IA|KS|KY|LA|MB|ME|MD|MA|MI|MN|MS|MO|"
                                "MT|NB|NE|NL|NS|NT|NU|NV|NH|NJ|NM|NY|NC|ND|OH|OK|ON|OR|PA|PE|PR|QC|RI|SC|SD|SK|TN|TX|"
                                "UT|VT|VA|WA|WV|WI|WY|YT|OS";

std::string stubText(bool on, const crv::Str<20>& title)
{
    return std::string(on ? "Turned on 'Remaining " : "Turned off 'Remaining ") + std::string(title.clip()) +
           " Hours' to print on check stub";
}

std::vector<AuditedSetting> payrollAudit()
{
    auto sw = [](crv::VarRef f, const std::string& label) {
        return auditSwitch(f, "Turned on '" + label + "'", "Turned off '" + label + "'");
    };
    AuditedSetting vacation = auditSwitch(ref(SYS.PRVACATIONONSTUB), "", "");
    vacation.switchText = [](bool on) { return stubText(on, GLO_VACATIONTITLE); };
    AuditedSetting sick = auditSwitch(ref(SYS.PRSICKPAYONSTUB), "", "");
    sick.switchText = [](bool on) { return stubText(on, GLO_SICKTITLE); };
    const std::string ss = "Changed Social Security Number Printing on Check to ";
    return {
        sw(ref(SYS.POSTINSUMMARY), "Print Postings in Summary"),
        sw(ref(SYS.BREAKOUTBURDEN), "Separate Burden from Wages in Detail"),
        sw(ref(SYS.OVERTIMESPREAD), "Overtime Hours Spread"),
        sw(ref(SYS.PRPRINTJCSUMMARY), "Print Job Cost Summaries"),
        sw(ref(SYS.ADJUSTSS), "Automatically Adjust Social Security"),
        auditNumber(ref(SYS.REGULARHOURLIMIT), "Changed Limit for Regular Hours from "),
        auditChoice(ref(SYS.PRPOSTINGDETAIL),
                    {{0, "Changed Payroll Posting Transaction Detail to 'Standard Level of Detail'"},
                     {1, "Changed Payroll Posting Transaction Detail to 'Summarize'"},
                     {2, "Changed Payroll Posting Transaction Detail to 'High Level of Detail'"}}),
        sw(ref(SYS.CREATEAPINVOICE), "Create AP Invoice(s) fr Payroll Accruals"),
        sw(ref(SYS.WARNUNPAIDCOMMISSION), "Warn of Unpaid Commissions"),
        auditFromTo(ref(SYS.PRCHECKFORMAT), "Changed Payroll Check Format from "),
        auditSetTo(ref(SYS.PRCheckFilename), "Set Quillmark Check Filename to "),
        auditChoice(ref(SYS.SSONCHECK), {{0, ss + "'No Social Security Number'"},
                                         {1, ss + "'Full Social Security Number'"},
                                         {2, ss + "'Last 4 Digits of SSN'"}}),
        vacation,
        sick,
        auditSwitch(ref(SYS.PRPRINTCHECKNUMBER), "Turned on Check Number Printing on Check Face",
                    "Turned off Check Number Printing on Check Face"),
        sw(ref(SYS.TRANSFERPRFUNDS), "Transfer Funds During Check Posting"),
        auditFromTo(ref(SYS.PRFundSource), "Changed Source Account for Funds from "),
        auditFromTo(ref(SYS.DEFAULTSTATE), "Changed State for Entry of New Employees from "),
        auditChoice(ref(SYS.PAYRATEDEFAULT), {{1, "Set Source for Prevailing Wage Rates to 'Certified Craft Dictionary'"}},
                    "Set Source for Prevailing Wage Rates to 'Job Wage Rate Table'"),
        sw(ref(SYS.PRFORCECERTIFIEDDEFAULTS), "Ignore Default Certified Craft Unless Entering Certified Job Timesheets"),
        sw(ref(SYS.TRACKPREMIUM), "Track Premium Hours"),
        auditFromTo(ref(SYS.VacationTitle), "Changed Vacation Pay Label from "),
        auditFromTo(ref(SYS.SickTitle), "Changed Sick Pay Label from "),
        auditFromTo(ref(SYS.PensionTitle), "Changed Pension Pay Label from "),
    };
}

// Formats whose stock prints copies: the laser forms of three numbers, the custom and the designed.
bool printsCopies(std::string_view format)
{
    const std::string_view four = format.substr(0, std::min<size_t>(4, format.size()));
    for (const char* code : {"9039", "9085", "9099", "Custom", "Quillmark"})
        if (four == std::string_view(code).substr(0, 4))
            return true;
    return false;
}

// An account typed that is not in the chart opens the chart to choose one. False when the
// user cancelled it.
bool pickAccount(crv::Str<12>& account)
{
    GLMASTER.clear();
    GLM.AccountNumber = account;
    GLOBALREQUEST = Request::Select;
    crvgl::BROWSEGLMASTER();
    if (GLOBALRESPONSE != Response::Completed)
        return false;
    account = GLM.AccountNumber;
    return true;
}

struct PostingsWindow : OptionsForm {
    PostingsWindow()
        : OptionsForm("UpdatePRPostings", "Payroll Posting and Paycheck Settings", "Setup Payroll Postings & Paychecks",
                      payrollAudit(), SetupRight::PayrollSetup)
    {
        titleForm = OptionsTitle::Plain;
        alwaysChange = true;
        helpPage = "html/SU_Miscellaneous_Payroll_2.htm";
        addFile(*moduleFile("SYSTEMS2"));
        addFile(*moduleFile("GLMASTER"));
        alsoWritten = &SYSTEMS2;
    }

    crv::Str<30> detailText, wageText;
    bool hadSystems2 = false;
    int invoiceSettings = 0, orderForms = 0, alignment = 0, collate = 0, checkFile = 0, checkFilePrompt = 0,
        checkFileLookup = 0, modifyChecks = 0, directDeposit = 0, fundPrompt = 0, fund = 0, fundLookup = 0,
        selectFormat = 0, shifts = 0, training = 0, createInvoice = 0, transfer = 0, vacationStub = 0, sickStub = 0,
        vacationLabel = 0, sickLabel = 0;

    void prepare() override
    {
        SYSTEMS2.set();
        hadSystems2 = SYSTEMS2.next() == 0;
        if (!hadSystems2)
            SYSTEMS2.clear();
        detailText = SYS.PRPOSTINGDETAIL == 1 ? "Summarize"
                     : SYS.PRPOSTINGDETAIL == 2 ? "High Level of Detail"
                                                : "Standard Level of Detail";
        wageText = SYS.PAYRATEDEFAULT == 1 ? "Certified Craft Dictionary" : "Job Wage Rate Table";
    }

    void showDependents()
    {
        crv::Window& w = window();
        w.ctl(invoiceSettings).disable = SYS.CREATEAPINVOICE == 0;
        for (int f : {fundPrompt, fund, fundLookup})
            w.ctl(f).disable = SYS.TRANSFERPRFUNDS == 0;
        const std::string format(SYS.PRCHECKFORMAT.clip());
        w.ctl(selectFormat).text = "Select Check Format (" + format + ")";
        w.ctl(collate).disable = !printsCopies(format);
        const bool designed = format == "Quillmark";
        for (int f : {checkFile, checkFilePrompt, checkFileLookup, modifyChecks})
            w.ctl(f).hide = !designed;
        w.ctl(vacationStub).text = "Remaining " + std::string(SYS.VacationTitle.clip()) + " Hours";
        w.ctl(sickStub).text = "Remaining " + std::string(SYS.SickTitle.clip()) + " Hours";
        w.display();
    }

    void open() override
    {
        showDependents();
        OptionsForm::open();
    }

    int writeAlso() override
    {
        if (SYS.DEFAULTSTATE.blank())
            SYS.DEFAULTSTATE = SYS.State;
        if (wageText.clip() == "Job Wage Rate Table")
            SYS.PAYRATEDEFAULT = 0;
        else if (wageText.clip() == "Certified Craft Dictionary")
            SYS.PAYRATEDEFAULT = 1;
        if (detailText.clip() == "Standard Level of Detail")
            SYS.PRPOSTINGDETAIL = 0;
        else if (detailText.clip() == "Summarize")
            SYS.PRPOSTINGDETAIL = 1;
        else if (detailText.clip() == "High Level of Detail")
            SYS.PRPOSTINGDETAIL = 2;
        const int e = hadSystems2 ? SYSTEMS2.put() : SYSTEMS2.add();
        if (e != 0)
            crv::message(crv::data::error() + " Saving Systems2|Nothing was saved.", window().title, crv::Icon::Exclamation);
        else
            hadSystems2 = true;
        return e;
    }

    void applySaved() override { TRACKPREMIUM = SYS.TRACKPREMIUM; }

    int takeAccepted() override
    {
        const int f = field();
        if (f == fund && !acceptingAll()) {
            window().update();
            if (!SYS.PRFundSource.blank() && !accountInChart(SYS.PRFundSource)) {
                if (!pickAccount(SYS.PRFundSource)) {
                    window().display(fund);
                    return refuse(fund);
                }
                window().display(fund);
            }
            return crv::level::Notify;
        }
        if (f == fund) {
            window().update();
            if (const std::string why = setup::missingAccount(SYS.PRFundSource); !why.empty()) {
                crv::message(why, window().title, crv::Icon::Exclamation);
                return refuse(fund);
            }
            return crv::level::Notify;
        }
        if (acceptingAll())
            return OptionsForm::takeAccepted();
        if (f == createInvoice || f == transfer || f == vacationLabel || f == sickLabel) {
            window().update();
            showDependents();
            return crv::level::Notify;
        }
        if (f == fundLookup) {
            around([&] { pickAccount(SYS.PRFundSource); });
            return crv::level::Notify;
        }
        if (f == checkFileLookup) {
            window().update();
            chooseDesignedForm(window(), checkFile, "Select a Check Format");
            return crv::level::Notify;
        }
        if (f == selectFormat) {
            window().update();
            FULLNAME = "PR" + std::string(SYS.PRCHECKFORMAT.view());
            SelectCheckFormat();
            if (!FULLNAME.blank()) {
                SYS.PRCHECKFORMAT = FULLNAME;
                if (!printsCopies(SYS.PRCHECKFORMAT.clip())) {
                    SYS.PRCheckCopies = 1;
                    SYS.PRCheckCollate = 0;
                }
            }
            showDependents();
            return crv::level::Notify;
        }
        if (f == collate) {
            // Payroll checks keep their own copies settings.
            around([] {
                copiesWindow("PR Check Copies", ref(SYS.PRCheckCopies), "SYS:PRCheckCopies", ref(SYS.PRCheckCollate),
                             "SYS:PRCheckCollate");
            });
            return crv::level::Notify;
        }
        if (f == directDeposit) {
            around([] { directDepositSettings(true); });
            return crv::level::Notify;
        }
        if (f == invoiceSettings) {
            around([] { openWindow("APINVOICESETUP", "Accrual Invoice Settings", crvpr::APINVOICESETUP); });
            return crv::level::Notify;
        }
        if (f == shifts) {
            around([] { openWindow("BROWSEPRSHIFT", "Shift Differentials", crvpr::BROWSEPRSHIFT); });
            return crv::level::Notify;
        }
        if (f == modifyChecks) {
            around([] { openWindow("REPORTMANAGERCHECKSONLY", "Quillmark Checks"); });
            return crv::level::Notify;
        }
        if (f == alignment) {
            // Printed from the settings on screen, as the payables check's alignment page is: a
            // line-up needs no save.
            around([] { openWindow("PRINTALIGNMENTPRCHECK", "Alignment Check", crvpr::PRINTALIGNMENTPRCHECK); });
            return crv::level::Notify;
        }
        if (f == orderForms) {
            crv::openDocument("https://www.wexmoor.com/checks/index.htm");
            return crv::level::Notify;
        }
        if (f == training) {
            playTraining(*this, "SUPR");
            return crv::level::Notify;
        }
        return OptionsForm::takeAccepted();
    }
};

} // namespace

void UpdatePRPostings()
{
    PostingsWindow m;
    crv::Window& w = m.window();
    w.group("Posting Options"); // heads a section
    checkBox(w, "Print Posting in Summary", ref(SYS.POSTINSUMMARY), "SYS:POSTINSUMMARY");
    checkBox(w, "Overtime Hours Spread", ref(SYS.OVERTIMESPREAD), "SYS:OVERTIMESPREAD");
    checkBox(w, "Print Job Cost Summaries", ref(SYS.PRPRINTJCSUMMARY), "SYS:PRPRINTJCSUMMARY");
    checkBox(w, "Automatically Adjust Social Security", ref(SYS.ADJUSTSS), "SYS:ADJUSTSS");
    checkBox(w, "Separate Burden from Wages in Detail", ref(SYS.BREAKOUTBURDEN), "SYS:BREAKOUTBURDEN");
    m.entry("Limit for Regular Hours:", {ref(SYS.REGULARHOURLIMIT), "SYS:REGULARHOURLIMIT"}, "@n3b");
    w.prompt("Payroll Posting Transaction Detail:");
    w.dropList({ref(m.detailText), "LOC:PostingDetail"}, "Summarize|Standard Level of Detail|High Level of Detail");
    m.createInvoice = checkBox(w, "Create AP Invoice(s) for Payroll Accruals", ref(SYS.CREATEAPINVOICE), "SYS:CREATEAPINVOICE");
    m.invoiceSettings = labelled(w, w.button("Settings"), "?INVOICESETTINGS");
    w.ctl(m.invoiceSettings).serves = m.createInvoice; // beside its switch, out of the crowded bottom row
    checkBox(w, "Warn of Unpaid Commissions", ref(SYS.WARNUNPAIDCOMMISSION), "SYS:WARNUNPAIDCOMMISSION");

    w.group("Paycheck Options"); // heads a section
    m.selectFormat = labelled(w, w.button("Select Check Format ()"), "?SELECTCHECKFORMAT");
    m.checkFilePrompt = w.prompt("Quillmark Check Filename:");
    m.checkFile = w.entry({ref(SYS.PRCheckFilename), "SYS:PRCheckFilename"}, "@s250");
    m.checkFileLookup = labelled(w, w.button("..."), "?LOOKUPFILENAME");
    w.ctl(m.checkFileLookup).serves = m.checkFile;
    w.ctl(m.checkFileLookup).skip = true;
    m.lookupButton(m.checkFile, m.checkFileLookup);
    m.modifyChecks = labelled(w, w.button("Modify Quillmark Checks"), "?MODIFYCHECK");
    m.vacationStub = checkBox(w, "Remaining Vacation Hours", ref(SYS.PRVACATIONONSTUB), "SYS:PRVACATIONONSTUB");
    m.sickStub = checkBox(w, "Remaining Sick Hours", ref(SYS.PRSICKPAYONSTUB), "SYS:PRSICKPAYONSTUB");
    m.transfer = checkBox(w, "Transfer Funds During Check Posting", ref(SYS.TRANSFERPRFUNDS), "SYS:TRANSFERPRFUNDS");
    m.fundPrompt = w.prompt("Source Account for Funds:");
    m.fund = w.entry({ref(SYS.PRFundSource), "SYS:PRFundSource"}, "@s12");
    m.fundLookup = labelled(w, w.button("..."), "?CALLLOOKUP:3");
    w.ctl(m.fundLookup).serves = m.fund;
    w.ctl(m.fundLookup).skip = true;
    m.lookupButton(m.fund, m.fundLookup);
    radioGroup(w, "Extra Items to be Printed on Check Stub", ref(SYS.SSONCHECK), "SYS:SSONCHECK",
               {{"Full Social Security Number", 1}, {"Last 4 Digits of SSN", 2}, {"No Social Security Number", 0}});
    checkBox(w, "Print Check Number on Check Face", ref(SYS.PRPRINTCHECKNUMBER), "SYS:PRPRINTCHECKNUMBER");
    m.alignment = labelled(w, w.button("Alignment Check"), "?ALIGNMENT");
    m.collate = labelled(w, w.button("Copies/Collation"), "?COLLATE");
    m.orderForms = labelled(w, w.button("Order Checks and Forms Online"), "?ORDERFORMS");
    m.directDeposit = labelled(w, w.button("Direct Deposit"), "?DIRECTDEPOSIT");

    w.group("Miscellaneous"); // heads a section
    w.prompt("State for Entry of New Employees:");
    w.dropList({ref(SYS.DEFAULTSTATE), "SYS:DEFAULTSTATE"}, kStates);
    w.prompt("Source for Prevailing Wage Rates:");
    w.dropList({ref(m.wageText), "LOC:WageRateSource"}, "Job Wage Rate Table|Certified Craft Dictionary");
    checkBox(w, "Ignore Default Certified Craft Unless Entering Certified Job Timesheets",
             ref(SYS.PRFORCECERTIFIEDDEFAULTS), "SYS:PRFORCECERTIFIEDDEFAULTS");
    const int premium = checkBox(w, "Track Premium Hours", ref(SYS.TRACKPREMIUM), "SYS:TRACKPREMIUM");
    m.shifts = labelled(w, w.button("Setup Shift Differentials"), "?SHIFTS");
    w.ctl(m.shifts).serves = premium;

    w.group("Modify Labels"); // heads a section
    m.vacationLabel = m.entry("Vacation", {ref(SYS.VacationTitle), "SYS:VacationTitle"}, "@s20");
    m.sickLabel = m.entry("Sick ", {ref(SYS.SickTitle), "SYS:SickTitle"}, "@s20");
    const int pension = m.entry("Pension ", {ref(SYS.PensionTitle), "SYS:PensionTitle"}, "@s20");
    radioGroup(w, "When changes are made to Employee record", ref(SYS2.LOGEMPLOYEECHANGES), "SYS2:LOGEMPLOYEECHANGES",
               {{"Create a note to document the change", 1},
                {"Do not create a note", 0},
                {"Ask the user whether to create a note", 2}});
    m.training = trainingButton(w);
    m.remembered = {m.checkFile, m.fund, pension, m.sickLabel, m.vacationLabel};
    m.standardButtons();
    m.run();
}

} // namespace crvm2
