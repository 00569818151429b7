// The job-costing options: job-number and cost-code structure (with the restructuring of every
// data file when their digits grow), completion method, titles, numbering of new jobs, the
// default accounts and burden by cost type, and the printed forms.
#include <filesystem>
#include <tuple>

#include "crvdata/GLMASTER.h"
#include "crvdata/JCCODE.h"
#include "crvdata/JCCOST.h"
#include "crvdata/JCHEADER.h"
#include "crvdata/SYSTEMS.h"
#include "crvdata/USERFILE.h"
#include "crvm2/frame/module_files.h"
#include "crvm2/maintenance/module_values.h"
#include "crvm2/setup/options/form_rows.h"
#include "crvm2/setup/options/lookup_entries.h"
#include "crvm2/setup/options/controls.h"
#include "crvm2/setup/options/hand_off.h"
#include "crvm2/setup/options/office_lookup.h"
#include "crvm2/setup/options/options_form.h"
#include "crvm2/setup/options/setup_options.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/data/errors.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/siblings/crvjc/crvjc.h"
#include "platform/siblings/crvmisc/least_list.h"
#include "platform/siblings/crvmisc/ledger_lookups.h"
#include "platform/siblings/crvmisc/lookups.h"

namespace crvm2 {

using namespace crvdata;
using crv::ref;
using namespace setup;
using maint::ConversionDone;
using maint::DictionaryCodeLen;
using maint::OldCostCodeLen;
using maint::OldJobIDLen;

namespace {

constexpr const char* kTitle = "Job Costing Setup Options";

// The utility called works from this window's settings buffer, as shown, saved or not.
void handedOver(const std::function<void()>& call)
{
    struct Handed {
        Handed() { maint::SettingsHandedOver = true; }
        ~Handed() { maint::SettingsHandedOver = false; }
    } handed;
    call();
}

constexpr uint8_t kMostDigits = 10; // job ids and cost codes are stored in 10 characters

struct CostRow {
    const char* label;  // the row's caption and the word of its audit texts
    crv::Str<12>& open; // accounts by job status
    crv::Str<12>& closed;
    crv::Str<12>& prior;
};

std::vector<CostRow> costRows()
{
    return {{"Labor", SYS.LaborOpen, SYS.LaborClosed, SYS.LaborPrior},
            {"Material", SYS.MaterialOpen, SYS.MaterialClosed, SYS.MaterialPrior},
            {"Subcontract", SYS.SubcontractOpen, SYS.SubcontractClosed, SYS.SubcontractPrior},
            {"Equipment", SYS.EquipmentOpen, SYS.EquipmentClosed, SYS.EquipmentPrior},
            {"General", SYS.GeneralOpen, SYS.GeneralClosed, SYS.GeneralPrior},
            {"Burden", SYS.BurdenOpen, SYS.BurdenClosed, SYS.BurdenPrior}};
}

// The additional burden of the five standard cost types.
struct BurdenRow {
    const char* label;
    const char* name; // the field names' stem
    crv::VarRef percent, unit;
    const char *percentName, *unitName;
    crv::Str<14>& distribution;
    crv::Str<12>& contra;
};

std::vector<BurdenRow> burdenRows()
{
    return {{"Labor", "Labor", ref(SYS.LABORBURDENPERCENT), ref(SYS.LaborUnitBurden), "SYS:LABORBURDENPERCENT",
             "SYS:LaborUnitBurden", SYS.LaborBurden, SYS.LaborBurdenContra},
            {"Material", "Material", ref(SYS.MATERIALBURDENPERCENT), ref(SYS.MATERIALUNITBURDEN),
             "SYS:MATERIALBURDENPERCENT", "SYS:MATERIALUNITBURDEN", SYS.MaterialBurden, SYS.MaterialBurdenContra},
            {"Subcontract", "Subcontract", ref(SYS.SUBCONTRACTBURDENPERCENT), ref(SYS.SUBCONTRACTUNITBURDEN),
             "SYS:SUBCONTRACTBURDENPERCENT", "SYS:SUBCONTRACTUNITBURDEN", SYS.SubcontractBurden,
             SYS.SubcontractBurdenContra},
            {"Equipment", "Equipment", ref(SYS.EQUIPMENTBURDENPERCENT), ref(SYS.EQUIPMENTUNITBURDEN),
             "SYS:EQUIPMENTBURDENPERCENT", "SYS:EQUIPMENTUNITBURDEN", SYS.EquipmentBurden, SYS.EquipmentBurdenContra},
            {"General", "General", ref(SYS.GENERALBURDENPERCENT), ref(SYS.GeneralUnitBurden), "SYS:GENERALBURDENPERCENT",
             "SYS:GeneralUnitBurden", SYS.GeneralBurden, SYS.GeneralBurdenContra}};
}

std::vector<AuditedSetting> jobCostAudit()
{
    auto sw = [](crv::VarRef f, const std::string& label) {
        return auditSwitch(f, "Turned on '" + label + "'", "Turned off '" + label + "'");
    };
    const std::string method = "Changed Estimated Completion Cost Method to";
    std::vector<AuditedSetting> a = {
        auditNumber(ref(SYS.JobNumberDigits), "Changed Job Number Digits from "),
        auditNumber(ref(SYS.CostCodeDigits), "Changed Cost Code Digits from "),
        auditChoice(ref(SYS.EstimatedCompletionMethod),
                    {{1, method + " 'Computer Calculates by Percent Complete'"},
                     {2, method + " 'User enters final completion cost'"},
                     {3, method + " 'User enters additional cost to complete'"}},
                    method),
        auditFromTo(ref(SYS.ProjectManagerTitle), "Changed Job Manager Title 1 from "),
        auditFromTo(ref(SYS.SuperintendentTitle), "Changed Job Manager Title 2 from "),
        auditNumber(ref(SYS.FIRSTLEVELSUBTOTALS), "Changed 1st Level Subtotals from "),
        auditNumber(ref(SYS.SECONDLEVELSUBTOTALS), "Changed 2nd Level Subtotals from "),
        auditNumber(ref(SYS.MATERIALPERCENTVARIANCE), "Changed Material Percent Variance from "),
        sw(ref(SYS.TRACKINSTALLEDUNITS), "Track Installed Material Units"),
        sw(ref(SYS.INCLUDESUBCONTRACTSINCOMMITTED), "Include Subcontracts in Committed Costs"),
        auditNumber(ref(SYS.AUTOINCREMENTJOBS), "Changed Auto Assign Job Interval from "),
        auditFromTo(ref(SYS.NextJobID), "Changed Next Available Job ID from "),
        sw(ref(SYS.JOBDEFAULTCERTIFIED), "Create All New Jobs as Certified Jobs"),
        auditFromTo(ref(SYS.UDCostType), "Changed User-Defined Cost Type from "),
    };
    const std::vector<CostRow> costs = costRows();
    for (const CostRow& r : costs)
        a.push_back(auditFromTo(ref(r.open), std::string("Changed Open Jobs ") + r.label + " Account from "));
    for (const CostRow& r : costs)
        a.push_back(auditFromTo(ref(r.closed), std::string("Changed Closed Jobs ") + r.label + " Account from "));
    for (const CostRow& r : costs)
        a.push_back(auditFromTo(ref(r.prior), std::string("Changed Prior Year ") + r.label + " Account from "));
    const std::vector<BurdenRow> burdens = burdenRows();
    for (const BurdenRow& r : burdens)
        a.push_back(auditNumber(r.percent, std::string("Changed ") + r.label + " Burden Percent from "));
    for (const BurdenRow& r : burdens)
        a.push_back(auditNumber(r.unit, std::string("Changed ") + r.label + " Unit Burden Amount from "));
    for (const BurdenRow& r : burdens)
        a.push_back(auditFromTo(ref(r.distribution), std::string("Changed ") + r.label + " Burden Distribution from "));
    for (const BurdenRow& r : burdens)
        a.push_back(auditFromTo(ref(r.contra), std::string("Changed ") + r.label + " Burden Contra Account from "));
    a.push_back(auditFromTo(ref(SYS.SUBCONTRACTFORMFORMAT), "Changed Subcontract Form type from "));
    a.push_back(auditFromTo(ref(SYS.OWNERCHANGEORDERFORMAT), "Changed Owner Change Order Form type from "));
    a.push_back(auditFromTo(ref(SYS.SUBCHANGEORDERFORMAT), "Changed Subcontract Change Order Form type from "));
    a.push_back(auditSetTo(ref(SYS.SubcontractFormFilename), "Set Subcontract Form Filename to "));
    a.push_back(auditSetTo(ref(SYS.OwnerChangeOrderFilename), "Set Owner Change Order Form Filename to "));
    a.push_back(auditSetTo(ref(SYS.SubChangeOrderFilename), "Set Subcontract Change Order Form Filename to "));
    return a;
}

// Records in a data file of the company, or -1 when it cannot be opened.
int64_t recordsIn(crv::data::File& f)
{
    if (f.open() != 0)
        return -1;
    const int64_t n = f.records();
    f.close();
    return n;
}

size_t clippedLength(std::string_view s)
{
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s.size();
}

uint8_t costCodeAccess()
{
    if (USERFILE.open() != 0)
        return 0;
    const USERFILE_Record saved = USR;
    USERFILE.clear();
    USR.UserID = USERID;
    const bool found = USERFILE.fetch(USERFILE.KeyUserID) == 0;
    const uint8_t granted = found ? USR.CostCodeAccess : 0;
    USR = saved;
    USERFILE.close();
    return granted;
}

struct AccountField {
    int entry = 0, lookup = 0;
    crv::Str<12>* value = nullptr;
};

struct DistributionField {
    int entry = 0, lookup = 0;
    crv::Str<14>* value = nullptr;
};

struct FormGroup {
    FormatRow row;
    int logo = 0;
    const char* code;
};

// OK's check of a burden distribution: "Distribute", an account of the chart, or a cost code of
// the dictionary followed by its cost type; "" when it is one of them, else what to say.
std::string missingDistribution(const std::string& value)
{
    switch (distributionKind(value, COSTCODELEN)) {
    case 'D': return {};
    case 'J': {
        std::string code = value.substr(0, COSTCODELEN);
        code.erase(0, code.find_first_not_of(' '));
        code.erase(code.find_last_not_of(' ') + 1);
        if (value.size() > size_t(COSTCODELEN) + 1)
            return "Burden distribution " + value +
                   " is not a cost code and its cost type.|Choose one with the look-up button.";
        if (!crvmisc::costCodeMissing(code).empty())
            return "Cost code " + code + " is not in the cost code dictionary.|Choose one with the look-up button.";
        return {};
    }
    default:
        if (value.size() > 12)
            return "Account " + value + " is not in the chart of accounts.|Choose one with the look-up button.";
        return missingAccount(crv::Str<12>(value));
    }
}

struct JobCostWindow : OptionsForm {
    JobCostWindow() : OptionsForm("SetupOptionsJC", kTitle, "Setup Accounting Options JC", jobCostAudit())
    {
        helpTopic = "TailorGL";
        helpPage = "html/SU_Accounting_Options.htm";
        addFile(*moduleFile("GLMASTER"));
        addFile(*moduleFile("JCCOST"));
        window().icon = "jc.ico";
        procedure(1, crvmisc::LOOKUPGLMASTER);
    }

