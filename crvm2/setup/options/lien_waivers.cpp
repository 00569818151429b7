// The printed format of each of the four lien waivers: a built-in format or a designed form
// file. The choices are one APLIMITS record, "Lien Waivers", which the payables options load
// (and rid of copies) before they open this form.
#include <vector>

#include "crvdata/APLIMITS.h"
#include "crvm2/frame/module_files.h"
#include "crvm2/frame/stock_warning.h"
#include "crvm2/setup/options/cs_windows.h"
#include "crvm2/setup/options/options_form.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/window/form_manager.h"
#include "platform/runtime/data/errors.h"
#include "platform/runtime/data/transaction.h"
#include "platform/runtime/values/date.h"
#include "platform/runtime/values/text.h"
#include "platform/runtime/window/dialogs.h"

namespace crvm2 {

using namespace crvdata;
using crv::ref;

namespace {

constexpr const char* kTitle = "Lien Waiver Form Selection";
constexpr uint8_t kDesigned = 3; // the format that prints the form file named beside it

struct Kind {
    int option = 0, prompt = 0, file = 0, lookup = 0;
    size_t width = 0; // what the file name field holds
};

struct LienWaiverForm : crv::FormManager {
    LienWaiverForm() : FormManager("LienWaiverSetup", kTitle, *moduleFile("APLIMITS"))
    {
        insertTitle = kTitle;
        changeTitle = kTitle;
        helpTopic = "LienWaiverSetup2";
        helpPage = "html/SU_Accounts_Payable.htm#select_lien_waiver_formats";
    }

    std::vector<Kind> kinds;

    int init() override
    {
        if (!setup::checkSetupRight(setup::SetupRight::Setup, kTitle)) {
            response = Response::Cancelled;
            return crv::level::Fatal;
        }
        return FormManager::init();
    }

    int primeUpdate() override
    {
        if (request == Request::Delete) {
            StockWarning0(21);
            response = Response::Cancelled;
            return crv::level::Fatal;
        }
        return FormManager::primeUpdate();
    }

    void primeFields() override
    {
        APL.Report = setup::kLienWaiversReport;
        APL.UserID = USERID;
        APL.ModifyDate = crv::today();
        APL.PayStatusOpen = 1;
        APL.PAYSTATUSPAID = 1;
        APL.PayStatusReady = 1;
        APL.PayStatusAsOf = 1;
    }

    // A kind's file name is offered only while it prints a designed form; the name stays in
    // the record either way.
    void showFile(const Kind& k)
    {
        const bool designed = window().ctl(k.option).use.ref.get().number() == crv::Number(kDesigned);
        for (int f : {k.prompt, k.file, k.lookup})
            window().ctl(f).hide = !designed;
    }

    void open() override
    {
        for (const Kind& k : kinds)
            showFile(k);
        FormManager::open();
    }

    void chooseFile(const Kind& k)
    {
        crv::Control& c = window().ctl(k.file);
        std::string path(crv::clipView(c.use.ref.text()));
        if (!crv::fileDialog("Select a Format", path, "Quillmark Reports|*.rpt|All Files|*.*"))
            return;
        if (path.size() > k.width) {
            crv::message("The file name is longer than the " + std::to_string(k.width) +
                             " characters a lien waiver's form file name can hold.|Move the form to a folder with a "
                             "shorter name and choose it again.",
                         kTitle, crv::Icon::Exclamation);
            return;
        }
        c.use.ref.set(path);
        window().display(k.file);
    }

