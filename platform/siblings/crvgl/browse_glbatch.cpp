// The ledger's batch list in its least working form: the batches with what each holds, a new
// batch, a batch's lines, a new journal entry, posting; with the select request, the look-up.
#include <functional>
#include <map>

#include "crvdata/GLBATCH.h"
#include "crvdata/GLFISCAL.h"
#include "crvdata/GLMASTER.h"
#include "crvdata/GLMASTERALIAS.h"
#include "crvdata/GLTRANSB.h"
#include "crvdata/GLTRANSGROUP.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/window/window_manager.h"
#include "platform/runtime/values/picture.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/rows.h"
#include "platform/siblings/crvgl/browse_glfiscal.h"
#include "platform/siblings/crvgl/crvgl.h"
#include "platform/siblings/crvgl/gl_batches.h"
#include "platform/siblings/crvmisc/pick_record.h"

namespace crvgl {

using namespace crvdata;
using crv::ref;
using Money = crv::Decimal<15, 2>;

namespace {

void place(crv::Window& w, int feq, const char* label, int x, int y, int width, int height)
{
    if (label)
        w.ctl(feq).label = label;
    w.place(feq, x, y, width, height);
}
int button(crv::Window& w, const char* text, const char* label, int x, int y, int width = 50, int height = 14)
{
    const int f = w.button(text);
    place(w, f, label, x, y, width, height);
    return f;
}

struct Totals {
    int entries = 0;
    Money debits, credits;
};

// What each batch holds: its entries and their lines' sides.
std::map<std::string, Totals> batchTotals()
{
    std::map<std::string, Totals> out;
    std::map<int16_t, std::string> batchOf;
    if (GLTRANSGROUP.open() == 0) {
        GLTRANSGROUP.clear();
        GLTRANSGROUP.set();
        while (GLTRANSGROUP.next() == 0) {
            batchOf[GLTG.GroupID] = std::string(GLTG.BatchID.clip());
            ++out[std::string(GLTG.BatchID.clip())].entries;
        }
        GLTRANSGROUP.close();
    }
    if (GLTRANSB.open() == 0) {
        GLTRANSB.clear();
        GLTRANSB.set();
        while (GLTRANSB.next() == 0) {
            const auto it = batchOf.find(GLTB.GroupID);
            if (it == batchOf.end())
                continue;
            Totals& t = out[it->second];
            (GLTB.CreditDebit == "C" ? t.credits : t.debits) += GLTB.Amount;
        }
        GLTRANSB.close();
    }
    return out;
}

std::string amount(const Money& m) { return crv::format(crv::Value(m), "@n-15.2b"); }

// A new batch: its id and description, both required, the id not taken.
bool newBatch(std::string& made)
{
    crv::Str<10> id;
    crv::Str<40> description;
    crv::WindowManager w("UpdateGLBatch", "Record Will Be Added");
    crv::Window& win = w.window();
    win.width = 220, win.height = 70;
    place(win, win.prompt("Batch ID:"), nullptr, 6, 8, 50, 10);
    const int idEntry = win.entry({ref(id), "GLB:BatchID"}, "@s10");
    place(win, idEntry, nullptr, 60, 7, 50, 10);
    place(win, win.prompt("Description:"), nullptr, 6, 24, 50, 10);
    place(win, win.entry({ref(description), "GLB:Description"}, "@s40"), nullptr, 60, 23, 150, 10);
    const int ok = button(win, "&OK", "?OK", 106, 48);
    win.ctl(ok).isDefault = true;
    const int cancel = button(win, "&Cancel", "?CANCEL", 160, 48);
    win.ctl(cancel).isCancel = true;
    bool saved = false;
    struct Form : crv::WindowService {
        int ok, cancel, idEntry;
        crv::Str<10>& id;
        crv::Str<40>& description;
        bool& saved;
        std::string& made;
        Form(int o, int c, int i, crv::Str<10>& d, crv::Str<40>& t, bool& s, std::string& m)
            : ok(o), cancel(c), idEntry(i), id(d), description(t), saved(s), made(m) {}
        int takeEvent(crv::WindowManager& m) override
        {
            if (m.event() != crv::event::Accepted)
                return crv::level::Benign;
            if (m.field() == cancel) {
                m.close();
                return crv::level::Notify;
            }
            if (m.field() != ok)
                return crv::level::Benign;
            m.window().update();
            if (id.blank()) {
                crv::message("Please give the batch an ID.", "Batch ID", crv::Icon::Exclamation);
                m.window().select(idEntry);
                return crv::level::Notify;
            }
            if (GLBATCH.open() != 0) {
                crv::message("The batches could not be opened: " + crv::data::errorWithCode(), "Batch ID", crv::Icon::Exclamation);
                return crv::level::Notify;
            }
            GLBATCH.clear();
            GLB.BatchID = id;
            GLB.Description = description;
            const int e = GLBATCH.add();
            GLBATCH.close();
            if (e) {
                crv::message(e == crv::data::DupKeyErr ? "There is a batch " + std::string(id.clip()) + " already."
                                                       : "The batch was not saved: " + crv::data::errorWithCode(),
                             "Batch ID", crv::Icon::Exclamation);
                m.window().select(idEntry);
                return crv::level::Notify;
            }
            saved = true;
            made = std::string(id.clip());
            m.close();
            return crv::level::Notify;
        }
    } form(ok, cancel, idEntry, id, description, saved, made);
    w.addService(form);
    w.run();
    return saved;
}

// The batch's entries, line by line.
void showLines(const std::string& batch)
{
    crv::TableRows rows;
    std::map<int16_t, bool> groups;
    if (GLTRANSGROUP.open() == 0) {
        GLTRANSGROUP.clear();
        GLTRANSGROUP.set();
        while (GLTRANSGROUP.next() == 0)
            if (GLTG.BatchID.clip() == batch)
                groups[GLTG.GroupID] = true;
        GLTRANSGROUP.close();
    }
    if (GLTRANSB.open() == 0) {
        GLTRANSB.clear();
        GLTRANSB.set();
        while (GLTRANSB.next() == 0)
            if (groups.contains(GLTB.GroupID))
                rows.add({crv::Value(int64_t(GLTB.GroupID)), crv::Value(crv::Number(GLTB.LineNo).toInt()),
                          crv::Value(std::string(GLTB.AccountNumber.clip())), crv::Value(GLTB.TransDate),
                          crv::Value(std::string(GLTB.CheckNo.clip())), crv::Value(std::string(GLTB.Description.clip())),
                          crv::Value(GLTB.CreditDebit == "C" ? std::string() : amount(GLTB.Amount)),
                          crv::Value(GLTB.CreditDebit == "C" ? amount(GLTB.Amount) : std::string())});
        GLTRANSB.close();
    }
    crv::WindowManager w("BrowseGLTransB", "Lines of Batch " + batch);
    crv::Window& win = w.window();
    win.width = 420, win.height = 200;
    const int list = win.list({},
                              "26R(2)|M~Entry~@n5@#1#22R(2)|M~Line~@n4@#2#50L(2)|M~Account~@s12@#3#44R(2)|M~Date~@d1b@#4#"
                              "36L(2)|M~Check #~@s15@#5#120L(2)|M~Description~@s60@#6#56R(2)|M~Debit~@s15@#7#56R(2)|M~Credit~@s15@#8#",
                              &rows);
    place(win, list, "?LIST", 4, 4, 412, 170);
    const int close = button(win, "&Close", "?CLOSE", 366, 180);
    win.ctl(close).isCancel = true;
    struct Closer : crv::WindowService {
        int close;
        explicit Closer(int c) : close(c) {}
        int takeEvent(crv::WindowManager& m) override
        {
            if (m.event() == crv::event::Accepted && m.field() == close) {
                m.close();
                return crv::level::Notify;
            }
            return crv::level::Benign;
        }
    } closer(close);
    w.addService(closer);
    w.run();
}

// A look-up of the entry form: the list opened to select, the choice taken into value.
template <class Pick>
bool pick(Pick&& list)
{
    const uint8_t request = GLOBALREQUEST;
    GLOBALREQUEST = Request::Select;
    list();
    GLOBALREQUEST = request;
    return GLOBALRESPONSE == Response::Completed;
}

// One journal entry of two lines: the account and its offset for the amount.
bool newEntry(const std::string& batch)
{
    JournalEntry e;
    crv::Str<12> account, offset;
    crv::Str<15> checkNo;
    crv::Str<60> description;
    crv::Date date = crv::today();
    uint16_t period = uint16_t(CURRENTFISCALPERIOD);
    Money value;
    const auto keptM = GLM;
    const auto keptF = GLF;
    crv::WindowManager w("UpdateGLTransB", "General Journal Entry - Batch " + batch);
    crv::Window& win = w.window();
    win.width = 260, win.height = 130;
    int y = 6;
    auto row = [&](const char* prompt, crv::Use use, const char* picture, int width) {
        place(win, win.prompt(prompt), nullptr, 6, y + 1, 70, 10);
        const int f = win.entry(std::move(use), picture);
        place(win, f, nullptr, 80, y, width, 10);
        y += 14;
        return f;
    };
    row("Date:", {ref(date), "GLTB:TransDate"}, "@d1b", 50);
    const int periodEntry = row("Fiscal Period:", {ref(period), "GLTB:FiscalPeriod"}, "@n_4b", 30);
    const int periodLookup = button(win, "...", "?LOOKUPPERIOD", 114, y - 14, 12, 10);
    const int accountEntry = row("Account:", {ref(account), "GLTB:AccountNumber"}, "@s12", 56);
    const int accountLookup = button(win, "...", "?LOOKUPACCOUNT", 140, y - 14, 12, 10);
    const int offsetEntry = row("Offset Account:", {ref(offset), "OffsetAccount"}, "@s12", 56);
    const int offsetLookup = button(win, "...", "?LOOKUPOFFSET", 140, y - 14, 12, 10);
    row("Amount (debit +):", {ref(value), "GLTB:Amount"}, "@n-15.2", 70);
    row("Check #:", {ref(checkNo), "GLTB:CheckNo"}, "@s15", 60);
    row("Description:", {ref(description), "GLTB:Description"}, "@s60", 170);
    w.lookupButton(periodEntry, periodLookup);
    w.lookupButton(accountEntry, accountLookup);
    w.lookupButton(offsetEntry, offsetLookup);
    const int ok = button(win, "&OK", "?OK", 150, 110);
    win.ctl(ok).isDefault = true;
    const int cancel = button(win, "&Cancel", "?CANCEL", 204, 110);
    win.ctl(cancel).isCancel = true;
    bool saved = false;
    struct Form : crv::WindowService {
        std::function<int(crv::WindowManager&)> f;
        int takeEvent(crv::WindowManager& m) override { return f(m); }
    } form;
    form.f = [&](crv::WindowManager& m) -> int {
        if (m.event() != crv::event::Accepted)
            return crv::level::Benign;
        const int f = m.field();
        crv::Window& v = m.window();
        if (f == periodLookup) {
            GLF.FiscalPeriod = period;
            if (pick(BROWSEGLFISCAL))
                period = GLF.FiscalPeriod;
            v.display();
        } else if (f == accountLookup || f == offsetLookup) {
            if (pick(BROWSEGLMASTER))
                (f == accountLookup ? account : offset) = GLM.AccountNumber;
            v.display();
        } else if (f == cancel) {
            m.close();
        } else if (f == ok) {
            v.update();
            e.batchId = batch;
            e.fiscalPeriod = period;
            e.date = date;
            e.account = std::string(account.clip());
            e.offsetAccount = std::string(offset.clip());
            e.checkNo = std::string(checkNo.clip());
            e.description = std::string(description.clip());
            e.amount = value;
            std::string why;
            if (!addJournalEntry(e, why)) {
                crv::message(why, "General Journal Entry", crv::Icon::Exclamation);
                return crv::level::Notify;
            }
            saved = true;
            m.close();
        } else {
            return crv::level::Benign;
        }
        return crv::level::Notify;
    };
    w.addService(form);
    w.run();
    GLM = keptM;
    GLF = keptF;
    return saved;
}

struct BatchList : crv::WindowManager {
    BatchList() : WindowManager("BrowseGLBatch", "General Ledger Batches") {}
    crv::TableRows rows;
    std::vector<std::string> ids;
    int list = 0, select = 0, insert = 0, lines = 0, entry = 0, post = 0, closeButton = 0;

