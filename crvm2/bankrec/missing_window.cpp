// The statement lines the ledger lacks and the check adjustments: tagged ones become one
// journal-batch group, or leave the list when the ledger does hold them.
#include "crvdata/GLBATCH.h"
#include "crvdata/GLFISCAL.h"
#include "crvdata/GLMASTER.h"
#include "crvdata/GLMASTERALIAS.h"
#include "crvdata/GLREC.h"
#include "crvm2/bankrec/bankrec.h"
#include "crvm2/bankrec/finish.h"
#include "crvm2/bankrec/rec_files.h"
#include "crvm2/frame/procedure_registry.h"
#include "crvm2/frame/report/report_road.h"
#include "crvm2/bankrec/rec_values.h"
#include "crvm2/bankrec/worksheet_figures.h"
#include "crvm2/overview/jobs/job_layout.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/window/window_manager.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/siblings/crvgl/gl_batches.h"

namespace crvm2 {

using namespace crvdata;
using namespace bankrec;
using crv::ref;

namespace {

// The missing list as the window shows it: the tag as its icon alone, not its letter.
class MissingRows : public crv::RowSource {
public:
    size_t rowCount() const override { return UnrecQueue().records(); }
    crv::Value cell(size_t row, size_t field) const override
    {
        return field == 1 ? crv::Value(std::string()) : UnrecQueue().cell(row, field);
    }
};

constexpr const char* kFormat = "20L(2)I@s1@#1#60L(2)|M~Check #~@s15@#3#44R(2)|M~Date~@d1b@#4#"
                                "68R(2)|M~Amount~@n-19.2@#5#200L(2)|M~Description~@s50@#6#";

} // namespace

namespace {

// A sibling's list opened to select: true with the choice in its file's buffer.
bool pick(const char* procedure)
{
    const Procedure browse = findProcedure(procedure);
    if (!browse)
        return false;
    const uint8_t request = GLOBALREQUEST;
    GLOBALREQUEST = crvdata::Request::Select;
    browse();
    GLOBALREQUEST = request;
    return GLOBALRESPONSE == crvdata::Response::Completed;
}

} // namespace

// The ledger's fiscal-period list as a pick list: true with the chosen period in GLF:.
bool pickPeriod() { return pick("BROWSEGLFISCAL"); }

namespace {

struct Missing : crv::WindowManager {
    Missing() : WindowManager("DisplayUnreconciled", "Missing Transactions") {}
    int list = 0, tag = 0, tagAll = 0, untagAll = 0, batch = 0, batchLookup = 0, offset = 0, offsetLookup = 0, period = 0,
        periodLookup = 0;
    int print = 0, create = 0, closeButton = 0, remove = 0;
    uint16_t BATCHID = 0, FISCALPERIOD = 0;
    crv::Str<40> batchDescription;
    crv::Str<40> offsetDescription;
    crv::Str<15> periodDescription;
    crv::Str<5> periodLabel;
    crv::Str<512> text1, text2, text4;

    void setTag(bool on)
    {
        auto& q = UnrecQueue();
        q.UQCLEARED = on ? "M" : "";
        q.UQCLEARED_ICON = on ? 2 : 1;
        q.put();
    }
    void tagRow()
    {
        auto& q = UnrecQueue();
        const size_t row = window().ctl(list).selected;
        if (row == 0 || q.get(row) != 0)
            return;
        setTag(q.UQCLEARED.blank());
        window().select(list, std::min(row + 1, q.records()));
        window().display(list);
    }
    void tagEvery(bool on)
    {
        auto& q = UnrecQueue();
        for (size_t i = 1; i <= q.records(); ++i) {
            q.get(i);
            if (q.UQCLEARED.blank() == on)
                setTag(on);
        }
        window().display(list);
    }
    // The window takes a batch by its number (LOC:BATCHID), as every batch is named.
    static uint16_t batchNumber(const std::string& id) { return crvgl::batchNumber(id); }
    bool anyTagged() const
    {
        auto& q = UnrecQueue();
        for (size_t i = 1; i <= q.records(); ++i)
            if (!q.entry(i).UQCLEARED.blank())
                return true;
        return false;
    }
    bool readBatch()
    {
        OpenFiles f({&GLBATCH});
        GLBATCH.clear();
        GLB.BatchID = std::to_string(BATCHID);
        const bool ok = GLBATCH.fetch(GLBATCH.KeyBatchID) == 0;
        batchDescription = ok ? GLB.Description.str() : std::string();
        return ok;
    }
    bool readOffset()
    {
        OpenFiles f({&GLMASTERALIAS});
        GLMASTERALIAS.clear();
        GLM1.AccountNumber = GLM.BankChargeAccount;
        const bool ok = GLMASTERALIAS.fetch(GLMASTERALIAS.KeyAccount) == 0;
        offsetDescription = ok ? GLM1.Description.str() : std::string();
        return ok;
    }
    bool readPeriod()
    {
        OpenFiles f({&GLFISCAL});
        GLFISCAL.clear();
        GLF.FiscalPeriod = FISCALPERIOD;
        const bool ok = GLFISCAL.fetch(GLFISCAL.KeyFiscalPeriodDown) == 0;
        periodDescription = ok ? GLF.Description.str() : std::string();
        periodLabel = ok ? GLF.FPLabel.str() : std::string();
        return ok;
    }

