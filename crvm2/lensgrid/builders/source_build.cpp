#include "crvm2/lensgrid/builders/source_build.h"

#include <algorithm>
#include <cstring>
#include <cctype>
#include <memory>
#include <numeric>

#include "crvm2/lensgrid/binding/bind_variables.h"
#include "crvm2/lensgrid/binding/bound_storage.h"
#include "crvm2/lensgrid/binding/field_tables.h"
#include "crvm2/lensgrid/engine/data_slots.h"
#include "crvm2/lensgrid/engine/prepare_view_build.h"
#include "crvm2/lensgrid/engine/working_data.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/report/report_progress.h"
#include "platform/runtime/values/picture.h"
#include "platform/runtime/values/text.h"
#include "platform/runtime/window/dialogs.h"

namespace crvm2::lensgrid {
namespace {

std::string_view clippedView(std::string_view s)
{
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

std::string clipped(std::string_view s) { return std::string(clippedView(s)); }

bool sameName(std::string_view a, std::string_view b) { return crv::upper(a) == crv::upper(b); }

thread_local std::vector<std::string> unfilled;

constexpr std::string_view kIllegalFilter = "Illegal Expression in Report Filter:";

} // namespace

bool Build::has(std::string_view name) const
{
    return std::any_of(columns_.begin(), columns_.end(), [&](const Column& c) { return c.name == name; });
}

bool Build::hasField(std::string_view caption) const
{
    return std::any_of(columns_.begin(), columns_.end(), [&](const Column& c) { return c.field == caption; });
}

bool Build::needs(std::initializer_list<std::string_view> captions, std::initializer_list<std::string_view> bound) const
{
    for (std::string_view c : captions)
        if (has(c))
            return true;
    for (std::string_view b : bound)
        if (BoundForView(b))
            return true;
    return false;
}

bool Build::wants(const char* tag, std::initializer_list<std::string_view> captions,
                  std::initializer_list<std::string_view> bound)
{
    for (const auto& [t, answer] : wanted_)
        if (t == tag)
            return answer;
    const bool answer = needs(captions, bound);
    wanted_.emplace_back(tag, answer);
    return answer;
}

Getter Build::bindingGetter(std::string_view name, crv::VarRef& storage, bool& direct, crv::VarRef* factor) const
{
    const binding::Plan* plan = binding::planFor(plan_.source);
    if (!plan)
        return {};
    const std::string label = "{" + std::string(name) + "}";
    // A literal label wins over one built from the company's titles, as in the binding.
    const binding::Row* found = nullptr;
    for (int pass = 0; pass < 2 && !found; ++pass)
        for (const binding::Section* s : plan->sections) {
            if (!s || found)
                continue;
            for (const binding::Row& r : s->rows) {
                if (!r.label)
                    continue;
                const bool built = std::string_view(r.label).find('@') != std::string_view::npos;
                if (built != (pass == 1))
                    continue;
                if ((built ? ExpandedLabel(r.label) : std::string(r.label)) == label) {
                    found = &r;
                    break;
                }
            }
        }
    if (!found)
        return {};
    const std::string_view rep = found->replacement;
    const size_t star = rep.find('*');
    if (star != std::string_view::npos) {
        const crv::VarRef a = binding::boundStorage(rep.substr(0, star));
        const crv::VarRef b = binding::boundStorage(rep.substr(star + 1));
        if (!a.valid() || !b.valid())
            return {};
        storage = b;
        if (factor)
            *factor = a;
        return [a, b] { return crv::Value(a.number() * b.number()); };
    }
    const crv::VarRef s = binding::boundStorage(rep);
    if (!s.valid())
        return {};
    storage = s;
    direct = true;
    return [s] { return s.get(); };
}

std::string Build::prepareColumns()
{
    columns_.clear();
    unfilled.clear();
    for (size_t pos = 1; pos <= UsedQueue.records(); ++pos) {
        const UsedRow& u = UsedQueue.entry(pos);
        Column c;
        c.position = pos;
        c.field = clipped(u.UQFIELDNAME.view());
        c.heading = clipped(u.UQCOLUMNNAME.view());
        const std::string internal = clipped(u.UQUSERDEF.view());
        c.name = internal.empty() ? c.field : internal;
        c.slot = u.DATAQPOINTER;
        c.picture = clipped(u.UQPICTURE.view());
        const std::string caseMode = clipped(u.UQCASE.view());
        c.caseMode = sameName(caseMode, "Upper") ? Column::Upper : sameName(caseMode, "Lower") ? Column::Lower : Column::Mixed;
        const std::string style = clipped(u.UQTRUEFALSETYPE.view());
        c.trueFalse = style == "Check" ? Column::Tick : style == "TF" ? Column::TrueFalse : style == "YN" ? Column::YesNo
                                                                                                       : Column::NotTrueFalse;
        c.plainPicture = c.picture.empty() || (c.picture[0] == '@' && (c.picture.size() < 2 || c.picture[1] == 's' ||
                                                                        c.picture[1] == 'S'));
        if (c.field == "Running Total") {
            columns_.push_back(std::move(c));
            continue;
        }
        if (c.field == "Calculated Field") {
            c.calculated = true;
            columns_.push_back(std::move(c));
            continue;
        }
        const bool made = bindColumn(c, &c.factor);
        c.masked = HidePayrollAmounts != 0 && ((made && plan_.madeCaptionsAreAmounts) ||
                                               IsPayrollAmount(plan_.source, c.name) || IsPayrollAmount(plan_.source, c.field));
        if (!c.get)
            unfilled.push_back(c.name);
        columns_.push_back(std::move(c));
    }
    addFormulaTotalFields();
    return {};
}

bool Build::bindColumn(Column& c, crv::VarRef* factor) const
{
    for (const auto& [caption, get] : plan_.captions)
        if (caption == c.name) {
            c.get = get;
            break;
        }
    bool made = false;
    if (!c.get && plan_.madeCaption) {
        c.get = plan_.madeCaption(c.name, c.field);
        made = bool(c.get);
    }
    if (!c.get)
        c.get = bindingGetter(c.name, c.storage, c.direct, factor);
    return made;
}

// A "Calculate" total evaluates its formula over totals; a field it names that is no numeric
// column is built, unseen, into a free numeric slot so that its total is known too.
void Build::addFormulaTotalFields()
{
    FormulaTotalFields.clear();
    uint32_t used = 0;
    for (size_t pos = 1; pos <= UsedQueue.records(); ++pos)
        if (isNumericSlot(UsedQueue.entry(pos).DATAQPOINTER))
            used |= 1u << (UsedQueue.entry(pos).DATAQPOINTER - kFirstNumericSlot);
    auto isColumn = [](std::string_view caption) {
        for (size_t pos = 1; pos <= UsedQueue.records(); ++pos)
            if (UsedQueue.entry(pos).UQFIELDNAME.clip() == caption && isNumericSlot(UsedQueue.entry(pos).DATAQPOINTER))
                return true;
        return false;
    };
    for (size_t pos = 1; pos <= UsedQueue.records(); ++pos) {
        const UsedRow& u = UsedQueue.entry(pos);
        if (u.UQTOTAL != 2 || !(u.UQFIELDNAME == "Calculated Field"))
            continue;
        const std::string text = clipped(u.UQFORMULA.view());
        for (size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1)) {
            const size_t close = text.find('}', open);
            if (close == std::string::npos)
                break;
            const std::string caption = text.substr(open + 1, close - open - 1);
            bool known = isColumn(caption);
            for (const auto& f : FormulaTotalFields)
                known = known || f.first == caption;
            if (known || used == 0xFFFFFu)
                continue;
            Column c;
            c.field = c.heading = c.name = caption;
            for (size_t a = 1; a <= AvailableQueue.records(); ++a)
                if (AvailableQueue.entry(a).AVFIELDNAME.clip() == caption && !AvailableQueue.entry(a).AVUSERDEF.blank())
                    c.name = clipped(AvailableQueue.entry(a).AVUSERDEF.view());
            const bool made = bindColumn(c, nullptr);
            if (!c.get)
                continue; // a constant or an unknown caption: the total reads it as 0
            c.masked = HidePayrollAmounts != 0 && ((made && plan_.madeCaptionsAreAmounts) ||
                                                   IsPayrollAmount(plan_.source, c.name));
            int k = 0;
            while (used & (1u << k))
                ++k;
            used |= 1u << k;
            c.slot = kFirstNumericSlot + k;
            FormulaTotalFields.emplace_back(caption, c.slot);
            columns_.push_back(std::move(c));
        }
    }
}

const std::vector<std::string>& UnfilledColumns() { return unfilled; }

std::string Build::compileExpressions()
{
    filterOn_ = false;
    if (!ViewFilterExpr.clip().empty()) {
        ViewExpression e = CompileViewExpression(ViewFilterExpr.clip());
        if (e.ok()) {
            filter_ = std::move(e.compiled);
            filterOn_ = true;
        } else {
            const std::string text = std::string(kIllegalFilter) + "|" + e.message + "||" + std::string(ViewFilter.clip());
            if (crv::message(text, "ERROR", crv::Icon::Exclamation, "&Ignore|&Cancel", 1) != 1)
                return "cancelled";
            ViewFilterExpr = "";
        }
    }
    for (Column& c : columns_) {
        if (!c.calculated)
            continue;
        const std::string formula = clipped(UsedQueue.entry(c.position).UQRFORMULA.view());
        if (formula.empty())
            continue;
        ViewExpression e = CompileViewExpression(formula);
        if (e.ok()) {
            c.formula = std::move(e.compiled);
            c.formulaOn = true;
            continue;
        }
        const std::string text = "Illegal Expression|" + e.message + "||Column: " + c.heading + "|" +
                                 std::string(UsedQueue.entry(c.position).UQFORMULA.clip());
        if (crv::message(text, "ERROR", crv::Icon::Exclamation, "&Ignore|&Cancel", 1) != 1)
            return "cancelled";
        if (UsedQueue.get(c.position) == 0) {
            UsedQueue.UQRFORMULA = "";
            UsedQueue.put();
        }
    }
    return {};
}

bool Build::passes()
{
    if (!filterOn_)
        return true;
    const bool keep = filter_.isTrue();
    if (filter_.errorCode() == 0)
        return keep;
    const std::string text = std::string(kIllegalFilter) + "|" + filter_.error() + " (" +
                             std::to_string(filter_.errorCode()) + ")||" + std::string(ViewFilter.clip());
    if (crv::message(text, "ERROR", crv::Icon::Exclamation, "&Ignore|&Cancel", 1) != 1) {
        stop(BuildOutcome::Cancelled);
        return false;
    }
    // Ignore: the rest of the build runs unfiltered.
    filterOn_ = false;
    ViewFilterExpr = "";
    return true;
}

bool Build::formulaFailed(Column& c)
{
    const std::string text = "Illegal Expression|Error " + std::to_string(c.formula.errorCode()) + ": " +
                             c.formula.error() + "|Column: " + c.heading + "|" +
                             std::string(UsedQueue.entry(c.position).UQFORMULA.clip());
    c.formulaOn = false;
    if (crv::message(text, "ERROR", crv::Icon::Exclamation, "&Ignore|&Cancel", 1) != 1) {
        stop(BuildOutcome::Cancelled);
        return true;
    }
    if (UsedQueue.get(c.position) == 0) {
        UsedQueue.UQRFORMULA = "";
        UsedQueue.put();
    }
    return false;
}

// mantissa * 10^-scale as the nearest double, as Number::toDouble gives it: a mantissa below
// 2^53 and a power of ten up to 10^22 are exact doubles, so their quotient is correctly rounded.
static bool exactDouble(crv::int128 m, int scale, double& out)
{
    static constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    constexpr crv::int128 kExact = crv::int128(1) << 53;
    if (m <= -kExact || m >= kExact || scale < 0 || scale > 22)
        return false;
    out = double(int64_t(m)) / kPow10[scale];
    return true;
}

static double nearestDouble(const crv::Value& v)
{
    double d;
    if (const crv::Number* n = v.numberPtr(); n && exactDouble(n->mantissa(), n->scale(), d))
        return d;
    return v.real();
}

// The plain field kinds stored straight from the record buffer, as store() would store them.
bool Build::storeDirect(PackedRows::Values& row, const Column& c)
{
    const crv::VarRef& r = c.storage;
    if (isNumericSlot(c.slot)) {
        double d;
        switch (r.kind) {
        case crv::Kind::Decimal: {
            crv::int128 m;
            std::memcpy(&m, r.ptr, sizeof m);
            if (!exactDouble(m, r.places, d))
                return false;
            break;
        }
        case crv::Kind::Long:
        case crv::Kind::Date:
        case crv::Kind::Time: d = double(*static_cast<const int32_t*>(r.ptr)); break;
        case crv::Kind::ULong: d = double(*static_cast<const uint32_t*>(r.ptr)); break;
        case crv::Kind::Short: d = double(*static_cast<const int16_t*>(r.ptr)); break;
        case crv::Kind::UShort: d = double(*static_cast<const uint16_t*>(r.ptr)); break;
        case crv::Kind::Byte: d = double(*static_cast<const uint8_t*>(r.ptr)); break;
        default: return false;
        }
        row.setNumber(c.slot, d);
        return true;
    }
    if (!isTextSlot(c.slot) || r.kind != crv::Kind::Str || c.caseMode != Column::Mixed || c.trueFalse)
        return false;
    // The record buffer holds the text until the row is packed.
    row.setText(c.slot, clippedView(std::string_view(static_cast<const char*>(r.ptr), r.size)));
    return true;
}

// A sign times an amount ("CDsign*GLT:Amount"), stored as store() would store the product's
// Value, without making a wide decimal for it. Small factors only, so the product cannot
// overflow.
bool Build::storeProduct(PackedRows::Values& row, const Column& c)
{
    const crv::VarRef& a = c.factor;
    const crv::VarRef& b = c.storage;
    if (!isNumericSlot(c.slot) || b.kind != crv::Kind::Decimal)
        return false;
    int64_t w;
    switch (a.kind) {
    case crv::Kind::Short: w = *static_cast<const int16_t*>(a.ptr); break;
    case crv::Kind::UShort: w = *static_cast<const uint16_t*>(a.ptr); break;
    case crv::Kind::Byte: w = *static_cast<const uint8_t*>(a.ptr); break;
    default: return false;
    }
    crv::int128 m;
    std::memcpy(&m, b.ptr, sizeof m);
    double d;
    if (!exactDouble(m * w, b.places, d))
        return false;
    row.setNumber(c.slot, d);
    return true;
}

void Build::store(PackedRows::Values& row, Column& c, const crv::Value& v)
{
    if (isNumericSlot(c.slot)) {
        row.setNumber(c.slot, nearestDouble(v));
        return;
    }
    if (!isTextSlot(c.slot))
        return;
    std::string& text = c.text;
    if (c.trueFalse) {
        // The stored flag ("1", "Y", "T", "X" or a non-zero number) in the column's style; the
        // view and the printout tick a "Check" cell that holds "X".
        bool on = false;
        if (v.isNumber()) {
            on = v.real() != 0;
        } else {
            const std::string t = crv::upper(clipped(v.text()));
            on = t == "1" || t == "X" || t == "Y" || t == "T" || t == "YES" || t == "TRUE";
        }
        static const char* const shown[][2] = {{"", ""}, {"", "X"}, {"False", "True"}, {"No", "Yes"}};
        text = shown[c.trueFalse][on ? 1 : 0];
        row.setText(c.slot, text);
        return;
    }
    if (const std::string* t = v.textPtr(); t && c.caseMode == Column::Mixed) {
        text.assign(clippedView(*t));
        row.setText(c.slot, text);
        return;
    }
    if (v.isNumber()) {
        // A numeric value in a text column shows as its catalog picture writes it.
        text = c.plainPicture ? v.text() : crv::format(v, c.picture);
        const size_t first = text.find_first_not_of(' ');
        text = first == std::string::npos ? std::string() : text.substr(first);
    } else {
        text = clipped(*v.textPtr());
    }
    if (c.caseMode == Column::Upper)
        text = crv::upper(text);
    else if (c.caseMode == Column::Lower)
        text = crv::lower(text);
    row.setText(c.slot, text);
}

void Build::addRow()
{
    // Packed straight from the values: a DataRow buffer would be cleared and scanned, 3 KB a row.
    PackedRows::Values row;
    for (Column& c : columns_) {
        if (c.calculated) {
            if (!c.formulaOn)
                continue;
            const crv::Value v = c.formula.evaluate();
            if (c.formula.errorCode() != 0) {
                if (formulaFailed(c))
                    return;
                continue;
            }
            store(row, c, v);
            continue;
        }
        if (!c.get)
            continue;
        if (c.direct && !c.masked && storeDirect(row, c))
            continue;
        if (c.factor.valid() && !c.masked && storeProduct(row, c))
            continue;
        crv::Value v = c.get();
        if (c.masked) {
            v = v.isText() ? crv::Value("") : crv::Value(0);
            PayrollInfoRestricted = 1;
        }
        store(row, c, v);
    }
    if (plan_.rowId) {
        rowId_ = plan_.rowId();
        row.setRecordId(rowId_);
    }
    row.natural = uint32_t(++natural_);
    if (order_)
        orderKeys_.push_back(order_());
    DataQueue.addValues(row);
}

void Build::restoreOrder()
{
    if (!order_)
        return;
    const size_t n = std::min(orderKeys_.size(), DataQueue.records());
    if (std::is_sorted(orderKeys_.begin(), orderKeys_.begin() + ptrdiff_t(n))) {
        orderKeys_.clear(); // read in that order already: the natural order stands
        return;
    }
    std::vector<uint32_t> order(n);
    std::iota(order.begin(), order.end(), 1u);
    std::stable_sort(order.begin(), order.end(),
                     [&](uint32_t a, uint32_t b) { return orderKeys_[a - 1] < orderKeys_[b - 1]; });
    DataQueue.reorder(order);
    for (size_t pos = 1; pos <= n; ++pos)
        DataQueue.setNatural(pos, uint32_t(pos));
    orderKeys_.clear();
}

namespace {

bool isNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == ':'; }

// The text's top-level parts joined by AND; empty when a top-level OR or XOR joins any.
std::vector<std::string_view> conjuncts(std::string_view e)
{
    std::vector<std::string_view> out;
    int depth = 0;
    size_t start = 0;
    for (size_t i = 0; i < e.size(); ++i) {
        const char c = e[i];
        if (c == '\'') {
            for (++i; i < e.size(); ++i)
                if (e[i] == '\'' && !(i + 1 < e.size() && e[i + 1] == '\''))
                    break;
                else if (e[i] == '\'')
                    ++i;
            continue;
        }
        if (c == '(') {
            ++depth;
            continue;
        }
        if (c == ')') {
            --depth;
            continue;
        }
        if (depth != 0 || !std::isalpha(static_cast<unsigned char>(c)) || (i > 0 && isNameChar(e[i - 1])))
            continue;
        size_t j = i;
        while (j < e.size() && isNameChar(e[j]))
            ++j;
        const std::string word = crv::upper(e.substr(i, j - i));
        if (word == "OR" || word == "XOR")
            return {};
        if (word == "AND") {
            out.push_back(e.substr(start, i - start));
            start = j;
        }
        i = j - 1;
    }
    out.push_back(e.substr(start));
    return out;
}

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

bool integerText(std::string_view s, int64_t& v)
{
    if (s.empty() || s.size() > 15)
        return false;
    v = 0;
    for (char c : s) {
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + (c - '0');
    }
    return true;
}

} // namespace

