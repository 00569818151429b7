// The general-ledger options: the account-number structure, the special accounts, statement
// designs, departments and the paper trail, and the doors to the chart of accounts, the
// statement designer, the financial overview's lines, the account-number change and the journal
// number.
#include <algorithm>
#include <array>

#include "crvdata/GLGROUP.h"
#include "crvdata/GLMASTER.h"
#include "crvdata/GLSTMT.h"
#include "crvdata/SYSTEMS.h"
#include "crvdata/USERFILE.h"
#include "crvdata/USERLOG.h"
#include "crvm2/frame/module_files.h"
#include "crvm2/frame/procedure_registry.h"
#include "crvm2/maintenance/module_values.h"
#include "crvm2/overview/statements/financial/assignment.h"
#include "crvm2/setup/options/controls.h"
#include "crvm2/setup/options/ledger_accounts.h"
#include "crvm2/setup/options/ledger_options.h"
#include "crvm2/setup/options/options_form.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/data/errors.h"
#include "platform/runtime/data/transaction.h"
#include "platform/runtime/values/date.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/siblings/crvgl/crvgl.h"
#include "platform/siblings/crvmisc/ledger_lookups.h"

namespace crvm2 {

using namespace crvdata;
using crv::ref;
using namespace setup;

namespace {

constexpr const char* kTitle = "General Ledger Setup Options";
constexpr const char* kActivity = "Setup Accounting Options GL";
constexpr int kPreviewChecksKey = crv::key::Ctrl + crv::key::Alt + 'P';
constexpr int kJournalKey = crv::key::Ctrl + crv::key::Alt + 'J';

std::vector<AuditedSetting> ledgerAudit()
{
    return {
        auditNumber(ref(SYS.Segment1Digits), "Segment 1 Digits changed from "),
        auditNumber(ref(SYS.Segment2Digits), "Segment 2 Digits changed from "),
        auditNumber(ref(SYS.Segment3Digits), "Segment 3 Digits changed from "),
        auditFromTo(ref(SYS.RetainedEarnings), "Retained Earnings account changed from "),
        auditFromTo(ref(SYS.CurrentEarnings), "Current Earnings account changed from "),
        auditFromTo(ref(SYS.MissingAccounts), "Missing Accounts account changed from "),
        auditTurned(ref(SYS.IncomeStatementDepartments), "Departmentalized Income Statement"),
        auditNumber(ref(SYS.DepartmentSegment), "Department Segment changed from "),
        auditTurned(ref(SYS.MULTIPLESTATEMENTS), "Allow Multiple Financial Statement Designs"),
        auditTurned(ref(SYS.FORCEPOSTINGDATEMATCH), "Force Posting Date to Match Fiscal Period"),
        auditChoice(ref(SYS.PreviewPostingReports),
                    {{1, "Set Paper Trail Option to 'Paperless - Preview Posting Reports with the Option to Print'"}},
                    "Set Paper Trail Option to 'Traditional - Always Print Posting Reports'"),
        auditTurned(ref(SYS.PreviewConfirmation), "Final Posting Report Sheet"),
        auditChoice(ref(SYS.PreviewChecks), {{1, "Set to Preview Checks"}}, "Set to Not Preview Checks"),
    };
}

// The two rights of the signed-on user over the chart and the statement designer.
struct LedgerRights {
    bool accounts = false, statements = false;
};
LedgerRights ledgerRights()
{
    LedgerRights r;
    if (USERFILE.open() != 0)
        return r;
    USERFILE.clear();
    USR.UserID = USERID;
    if (USERFILE.fetch(USERFILE.KeyUserID) == 0) {
        r.accounts = USR.GLSetupAccounts != 0;
        r.statements = USR.GLDesignStatements != 0;
    }
    USERFILE.close();
    return r;
}

std::string nines(int n) { return std::string(size_t(std::clamp(n, 0, 12)), '9'); }

// The statement line an overview category names, as the audit row shows it.
std::string lineName(uint16_t id)
{
    if (id == 0)
        return "(none)";
    if (GLGROUP.open() != 0)
        return "line " + std::to_string(id);
    GLGROUP.clear();
    GLG.GroupID = id;
    const std::string name =
        GLGROUP.fetch(GLGROUP.KeyGroupID) == 0 ? std::string(GLG.Description.clip()) : "line " + std::to_string(id);
    GLGROUP.close();
    return name;
}

struct LedgerWindow : OptionsForm {
    LedgerWindow() : OptionsForm("SetupOptionsGL", kTitle, kActivity, ledgerAudit())
    {
        helpTopic = "TailorGL";
        helpPage = "html/SU_Accounting_Options.htm";
        // The ledger's files are opened only while they are used: the account-number change
        // must be able to hold them alone.
        alsoWritten = &GLSTMT; // the standard statement layout and its lines are saved with the settings
        useChartOfAccounts(*this);
        // The module values as they stood before: put back whenever the window closes.
        savedBefore = {maint::SavedAccountDigits, maint::SavedSegment1Digits, maint::SavedSegment2Digits,
                       maint::SavedSegment3Digits};
    }