    uint8_t autoAssign = 0;
    uint8_t jobLenAtOpen = 0, codeLenAtOpen = 0; // JOBIDLEN and COSTCODELEN as the window found them
    bool converted = false, switched = false;
    int jobDigits = 0, codeDigits = 0, autoCheck = 0, nextPrompt = 0, nextJob = 0, intervalPrompt = 0, interval = 0,
        enterCodes = 0, switchDictionaries = 0, sheet = 0, training = 0, forceDefaults = 0, laborPercent = 0;
    std::vector<AccountField> accounts;
    std::vector<DistributionField> distributions;
    std::vector<FormGroup> forms;

    void prepare() override
    {
        OldJobIDLen = SYS.JobNumberDigits;
        OldCostCodeLen = SYS.CostCodeDigits;
        jobLenAtOpen = JOBIDLEN;
        codeLenAtOpen = COSTCODELEN;
        autoAssign = SYS.AUTOINCREMENTJOBS != 0 ? 1 : 0;
        crv::Window& w = window();
        w.ctl(switchDictionaries).disable = JCCOST.records() != 0;
        w.ctl(enterCodes).disable = costCodeAccess() == 0;
        showNumbering();
        for (const FormGroup& g : forms)
            g.row.apply(w);
    }

    void showNumbering()
    {
        crv::Window& w = window();
        if (!autoAssign)
            SYS.AUTOINCREMENTJOBS = 0;
        for (int f : {nextPrompt, nextJob, intervalPrompt, interval})
            w.ctl(f).disable = !autoAssign;
        w.display();
    }