    std::string highlighted() const
    {
        const size_t r = const_cast<BatchList*>(this)->window().ctl(list).selected;
        return r >= 1 && r <= ids.size() ? ids[r - 1] : std::string();
    }
    void fill(const std::string& keep)
    {
        rows.clear();
        ids.clear();
        const auto totals = batchTotals();
        if (GLBATCH.open() == 0) {
            GLBATCH.clear();
            GLBATCH.set(GLBATCH.KeyBatchID);
            while (GLBATCH.next() == 0) {
                const std::string id(GLB.BatchID.clip());
                const auto it = totals.find(id);
                const Totals t = it == totals.end() ? Totals() : it->second;
                rows.add({crv::Value(id), crv::Value(std::string(GLB.Description.clip())), crv::Value(int64_t(t.entries)),
                          crv::Value(amount(t.debits)), crv::Value(amount(t.credits))});
                ids.push_back(id);
            }
            GLBATCH.close();
        }
        size_t at = ids.empty() ? 0 : 1;
        for (size_t i = 0; i < ids.size(); ++i)
            if (ids[i] == keep)
                at = i + 1;
        window().display(list);
        window().select(list, at);
    }
    bool choose()
    {
        const std::string id = highlighted();
        if (id.empty() || GLBATCH.open() != 0)
            return false;
        GLBATCH.clear();
        GLB.BatchID = id;
        const bool found = GLBATCH.fetch(GLBATCH.KeyBatchID) == 0;
        GLBATCH.close();
        if (found) {
            response = Response::Completed;
            close();
        }
        return found;
    }
    void postHighlighted()
    {
        const std::string id = highlighted();
        if (id.empty())
            return;
        if (crv::message("Post batch " + id + " to the general ledger?", "Post Batch", crv::Icon::Question, "&Yes|&No", 1) != 1)
            return;
        PostedBatch posted;
        std::string why;
        if (!postGLBatch(id, posted, why)) {
            crv::message(why, "Post Batch", crv::Icon::Exclamation);
            return;
        }
        crv::message("Batch " + id + ": " + std::to_string(posted.entries) + (posted.entries == 1 ? " entry" : " entries") +
                         " of " + std::to_string(posted.lines) + " lines posted to the general ledger.",
                     "Post Batch", crv::Icon::Information);
        fill(id);
    }
    int takeFieldEvent() override
    {
        if (field() == list && event() == crv::event::AlertKey &&
            (keyCode() == crv::key::Enter || (keyCode() == crv::key::MouseLeft2 && window().ctl(list).mouseRow > 0))) {
            if (request == Request::Select)
                choose();
            else if (!highlighted().empty())
                showLines(highlighted());
            return crv::level::Notify;
        }
        return WindowManager::takeFieldEvent();
    }
    int takeAccepted() override
    {
        const int f = field();
        if (f == select) {
            choose();
        } else if (f == insert) {
            std::string made;
            if (newBatch(made))
                fill(made);
        } else if (f == lines) {
            if (!highlighted().empty())
                showLines(highlighted());
        } else if (f == entry) {
            if (!highlighted().empty() && newEntry(highlighted()))
                fill(highlighted());
        } else if (f == post) {
            postHighlighted();
        } else if (f == closeButton) {
            response = Response::Cancelled;
            close();
        } else {
            return WindowManager::takeAccepted();
        }
        return crv::level::Notify;
    }
};

} // namespace

void BROWSEGLBATCH()
{
    BatchList w;
    crv::Window& win = w.window();
    win.width = 340, win.height = 190;
    const bool selecting = GLOBALREQUEST == Request::Select;
    if (selecting)
        win.title = "Select a Batch";
    w.list = win.list({}, "40L(2)|M~Batch ID~@s10@#1#130L(2)|M~Description~@s40@#2#30R(2)|M~Entries~@n5@#3#"
                          "60R(2)|M~Debits~@s15@#4#60R(2)|M~Credits~@s15@#5#",
                      &w.rows);
    place(win, w.list, "?LIST", 4, 4, 332, 150);
    win.ctl(w.list).alert(crv::key::Enter);
    win.ctl(w.list).alert(crv::key::MouseLeft2);
    int x = 4;
    auto next = [&](const char* text, const char* label, int width = 50) {
        const int b = button(win, text, label, x, 160, width);
        x += width + 4;
        return b;
    };
    if (selecting) {
        w.select = next("&Select", "?SELECT");
        win.ctl(w.select).isDefault = true;
    }
    w.insert = next("&Insert", "?INSERT");
    w.lines = next("&Lines", "?LINES");
    w.entry = next("New &Entry", "?ENTRY");
    if (!selecting)
        w.post = next("&Post", "?POST");
    w.closeButton = button(win, "&Close", "?CLOSE", 286, 160);
    win.ctl(w.closeButton).isCancel = true;
    struct Opened : crv::WindowService {
        BatchList& w;
        explicit Opened(BatchList& b) : w(b) {}
        void opened(crv::WindowManager&) override { w.fill(std::string(GLB.BatchID.clip())); }
    } opened(w);
    w.addService(opened);
    const GLBATCH_Record kept = GLB;
    w.run();
    // Only a choice is left in the buffer.
    if (w.response != Response::Completed)
        GLB = kept;
}

void LOOKUPGLBATCH() { BROWSEGLBATCH(); }

void BROWSEGLMASTERALIAS()
{
    crvmisc::pickRecord(GLMASTERALIAS, "BrowseGLMasterAlias", "Select an Account",
                        {{"Account", crv::ref(GLM1.AccountNumber), "s12", 56}, {"Description", crv::ref(GLM1.Description), "s40", 160}},
                        GLMASTERALIAS.KeyAccount);
}

} // namespace crvgl