    int init() override
    {
        if (const int r = WindowManager::init())
            return r;
        batchDescription = crv::Str<40>();
        offsetDescription = crv::Str<40>();
        periodDescription = crv::Str<15>();
        {
            OpenFiles f({&GLBATCH});
            GLBATCH.clear();
            GLBATCH.set();
            BATCHID = GLBATCH.next() == 0 ? batchNumber(GLB.BatchID.str()) : 0;
        }
        if (BATCHID)
            readBatch();
        FISCALPERIOD = uint16_t(CURRENTFISCALPERIOD);
        readPeriod();
        if (!GLM.BankChargeAccount.blank())
            readOffset();
        return 0;
    }
    void opened()
    {
        if (UnrecQueue().records())
            window().select(list, 1);
        window().display();
    }

    int takeFieldEvent() override
    {
        if (field() == list && event() == crv::event::AlertKey &&
            (keyCode() == crv::key::Space || keyCode() == crv::key::MouseLeft2)) {
            tagRow();
            return crv::level::Notify;
        }
        return WindowManager::takeFieldEvent();
    }

    int takeAccepted() override
    {
        const int f = field();
        crv::Window& w = window();
        if (f == tag) {
            tagRow();
        } else if (f == tagAll || f == untagAll) {
            tagEvery(f == tagAll);
        } else if (f == batch || f == batchLookup) {
            // A batch not on file, or the look-up button: the ledger's batch list, where a new
            // batch can be made and chosen.
            if (f == batchLookup || (BATCHID != 0 && !readBatch())) {
                GLBATCH.clear();
                GLB.BatchID = std::to_string(BATCHID);
                const bool chosen = pick("LOOKUPGLBATCH");
                if (chosen && batchNumber(GLB.BatchID.str())) {
                    BATCHID = batchNumber(GLB.BatchID.str());
                    readBatch();
                } else if (chosen) {
                    crv::message("Batch " + std::string(GLB.BatchID.clip()) +
                                     " cannot take these transactions: their batch is named by a number of up to four digits.",
                                 "Batch ID", crv::Icon::Exclamation);
                    if (f == batch) {
                        w.display();
                        return refuse(batch);
                    }
                } else if (f == batch) {
                    w.display();
                    return refuse(batch);
                }
            }
            w.display();
        } else if (f == offset || f == offsetLookup) {
            if (f == offsetLookup || (!GLM.BankChargeAccount.blank() && !readOffset())) {
                GLMASTERALIAS.clear();
                GLM1.AccountNumber = GLM.BankChargeAccount;
                if (pick("BROWSEGLMASTERALIAS")) {
                    GLM.BankChargeAccount = GLM1.AccountNumber;
                    readOffset();
                } else if (f == offset) {
                    w.display();
                    return refuse(offset);
                }
            }
            w.display();
        } else if (f == period || f == periodLookup) {
            if (f == periodLookup || (FISCALPERIOD != 0 && !readPeriod())) {
                GLFISCAL.clear();
                GLF.FiscalPeriod = FISCALPERIOD;
                if (pickPeriod()) {
                    FISCALPERIOD = GLF.FiscalPeriod;
                    readPeriod();
                } else if (f == period) {
                    return refuse(period);
                }
            }
            w.display();
        } else if (f == print) {
            callReport(PrintAutoGLMissing);
            w.display();
        } else if (f == create) {
            createBatch();
        } else if (f == remove) {
            if (anyTagged()) {
                MissingListAction = 2;
                close();
            } else {
                crv::message("No items were tagged.", "Tag posted items", crv::Icon::Exclamation);
            }
        } else if (f == closeButton) {
            close();
        } else {
            return WindowManager::takeAccepted();
        }
        return crv::level::Notify;
    }