bool filterBounds(std::string_view expression, std::string_view name, int64_t& from, int64_t& to)
{
    bool bounded = false;
    for (std::string_view part : conjuncts(expression)) {
        part = trimmed(part);
        // One comparison of the name with a whole number, either way round.
        size_t op = part.find_first_of("<>=");
        if (op == std::string_view::npos)
            continue;
        size_t opEnd = op;
        while (opEnd < part.size() && (part[opEnd] == '<' || part[opEnd] == '>' || part[opEnd] == '='))
            ++opEnd;
        std::string_view left = trimmed(part.substr(0, op)), right = trimmed(part.substr(opEnd));
        std::string sign(part.substr(op, opEnd - op));
        int64_t v = 0;
        if (crv::upper(left) != crv::upper(name)) {
            if (crv::upper(right) != crv::upper(name) || !integerText(left, v))
                continue;
            // "3 <= name" is "name >= 3".
            for (char& c : sign)
                c = c == '<' ? '>' : c == '>' ? '<' : c;
        } else if (!integerText(right, v)) {
            continue;
        }
        if (sign == "=")
            from = std::max(from, v), to = std::min(to, v);
        else if (sign == ">=" || sign == "=>")
            from = std::max(from, v);
        else if (sign == ">")
            from = std::max(from, v + 1);
        else if (sign == "<=" || sign == "=<")
            to = std::min(to, v);
        else if (sign == "<")
            to = std::min(to, v - 1);
        else
            continue;
        bounded = true;
    }
    return bounded;
}

