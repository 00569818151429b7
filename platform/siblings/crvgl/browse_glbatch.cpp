// The ledger's batch list in its least working form: the batches with what each holds, a new
// batch, a batch's lines, a new journal entry, posting; with the select request, the look-up.
#include <algorithm>
#include <functional>
#include <map>

#include "crvdata/GLBATCH.h"
#include "crvdata/GLFISCAL.h"
#include "crvdata/GLMASTER.h"
#include "crvdata/GLMASTERALIAS.h"
#include "crvdata/GLTRANSB.h"
#include "crvdata/GLTRANSGROUP.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/data/keep_buffers.h"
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

// The rows of an entry form: a prompt and its entry, 14 apart; a look-up button beside a row;
// OK (the default) and Cancel at the foot; its events handled by one function.
struct FormRows {
    crv::Window& win;
    int y = 6, lastWidth = 0;
    int row(const char* prompt, crv::Use use, const char* picture, int width)
    {
        place(win, win.prompt(prompt), nullptr, 6, y + 1, 70, 10);
        const int f = win.entry(std::move(use), picture);
        place(win, f, nullptr, 80, y, width, 10);
        y += 14;
        lastWidth = width;
        return f;
    }
    int lookup(const char* label) { return button(win, "...", label, 84 + lastWidth, y - 14, 12, 10); }
    std::pair<int, int> okCancel(int footY)
    {
        const int ok = button(win, "&OK", "?OK", 150, footY);
        win.ctl(ok).isDefault = true;
        const int cancel = button(win, "&Cancel", "?CANCEL", 204, footY);
        win.ctl(cancel).isCancel = true;
        return {ok, cancel};
    }
};
struct FunctionService : crv::WindowService {
    std::function<int(crv::WindowManager&)> f;
    int takeEvent(crv::WindowManager& m) override { return f(m); }
};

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
            if (const std::string wrong = batchIdProblem(id.view()); !wrong.empty()) {
                crv::message(wrong, "Batch ID", crv::Icon::Exclamation);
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


// One line of an unposted entry changed: its own account, date, check number, description and
// side. False when nothing was written.
bool changeLine(uint32_t recordId)
{
    EntryLine l;
    crv::Str<12> account;
    crv::Str<15> checkNo;
    crv::Str<60> description;
    crv::Date date;
    Money debit, credit;
    int16_t group = 0;
    {
        const crv::KeepBuffers kept(GLTB);
        if (GLTRANSB.open() != 0) {
            crv::message("The batch's lines could not be opened: " + crv::data::errorWithCode(), "Change Line",
                         crv::Icon::Exclamation);
            return false;
        }
        GLTRANSB.clear();
        GLTB.RecordID = recordId;
        const int e = GLTRANSB.fetch(GLTRANSB.KeyRecordID);
        if (e == 0) {
            l.recordId = recordId;
            l.version = GLTRANSB.version();
            account = GLTB.AccountNumber;
            checkNo = GLTB.CheckNo;
            description = GLTB.Description;
            date = GLTB.TransDate;
            (GLTB.CreditDebit == "C" ? credit : debit) = GLTB.Amount;
            group = GLTB.GroupID;
        }
        GLTRANSB.close();
        if (e) {
            crv::message("The line is no longer in the batch.", "Change Line", crv::Icon::Exclamation);
            return false;
        }
    }
    const auto keptM = GLM;
    crv::WindowManager w("UpdateGLTransBLine", "Change Line of Entry " + std::to_string(group));
    crv::Window& win = w.window();
    win.width = 260, win.height = 116;
    FormRows rows{win};
    const int accountEntry = rows.row("Account:", {ref(account), "GLTB:AccountNumber"}, "@s12", 56);
    const int accountLookup = rows.lookup("?LOOKUPACCOUNT");
    w.lookupButton(accountEntry, accountLookup);
    rows.row("Date:", {ref(date), "GLTB:TransDate"}, "@d1b", 50);
    rows.row("Check #:", {ref(checkNo), "GLTB:CheckNo"}, "@s15", 60);
    rows.row("Description:", {ref(description), "GLTB:Description"}, "@s60", 170);
    rows.row("Debit:", {ref(debit), "Debit"}, "@n-15.2b", 70);
    rows.row("Credit:", {ref(credit), "Credit"}, "@n-15.2b", 70);
    const auto [ok, cancel] = rows.okCancel(96);
    bool saved = false;
    FunctionService form;
    form.f = [&, ok = ok, cancel = cancel](crv::WindowManager& m) -> int {
        if (m.event() != crv::event::Accepted)
            return crv::level::Benign;
        const int f = m.field();
        if (f == accountLookup) {
            GLM.AccountNumber = account;
            if (pick(BROWSEGLMASTER))
                account = GLM.AccountNumber;
            m.window().display();
        } else if (f == cancel) {
            m.close();
        } else if (f == ok) {
            m.window().update();
            l.account = account.str();
            l.checkNo = checkNo.str();
            l.description = description.str();
            l.date = date;
            l.debit = debit;
            l.credit = credit;
            std::string why;
            if (!changeEntryLine(l, why)) {
                crv::message(why, "Change Line", crv::Icon::Exclamation);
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
    return saved;
}

// The batch's entries, line by line, each line changed or removed, or its whole entry removed,
// while the batch is not posted.
struct LineList : crv::WindowManager {
    explicit LineList(std::string b) : WindowManager("BrowseGLTransB", "Lines of Batch " + b), batch(std::move(b)) {}
    std::string batch;
    crv::TableRows rows;
    std::vector<uint32_t> ids;
    int list = 0, change = 0, removeLine = 0, removeEntry = 0, closeButton = 0;
    bool changed = false;

    uint32_t highlighted()
    {
        const size_t r = window().ctl(list).selected;
        return r >= 1 && r <= ids.size() ? ids[r - 1] : 0;
    }
    void fill(size_t at)
    {
        rows.clear();
        ids.clear();
        std::map<int16_t, bool> groups;
        const crv::KeepBuffers kept(GLTG, GLTB);
        if (GLTRANSGROUP.open() == 0) {
            GLTRANSGROUP.clear();
            GLTRANSGROUP.set();
            while (GLTRANSGROUP.next() == 0)
                if (GLTG.BatchID.clip() == batch)
                    groups[GLTG.GroupID] = true;
            GLTRANSGROUP.close();
        }
        std::vector<std::pair<std::pair<int16_t, int64_t>, std::pair<uint32_t, std::vector<crv::Value>>>> lines;
        if (GLTRANSB.open() == 0) {
            GLTRANSB.clear();
            GLTRANSB.set();
            while (GLTRANSB.next() == 0)
                if (groups.contains(GLTB.GroupID))
                    lines.push_back(
                        {{GLTB.GroupID, crv::Number(GLTB.LineNo).toInt()},
                         {GLTB.RecordID,
                          {crv::Value(int64_t(GLTB.GroupID)), crv::Value(crv::Number(GLTB.LineNo).toInt()),
                           crv::Value(std::string(GLTB.AccountNumber.clip())), crv::Value(GLTB.TransDate),
                           crv::Value(std::string(GLTB.CheckNo.clip())), crv::Value(std::string(GLTB.Description.clip())),
                           crv::Value(GLTB.CreditDebit == "C" ? std::string() : amount(GLTB.Amount)),
                           crv::Value(GLTB.CreditDebit == "C" ? amount(GLTB.Amount) : std::string())}}});
            GLTRANSB.close();
        }
        std::sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (auto& [order, line] : lines) {
            ids.push_back(line.first);
            rows.add(std::move(line.second));
        }
        window().display(list);
        window().select(list, ids.empty() ? 0 : std::min(std::max<size_t>(at, 1), ids.size()));
    }
    void remove(bool wholeEntry)
    {
        const uint32_t id = highlighted();
        if (id == 0)
            return;
        const size_t at = window().ctl(list).selected;
        const std::string title = wholeEntry ? "Delete Entry" : "Delete Line";
        if (crv::message(wholeEntry ? "Delete the whole entry of this line from batch " + batch + "?"
                                    : "Delete this line from batch " + batch + "?",
                         title, crv::Icon::Question, "&Yes|&No", 2) != 1)
            return;
        std::string why;
        if (!deleteEntryLines(id, wholeEntry, why)) {
            crv::message(why, title, crv::Icon::Exclamation);
            return;
        }
        changed = true;
        fill(at);
    }
    int takeFieldEvent() override
    {
        if (field() == list && event() == crv::event::AlertKey &&
            (keyCode() == crv::key::Enter || (keyCode() == crv::key::MouseLeft2 && window().ctl(list).mouseRow > 0))) {
            edit();
            return crv::level::Notify;
        }
        return WindowManager::takeFieldEvent();
    }
    void edit()
    {
        const uint32_t id = highlighted();
        const size_t at = window().ctl(list).selected;
        if (id != 0 && changeLine(id)) {
            changed = true;
            fill(at);
        }
    }
    int takeAccepted() override
    {
        const int f = field();
        if (f == change)
            edit();
        else if (f == removeLine)
            remove(false);
        else if (f == removeEntry)
            remove(true);
        else if (f == closeButton)
            close();
        else
            return WindowManager::takeAccepted();
        return crv::level::Notify;
    }
};

// True when a line was changed or removed.
bool showLines(const std::string& batch)
{
    LineList w(batch);
    crv::Window& win = w.window();
    win.width = 420, win.height = 200;
    w.list = win.list({},
                      "26R(2)|M~Entry~@n5@#1#22R(2)|M~Line~@n4@#2#50L(2)|M~Account~@s12@#3#44R(2)|M~Date~@d1b@#4#"
                      "36L(2)|M~Check #~@s15@#5#120L(2)|M~Description~@s60@#6#56R(2)|M~Debit~@s15@#7#56R(2)|M~Credit~@s15@#8#",
                      &w.rows);
    place(win, w.list, "?LIST", 4, 4, 412, 170);
    win.ctl(w.list).alert(crv::key::Enter);
    win.ctl(w.list).alert(crv::key::MouseLeft2);
    w.change = button(win, "&Change", "?CHANGE", 4, 180);
    w.removeLine = button(win, "&Delete Line", "?DELETELINE", 58, 180);
    w.removeEntry = button(win, "Delete &Entry", "?DELETEENTRY", 112, 180);
    w.closeButton = button(win, "&Close", "?CLOSE", 366, 180);
    win.ctl(w.closeButton).isCancel = true;
    struct Opened : crv::WindowService {
        LineList& w;
        explicit Opened(LineList& l) : w(l) {}
        void opened(crv::WindowManager&) override { w.fill(1); }
    } opened(w);
    w.addService(opened);
    w.run();
    return w.changed;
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
    FormRows rows{win};
    rows.row("Date:", {ref(date), "GLTB:TransDate"}, "@d1b", 50);
    const int periodEntry = rows.row("Fiscal Period:", {ref(period), "GLTB:FiscalPeriod"}, "@n_4b", 30);
    const int periodLookup = rows.lookup("?LOOKUPPERIOD");
    const int accountEntry = rows.row("Account:", {ref(account), "GLTB:AccountNumber"}, "@s12", 56);
    const int accountLookup = rows.lookup("?LOOKUPACCOUNT");
    const int offsetEntry = rows.row("Offset Account:", {ref(offset), "OffsetAccount"}, "@s12", 56);
    const int offsetLookup = rows.lookup("?LOOKUPOFFSET");
    rows.row("Amount (debit +):", {ref(value), "GLTB:Amount"}, "@n-15.2", 70);
    rows.row("Check #:", {ref(checkNo), "GLTB:CheckNo"}, "@s15", 60);
    rows.row("Description:", {ref(description), "GLTB:Description"}, "@s60", 170);
    w.lookupButton(periodEntry, periodLookup);
    w.lookupButton(accountEntry, accountLookup);
    w.lookupButton(offsetEntry, offsetLookup);
    const auto [ok, cancel] = rows.okCancel(110);
    bool saved = false;
    FunctionService form;
    form.f = [&, ok = ok, cancel = cancel](crv::WindowManager& m) -> int {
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
            else if (!highlighted().empty() && showLines(highlighted()))
                fill(highlighted());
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
            if (!highlighted().empty() && showLines(highlighted()))
                fill(highlighted());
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