    int seg1 = 0, seg2 = 0, seg3 = 0, example = 0, departments = 0, deptPrompt = 0, deptSegment = 0, paperTrail = 0,
        overview = 0, setupAccounts = 0, design = 0, training = 0;
    std::array<AccountField, 3> accounts;
    crv::Str<12> exampleText;

    // What the window must put back when it is not completed.
    std::array<uint8_t, 3> accnumAtOpen{};
    std::array<uint8_t, 4> savedBefore{};
    uint8_t previewChecksAtOpen = 0, multipleAtOpen = 0, multipleGlobalAtOpen = 0, departmentGlobalAtOpen = 0;
    bool converted = false;

    void prepare() override
    {
        accnumAtOpen = ACCNUMLEN;
        previewChecksAtOpen = PREVIEWCHECKS;
        multipleGlobalAtOpen = MULTIPLESTATEMENTS;
        departmentGlobalAtOpen = DEPARTMENTSEGMENT;
        multipleAtOpen = SYS.MULTIPLESTATEMENTS;
        MOD_PREVIEWPOSTINGREPORTS = PREVIEWPOSTINGREPORTS;
        MOD_PREVIEWCONFIRMATION = PREVIEWCONFIRMATION;
        if (SYS.IncomeStatementDepartments == 0)
            SYS.DepartmentSegment = 0;
        takeSavedDigits();
        showExample();
    }

    void takeSavedDigits()
    {
        maint::SavedSegment1Digits = SYS.Segment1Digits;
        maint::SavedSegment2Digits = SYS.Segment2Digits;
        maint::SavedSegment3Digits = SYS.Segment3Digits;
        maint::SavedAccountDigits = uint8_t(SYS.Segment1Digits + SYS.Segment2Digits + SYS.Segment3Digits);
    }

    void open() override
    {
        crv::Window& w = window();
        const LedgerRights rights = ledgerRights();
        w.ctl(setupAccounts).disable = !rights.accounts;
        w.ctl(design).disable = !rights.statements;
        w.alert(kPreviewChecksKey);
        w.alert(kJournalKey);
        showDepartments();
        OptionsForm::open();
    }

    int kill() override
    {
        if (!saved()) {
            // Nothing accepted in the window outlives a cancel, except a committed conversion.
            if (!converted)
                ACCNUMLEN = accnumAtOpen;
            PREVIEWCHECKS = previewChecksAtOpen;
            MULTIPLESTATEMENTS = multipleGlobalAtOpen;
            DEPARTMENTSEGMENT = departmentGlobalAtOpen;
            MOD_PREVIEWPOSTINGREPORTS = PREVIEWPOSTINGREPORTS;
            MOD_PREVIEWCONFIRMATION = PREVIEWCONFIRMATION;
        }
        // The old structure means something only while this window is open: the account-number
        // change opened later from elsewhere must not take it for the numbers' length.
        maint::SavedAccountDigits = savedBefore[0];
        maint::SavedSegment1Digits = savedBefore[1];
        maint::SavedSegment2Digits = savedBefore[2];
        maint::SavedSegment3Digits = savedBefore[3];
        DECIMALVARIABLE = 0;
        return OptionsForm::kill();
    }

    void showExample()
    {
        exampleText = nines(SYS.Segment1Digits) + " " + nines(SYS.Segment2Digits) + " " + nines(SYS.Segment3Digits);
        if (example)
            window().display(example);
    }

    void showDepartments()
    {
        const bool on = SYS.IncomeStatementDepartments == 1;
        if (!on)
            SYS.DepartmentSegment = 0;
        window().ctl(deptPrompt).disable = !on;
        window().ctl(deptSegment).disable = !on;
        window().display(deptSegment);
    }