void Build::offerRow(bool tested)
{
    if (stopped_ || (!tested && !passes()))
        return;
    if (plan_.after)
        plan_.after(*this);
    addRow();
}

bool Build::filterReadsOnly(const crv::data::File& f, const std::vector<std::string>& allowed,
                            std::vector<std::string>& fields) const
{
    if (!filterOn_)
        return false;
    const std::string prefix = crv::upper(f.desc().prefix) + ":";
    const std::string_view e = ViewFilterExpr.clip();
    for (size_t i = 0; i < e.size(); ++i) {
        if (e[i] == '\'') {
            while (++i < e.size() && e[i] != '\'')
                ; // a doubled quote ends one text and starts the next
            continue;
        }
        if (!isNameChar(e[i]) || (i > 0 && isNameChar(e[i - 1])))
            continue;
        size_t j = i;
        while (j < e.size() && isNameChar(e[j]))
            ++j;
        const std::string name(e.substr(i, j - i));
        i = j - 1;
        // Every variable of a view's filter is a name the binding bound; other words are
        // functions, operators and numbers.
        if (!BoundForView(name))
            continue;
        if (crv::upper(name).starts_with(prefix))
            fields.push_back(name);
        else if (std::none_of(allowed.begin(), allowed.end(), [&](const std::string& a) { return sameName(a, name); }))
            return false;
    }
    return true;
}

