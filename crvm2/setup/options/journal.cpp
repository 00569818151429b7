// The last used journal number, the company's current fiscal period, and the look-up stub.
#include "crvdata/GLFISCAL.h"
#include "crvdata/SYSTEMS.h"
#include "crvm2/frame/field_navigator.h"
#include "crvm2/frame/module_files.h"
#include "crvm2/frame/stock_warning.h"
#include "crvm2/setup/options/ledger_options.h"
#include "crvm2/setup/rights/setup_rights.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/window/form_manager.h"
#include "platform/runtime/data/errors.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/siblings/crvmisc/ledger_lookups.h"

namespace crvm2 {

using namespace crvdata;
using crv::ref;

namespace {

// Edits the number in the shared buffer only: the general-ledger options store it at their OK.
struct JournalWindow : crv::WindowManager {
    JournalWindow() : WindowManager("UpdateJournal", "Adjust the Journal Number"), nav(window()) { addService(nav); }
    FieldNavigatorClass nav;
    uint32_t atOpen = 0;
    bool completed = false;
    int number = 0, ok = 0, cancel = 0;

    void open() override
    {
        atOpen = SYS.JournalNumber;
        WindowManager::open();
    }

    int takeAccepted() override
    {
        const int f = field();
        if (f == ok || f == cancel) {
            window().update();
            completed = f == ok;
            response = completed ? Response::Completed : Response::Cancelled;
            close();
            return crv::level::Notify;
        }
        return WindowManager::takeAccepted();
    }

    int kill() override
    {
        if (!completed)
            SYS.JournalNumber = atOpen; // a number typed and then cancelled is not kept
        return WindowManager::kill();
    }
};

struct PeriodWindow : crv::FormManager {
    PeriodWindow() : FormManager("TailorCurrentPeriod", "Set Current Fiscal Period", *moduleFile("SYSTEMS")), nav(window())
    {
        addService(nav);
        addFile(*moduleFile("GLFISCAL"));
        helpTopic = "TailorCurrentPeriod";
        changeTitle = "Set Fiscal Period";
        procedure(1, crvmisc::LOOKUPGLFISCAL);
    }
    FieldNavigatorClass nav;
    int period = 0, lookup = 0;

    // The host's menu opens it directly: the period is the setup right's, as the ledger options are.
    int init() override
    {
        if (GLOBALREQUEST != Request::View && !setup::checkSetupRight(setup::SetupRight::Setup, "Set Current Fiscal Period")) {
            GLOBALREQUEST = 0;
            return crv::level::Fatal;
        }
        return FormManager::init();
    }

    int primeUpdate() override
    {
        SYSTEMS.set();
        if (SYSTEMS.next() != 0) {
            StockWarning(19); // the settings are made by company setup, never here
            return crv::level::Fatal;
        }
        if (request == Request::Delete || request == Request::Insert) {
            StockWarning(request == Request::Insert ? 19 : 21);
            return crv::level::Fatal;
        }
        if (request != Request::View)
            request = Request::Change;
        if (const int lv = FormManager::primeUpdate(); lv != crv::level::Benign)
            return lv;
        GLFISCAL.clear();
        GLF.FiscalPeriod = periodNumber();
        if (GLFISCAL.fetch(GLFISCAL.KeyFiscalPeriodDown) != 0)
            GLFISCAL.clear();
        return crv::level::Benign;
    }

    static uint16_t periodNumber()
    {
        const long long n = SYS.CURRENTFISCALPERIOD.number().toInt();
        return n < 0 || n > 0xFFFF ? 0 : uint16_t(n);
    }

    // Whether the entry names a stored period; it is then in the GLFISCAL buffer.
    bool periodOnFile()
    {
        const long long n = SYS.CURRENTFISCALPERIOD.number().toInt();
        GLFISCAL.clear();
        GLF.FiscalPeriod = periodNumber();
        return n >= 1 && n <= 0xFFFF && GLFISCAL.fetch(GLFISCAL.KeyFiscalPeriodDown) == 0;
    }