    // The structure's rules; a failure says so and puts the focus on the segment to correct.
    bool segmentsValid()
    {
        if (SYS.Segment1Digits + SYS.Segment2Digits + SYS.Segment3Digits > 10) {
            crv::message("The total of all segment lengths cannot exceed 10 digits", "INVALID SEGMENT LENGTHS",
                         crv::Icon::Exclamation);
            refuse(seg1);
            return false;
        }
        if (SYS.Segment2Digits == 0 && SYS.Segment3Digits != 0) {
            crv::message("Segment 3 cannot contain a value if Segment 2 is set to 0", "INVALID SEGMENT LENGTHS",
                         crv::Icon::Exclamation);
            refuse(seg2);
            return false;
        }
        return true;
    }

    // The data dictionary's rules of the digit fields.
    bool ruleHolds(int feq)
    {
        auto range = [&](uint8_t v, int low, int high, const char* name) {
            if (v >= low && v <= high)
                return true;
            crv::message("The value of " + std::string(name) + " must be between " + std::to_string(low) + " and " +
                             std::to_string(high) + ".",
                         "Range Error", crv::Icon::Exclamation);
            refuse(feq);
            return false;
        };
        if (feq == seg1)
            return range(SYS.Segment1Digits, 0, 10, "Number of Digits in Segment 1");
        if (feq == seg2)
            return range(SYS.Segment2Digits, 0, 10, "Number of Digits in Segment 2");
        if (feq == seg3)
            return range(SYS.Segment3Digits, 0, 10, "Number of Digits in Segment 3");
        if (feq == deptSegment && SYS.DepartmentSegment != 0 && SYS.DepartmentSegment != 2 && SYS.DepartmentSegment != 3) {
            crv::beep();
            crv::message("If departments are used, the department segment must be either segment 2 or segment 3",
                         "Incorrect Department Segment", crv::Icon::Exclamation);
            SYS.DepartmentSegment = 0;
            window().display(deptSegment);
            refuse(deptSegment);
            return false;
        }
        return true;
    }

    // False also when the chart cannot be read: OK then stops, saying why.
    bool chartRead(bool& any)
    {
        if (GLMASTER.open() != 0) {
            crv::message(crv::data::error() + " Opening GLMaster", kTitle, crv::Icon::Exclamation);
            return false;
        }
        GLMASTER.clear();
        GLMASTER.set();
        const int e = GLMASTER.next();
        if (e != 0 && e != 33)
            crv::message(crv::data::error() + " Reading GLMaster", kTitle, crv::Icon::Exclamation);
        GLMASTER.close();
        any = e == 0;
        return e == 0 || e == 33;
    }

    int takeEvent() override
    {
        if (window().event() == crv::event::AlertKey) {
            const int k = window().keyCode();
            if (k == kPreviewChecksKey) {
                window().update();
                togglePreviewChecks();
                return crv::level::Notify;
            }
            if (k == kJournalKey) {
                around([] { UpdateJournal(); });
                return crv::level::Notify;
            }
        }
        return OptionsForm::takeEvent();
    }

    void togglePreviewChecks()
    {
        if (SYS.PreviewChecks == 0) {
            if (crv::message("System is currently set to NOT preview checks, do you wish to preview checks?",
                             "Preview Checks?", crv::Icon::Question, "&Yes|&No") == 1)
                SYS.PreviewChecks = PREVIEWCHECKS = 1;
        } else if (crv::message("System is currently set to preview checks, do you wish to continue previewing checks?",
                                "Preview Checks?", crv::Icon::Question, "&Yes|&No") == 2) {
            SYS.PreviewChecks = PREVIEWCHECKS = 0;
        }
    }

    int takeSelected() override
    {
        const int f = field();
        if (!acceptingAll())
            for (const AccountField& a : accounts)
                if (f == a.entry) {
                    window().update();
                    if (!segmentsValid())
                        return crv::level::Notify;
                    // The chart's look-up works with the structure being set up.
                    ACCNUMLEN = {SYS.Segment1Digits, SYS.Segment2Digits, SYS.Segment3Digits};
                }
        return OptionsForm::takeSelected();
    }