bool Build::fetch(crv::data::File& f, int key, bool blank, std::string_view keyValue, const std::function<void()>& setKey)
{
    auto it = std::find_if(fetched_.begin(), fetched_.end(), [&](const Fetched& x) { return x.file == &f; });
    if (it == fetched_.end()) {
        fetched_.push_back({&f, {}, 0});
        it = fetched_.end() - 1;
    }
    it->shown = 0;
    if (blank) {
        f.clear();
        return false;
    }
    const size_t size = f.desc().recordSize;
    if (const auto hit = it->records.find(std::string(keyValue)); hit != it->records.end()) {
        if (hit->second.bytes.empty()) {
            f.clear();
            return false;
        }
        std::memcpy(f.record(), hit->second.bytes.data(), size);
        it->shown = hit->second.position;
        return true;
    }
    // Bounded, so a walk over a large file keeps no more than a few thousand copies.
    if (it->records.size() >= 4096)
        it->records.clear();
    setKey();
    if (f.fetch(crv::data::KeyRef{key}) != 0) {
        f.clear();
        it->records.emplace(std::string(keyValue), Copy{});
        return false;
    }
    const char* at = static_cast<const char*>(f.record());
    it->shown = f.position();
    it->records.emplace(std::string(keyValue), Copy{it->shown, std::vector<char>(at, at + size)});
    return true;
}