    int kill() override
    {
        // Lengths taken on at the digits fields hold only once they are saved (or converted to).
        if (!saved() && !converted) {
            JOBIDLEN = jobLenAtOpen;
            COSTCODELEN = codeLenAtOpen;
        }
        return OptionsForm::kill();
    }

    // A digits field outside what a stored id can hold; says so and refuses it.
    bool refusesDigits(int feq, uint8_t value, const char* what)
    {
        if (value >= 1 && value <= kMostDigits)
            return false;
        crv::message(std::string("The number of digits in ") + what + " must be from 1 to 10.", kTitle,
                     crv::Icon::Exclamation);
        refuse(feq);
        return true;
    }

    AccountField* accountOf(int feq, bool lookup)
    {
        for (AccountField& a : accounts)
            if ((lookup ? a.lookup : a.entry) == feq)
                return &a;
        return nullptr;
    }

    DistributionField* distributionOf(int feq, bool lookup)
    {
        for (DistributionField& d : distributions)
            if ((lookup ? d.lookup : d.entry) == feq)
                return &d;
        return nullptr;
    }

    // The chart of accounts to choose from; false when the user closed it.
    bool pickAccount(crv::Str<12>& account)
    {
        GLMASTER.clear();
        GLM.AccountNumber = account;
        if (run(1, Request::Select) != Response::Completed)
            return false;
        account = GLM.AccountNumber;
        return true;
    }