    void createBatch()
    {
        crv::Window& w = window();
        const char* title = "Unable to Proceed";
        if (!anyTagged()) {
            crv::message("No bank transactions have been tagged.", title, crv::Icon::Information);
            return;
        }
        if (BATCHID == 0) {
            crv::message("Please select a transaction batch.", title, crv::Icon::Information);
            w.select(batch);
            return;
        }
        if (GLM.BankChargeAccount.blank()) {
            crv::message("Please select an offset account.", title, crv::Icon::Information);
            w.select(offset);
            return;
        }
        if (FISCALPERIOD == 0) {
            crv::message("Please select a Fiscal Period.", title, crv::Icon::Information);
            w.select(period);
            return;
        }
        readPeriod();
        BatchChoice c;
        c.batchId = std::to_string(BATCHID);
        c.fiscalPeriod = FISCALPERIOD;
        c.fiscalPeriodLabel = periodLabel.str();
        c.offsetAccount = GLM.BankChargeAccount.str();
        std::string why;
        if (!createBatchFromTagged(c, why)) {
            // Nothing of the batch was kept: the user may correct and try again.
            crv::message(why + "||No transactions were created.", "Create Batch", crv::Icon::Exclamation);
            return;
        }
        MissingListAction = 1;
        close();
    }
};

} // namespace

void DisplayUnreconciled()
{
    Missing w;
    crv::Window& win = w.window();
    win.icon = "GL.ICO";
    win.width = 420;
    win.height = 330;
    // The instructions wrap in read-only text boxes: a single line could not hold them.
    auto paragraph = [&](crv::Str<512>& text, const char* label, std::string_view words, int y, int height) {
        text = words;
        const int f = win.textBox({ref(text), label});
        placeAt(win, f, label, 6, y, 408, height);
        win.ctl(f).readOnly = true;
        win.ctl(f).singleLine = false;
        win.ctl(f).skip = true;
    };
    paragraph(w.text1, "?STRING1",
              "The transactions in this list have been recorded at the bank, but do not appear as posted transactions in "
              "your General Ledger.  In order for the bank reconciliation to be completed, you must do either of these "
              "two things for each listed transaction:",
              4, 30);
    paragraph(w.text2, "?STRING2",
              "1) If the listed item HAS NOT been posted to your General Ledger, create and post a GL Transaction for the "
              "listed item. The system will then automatically mark that transaction during your next reconciliation "
              "session.",
              36, 22);
    placeAt(win, win.string("-- OR --"), "?STRING3", 190, 59, 40, 9);
    paragraph(w.text4, "?STRING4",
              "2) If the listed item HAS been posted to your General Ledger, the system should have found a match and "
              "marked the item.  However, it may be that two or more transactions in your General Ledger add up to the "
              "amount of one transaction in this list or vice versa.  If this is the case, manually mark any number of "
              "posted transactions that add up to the amount of the listed item, then manually remove the item from this "
              "list.",
              69, 38);
    MissingRows rows;
    w.list = win.list({}, kFormat, &rows);
    placeAt(win, w.list, "?LIST", 6, 108, 408, 110);
    win.ctl(w.list).iconList = {"~Checkoff.ico", "~Checkon.ico"};
    win.ctl(w.list).alert(crv::key::Space);
    win.ctl(w.list).alert(crv::key::MouseLeft2);
    w.tag = placeButton(win, "&Tag/Untag", "?TAG", 6, 222, 60, 14);
    w.tagAll = placeButton(win, "Tag &All", "?TAGALL", 70, 222, 60, 14);
    w.untagAll = placeButton(win, "&Untag All", "?UNTAGALL", 134, 222, 60, 14);
    placeAt(win, win.prompt("Batch ID"), nullptr, 6, 244, 60, 10);
    w.batch = win.entry({ref(w.BATCHID), "LOC:BATCHID"}, "@n_4b");
    placeAt(win, w.batch, nullptr, 70, 243, 30, 10);
    w.batchLookup = placeButton(win, "...", "?LOOKUPBATCH", 102, 243, 12, 10);
    w.lookupButton(w.batch, w.batchLookup);
    placeAt(win, win.string({ref(w.batchDescription), "GLB:Description"}, "@s40"), nullptr, 118, 244, 160, 10);
    placeAt(win, win.prompt("Offset Account"), nullptr, 6, 258, 60, 10);
    w.offset = win.entry({ref(GLM.BankChargeAccount), "GLM:BankChargeAccount"}, "@s12");
    placeAt(win, w.offset, nullptr, 70, 257, 50, 10);
    w.offsetLookup = placeButton(win, "...", "?LOOKUPOFFSET", 122, 257, 12, 10);
    w.lookupButton(w.offset, w.offsetLookup);
    placeAt(win, win.string({ref(w.offsetDescription), "GLM1:Description"}, "@s40"), nullptr, 138, 258, 160, 10);
    w.remembered.push_back(w.offset);
    placeAt(win, win.prompt("Fiscal Period"), nullptr, 6, 272, 60, 10);
    w.period = win.entry({ref(w.FISCALPERIOD), "LOC:FISCALPERIOD"}, "@n_4b");
    placeAt(win, w.period, nullptr, 70, 271, 30, 10);
    w.periodLookup = placeButton(win, "...", "?LOOKUPPERIOD", 102, 271, 12, 10);
    w.lookupButton(w.period, w.periodLookup);
    placeAt(win, win.string({ref(w.periodDescription), "GLF:Description"}, "@s15"), nullptr, 118, 272, 80, 10);
    w.print = placeButton(win, "&Print", "?PRINT", 6, 308, 60, 14);
    w.create = placeButton(win, "Create &Batch from Tagged", "?CREATE", 150, 308, 100, 14);
    w.closeButton = placeButton(win, "&Close", "?CLOSE", 254, 308, 60, 14);
    win.ctl(w.closeButton).isCancel = true;
    w.remove = placeButton(win, "&Remove Tagged", "?REMOVE", 318, 308, 96, 14);
    struct Opened : crv::WindowService {
        Missing& w;
        explicit Opened(Missing& w) : w(w) {}
        void opened(crv::WindowManager&) override { w.opened(); }
    } opened(w);
    w.addService(opened);
    w.run();
}

} // namespace crvm2