    // Opens the fiscal periods at the entry's number; true when one was chosen into the entry.
    bool pick()
    {
        GLF.FiscalPeriod = periodNumber();
        if (run(1, Request::Select) != Response::Completed)
            return false;
        SYS.CURRENTFISCALPERIOD = int(GLF.FiscalPeriod);
        return true;
    }

    int takeAccepted() override
    {
        const int f = field();
        if (f == period && !acceptingAll()) {
            window().update();
            if (!periodOnFile() && !pick())
                return refuse(period);
            window().display();
            return crv::level::Notify;
        }
        if (f == lookup && !acceptingAll()) {
            window().update();
            pick();
            window().display();
            return crv::level::Notify;
        }
        return FormManager::takeAccepted();
    }

    int takeCompleted() override
    {
        if (!viewOnly()) {
            // OK's pass over the controls skips the look-up, so a number whose look-up was
            // dismissed would be stored as a period that does not exist.
            window().update();
            // Periods are numbered from 1: a blank, 0 or text that is no number is no period.
            if (!periodOnFile()) {
                std::string typed = window().contents(period);
                typed.erase(0, typed.find_first_not_of(' '));
                typed.erase(typed.find_last_not_of(' ') + 1);
                crv::message("Fiscal period " + (typed.empty() ? std::string("(blank)") : typed) +
                                 " does not exist.|Choose one of the company's fiscal periods.",
                             "Set Current Fiscal Period", crv::Icon::Exclamation);
                return refuse(period);
            }
            SYS.CurrentFPLabel = GLF.FPLabel; // the period just found
        }
        return FormManager::takeCompleted();
    }

    int writeRecord() override
    {
        if (const int e = FormManager::writeRecord(); e != 0)
            return e;
        // Every ledger window reads the period from here on; only once it is stored.
        CURRENTFISCALPERIOD = periodNumber();
        CURRENTFPLABEL = SYS.CurrentFPLabel;
        return 0;
    }
};

} // namespace

void UpdateJournal()
{
    JournalWindow m;
    crv::Window& w = m.window();
    w.icon = "gl.ico";
    m.number = m.entry("Last Journal Number Used:", {ref(SYS.JournalNumber), "SYS:JOURNALNUMBER"}, "@n_13b");
    m.ok = w.button("OK");
    w.ctl(m.ok).isDefault = true;
    m.cancel = w.button("Cancel");
    w.ctl(m.cancel).isCancel = true;
    m.nav.addExcluded(m.ok);
    // The window edits the buffer its caller holds; the file is open for it all the same.
    if (SYSTEMS.open() != 0) {
        crv::message(crv::data::error() + " Opening Systems", "Adjust the Journal Number", crv::Icon::Exclamation);
        GLOBALRESPONSE = Response::Cancelled;
        return;
    }
    m.run();
    SYSTEMS.close();
}

void TailorCurrentPeriod()
{
    PeriodWindow m;
    crv::Window& w = m.window();
    w.icon = "gl.ico";
    m.period = m.entry("Current Fiscal Period:", {ref(SYS.CURRENTFISCALPERIOD), "SYS:CURRENTFISCALPERIOD"}, "@n-_5b");
    m.lookup = w.button("...");
    w.ctl(m.lookup).label = "?LookupPeriod";
    w.ctl(m.lookup).serves = m.period;
    w.ctl(m.lookup).skip = true;
    m.lookupButton(m.period, m.lookup);
    w.string({ref(GLF.Description), "GLF:DESCRIPTION"}, "@s15");
    m.okButton = w.button("OK");
    w.ctl(m.okButton).isDefault = true;
    m.cancelButton = w.button("Cancel");
    w.ctl(m.cancelButton).isCancel = true;
    m.nav.addExcluded(m.okButton);
    m.cancelAsks = false;
    m.run();
}

void LookupGLMaster2()
{
    StockWarning(6, "LookupGLMaster2");
    GLOBALRESPONSE = Response::Cancelled;
}

} // namespace crvm2
