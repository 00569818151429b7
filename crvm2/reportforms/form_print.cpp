#include "crvm2/reportforms/form_print.h"

#include <map>
#include <mutex>

#include <cstring>

#include "crvdata/ARINV.h"
#include "crvdata/ARINVREC.h"
#include "crvdata/ARRCPT.h"
#include "crvdata/GLTRANS.h"
#include "crvdata/SYSTEMS.h"
#include "crvdata/USERFILE.h"
#include "crvm2/reportforms/form_rights.h"
#include "crvm2/frame/module_files.h"
#include "crvm2/frame/pay_rights.h"
#include "crvm2/frame/report/report_road.h"
#include "crvm2/overview/ledgers/ar_open.h"
#include "crvm2/overview/ledgers/ledger_files.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/data/keep_buffers.h"
#include "platform/kits/formdesigner/designer.h"
#include "platform/kits/formdesigner/form_report.h"
#include "platform/kits/formdesigner/form_store.h"
#include "platform/runtime/data/layout.h"
#include "platform/runtime/data/view.h"
#include "platform/runtime/expr/binder.h"
#include "platform/runtime/expr/expression.h"
#include "platform/runtime/expr/name_scope.h"
#include "platform/runtime/report/font.h"
#include "platform/runtime/values/picture.h"
#include "platform/runtime/values/text.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/window.h"
#include "platform/siblings/crvap/print_rows.h"
#include "platform/siblings/crvar/print_rows.h"
#include "platform/siblings/crvpo/print_rows.h"
#include "platform/siblings/crvmisc/book_figures.h"
#include "platform/siblings/crvmisc/print_rows.h"
#include "platform/siblings/crvpr/print_rows.h"