    int takeAccepted() override
    {
        const int f = field();
        int lv = 0;
        for (const AccountField& a : accounts)
            if (takeAccountField(*this, a, f, lv))
                return lv == crv::level::Benign ? OptionsForm::takeAccepted() : lv;
        if (f == seg1 || f == seg2 || f == seg3 || f == deptSegment) {
            window().update();
            if (!ruleHolds(f))
                return crv::level::Notify;
            showExample();
            return acceptingAll() ? OptionsForm::takeAccepted() : crv::level::Notify;
        }
        if (acceptingAll())
            return OptionsForm::takeAccepted();
        if (f == departments) {
            window().update();
            showDepartments();
            return crv::level::Notify;
        }
        if (f == paperTrail) {
            around([] { SetupPaperTrail(); });
            return crv::level::Notify;
        }
        if (f == overview) {
            openOverview();
            return crv::level::Notify;
        }
        if (f == setupAccounts) {
            around([] {
                GLOBALREQUEST = 0;
                crvmisc::SETUPGLACCOUNTS();
            });
            return crv::level::Notify;
        }
        if (f == design) {
            around([] {
                MULTIPLESTATEMENTS = SYS.MULTIPLESTATEMENTS;
                DEPARTMENTSEGMENT = SYS.DepartmentSegment;
                crvgl::BROWSEGLGROUP();
            });
            return crv::level::Notify;
        }
        if (f == training) {
            playTraining(*this, "SUActOpt");
            return crv::level::Notify;
        }
        if (f == helpButton)
            helpPage = "html/SU_Accounting_Options.htm";
        return OptionsForm::takeAccepted();
    }

    int takeCompleted() override
    {
        if (viewOnly())
            return OptionsForm::takeCompleted();
        window().update();
        clearRefusal();
        // Every refusal comes before the account-number change: once the numbers are converted
        // the structure must be saved.
        for (int f : {seg1, seg2, seg3, deptSegment})
            if (!ruleHolds(f))
                return crv::level::Notify;
        if (!segmentsValid())
            return crv::level::Notify;
        if (SYS.IncomeStatementDepartments == 1 && SYS.DepartmentSegment == 0) {
            crv::beep();
            crv::message("You have selected to deparmentalize your Income Statement, but have not indicated which account "
                         "number segment will denote your department number.  Please remedy the situation.",
                         "Invalid Departmental Setup", crv::Icon::Exclamation);
            return refuse(deptSegment);
        }
        bool anyAccount = false;
        if (!chartRead(anyAccount) || (anyAccount && !lengthenAccounts()))
            return crv::level::Notify;
        SYS.PreviewPostingReports = MOD_PREVIEWPOSTINGREPORTS;
        SYS.PreviewConfirmation = MOD_PREVIEWCONFIRMATION;
        if (GLSTMT.open() != 0) {
            crv::message(crv::data::error() + " Opening GLStmt|Nothing was saved.", kTitle, crv::Icon::Exclamation);
            return crv::level::Notify;
        }
        if (GLGROUP.open() != 0) {
            crv::message(crv::data::error() + " Opening GLGroup|Nothing was saved.", kTitle, crv::Icon::Exclamation);
            GLSTMT.close();
            return crv::level::Notify;
        }
        const int lv = OptionsForm::takeCompleted();
        GLGROUP.close();
        GLSTMT.close();
        return lv;
    }

    // With accounts on file the structure may only grow, and only through the account-number
    // change. False when the OK must stop.
    bool lengthenAccounts()
    {
        const int total = SYS.Segment1Digits + SYS.Segment2Digits + SYS.Segment3Digits;
        if (total < maint::SavedAccountDigits) {
            crv::beep();
            crv::message("You cannot reduce the total number of digits in your General Ledger Account numbers, please "
                         "remedy the situation.",
                         "Invalid Number of Digits", crv::Icon::Exclamation);
            refuse(seg1);
            return false;
        }
        maint::ConversionDone = 0;
        if (total == maint::SavedAccountDigits)
            return true;
        crv::beep();
        if (crv::message("You have chosen to increase the total number of digits in your General Ledger Account "
                         "numbers.||Are you sure you wish to proceed?",
                         "Change Digits in G/L Account?", crv::Icon::Question, "&No|&Yes") == 2) {
            if (Procedure change = findProcedure("CHANGEGLACCOUNT"))
                change();
            else
                crv::message("The account-number change (ChangeGLAccount) is not installed.||Nothing has been changed.",
                             "Change Digits in G/L Account?", crv::Icon::Exclamation);
        }
        if (maint::ConversionDone == 0) {
            SYS.Segment1Digits = maint::SavedSegment1Digits;
            SYS.Segment2Digits = maint::SavedSegment2Digits;
            SYS.Segment3Digits = maint::SavedSegment3Digits;
            ACCNUMLEN = {SYS.Segment1Digits, SYS.Segment2Digits, SYS.Segment3Digits};
            showExample();
            window().display();
            return false;
        }
        // The numbers now have the new length: a second OK after a failed save must not
        // convert them again.
        converted = true;
        takeSavedDigits();
        window().display(); // the special accounts were converted with the rest
        return true;
    }