void Build::settleBuffers()
{
    for (Fetched& x : fetched_)
        if (x.shown != 0 && x.shown != x.file->position())
            x.file->reget(x.shown);
    fetched_.clear();
}

void Build::forget(crv::data::File& f)
{
    std::erase_if(fetched_, [&](const Fetched& x) { return x.file == &f; });
}

std::vector<const void*> Build::namedFields(const crv::data::File& f, const std::vector<std::string>& names) const
{
    const crv::data::FileDesc& d = f.desc();
    std::vector<const void*> out;
    for (uint16_t i = 0; i < d.fieldCount; ++i) {
        const std::string name = std::string(d.prefix) + ":" + d.fields[i].name;
        if (std::any_of(names.begin(), names.end(), [&](const std::string& n) { return sameName(n, name); }))
            out.push_back(static_cast<const char*>(f.record()) + d.fields[i].offset);
    }
    return out;
}

std::vector<const void*> Build::neededFields(const crv::data::File& f, const std::vector<std::string>& needs) const
{
    const crv::data::FileDesc& d = f.desc();
    const bool all = std::find(needs.begin(), needs.end(), "*") != needs.end();
    std::vector<const void*> out;
    for (uint16_t i = 0; i < d.fieldCount; ++i) {
        const crv::data::FieldDesc& fd = d.fields[i];
        const char* at = static_cast<const char*>(f.record()) + fd.offset;
        const std::string name = std::string(d.prefix) + ":" + fd.name;
        bool want = all || BoundForView(name);
        for (const std::string& n : needs)
            want = want || sameName(n, name);
        for (const Column& c : columns_)
            want = want || (c.storage.valid() && c.storage.ptr >= at && static_cast<const char*>(c.storage.ptr) < at + fd.size);
        if (want)
            out.push_back(at);
    }
    return out;
}

