#include "platform/siblings/crvmisc/least_list.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <map>
#include <memory>

#include "crvdata/APVENDOR.h"
#include "crvdata/ARCUST.h"
#include "crvdata/GLMASTER.h"
#include "crvdata/JCCODE.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/data/file_manager.h"
#include "platform/framework/window/form_manager.h"
#include "platform/framework/window/insert_primes.h"
#include "platform/runtime/window/dialogs.h"

namespace crvmisc {

using crvdata::Request;
using crvdata::Response;

namespace {

std::string folded(const crv::Value& v)
{
    std::string s = v.text();
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    for (char& c : s)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// The same field in another buffer of the file's layout.
crv::VarRef fieldIn(const crv::data::File& file, const crv::VarRef& field, void* record)
{
    crv::VarRef r = field;
    r.ptr = static_cast<char*>(record) + (static_cast<const char*>(field.ptr) - static_cast<const char*>(file.record()));
    return r;
}

// Whether a stored record other than the one being added holds the field's value. The file is
// read through an object of its own, so the window's buffer and record stay as they are.
bool taken(const crv::data::File& file, crv::data::KeyRef key, const crv::VarRef& field)
{
    const std::string wanted = folded(field.get());
    std::vector<char> record(file.desc().recordSize);
    crv::data::File other(file.desc(), record.data());
    if (other.open() != 0)
        return false;
    const crv::VarRef at = fieldIn(file, field, record.data());
    at.set(field.get());
    bool found = false;
    if (key.index >= 0 ? other.set(key, key) == 0 : other.set() == 0)
        while (!found && other.next() == 0) {
            found = folded(at.get()) == wanted;
            if (key.index >= 0 && !found)
                break; // the key's order passed the value
        }
    other.close();
    return found;
}

// Whether a record of the layout holds value in field (a reference into the thread's buffer of
// file), by key when given; read through an object of its own.
bool holds(const crv::data::File& file, crv::data::KeyRef key, const crv::VarRef& field, const crv::Value& value)
{
    std::vector<char> record(file.desc().recordSize);
    crv::data::File other(file.desc(), record.data());
    if (other.open() != 0)
        return false;
    const crv::VarRef at = fieldIn(file, field, record.data());
    at.set(value);
    const std::string wanted = folded(value);
    bool found = false;
    if (key.index >= 0)
        found = other.fetch(key) == 0;
    else if (other.set() == 0)
        while (!found && other.next() == 0)
            found = folded(at.get()) == wanted;
    other.close();
    return found;
}

crv::FileManager& manager(crv::data::File& (*file)(), const std::string& name)
{
    // One manager a file, for the life of the module; it asks for the thread's file each time.
    static std::map<crv::data::File& (*)(), std::unique_ptr<crv::FileManager>> all;
    auto& m = all[file];
    if (!m)
        m = std::make_unique<crv::FileManager>(file, name);
    return *m;
}

std::string article(const std::string& noun)
{
    return !noun.empty() && std::string_view("AEIOaeio").find(noun[0]) != std::string_view::npos ? "an " : "a ";
}

std::string blankOrZero(const LeastField& f)
{
    return f.ref.get().truthy() ? std::string() : f.caption + " must be entered.";
}

class Form : public crv::FormManager {
public:
    Form(const LeastList& list, crv::FileManager& files)
        : FormManager(list.form, list.one, files), list_(list)
    {
        insertTitle = "Adding " + article(list.one) + list.one;
        changeTitle = "Changing " + article(list.one) + list.one;
        crv::Window& w = window();
        if (!list.icon.empty())
            w.icon = list.icon;
        for (const LeastField& f : list.fields) {
            const std::string picture = "@" + f.picture;
            int feq = 0;
            if (f.flag) {
                feq = w.check(f.caption, {f.ref, f.name});
            } else if (!f.choices.empty()) {
                w.prompt(f.caption + ":");
                feq = w.dropList({f.ref, f.name}, f.choices);
                w.ctl(feq).valueField = 2;
            } else {
                feq = entry(f.caption + ":", {f.ref, f.name}, picture);
            }
            feqs_.push_back(feq);
        }
        standardButtons();
    }

    int primeUpdate() override
    {
        if (request == Request::Delete && list_.checkDelete) {
            if (const std::string why = list_.checkDelete(); !why.empty()) {
                crv::message(why, "Delete " + list_.one, crv::Icon::Exclamation);
                response = Response::Cancelled;
                return crv::level::Fatal;
            }
        }
        if (request == Request::Insert && files().file().autoNumberKey() >= 0) {
            // Numbered at OK, not reserved now: a run that ends before OK leaves no blank record.
            files().file().clear();
            crv::insertPrimes::apply();
            primeFields();
            window().title = insertTitle;
            takeSnapshot();
            return crv::level::Benign;
        }
        const int lv = FormManager::primeUpdate();
        if (lv == crv::level::Benign && request == Request::Change)
            for (size_t i = 0; i < feqs_.size(); ++i)
                if (list_.fields[i].holds == Holds::Key)
                    window().ctl(feqs_[i]).readOnly = true;
        return lv;
    }

    void primeFields() override
    {
        if (list_.prime)
            list_.prime();
    }

    int takeAccepted() override
    {
        if (acceptingAll()) {
            const auto at = std::find(feqs_.begin(), feqs_.end(), field());
            if (at != feqs_.end()) {
                window().update();
                if (const std::string why = whyNot(list_.fields[size_t(at - feqs_.begin())]); !why.empty()) {
                    crv::message(why, window().title, crv::Icon::Exclamation);
                    return refuse(field());
                }
            }
        }
        return FormManager::takeAccepted();
    }

    int writeRecord() override
    {
        if (list_.checkRecord)
            if (const std::string why = list_.checkRecord(); !why.empty()) {
                crv::message(why, window().title, crv::Icon::Exclamation);
                return 1;
            }
        crv::data::File& f = files().file();
        if (request != Request::Insert || f.autoNumberKey() < 0)
            return FormManager::writeRecord();
        int e = 0;
        for (int tries = 0; tries < 5; ++tries) {
            if ((e = f.primeAutoInc()) != 0)
                return files().report(e, "Autoincrementing");
            // Another station may take the same number between the look-up and the add.
            if ((e = files().tryInsert()) != 40)
                break;
        }
        return e ? files().report(e, "Adding") : 0;
    }

private:
    std::string whyNot(const LeastField& f)
    {
        const std::string value(folded(f.ref.get()));
        std::string why;
        switch (f.holds) {
        case Holds::Key:
            why = blankOrZero(f);
            if (why.empty() && request == Request::Insert && taken(files().file(), list_.key, f.ref))
                why = "There is already " + article(list_.one) + lower(list_.one) + " with " + f.caption + " " +
                      folded(f.ref.get()) + ".|Each " + lower(list_.one) + " needs " + article(f.caption) + f.caption +
                      " of its own.";
            break;
        case Holds::Required: why = blankOrZero(f); break;
        case Holds::Account: why = accountMissing(value); break;
        case Holds::State: why = stateMissing(value); break;
        case Holds::CostCode: why = costCodeMissing(value); break;
        case Holds::Vendor:
            why = idMissing(f, crvdata::APVENDOR, crvdata::APVENDOR.KeyVendorID, crv::ref(crvdata::APV.VendorID), "Vendor",
                            "a vendor of the payables ledger");
            break;
        case Holds::Customer:
            why = idMissing(f, crvdata::ARCUST, crvdata::ARCUST.KeyCustomerID, crv::ref(crvdata::ARC.CustomerID),
                            "Customer", "a customer of the receivables ledger");
            break;
        case Holds::Anything: break;
        }
        if (why.empty() && f.check)
            why = f.check();
        return why;
    }

    // A master record's number: 0, or one on file.
    static std::string idMissing(const LeastField& f, crv::data::File& file, crv::data::KeyRef key, crv::VarRef id,
                                 const char* what, const char* which)
    {
        const int64_t n = f.ref.get().number().toInt();
        if (n == 0 || holds(file, key, id, crv::Value(n)))
            return {};
        return std::string(what) + " " + std::to_string(n) + " is not on file.|Enter " + which + ", or 0.";
    }

    static std::string lower(std::string s)
    {
        for (char& c : s)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        return s;
    }

    const LeastList& list_;
    std::vector<int> feqs_;
};

// The list's own buttons, after the browse's.
struct Extra : crv::WindowService {
    const LeastList& list;
    crv::BrowseClass& browse;
    Extra(const LeastList& l, crv::BrowseClass& b) : list(l), browse(b) {}
    void opened(crv::WindowManager&) override
    {
        if (!list.at.empty())
            browse.locate(list.at);
    }
    int takeEvent(crv::WindowManager& m) override
    {
        if (m.event() == crv::event::Accepted && list.accepted && list.accepted(m, browse, m.field()))
            return crv::level::Notify;
        return crv::level::Benign;
    }
};

} // namespace

std::string accountMissing(const std::string& account)
{
    if (account.empty())
        return {};
    using namespace crvdata;
    if (holds(GLMASTER, GLMASTER.KeyAccount, crv::ref(GLM.AccountNumber), crv::Value(account)))
        return {};
    return "Account " + account + " is not in the chart of accounts.|Choose one with the look-up button.";
}

bool isStateOrProvince(const std::string& code)
{
    static const std::array<const char*, 70> codes = {
        "AL", "AK", "AZ", "AR", "CA", "CO", "CT", "DE", "DC", "FL", "GA", "HI", "ID", "IL", "IN", "IA", "KS", "KY",
        "LA", "ME", "MD", "MA", "MI", "MN", "MS", "MO", "MT", "NE", "NV", "NH", "NJ", "NM", "NY", "NC", "ND", "OH",
        "OK", "OR", "PA", "RI", "SC", "SD", "TN", "TX", "UT", "VT", "VA", "WA", "WV", "WI", "WY", "AS", "GU", "MP",
        "PR", "VI", "AB", "BC", "MB", "NB", "NL", "NS", "NT", "NU", "ON", "PE", "QC", "SK", "YT", "UM"};
    std::string c = code;
    for (char& ch : c)
        ch = char(std::toupper(static_cast<unsigned char>(ch)));
    return std::find_if(codes.begin(), codes.end(), [&](const char* s) { return c == s; }) != codes.end();
}

std::string stateMissing(const std::string& code)
{
    if (code.empty() || isStateOrProvince(code))
        return {};
    return code + " is not a state, territory or province.|Enter its two-letter postal code.";
}

std::string lengthMissing(const std::string& value, uint8_t length, const char* what)
{
    if (length == 0 || value.size() == length)
        return {};
    return std::string(what) + " of this company have " + std::to_string(length) +
           " characters, as the Job Cost options set them.";
}

std::string costCodeMissing(const std::string& code)
{
    if (code.empty())
        return {};
    using namespace crvdata;
    const bool found = holds(JCCODE, {}, crv::ref(JCD.CostCode), crv::Value(code));
    return found ? std::string() : "Cost code " + code + " is not in the cost code dictionary.|Enter it there first.";
}

void leastForm(const LeastList& l)
{
    Form f(l, manager(l.file, l.title));
    f.run();
}

void leastList(const LeastList& l)
{
    crv::data::File& file = l.file();
    crv::FileManager& files = manager(l.file, l.title);
    const bool selecting = crvdata::GLOBALREQUEST == Request::Select;
    const std::vector<char> kept(static_cast<const char*>(file.record()),
                                 static_cast<const char*>(file.record()) + file.desc().recordSize);

    crv::WindowManager w(l.browse, l.title);
    if (!l.icon.empty())
        w.window().icon = l.icon;
    crv::BrowseClass b(w, files);
    std::vector<crv::BrowseColumn> columns;
    for (const LeastField& f : l.fields)
        if (f.width > 0)
            columns.push_back({f.caption, f.ref, f.picture, f.width, f.align});
    b.list(columns);
    crv::SortOrder order;
    order.key = l.key;
    order.order = l.order;
    order.locate = l.fields.front().ref;
    b.sortOrders({order});
    b.standardButtons();
    if (l.declare)
        l.declare(w);
    Extra extra(l, b);
    w.addService(extra);
    w.procedure(1, [&] {
        Form f(l, files);
        f.run();
    });
    b.updateForm(1);
    w.run();
    if (selecting && w.response != Response::Completed)
        std::memcpy(file.record(), kept.data(), kept.size());
}

} // namespace crvmisc