    // The overview window saves the company's assignments itself when it is completed: its
    // changes are logged here, and what this window holds unsaved is kept, not lost.
    void openOverview()
    {
        window().update();
        const SYSTEMS_Record edited = SYS;
        setup::openWindow("SETUPOVERVIEW", "Financial Overview Setup");
        SYSTEMS.set();
        if (SYSTEMS.next() != 0) {
            crv::message(crv::data::error() + " Reading Systems", kTitle, crv::Icon::Exclamation);
            SYS = edited;
            window().display();
            return;
        }
        const financial::Block before = financial::blockOf(edited), after = financial::blockOf(SYS);
        SYS = edited;
        financial::setBlock(SYS, after);
        window().display();
        if (before != after)
            logOverview(before, after);
    }

    void logOverview(const financial::Block& before, const financial::Block& after)
    {
        if (GLO_LOGUSERACTIVITY != 2)
            return;
        std::vector<std::string> rows;
        for (const financial::Category& c : financial::categories())
            if (before[size_t(c.word)] != after[size_t(c.word)])
                rows.push_back("Financial Overview " + std::string(c.caption) + " changed from " +
                               lineName(before[size_t(c.word)]) + " to " + lineName(after[size_t(c.word)]));
        if (rows.empty())
            return;
        if (crv::data::logout(5, USERLOG) != 0) {
            crv::message(crv::data::error() + " Adding UserLog|The change of the Financial Overview Accounts was saved "
                                              "but could not be logged.",
                         kTitle, crv::Icon::Exclamation);
            return;
        }
        USERLOG.clear();
        USL.UserID = USERID;
        USL.Date = crv::today();
        USL.Time = crv::clock();
        USL.Activity = kActivity;
        for (const std::string& t : rows) {
            USL.Text = t;
            if (USERLOG.primeAutoInc() != 0 || USERLOG.add() != 0) {
                const std::string why = crv::data::error();
                (void)crv::data::rollback();
                crv::message(why + " Adding UserLog|The change of the Financial Overview Accounts was saved but could "
                                   "not be logged.",
                             kTitle, crv::Icon::Exclamation);
                return;
            }
        }
        if (crv::data::commit() != 0)
            crv::message(crv::data::error() + " Adding UserLog|The change of the Financial Overview Accounts was saved "
                                              "but could not be logged.",
                         kTitle, crv::Icon::Exclamation);
    }