namespace crvm2::reportforms {
namespace fs = std::filesystem;
namespace dt = crv::data;
using namespace crv::forms;

fs::path standardFormsFolder() { return fs::path(CRV_STANDARD_FORMS); }

bool isPrintRowFile(const std::string& file)
{
    for (const char* f : {"APCPRINT", "PRCPRINT", "ARINVPRT", "POPRINT", "ORPHEAD", "ORQPHEAD"})
        if (dt::equalNoCase(file, f))
            return true;
    return false;
}

namespace {

// The books' figures, what a customer owes among them: the receivables overview's amount open
// for the customer, so that a listing of customers agrees with it.
void registerFigures()
{
    static std::once_flag once;
    std::call_once(once, [] {
        crvmisc::setCustomerOwed([](uint32_t id) {
            using namespace crvdata;
            crv::KeepBuffers keep(ARI, ARR, ARIR, SYS);
            ledgers::LedgerFiles files({&ARINV, &ARRCPT, &ARINVREC, &SYSTEMS});
            return ledgers::customerAging(id, crv::today()).total.number();
        });
    });
    crvmisc::registerBookFigures();
}

void refuse(const std::string& why) { crv::message(why, "Form Not Printed", crv::Icon::Exclamation); }

void (*sampleProcedure(std::string_view name))()
{
    static const std::pair<const char*, void (*)()> procedures[] = {
        {"CREATEAPCPRINT", crvap::CREATEAPCPRINT}, {"CREATEPRCPRINT", crvpr::CREATEPRCPRINT},
        {"CREATEARINVPRT", crvar::CREATEARINVPRT}, {"CREATEORPRINT", crvar::CREATEORPRINT},
        {"CREATEQUOTEPRINT", crvar::CREATEQUOTEPRINT}, {"CREATEPOPRINT", crvpo::CREATEPOPRINT}};
    for (const auto& [n, p] : procedures)
        if (name == n)
            return p;
    return nullptr;
}

// The sample-data procedure that fills a print-row file, for a form whose type names none.
const ReportType* typeFilling(const std::string& file)
{
    static const std::pair<const char*, const char*> fills[] = {{"APCPRINT", "PrintAPCheckFM"},
                                                                {"PRCPRINT", "PrintPRCheckFM"},
                                                                {"ARINVPRT", "PrintARInvFM"},
                                                                {"POPRINT", "PrintPurchaseOrder"},
                                                                {"ORPHEAD", "PrintSalesOrderFM"},
                                                                {"ORQPHEAD", "PrintPriceQuoteFM"}};
    for (const auto& [f, key] : fills)
        if (dt::equalNoCase(file, f))
            return findReportType(key);
    return nullptr;
}

// The type's sample rows for the form's print-row source, made by the type's own procedure
// when it fills that file, else by the file's.
void prepareRowsFor(const FormLayout& l)
{
    const ReportType* t = findReportType(l.type);
    const ReportType* filler = typeFilling(l.source);
    if (!filler)
        return;
    // The type's own values where its procedure fills the file (progress billings ask for
    // billings), the file's filler otherwise.
    PrepareSampleRows(t && std::string(t->sample) == filler->sample ? *t : *filler);
}

// Empty when the user may print the form, else the refusal: the print right, the type's access
// flag and its wage check, and pay in the files the layout reads, not only its type's (a customer
// form naming the employee file shows pay). The ledger's lines are printed without their payroll
// lines instead (FormRoad); a layout that only looks the ledger up may not show them at all.
std::string printRefusal(const FormLayout& l)
{
    const FormRights rights = readFormRights();
    if (!rights.print())
        return "This user does not have the right to print forms.";
    const ReportType* t = findReportType(l.type);
    if (t && !mayUseType(t, rights.user))
        return "This user does not have access to the selected report type.";
    bool pay = t && t->wage;
    for (const std::string& f : filesOfLayout(l)) {
        // Paychecks are the paycheck type's own: its access flag is the payroll clerk's right.
        if (isPayrollFile(f) && !(t && dt::equalNoCase(f, "PRCPRINT") && std::string(t->key) == "PrintPRCheckFM"))
            pay = true;
        if (holdsPayrollLines(f) && !dt::equalNoCase(f, l.source))
            pay = true;
    }
    if (!pay || readPayRights().pay)
        return {};
    crvdata::USERFILE_Record named = rights.user;
    if (!rights.found)
        named.UserID = crvdata::USERID;
    return wageRefusal(named);
}

// An order a print can take: a key of the source and the field its range goes over.
struct Order {
    int key = -1; // -1: file order
    std::string display;
    int field = -1;
    uint16_t element = 0;
};

// "CheckNumber" as "Check Number".
std::string spaced(const std::string& name)
{
    std::string s;
    for (size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (i > 0 && std::isupper((unsigned char)c) &&
            (std::islower((unsigned char)name[i - 1]) ||
             (i + 1 < name.size() && std::islower((unsigned char)name[i + 1]) && std::isupper((unsigned char)name[i - 1]))))
            s += ' ';
        s += c;
    }
    return s;
}

std::vector<Order> ordersOf(const dt::FileDesc& d)
{
    std::vector<Order> out;
    const bool rows = isPrintRowFile(d.name);
    for (uint16_t k = 0; k < d.keyCount; ++k) {
        const dt::KeyDesc& key = d.keys[k];
        uint16_t first = 0;
        // A print-row key starts with the user: its order is the field after it.
        if (rows && key.partCount > 1 && dt::equalNoCase(d.fields[key.parts[0].field].name, "UserID"))
            first = 1;
        if (rows && key.primary)
            continue;
        Order o;
        o.key = k;
        o.field = key.parts[first].field;
        o.element = key.parts[first].element;
        o.display = spaced(d.fields[o.field].name);
        if (d.fields[o.field].dim > 1)
            o.display += " " + std::to_string(o.element + 1);
        out.push_back(o);
    }
    out.push_back({-1, "File order", -1, 0});
    return out;
}

const Order* findOrder(const std::vector<Order>& orders, const dt::FileDesc& d, const std::string& key)
{
    for (const Order& o : orders)
        if ((o.key < 0 && key.empty()) || (o.key >= 0 && dt::equalNoCase(d.keys[o.key].name, key)))
            return &o;
    return nullptr;
}

// How a field's value is typed in a range: dates and times through the usual pictures.
std::string rangePicture(const dt::FieldDesc& f)
{
    if (f.kind == crv::Kind::Date)
        return "@d2";
    if (f.kind == crv::Kind::Time)
        return "@t3";
    return {};
}

// A range value as typed, into a scratch copy of the field; false when it is no value of it.
bool rangeValue(const dt::FileDesc& d, const Order& o, const std::string& typed, void* record)
{
    const dt::FieldDesc& f = d.fields[o.field];
    const crv::VarRef v = dt::fieldRef(d, record, uint16_t(o.field), o.element);
    const std::string picture = rangePicture(f);
    const crv::Value value = picture.empty() ? crv::Value(typed) : crv::deformat(typed, picture);
    if (f.kind != crv::Kind::Str && f.kind != crv::Kind::CStr && f.kind != crv::Kind::String) {
        if (value.number() == crv::Number() && crv::clip(typed) != "0" && !crv::numeric(typed) && picture.empty())
            return false;
        if ((f.kind == crv::Kind::Date || f.kind == crv::Kind::Time) && value.number() == crv::Number())
            return false;
        // An unsigned field holds no value below zero: "-5" is no vendor id.
        if ((f.kind == crv::Kind::Byte || f.kind == crv::Kind::UShort || f.kind == crv::Kind::ULong) &&
            value.number() < crv::Number())
            return false;
    }
    try {
        v.set(value);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

// The filter compiled over the source's record buffer: only the source's own fields.
crv::expr::Expression compileFilter(const dt::FileDesc& d, void* record, const std::string& text)
{
    crv::expr::bindRecord(d, record);
    const std::string prefix = std::string(d.prefix) + ":";
    crv::expr::NameScope scope([&](std::string_view n) {
        return n.size() > prefix.size() && dt::equalNoCase(n.substr(0, prefix.size()), prefix);
    });
    return crv::expr::compile(text);
}

class FormRoad : public ReportRoad {
public:
    FormRoad(const FormLayout& layout, crv::data::File& source, const RecordChoice& choice, int limit)
        : ReportRoad("PrintForm", report_, source), layout_(layout), choice_(choice), limit_(limit),
          low_(source.desc().recordSize), high_(source.desc().recordSize)
    {
        defaultPdfName = (layout.title.empty() ? std::string("Form") : layout.title) + ".pdf";
        // Titles come from the form file: a name that is no plain file name gets a plain one.
        if (!checkFormName(defaultPdfName).empty())
            defaultPdfName = "Form.pdf";
        nothingText = "No records of " + layout.source + " are selected for this form.";
        // Payroll's files and the checks' print rows hold pay or bank numbers.
        const std::string file = source.desc().name;
        report_.confidential = isPayrollFile(file) || dt::equalNoCase(file, "APCPRINT");
    }
    crv::report::Report report_;
    FormBinding binding;
    std::string fault; // why the records could not be chosen

protected:
    void defineView(dt::View& view) override
    {
        const dt::FileDesc& d = processFile.desc();
        const std::string prefix = d.prefix;
        const std::vector<Order> orders = ordersOf(d);
        const Order* o = findOrder(orders, d, choice_.order);
        if (o && o->key >= 0)
            view.order(dt::KeyRef{o->key});
        if (isPrintRowFile(d.name)) {
            // The user's rows that this station's run filled: another station of the same user
            // prints its own.
            user_ = crvdata::USERID;
            view.range(prefix + ":UserID", crv::ref(user_));
            ownRun_ = true;
        }
        if (choice_.range && o && o->field >= 0) {
            // An end left blank is open: the lowest or the highest value of the field.
            const dt::FieldDesc& f = d.fields[o->field];
            const size_t at = f.offset + size_t(o->element) * f.size;
            processFile.clear(-1);
            std::memcpy(low_.data() + at, static_cast<char*>(processFile.record()) + at, f.size);
            processFile.clear(1);
            std::memcpy(high_.data() + at, static_cast<char*>(processFile.record()) + at, f.size);
            processFile.clear();
            if (!crv::clip(choice_.from).empty())
                rangeValue(d, *o, choice_.from, low_.data());
            if (!crv::clip(choice_.to).empty())
                rangeValue(d, *o, choice_.to, high_.data());
            std::string field = prefix + ":" + f.name;
            if (f.dim > 1)
                field += "[" + std::to_string(o->element + 1) + "]";
            view.range(field, dt::fieldRef(d, low_.data(), uint16_t(o->field), o->element),
                       dt::fieldRef(d, high_.data(), uint16_t(o->field), o->element));
        }
        if (!crv::clip(choice_.filter).empty()) {
            crv::expr::pushBind();
            filter_ = compileFilter(d, processFile.record(), choice_.filter);
            crv::expr::popBind();
        }
        // The ledger's payroll lines print only for a user who sees that employee's pay.
        guardLines_ = holdsPayrollLines(d.name) && !(pay_ = readPayRights()).seesAll();
        if (filter_.ok() || guardLines_ || ownRun_)
            view.filter([this] {
                return (!ownRun_ || crvmisc::ofThisRun(processFile)) && shown() && (!filter_.ok() || filter_.isTrue());
            });
    }

    void body() override
    {
        if (limit_ > 0 && printed_ >= limit_)
            return;
        ++printed_;
        binding.prepare();
        report.print(DetailBand);
    }

    void reportOpened() override
    {
        binding.printDate = runDate;
        binding.printTime = runTime;
        binding.company = crv::clip(crvdata::COMPANYNAME);
    }

private:
    bool shown()
    {
        if (!guardLines_)
            return true;
        const auto& line = *static_cast<const crvdata::GLTRANS_Record*>(processFile.record());
        if (!isPayrollLine(line))
            return true;
        const auto [at, fresh] = seen_.try_emplace(line.EmployeeID, false);
        if (fresh)
            at->second = seesLine(pay_, line);
        return at->second;
    }

    const FormLayout& layout_;
    RecordChoice choice_;
    bool guardLines_ = false;
    bool ownRun_ = false;
    PayRights pay_;
    std::map<uint32_t, bool> seen_; // by employee: whether the user sees the pay
    int limit_;
    int printed_ = 0;
    std::vector<char> low_, high_;
    crv::Str<3> user_;
    crv::expr::Expression filter_;
};

// A form that cannot print (a field its file lacks) or may not print for this user (pay) says
// why; false then.
bool mayPrint(const FormLayout& layout)
{
    if (const std::string e = checkLayout(layout); !e.empty()) {
        refuse(e);
        return false;
    }
    if (const std::string no = printRefusal(layout); !no.empty()) {
        crv::message(no, "Insufficient Access Level.", crv::Icon::Information);
        return false;
    }
    return true;
}

// The checks' print-row files: a check prints its amount whole or not at all.
bool isCheckFile(const std::string& file) { return dt::equalNoCase(file, "APCPRINT") || dt::equalNoCase(file, "PRCPRINT"); }

// Empty when every check of this run prints its amount whole, else why one does not: an amount
// that its picture overflows ("###"), that loses its asterisk guard, or that is wider than its
// field, in figures or in words. A check is never printed with an amount cut short.
std::string checkAmountsRefusal(const FormLayout& layout, dt::File& rows)
{
    const dt::FileDesc& d = rows.desc();
    const std::string prefix = std::string(d.prefix) + ":";
    struct Guarded {
        const FormItem* item;
        crv::VarRef value;
    };
    std::vector<Guarded> guarded;
    for (const FormItem& i : layout.items) {
        if (i.kind != ItemKind::Field || isFormula(i.field) || isPrintValue(i.field))
            continue;
        const bool amount = i.picture.find('*') != std::string::npos || dt::equalNoCase(i.field, prefix + "Amount") ||
                            dt::equalNoCase(i.field, prefix + "NetPay") || dt::equalNoCase(i.field, prefix + "AmountWords");
        ResolvedField r;
        if (!amount || !resolveField(i.field, d, r).empty() || r.file != &d)
            continue;
        guarded.push_back({&i, dt::fieldRef(d, rows.record(), uint16_t(r.field), r.element)});
    }
    if (guarded.empty())
        return {};
    crv::Str<3> user = crvdata::USERID;
    dt::View mine(rows);
    mine.range(prefix + "UserID", crv::ref(user));
    if (mine.open() != 0)
        return {};
    std::string why;
    while (why.empty() && mine.next() == 0) {
        if (!crvmisc::ofThisRun(rows))
            continue;
        for (const Guarded& g : guarded) {
            const FormItem& i = *g.item;
            const crv::Value v = g.value.get();
            const std::string shown = crv::clip(i.picture.empty() ? v.text() : crv::format(v, i.picture));
            crv::report::Font font{i.face, i.size};
            font.weight = i.bold ? 700 : 400;
            font.italic = i.italic;
            const bool overflow = shown.find('#') != std::string::npos;
            const bool unguarded = i.picture.find('*') != std::string::npos && shown.rfind('*', 0) != 0;
            // A field two lines high or more wraps its words: they must fit its lines.
            const int lh = crv::report::lineHeight(font);
            const bool wraps = i.h > 0 && lh * 2 <= i.h;
            const bool wide = i.w > 0 && (wraps ? int(crv::report::wrapText(shown, font, i.w).size()) * lh > i.h
                                                : crv::report::textWidth(shown, font) > i.w);
            if (!overflow && !unguarded && !wide)
                continue;
            const int numberField = dt::findField(d, "CheckNumber");
            const std::string check =
                numberField >= 0 ? crv::clip(dt::fieldRef(d, rows.record(), uint16_t(numberField)).get().text()) : std::string();
            why = "Check " + check + " cannot print its " + (dt::equalNoCase(i.field, prefix + "AmountWords") ? "amount in words" : "amount") +
                  " whole: " + (overflow ? "the amount is too large for the field's picture " + i.picture
                                : unguarded ? "the amount " + crv::clip(v.text()) + " leaves no asterisk before it in the picture " + i.picture
                                            : "\"" + shown + "\" is wider than its field") +
                  ".  Widen the field (and its picture) in the designer.  No checks were printed.";
            break;
        }
    }
    mine.close();
    return why;
}

int printOver(const FormLayout& layout, const fs::path& folder, const RecordChoice& choice, int limit)
{
    if (!mayPrint(layout))
        return 2;
    crv::FileManager* source = moduleFile(layout.source);
    if (!source) {
        refuse("The form prints over the data file \"" + layout.source + "\", which the program does not know.");
        return 2;
    }
    // The related files a form reads are opened with it.
    std::vector<crv::FileManager*> opened;
    for (const std::string& f : filesOfLayout(layout))
        if (crv::FileManager* m = moduleFile(f); m && m != source && m->open() == 0)
            opened.push_back(m);
    struct Close {
        std::vector<crv::FileManager*>& files;
        ~Close()
        {
            for (crv::FileManager* m : files)
                m->close();
        }
    } close{opened};
    if (isCheckFile(layout.source) && source->open() == 0) {
        const std::string why = checkAmountsRefusal(layout, source->file());
        source->close();
        if (!why.empty()) {
            crv::message(why, "Checks Not Printed", crv::Icon::Exclamation);
            return 2;
        }
    }
    FormRoad road(layout, source->file(), choice, limit);
    const std::string e = buildFormReport(layout, source->file(), folder, road.report_, road.binding,
                                          [](const std::string& name) -> dt::File* {
                                              crv::FileManager* m = moduleFile(name);
                                              return m ? &m->file() : nullptr;
                                          });
    if (!e.empty()) {
        refuse(e);
        return 2;
    }
    return road.run();
}

// True when this run filled rows of the signed-on user in a print-row file.
bool hasOwnRows(const std::string& file)
{
    crv::FileManager* m = moduleFile(file);
    if (!m || m->open() != 0)
        return false;
    dt::File& f = m->file();
    crv::Str<3> user = crvdata::USERID;
    bool any = false;
    {
        dt::View mine(f);
        mine.range(std::string(f.desc().prefix) + ":UserID", crv::ref(user));
        if (mine.open() == 0)
            while (!any && mine.next() == 0)
                any = crvmisc::ofThisRun(f);
        mine.close();
    }
    m->close();
    return any;
}

} // namespace

void PrepareSampleRows(const ReportType& type)
{
    if (!type.setDecimal)
        return;
    crvdata::DECIMALVARIABLE = *crv::Number::parse(type.decimal);
    if (type.clearFilter)
        crvdata::REPORTFILTER = "";
    if (auto* p = sampleProcedure(type.sample))
        p();
}

bool askRecords(const FormLayout& layout, RecordChoice& choice)
{
    const dt::FileDesc* d = dt::findFile(layout.source);
    if (!d)
        return false;
    const std::vector<Order> orders = ordersOf(*d);
    std::string items;
    for (const Order& o : orders)
        items += (items.empty() ? "" : "|") + o.display;
    const Order* start = findOrder(orders, *d, choice.order);
    crv::Str<60> order = start ? start->display : orders.front().display;
    int32_t which = choice.range ? 2 : 1;
    crv::Str<60> from = choice.from, to = choice.to;
    crv::Str<250> filter = choice.filter;

    crv::Window w("WhichRecords", "Which Records to Print");
    w.width = 300, w.height = 132;
    w.place(w.prompt("&Order:"), 6, 8, 60, 10);
    const int orderList = w.dropList({crv::ref(order), "?Order"}, items);
    w.place(orderList, 70, 6, 150, 12);
    const int option = w.option("Records", {crv::ref(which), "?Which"});
    w.ctl(option).label = "?Which";
    w.place(option, 6, 24, 288, 56);
    w.inside(option);
    w.place(w.radio("&All records", crv::Value(1)), 12, 34, 120, 10);
    w.place(w.radio("A &range of the order's first field", crv::Value(2)), 12, 46, 200, 10);
    w.inside(0);
    w.place(w.prompt("&From:"), 24, 62, 24, 10);
    const int fromEntry = w.entry({crv::ref(from), "?From"}, "@s60");
    w.place(fromEntry, 50, 60, 90, 12);
    w.place(w.prompt("&To:"), 150, 62, 16, 10);
    const int toEntry = w.entry({crv::ref(to), "?To"}, "@s60");
    w.place(toEntry, 168, 60, 90, 12);
    w.place(w.prompt("Only &where:"), 6, 90, 60, 10);
    const int filterEntry = w.entry({crv::ref(filter), "?Filter"}, "@s250");
    w.place(filterEntry, 70, 88, 224, 12);
    w.ctl(filterEntry).tip = "An expression over the form's fields, such as " + std::string(d->prefix) + ":" +
                             d->fields[orders.front().field >= 0 ? orders.front().field : 0].name + " <> ''";
    const auto [ok, cancel] = answerButtons(w, "&Print", 196, 110);
    auto enable = [&] {
        w.ctl(fromEntry).disable = w.ctl(toEntry).disable = which != 2;
        w.display();
    };
    bool done = false;
    w.open();
    enable();
    while (w.accept()) {
        if (w.event() == crv::event::NewSelection || (w.event() == crv::event::Accepted && w.field() == option)) {
            w.update();
            enable();
        }
        if (w.event() != crv::event::Accepted)
            continue;
        if (w.field() == cancel) {
            w.close();
        } else if (w.field() == ok) {
            w.update();
            const Order* o = nullptr;
            for (const Order& c : orders)
                if (c.display == crv::clip(order.str()))
                    o = &c;
            if (!o)
                o = &orders.front();
            if (which == 2 && o->field < 0) {
                crv::message("A range goes over the order's first field: choose an order other than the file order.",
                             "Which Records", crv::Icon::Exclamation);
                w.select(orderList);
                continue;
            }
            std::vector<char> scratch(d->recordSize);
            d->clearRecord(scratch.data());
            bool bad = false;
            for (auto [typed, entry] : {std::pair{from.str(), fromEntry}, std::pair{to.str(), toEntry}})
                if (which == 2 && !typed.empty() && !rangeValue(*d, *o, typed, scratch.data())) {
                    crv::message("\"" + typed + "\" is not a value of " + o->display + ".", "Which Records",
                                 crv::Icon::Exclamation);
                    w.select(entry);
                    bad = true;
                    break;
                }
            if (bad)
                continue;
            if (!filter.blank()) {
                d->clearRecord(scratch.data());
                crv::expr::pushBind();
                const crv::expr::Expression x = compileFilter(*d, scratch.data(), filter.str());
                crv::expr::popBind();
                if (!x.ok()) {
                    crv::message("The filter cannot be used: " + x.error() + ".", "Which Records", crv::Icon::Exclamation);
                    w.select(filterEntry);
                    continue;
                }
            }
            choice.order = o->key >= 0 ? d->keys[o->key].name : "";
            choice.range = which == 2;
            choice.from = from.str();
            choice.to = to.str();
            choice.filter = filter.str();
            done = true;
            w.close();
        }
    }
    return done;
}

int PrintFormRecords(const FormLayout& layout, const fs::path& folder, const RecordChoice& choice)
{
    registerFigures();
    return printOver(layout, folder, choice, 0);
}

int PrintForm(const FormLayout& layout, const fs::path& folder)
{
    registerFigures();
    if (!mayPrint(layout))
        return 2;
    // Print rows nobody has prepared (a favourite, a fresh company) are the type's samples.
    if (isPrintRowFile(layout.source) && !hasOwnRows(layout.source))
        prepareRowsFor(layout);
    RecordChoice choice;
    choice.order = layout.sort;
    choice.filter = layout.filter;
    if (!askRecords(layout, choice))
        return 2;
    return printOver(layout, folder, choice, 0);
}

int PreviewForm(const FormLayout& layout, const fs::path& folder)
{
    registerFigures();
    if (!mayPrint(layout))
        return 2;
    if (isPrintRowFile(layout.source))
        prepareRowsFor(layout);
    RecordChoice choice;
    choice.order = layout.sort;
    choice.filter = layout.filter;
    const uint8_t preview = crvdata::GLO_PRINTPREVIEW;
    crvdata::GLO_PRINTPREVIEW = 1;
    const int r = printOver(layout, folder, choice, 50);
    crvdata::GLO_PRINTPREVIEW = preview;
    return r;
}

void PrintFormOfType(const ReportType& type)
{
    registerFigures();
    const std::string name = crv::clip(FRB::REPORTFILENAME);
    std::string searched = crv::clip(FRB::REPORTSEARCHPATH);
    // A folder handed on with its closing separator, of either kind.
    while (searched.size() > 1 && (searched.back() == '\\' || searched.back() == '/'))
        searched.pop_back();
    fs::path folder = searched;
    if (folder.empty())
        folder = crv::clip(crvdata::DATAPATH);
    const bool design = FRB::REPORTEDITACTION == 1;
    if (design) {
        FormLayout fresh;
        fresh.type = type.key;
        fresh.title = std::string(type.display) + " (New)";
        fresh.source = type.source;
        DesignerRoads roads;
        roads.print = [](const FormLayout& l, const fs::path& f) { PrintForm(l, f); };
        roads.preview = [](const FormLayout& l, const fs::path& f) { PreviewForm(l, f); };
        designForm(folder, name, fresh, roads);
        return;
    }
    const std::string bad = checkFormName(name);
    if (!bad.empty()) {
        refuse(bad);
        return;
    }
    FormLayout layout;
    const std::string e = readFormFile(folder / name, layout);
    if (!e.empty()) {
        refuse("The form cannot be read.||" + e);
        return;
    }
    PrintForm(layout, folder);
}

} // namespace crvm2::reportforms