namespace {

// Files opened for the build and closed when it ends.
class OpenFiles {
public:
    ~OpenFiles()
    {
        for (crv::data::File* f : files_)
            f->close();
    }
    int open(crv::data::File& f)
    {
        if (std::find(files_.begin(), files_.end(), &f) != files_.end())
            return 0;
        const int rc = f.open();
        if (rc == 0)
            files_.push_back(&f);
        return rc;
    }

private:
    std::vector<crv::data::File*> files_;
};

struct Sequence {
    crv::data::File* file = nullptr;
    const Walk* walk = nullptr;
    crv::data::Fields fields{};
    crv::data::Fields first{}; // with staged: the fields read before fill()
    bool staged = false;

    int start()
    {
        const int key = walk->key;
        const bool at = bool(walk->from);
        if (at)
            walk->from();
        const crv::data::KeyRef k{key};
        if (staged)
            return key < 0 ? file->setStaged(first, fields)
                           : at ? file->setStaged(k, k, first, fields) : file->setStaged(k, first, fields);
        return key < 0 ? file->set(fields) : at ? file->set(k, k, fields) : file->set(k, fields);
    }
    bool next()
    {
        if (file->next() != 0)
            return false;
        return !walk->inRange || walk->inRange();
    }
};

} // namespace

BuildOutcome RunSourceBuild(const SourcePlan& plan)
{
    Build b(plan);
    if (plan.beforePrepare)
        plan.beforePrepare(b);
    if (plan.source == 0)
        return BuildOutcome::Built;
    DataSourceNo = plan.source;
    if (!PrepareViewBuild().empty()) {
        UnbindViewVariables();
        return BuildOutcome::Failed;
    }
    struct Unbind {
        ~Unbind() { UnbindViewVariables(); }
    } unbind;

    OpenFiles files;
    crv::data::File& primary = plan.primary.file();
    if (const int rc = files.open(primary); rc != 0) {
        crv::message("Unable to open " + std::string(primary.name()) + ": " + crv::data::errorText(rc), "ERROR",
                     crv::Icon::Exclamation);
        return BuildOutcome::Failed;
    }
    // A related file that cannot be opened reads as not found: its columns stay blank.
    for (const Walk& w : plan.children)
        files.open(w.file());
    for (FileOf f : plan.related)
        files.open(f());

    b.prepareColumns();
    if (!b.compileExpressions().empty())
        return BuildOutcome::Cancelled;
    if (plan.begin)
        plan.begin(b);
    if (b.stopped())
        return *b.stopped();

    // A filter or limits that bound another key's field let the walk read only that key's range.
    Walk narrowed;
    const Walk* walk = &plan.primary;
    if (plan.primary.narrow && plan.primary.order && plan.primary.narrow(b, narrowed)) {
        const Walk& p = plan.primary;
        std::vector<std::string> own = std::move(narrowed.needs);
        narrowed.needs = p.needs;
        narrowed.needs.insert(narrowed.needs.end(), own.begin(), own.end());
        narrowed.file = p.file, narrowed.moreNeeds = p.moreNeeds;
        narrowed.skip = p.skip, narrowed.load = p.load, narrowed.skipNeeds = p.skipNeeds;
        narrowed.early = p.early, narrowed.earlyNames = p.earlyNames, narrowed.earlyNeeds = p.earlyNeeds;
        walk = &narrowed;
        b.keepOrder(p.order);
    }
    Sequence top{&primary, walk};
    auto needsOf = [&b](const Walk& w) {
        std::vector<std::string> n = w.needs;
        if (w.moreNeeds)
            for (std::string& more : w.moreNeeds(b))
                n.push_back(std::move(more));
        return n;
    };
    top.fields.at = b.neededFields(primary, needsOf(*walk));
    // A filter on the walked record's own fields is tested before the rest is read and loaded.
    std::vector<std::string> firstNeeds = walk->earlyNeeds;
    top.staged = walk->early && plan.children.empty() && !plan.perRecord &&
                 b.filterReadsOnly(primary, walk->earlyNames, firstNeeds);
    if (top.staged) {
        if (walk->skipNeeds)
            for (std::string& n : walk->skipNeeds(b))
                firstNeeds.push_back(std::move(n));
        top.first.at = b.namedFields(primary, firstNeeds);
    }
    std::vector<Sequence> kids;
    for (const Walk& w : plan.children) {
        Sequence s{&w.file(), &w};
        s.fields.at = b.neededFields(*s.file, needsOf(w));
        kids.push_back(std::move(s));
    }

    // The first stage's tests: the walk's own, then the filter on the values set early.
    auto admitted = [&] {
        if (walk->skip && walk->skip(b))
            return false;
        walk->early(b);
        return b.passes();
    };
    auto record = [&] {
        if (top.staged) {
            if (!admitted())
                return;
            bool changed = false;
            if (const int rc = primary.fill(changed); rc != 0) {
                if (rc == crv::data::RecordNotFoundErr)
                    return; // removed since its first stage
                crv::message("Unable to read " + std::string(primary.name()) + ": " + crv::data::errorText(rc),
                             "ERROR", crv::Icon::Exclamation);
                b.stop(BuildOutcome::Failed);
                return;
            }
            // Changed since its first stage: what was tested is tested again on the record as stored.
            if (changed && !admitted())
                return;
            if (walk->load)
                walk->load(b);
            b.offerRow(true);
            return;
        }
        if (walk->skip && walk->skip(b))
            return;
        if (walk->load)
            walk->load(b);
        if (plan.perRecord) {
            plan.perRecord(b);
            return;
        }
        if (kids.empty()) {
            b.offerRow();
            return;
        }
        Sequence& k = kids.front();
        if (k.start() != 0)
            return;
        while (!b.stopped() && k.next()) {
            if (k.walk->skip && k.walk->skip(b))
                continue;
            if (k.walk->load)
                k.walk->load(b);
            b.offerRow();
        }
    };

    crv::ReportProgressTexts texts;
    texts.title = "Building View";
    texts.userText = std::string(LocalReportTitle.clip());
    crv::ReportProgress progress("BuildView", texts);
    progress.previewing = false;
    progress.recordsPerTick = std::max(1, plan.batch);
    progress.setTotal(primary.records());
    progress.first = [&] { return top.start() == 0 && top.next(); };
    progress.step = [&] {
        record();
        progress.advance(1);
        return !b.stopped() && top.next();
    };
    progress.run();
    b.settleBuffers();
    b.restoreOrder();
    // The buffer holds the last row, as after the queue's own add().
    if (DataQueue.records())
        DataQueue.get(DataQueue.records());
    if (progress.cancelled())
        return BuildOutcome::Cancelled;
    return b.stopped().value_or(BuildOutcome::Built);
}

} // namespace crvm2::lensgrid