    // Inside OK's transaction: the first company statement layout, made when statement designs
    // are switched on, and the lines of statement 1 moved to it.
    int writeAlso() override
    {
        if (SYS.MULTIPLESTATEMENTS != 1 || multipleAtOpen == 1)
            return 0;
        auto fail = [&](const char* step) {
            crv::message(crv::data::error() + " " + step + "|Nothing was saved.", kTitle, crv::Icon::Exclamation);
            return 1;
        };
        GLSTMT.clear();
        GLSTMT.set(GLSTMT.KeyStatementID);
        bool found = false;
        GLSTMT_Record layout{};
        int last = 0, e = 0;
        while ((e = GLSTMT.next()) == 0) {
            last = std::max<int>(last, GLS.StatementID);
            if (!found && GLS.MultiCompany == 0) {
                found = true;
                layout = GLS;
            }
        }
        if (e != 33)
            return fail("Reading GLStmt");
        const financial::Block company = financial::blockOf(SYS);
        if (found) {
            GLS = layout;
            GLSTMT.clear();
            GLS.StatementID = layout.StatementID;
            if (GLSTMT.fetch(GLSTMT.KeyStatementID) != 0)
                return fail("Reading GLStmt");
            if (!financial::assigned(financial::blockOf(GLS))) {
                financial::setBlock(GLS, company);
                if (GLSTMT.put() != 0)
                    return fail("Saving GLStmt");
            }
        } else {
            if (last >= 0xFFFF) {
                crv::message("Every statement layout number is in use. Autoincrementing GLStmt|Nothing was saved.",
                             kTitle, crv::Icon::Exclamation);
                return 1;
            }
            GLSTMT.clear();
            GLS.StatementID = uint16_t(last + 1);
            GLS.Description = "Standard Financial Statement";
            GLS.UserID = USERID;
            financial::setBlock(GLS, company);
            if (GLSTMT.add() != 0)
                return fail("Inserting GLStmt");
        }
        const uint16_t id = GLS.StatementID;
        if (id == 1)
            return 0;
        GLGROUP.clear();
        GLG.StatementID = id;
        if (GLGROUP.fetch(GLGROUP.KeyStatementID) == 0)
            return 0; // the layout has lines of its own
        std::vector<int64_t> lines;
        GLGROUP.clear();
        GLG.StatementID = 1;
        GLGROUP.set(GLGROUP.KeyStatementID, GLGROUP.KeyStatementID);
        while ((e = GLGROUP.next()) == 0 && GLG.StatementID == 1)
            lines.push_back(GLGROUP.position());
        if (e != 0 && e != 33)
            return fail("Reading GLGroup");
        for (int64_t at : lines) {
            if (GLGROUP.reget(at) != 0)
                return fail("Reading GLGroup");
            GLG.StatementID = id;
            if (GLGROUP.put() != 0)
                return fail("Saving GLGroup");
        }
        return 0;
    }
};

} // namespace

void SetupOptionsGL()
{
    LedgerWindow m;
    crv::Window& w = m.window();
    w.icon = "gl.ico";
    w.group("General Ledger Account Structure"); // heads a section
    m.seg1 = m.entry("Number of Digits in Segment 1", {ref(SYS.Segment1Digits), "SYS:Segment1Digits"}, "@n3");
    m.seg2 = m.entry("Number of Digits in Segment 2", {ref(SYS.Segment2Digits), "SYS:Segment2Digits"}, "@n3");
    m.seg3 = m.entry("Number of Digits in Segment 3", {ref(SYS.Segment3Digits), "SYS:Segment3Digits"}, "@n3");
    w.prompt("Example:");
    m.example = w.string({ref(m.exampleText), "LOC:Example"}, "@s12");
    w.group("Special Accounts"); // heads a section
    m.accounts[0] = accountField(m, "Retained Earnings", SYS.RetainedEarnings, "SYS:RetainedEarnings", "?LookupRetained");
    m.accounts[1] = accountField(m, "Current Earnings", SYS.CurrentEarnings, "SYS:CurrentEarnings", "?LookupCurrent");
    m.accounts[2] = accountField(m, "Missing Accounts", SYS.MissingAccounts, "SYS:MissingAccounts", "?LookupMissing");
    w.group("Miscellaneous"); // heads a section
    const int multiple = checkBox(w, "Allow Multiple Financial Statement Designs", ref(SYS.MULTIPLESTATEMENTS),
                                  "SYS:MULTIPLESTATEMENTS");
    m.paperTrail = labelled(w, w.button("Paper Trail Options"), "?PaperTrail");
    w.ctl(m.paperTrail).serves = multiple; // each door beside the setting it belongs with
    const int posting = checkBox(w, "Force Posting Date to Match Fiscal Period", ref(SYS.FORCEPOSTINGDATEMATCH),
                                 "SYS:FORCEPOSTINGDATEMATCH");
    m.overview = labelled(w, w.button("Financial Overview Accounts"), "?Overview");
    w.ctl(m.overview).serves = posting;
    const int chart = w.group("Chart of Accounts Setup"); // heads a section
    m.setupAccounts = labelled(w, w.button("Set Up Accounts"), "?SetupAccounts");
    m.design = labelled(w, w.button("Design Financial Statement"), "?DesignStatement");
    w.ctl(m.setupAccounts).serves = chart;
    w.ctl(m.design).serves = chart;
    w.group("Departments"); // heads a section
    m.departments = checkBox(w, "Departmentalized Income Statement", ref(SYS.IncomeStatementDepartments),
                             "SYS:IncomeStatementDepartments");
    m.deptPrompt = w.prompt("Segment Containing Department Number");
    m.deptSegment = w.entry({ref(SYS.DepartmentSegment), "SYS:DepartmentSegment"}, "@n3b");
    m.training = trainingButton(w);
    m.remembered = {m.accounts[0].entry, m.accounts[1].entry, m.accounts[2].entry};
    m.standardButtons({m.seg1, m.seg2, m.seg3, m.accounts[0].entry, m.accounts[1].entry, m.accounts[2].entry, multiple,
                       posting, m.departments, m.deptSegment});
    m.run();
}

} // namespace crvm2