    // The restructurings take the job-cost lines for themselves: the window lets go of them
    // for the call.
    void callByName(const char* exported, const std::string& name)
    {
        int opens = 0;
        for (; JCCOST.isOpen(); ++opens)
            JCCOST.close();
        handOff(exported, name);
        for (int i = 0; i < opens; ++i)
            if (JCCOST.open() != 0)
                crv::message(crv::data::error() + " Opening JCCost", kTitle, crv::Icon::Exclamation);
    }

    void chooseFormFile(const FormGroup& g)
    {
        crv::Control& c = window().ctl(g.row.file);
        std::string path(crv::clipView(c.use.ref.text()));
        if (path.empty())
            path = (std::filesystem::path(std::string(DATAPATH.clip())) / "").string();
        if (crv::fileDialog(g.row.dialogTitle, path, "Quillmark Reports|*.rpt|All Files|*.*")) {
            c.use.ref.set(path);
            window().display(g.row.file);
        }
    }

    int takeAccepted() override
    {
        crv::Window& w = window();
        const int f = field();
        if (f == jobDigits) {
            w.update(f);
            if (refusesDigits(f, SYS.JobNumberDigits, "a job number"))
                return crv::level::Notify;
            JOBIDLEN = SYS.JobNumberDigits;
            return crv::level::Notify;
        }
        if (f == codeDigits) {
            w.update(f);
            if (refusesDigits(f, SYS.CostCodeDigits, "a cost code"))
                return crv::level::Notify;
            COSTCODELEN = SYS.CostCodeDigits;
            return crv::level::Notify;
        }
        if (f == autoCheck) {
            w.update(f);
            showNumbering();
            return crv::level::Notify;
        }
        if (DistributionField* d = distributionOf(f, false)) {
            w.update(f);
            if (d->value->clip() == "D" || d->value->clip() == "d") {
                *d->value = "Distribute";
                w.display(f);
            }
            if (acceptingAll())
                if (const std::string why = missingDistribution(std::string(d->value->clip())); !why.empty()) {
                    crv::message(why, kTitle, crv::Icon::Exclamation);
                    return refuse(f);
                }
            return crv::level::Notify;
        }
        if (AccountField* a = accountOf(f, false); a && acceptingAll()) {
            w.update(f);
            if (const std::string why = missingAccount(*a->value); !why.empty()) {
                crv::message(why, kTitle, crv::Icon::Exclamation);
                return refuse(f);
            }
            return crv::level::Notify;
        }
        if (AccountField* a = accountOf(f, false); a && !acceptingAll()) {
            w.update(f);
            if (!a->value->blank() && !accountInChart(*a->value)) {
                if (!pickAccount(*a->value)) {
                    w.display(f);
                    return refuse(f);
                }
                w.display(f);
            }
            return crv::level::Notify;
        }
        if (f == laborPercent && !acceptingAll()) {
            // Keyed-in mode types percentages without their point: 525 is 5.25. Only what the
            // user types is scaled, never a value the completion of OK passes over again.
            w.update(f);
            const crv::Number v = SYS.LABORBURDENPERCENT.number();
            if (KEYINMODE && v.truncated(0) == v) {
                SYS.LABORBURDENPERCENT = v / crv::Number(100);
                w.display(f);
            }
            return crv::level::Notify;
        }
        for (const FormGroup& g : forms) {
            if (f == g.row.list) {
                w.update(f);
                g.row.apply(w);
                return crv::level::Notify;
            }
        }
        if (acceptingAll())
            return OptionsForm::takeAccepted();
        if (AccountField* a = accountOf(f, true)) {
            around([&] { pickAccount(*a->value); });
            return crv::level::Notify;
        }
        if (DistributionField* d = distributionOf(f, true)) {
            OfferJobCostCode = "F";
            DistributionValue = *d->value;
            OfficeLookup();
            *d->value = DistributionValue.view().substr(0, 14);
            w.display(d->entry);
            w.select(d->entry);
            return crv::level::Notify;
        }
        for (const FormGroup& g : forms) {
            if (f == g.row.lookup) {
                w.update();
                chooseFormFile(g);
                return crv::level::Notify;
            }
            if (f == g.logo) {
                openLogoWindow(g.code, "");
                return crv::level::Notify;
            }
        }
        if (f == switchDictionaries) {
            DictionaryCodeLen = 0;
            handedOver([&] { callByName("SELECTDICTIONARY", "Switch Dictionaries"); });
            if (DictionaryCodeLen != 0) {
                if (SYS.CostCodeDigits != DictionaryCodeLen)
                    crv::message("The cost codes of the dictionary now in use have " + std::to_string(DictionaryCodeLen) +
                                     " digits.|Number of Digits in Cost Code changes from " +
                                     std::to_string(SYS.CostCodeDigits) + " to " + std::to_string(DictionaryCodeLen) + ".",
                                 "Switch Dictionaries", crv::Icon::Information);
                SYS.CostCodeDigits = DictionaryCodeLen;
                switched = true;
                w.display(codeDigits);
            }
            w.ctl(switchDictionaries).disable = JCCOST.records() != 0;
            return crv::level::Notify;
        }
        if (f == enterCodes) {
            around([] { crvmisc::LOOKUPJCCODE(); });
            return crv::level::Notify;
        }
        if (f == forceDefaults) {
            around([&] { handedOver([&] { callByName("FORCEJCDEFAULTS", "Force Job Cost Defaults"); }); });
            return crv::level::Notify;
        }
        if (f == training) {
            playTraining(*this, "SUActOpt");
            return crv::level::Notify;
        }
        if (f == helpButton) {
            const size_t tab = w.choice(sheet);
            if (tab == 1)
                helpPage = "html/SU_Job_Costing.htm#su_job_cost_1_tab";
            else if (tab == 2)
                helpPage = "html/SU_Job_Costing.htm#su_job_cost_2_screen";
        }
        return OptionsForm::takeAccepted();
    }