    int takeAccepted() override
    {
        const int f = field();
        for (const Kind& k : kinds) {
            if (f == k.option) {
                window().update();
                showFile(k);
                return crv::level::Notify;
            }
            if (f == k.lookup && !acceptingAll()) {
                window().update();
                chooseFile(k);
                return crv::level::Notify;
            }
        }
        return FormManager::takeAccepted();
    }
};

template <size_t N>
Kind kind(LienWaiverForm& m, const char* caption, uint8_t& format, const char* formatName, crv::Str<N>& file,
          const char* fileName, const char* lookupLabel)
{
    crv::Window& w = m.window();
    Kind k;
    k.width = N;
    k.option = w.option(caption, {ref(format), formatName});
    w.inside(k.option);
    // Four groups offer the same choices: each radio is known by its kind's code too.
    const std::string code = std::string(lookupLabel).substr(std::string_view("?LOOKUP").size());
    int n = 0;
    for (const char* choice : {"Format 1", "Format 2", "Quillmark"}) {
        const int radio = w.radio(choice, ++n);
        w.ctl(radio).label = "?" + code + "FORMAT" + std::to_string(n);
    }
    w.inside(0);
    k.prompt = w.prompt("Form File");
    k.file = w.entry({ref(file), fileName}, "@s" + std::to_string(N));
    k.lookup = w.button("...");
    w.ctl(k.lookup).label = lookupLabel;
    w.ctl(k.lookup).skip = true;
    m.lookupButton(k.file, k.lookup);
    return k;
}

} // namespace

void LienWaiverSetup()
{
    LienWaiverForm m;
    m.kinds = {
        kind(m, "Conditional Progress Payment", APL.PayStatusOpen, "APL:PAYSTATUSOPEN", APL.LienCPFilename,
             "APL:LienCPFilename", "?LOOKUPCP"),
        kind(m, "Conditional Final Payment", APL.PAYSTATUSPAID, "APL:PAYSTATUSPAID", APL.LienCFFilename,
             "APL:LienCFFilename", "?LOOKUPCF"),
        kind(m, "Unconditional Progress Payment", APL.PayStatusReady, "APL:PAYSTATUSREADY", APL.LienUPFilename,
             "APL:LienUPFilename", "?LOOKUPUP"),
        kind(m, "Unconditional Final Payment", APL.PayStatusAsOf, "APL:PAYSTATUSASOF", APL.LienUFFilename,
             "APL:LienUFFilename", "?LOOKUPUF"),
    };
    m.remembered = {m.kinds[0].file, m.kinds[1].file, m.kinds[2].file, m.kinds[3].file};
    m.standardButtons();
    m.run();
}

bool setup::openLienReleaseForms()
{
    crv::FileManager& limits = *moduleFile("APLIMITS");
    if (limits.open() != 0)
        return false; // reported by the file manager
    auto isLienWaivers = [] { return crv::upper(APL.Report.clip()) == crv::upper(kLienWaiversReport); };
    auto fail = [&](const std::string& step) {
        crv::message(crv::data::error() + " " + step + "|The lien waiver settings were not opened.",
                     "Lien Release Forms", crv::Icon::Exclamation);
        limits.close();
        return false;
    };
    // Every "Lien Waivers" record after the first is a copy that nothing reads.
    std::vector<int64_t> copies;
    APLIMITS.clear();
    APL.Report = kLienWaiversReport;
    APLIMITS.set(APLIMITS.KeyReport, APLIMITS.KeyReport);
    bool first = true;
    while (APLIMITS.next() == 0 && isLienWaivers()) {
        if (!first)
            copies.push_back(APLIMITS.position());
        first = false;
    }
    if (!copies.empty()) {
        if (crv::data::logout(5, {&APLIMITS}) != 0)
            return fail("Starting the clean-up of APLimits");
        for (int64_t at : copies)
            if (APLIMITS.reget(at) != 0 || APLIMITS.remove() != 0) {
                const std::string why = crv::data::error();
                (void)crv::data::rollback();
                crv::message(why + " Deleting APLimits|No copy was removed; the lien waiver settings were not opened.",
                             "Lien Release Forms", crv::Icon::Exclamation);
                limits.close();
                return false;
            }
        if (crv::data::commit() != 0)
            return fail("Removing the copies from APLimits");
    }
    APLIMITS.clear();
    APL.Report = kLienWaiversReport;
    GLOBALREQUEST = APLIMITS.fetch(APLIMITS.KeyReport) == 0 ? Request::Change : Request::Insert;
    LienWaiverSetup();
    limits.close();
    return true;
}

} // namespace crvm2