    // Tab on "Enter Cost Codes" goes on to the default accounts.
    int takeFieldEvent() override
    {
        if (event() == crv::event::AlertKey && field() == enterCodes && keyCode() == crv::key::Tab) {
            window().select(sheet, 2);
            window().select(accounts.front().entry);
            return crv::level::Notify;
        }
        return OptionsForm::takeFieldEvent();
    }

    // Stops OK with a message and the field selected.
    int stop(int feq, const char* text, const char* title)
    {
        crv::message(text, title, crv::Icon::Information);
        window().select(feq);
        return crv::level::Notify;
    }

    void restoreDigits()
    {
        SYS.JobNumberDigits = OldJobIDLen;
        SYS.CostCodeDigits = OldCostCodeLen;
        JOBIDLEN = OldJobIDLen;
        COSTCODELEN = OldCostCodeLen;
        window().display();
    }

    int takeCompleted() override
    {
        crv::Window& w = window();
        w.update();
        // What the completion would refuse is refused before any restructuring starts.
        if (refusesDigits(jobDigits, SYS.JobNumberDigits, "a job number") ||
            refusesDigits(codeDigits, SYS.CostCodeDigits, "a cost code"))
            return crv::level::Notify;
        // The digit count is settled first: the next job id is checked against the count saved.
        const int64_t jobs = recordsIn(JCHEADER), costs = JCCOST.records();
        if (SYS.JobNumberDigits < OldJobIDLen && jobs != 0) {
            crv::message("Please note that you cannot reduce the number of digits in the Job Number.",
                         "Job Number Information");
            SYS.JobNumberDigits = OldJobIDLen;
            JOBIDLEN = OldJobIDLen;
            w.display();
        }
        if (autoAssign) {
            if (SYS.AUTOINCREMENTJOBS == 0)
                SYS.AUTOINCREMENTJOBS = 1;
            if (SYS.NextJobID.blank())
                return stop(nextJob, "Please indicate the next desired Job ID.", "Provide Job ID");
            if (SYS.NextJobID.clip().size() != SYS.JobNumberDigits)
                return stop(nextJob, "Please indicate a valid 'Next Available Job ID.'", "Wrong Number of Digits in Job ID");
        } else {
            SYS.AUTOINCREMENTJOBS = 0;
        }
        if (JCCODE.open() != 0) {
            crv::message(crv::data::error() + " Opening JCCode|Nothing was saved.", kTitle, crv::Icon::Exclamation);
            return crv::level::Notify;
        }
        const int64_t codes = JCCODE.records();
        JCCODE.set();
        const size_t firstLength = JCCODE.next() == 0 ? clippedLength(JCD.CostCode.view()) : 0;
        if (SYS.CostCodeDigits < OldCostCodeLen && (codes != 0 || costs != 0) && firstLength != SYS.CostCodeDigits) {
            crv::message("Please note that you cannot reduce the number of digits in the Cost Code.",
                         "Cost Code Information");
            SYS.CostCodeDigits = OldCostCodeLen;
            COSTCODELEN = OldCostCodeLen;
        }
        ConversionDone = 0;
        size_t dictionaryLength = SYS.CostCodeDigits;
        JCCODE.set();
        while (JCCODE.next() == 0)
            if (!JCD.CostCode.blank()) {
                dictionaryLength = clippedLength(JCD.CostCode.view());
                break;
            }
        JCCODE.close();
        // A dictionary switched in this window already has codes of the new length: only the
        // job-cost lines (none, or it could not be switched) would still need lengthening.
        const uint8_t codeBase = switched && dictionaryLength == SYS.CostCodeDigits ? SYS.CostCodeDigits : OldCostCodeLen;
        const bool due = dictionaryLength != SYS.CostCodeDigits || (SYS.JobNumberDigits > OldJobIDLen && jobs != 0) ||
                         (SYS.CostCodeDigits > codeBase && (codes != 0 || costs != 0));
        if (due) {
            const int answer = crv::message("You have chosen to increase the number of |digits in the Job Number and/or "
                                            "Cost Code.||This could be a time consuming process.  |Are you sure you wish "
                                            "to proceed?",
                                            "Increase Number of Digits?", crv::Icon::Question, "&No|&Yes");
            if (answer == 2) {
                const uint8_t oldCodes = OldCostCodeLen;
                OldCostCodeLen = codeBase;
                callByName("CHANGEJOBNUMBER", "Change Job and Cost Code Digits");
                OldCostCodeLen = oldCodes;
            }
            if (ConversionDone == 0) {
                restoreDigits();
                return crv::level::Notify;
            }
            // The change also rewrote the cost codes held in the burden distributions. The data
            // now has the new lengths: a second OK (after a failed save) must not lengthen again.
            converted = true;
            OldJobIDLen = SYS.JobNumberDigits;
            OldCostCodeLen = SYS.CostCodeDigits;
            switched = false;
        }
        // What the checks put back or filled in is what the completion takes from the screen.
        w.display();
        return OptionsForm::takeCompleted();
    }
};

} // namespace

void SetupOptionsJC()
{
    // Placed, not left to the form grid: the budget and burden defaults are a table whose
    // columns need headings over them.
    constexpr int kWidth = 520, kHeight = 270, kButtonsY = 252;
    JobCostWindow m;
    crv::Window& w = m.window();
    w.width = kWidth;
    w.height = kHeight;
    m.sheet = w.sheet();
    w.ctl(m.sheet).label = "?Sheet";
    w.place(m.sheet, 4, 4, kWidth - 8, kButtonsY - 10);
    w.inside(m.sheet);
    const int general = w.tab("&General");
    const int burden = w.tab("&Budget && Burden Defaults");
    const int formsTab = w.tab("Forms");

    w.inside(general);
    FormRows left{w, 16, 34, 130};
    int top = 22, g = w.group("Job and Cost Code Structure");
    m.jobDigits = m.entry("Number of Digits in Job Number", {ref(SYS.JobNumberDigits), "SYS:JobNumberDigits"}, "@n3");
    left.field(m.jobDigits - 1, m.jobDigits, 20);
    m.codeDigits = m.entry("Number of Digits in Cost Code", {ref(SYS.CostCodeDigits), "SYS:CostCodeDigits"}, "@n3");
    left.field(m.codeDigits - 1, m.codeDigits, 20);
    const int method = radioGroup(w, "Estimated Completion Cost Method", ref(SYS.EstimatedCompletionMethod),
                                  "SYS:EstimatedCompletionMethod",
                                  {{"Computer Calculates by Percent Complete", 1},
                                   {"User enters final completion cost", 2},
                                   {"User enter additional cost to complete", 3}});
    w.inside(general);
    left.radios(method, 228, {method + 1, method + 2, method + 3});
    left.frame(g, top, 242);
    top = left.y, left.y += 12;
    g = w.group("Job Manager Titles");
    const int title1 = m.entry("Title 1", {ref(SYS.ProjectManagerTitle), "SYS:ProjectManagerTitle"}, "@s20");
    left.field(title1 - 1, title1, 84);
    const int title2 = m.entry("Title 2", {ref(SYS.SuperintendentTitle), "SYS:SuperintendentTitle"}, "@s20");
    left.field(title2 - 1, title2, 84);
    left.frame(g, top, 242);

    FormRows right{w, 268, 34, 150};
    top = 22, g = w.group("Miscellaneous");
    for (auto [prompt, field, name, picture] :
         {std::tuple{"1st Level Subtotals", crv::VarRef(ref(SYS.FIRSTLEVELSUBTOTALS)), "SYS:FIRSTLEVELSUBTOTALS", "@n2b"},
          std::tuple{"2nd Level Subtotals", crv::VarRef(ref(SYS.SECONDLEVELSUBTOTALS)), "SYS:SECONDLEVELSUBTOTALS", "@n2b"},
          std::tuple{"Material Percent Variance", crv::VarRef(ref(SYS.MATERIALPERCENTVARIANCE)), "SYS:MATERIALPERCENTVARIANCE",
                     "@n3"}}) {
        const int e = m.entry(prompt, {field, name}, picture);
        right.field(e - 1, e, 20);
    }
    right.line(checkBox(w, "Track Installed Material Units", ref(SYS.TRACKINSTALLEDUNITS), "SYS:TRACKINSTALLEDUNITS"), 224);
    right.line(checkBox(w, "Include Subcontracts In Committed Costs", ref(SYS.INCLUDESUBCONTRACTSINCOMMITTED),
                        "SYS:INCLUDESUBCONTRACTSINCOMMITTED"),
               224);
    right.frame(g, top, 236);
    top = right.y, right.y += 12;
    g = w.group("Job Numbering");
    m.autoCheck = checkBox(w, "Auto Assign Job ID during Job Setup", ref(m.autoAssign), "LOC:AutoAssign");
    right.line(m.autoCheck, 224);
    m.nextPrompt = w.prompt("Next Available Job ID");
    m.nextJob = w.entry({ref(SYS.NextJobID), "SYS:NextJobID"}, "@s10");
    right.field(m.nextPrompt, m.nextJob, 48);
    m.intervalPrompt = w.prompt("Interval");
    m.interval = w.entry({ref(SYS.AUTOINCREMENTJOBS), "SYS:AUTOINCREMENTJOBS"}, "@n_10b");
    right.field(m.intervalPrompt, m.interval, 48);
    w.ctl(m.interval).tip = "The next job id offered is the most recently entered job id|plus this interval.|"
                            "With an interval of 10, after job 93220|the next job id offered is 93230.";
    right.line(checkBox(w, "Create All New Jobs as Certified Jobs", ref(SYS.JOBDEFAULTCERTIFIED), "SYS:JOBDEFAULTCERTIFIED"),
               224);
    right.frame(g, top, 236);
    top = right.y, right.y += 12;
    g = w.group("Cost Code Setup");
    m.enterCodes = labelled(w, w.button("Enter Cost Codes"), "?ENTERCOSTCODES");
    m.switchDictionaries = labelled(w, w.button("Switch Dictionaries"), "?SWITCHDICTIONARIES");
    w.place(m.enterCodes, right.x, right.y, 100, 14);
    w.place(m.switchDictionaries, right.x + 108, right.y, 100, 14);
    right.y += 18;
    right.frame(g, top, 236);
    w.ctl(m.enterCodes).alert(crv::key::Tab);

    // One row per cost type under the columns' headings: its accounts by job status, then its
    // additional burden.
    w.inside(burden);
    const int defaults = w.group("Default G/L Accounts");
    w.place(defaults, 10, 22, 494, 188);
    w.inside(defaults);
    struct Column {
        const char* heading;
        int x, width; // the entry's; a look-up button follows it
        bool lookup;
    };
    constexpr Column kOpen{"Open Jobs", 70, 50, true}, kClosed{"Closed Jobs", 136, 50, true},
        kPrior{"Prior Years", 202, 50, true}, kPercent{"%", 270, 30, false}, kUnit{"$/Unit", 302, 40, false},
        kDistribution{"Burden", 346, 56, true}, kContra{"Contra", 420, 50, true};
    auto heading = [&](const char* text, int x, int width, int y) {
        const int h = w.string(text);
        w.place(h, x, y, width, 10);
        return h;
    };
    heading("Job Cost Budget Defaults", kOpen.x, kPrior.x + kPrior.width + 12 - kOpen.x, 34);
    heading("Additional Burden Defaults", kPercent.x, kContra.x + kContra.width + 12 - kPercent.x, 34);
    for (const Column& c : {kOpen, kClosed, kPrior, kPercent, kUnit, kDistribution, kContra})
        heading(c.heading, c.x, c.width, 46);
    std::vector<int> remembered = {m.nextJob, title1, title2};
    const std::vector<CostRow> costs = costRows();
    const std::vector<BurdenRow> burdens = burdenRows();
    int y = 58;
    auto place = [&](int feq, const Column& c, int lookup) {
        w.place(feq, c.x, y, c.width, 11);
        if (lookup)
            w.place(lookup, c.x + c.width + 1, y, 11, 11);
    };
    auto accountEntry = [&](crv::Str<12>& field, const std::string& name, const Column& column) {
        AccountField a;
        a.value = &field;
        a.entry = w.entry({ref(field), "SYS:" + name}, "@s12");
        w.ctl(a.entry).tip = column.heading;
        a.lookup = w.button("...");
        w.ctl(a.lookup).label = "?" + name + "Lookup";
        w.ctl(a.lookup).skip = true;
        w.ctl(a.lookup).serves = a.entry;
        m.lookupButton(a.entry, a.lookup);
        m.accounts.push_back(a);
        remembered.push_back(a.entry);
        place(a.entry, column, a.lookup);
        return a.entry;
    };
    const char* stems[] = {"Labor", "Material", "Subcontract", "Equipment", "General", "Burden"};
    for (size_t i = 0; i < costs.size(); ++i, y += 16) {
        const CostRow& r = costs[i];
        const std::string stem = stems[i];
        if (i == 5) {
            // The user-defined cost type names itself in the row's label column.
            w.place(w.prompt("*"), 16, y + 1, 6, 10);
            const int type = w.entry({ref(SYS.UDCostType), "SYS:UDCostType"}, "@s10");
            w.ctl(type).tip = "User Defined Cost Type";
            w.place(type, 24, y, 42, 11);
            remembered.insert(remembered.begin() + 3, type);
        } else {
            w.place(w.prompt(r.label), 16, y + 1, 52, 10);
        }
        accountEntry(r.open, stem + "Open", kOpen);
        accountEntry(r.closed, stem + "Closed", kClosed);
        accountEntry(r.prior, stem + "Prior", kPrior);
        if (i == 5)
            break;
        const BurdenRow& b = burdens[i];
        const std::string name = b.name;
        const int percent = w.entry({b.percent, b.percentName}, "@n6.2b");
        w.ctl(percent).tip = "%";
        place(percent, kPercent, 0);
        if (i == 0)
            m.laborPercent = percent;
        const int unit = w.entry({b.unit, b.unitName}, "@n-11.2b");
        w.ctl(unit).tip = "$/Unit";
        place(unit, kUnit, 0);
        DistributionField d;
        d.value = &b.distribution;
        d.entry = w.entry({ref(b.distribution), "SYS:" + name + "Burden"}, "@s14");
        w.ctl(d.entry).tip = "Burden: D for Distribute, an account, or a cost code and its type";
        d.lookup = w.button("...");
        w.ctl(d.lookup).label = "?" + name + "BurdenLookup";
        w.ctl(d.lookup).skip = true;
        w.ctl(d.lookup).serves = d.entry;
        m.lookupButton(d.entry, d.lookup);
        m.distributions.push_back(d);
        remembered.push_back(d.entry);
        place(d.entry, kDistribution, d.lookup);
        accountEntry(b.contra, name + "BurdenContra", kContra);
    }
    w.place(w.string("* User Defined Cost Type Abbreviation is 'B'"), 16, y + 20, 300, 10);
    w.inside(burden);
    m.forceDefaults = labelled(w, w.button("Force Defaults"), "?FORCEDEFAULTS");
    w.place(m.forceDefaults, 10, 218, 80, 14);

    w.inside(formsTab);
    struct FormSpec {
        const char* group;
        crv::Str<30>& type;
        const char* typeName;
        crv::Str<250>& file;
        const char* fileName;
        const char* code;
        const char* title;
    };
    const FormSpec specs[] = {
        {"Subcontract Form", SYS.SUBCONTRACTFORMFORMAT, "SYS:SUBCONTRACTFORMFORMAT", SYS.SubcontractFormFilename,
         "SYS:SubcontractFormFilename", "SUB", "Select a Subcontract Format"},
        {"Owner Change Order Form", SYS.OWNERCHANGEORDERFORMAT, "SYS:OWNERCHANGEORDERFORMAT", SYS.OwnerChangeOrderFilename,
         "SYS:OwnerChangeOrderFilename", "OCO", "Select an Owner Change Order Format"},
        {"Subcontract Change Order Form", SYS.SUBCHANGEORDERFORMAT, "SYS:SUBCHANGEORDERFORMAT", SYS.SubChangeOrderFilename,
         "SYS:SubChangeOrderFilename", "SCO", "Select a Subcontract Change Order Format"},
    };
    FormRows rows{w, 18, 34, 80};
    for (const FormSpec& s : specs) {
        top = rows.y - 12;
        const int grp = w.group(s.group);
        w.inside(grp);
        FormGroup fg{formatRow(m, "Form Type", s.type, s.typeName, "Quillmark Filename", s.file, s.fileName,
                               std::string("?") + s.code + "FILELOOKUP", s.title),
                     0, s.code};
        rows.field(fg.row.list - 1, fg.row.list, 80);
        rows.field(fg.row.prompt, fg.row.file, 360, fg.row.lookup, 14);
        fg.logo = labelled(w, w.button("Select Logo..."), std::string("?") + s.code + "LOGO");
        rows.line(fg.logo, 70, 14, 16);
        rows.frame(grp, top, 490);
        rows.y += 12;
        m.forms.push_back(fg);
        remembered.push_back(fg.row.file);
        w.inside(formsTab);
    }
    w.inside(0);
    m.training = trainingButton(w);
    w.place(m.training, 4, kButtonsY, 18, 14);
    m.remembered = remembered;
    m.standardButtons();
    w.place(m.okButton, kWidth - 168, kButtonsY, 50, 14);
    w.place(m.cancelButton, kWidth - 114, kButtonsY, 50, 14);
    w.place(m.helpButton, kWidth - 60, kButtonsY, 50, 14);
    m.run();
}

} // namespace crvm2

namespace crvm2 {

void JobList()
{
    GLOBALREQUEST = 0;
    crvjc::BROWSEJCHEADER();
}

} // namespace crvm2
