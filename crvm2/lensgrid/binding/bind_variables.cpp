// VIEWSBINDVARIABLES: one routine that runs the field tables of the view's data source.
#include "crvm2/lensgrid/binding/bind_variables.h"

#include <set>
#include <vector>

#include <fmt/format.h>

#include "crvm2/lensgrid/binding/bound_storage.h"
#include "crvm2/lensgrid/binding/field_tables.h"
#include "crvm2/lensgrid/engine/working_data.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/expr/binder.h"
#include "platform/runtime/values/text.h"

namespace crvm2::lensgrid {
namespace {

using binding::Plan;
using binding::Row;
using binding::Section;

constexpr size_t kMarks = 99;
constexpr size_t kExpressionWidth = 2000;

// The names this preparation bound (upper case). A preparation starts with every mark "0", so
// nothing bound before it survives that.
std::set<std::string> g_boundNames;

// Replaces every occurrence of label, inside quoted text too; returns the number replaced.
// Replacements hold no brace, so they never form a label of a later entry.
int replaceCaption(std::string& text, std::string_view label, std::string_view replacement)
{
    if (label.empty())
        return 0;
    std::string out;
    int count = 0;
    size_t from = 0;
    for (size_t at = text.find(label); at != std::string::npos; at = text.find(label, from)) {
        out.append(text, from, at - from).append(replacement);
        from = at + label.size();
        ++count;
    }
    if (count)
        text = out.append(text, from, std::string::npos);
    return count;
}

bool isBuilt(const Row& row) { return row.label && std::string_view(row.label).find('@') != std::string_view::npos; }

bool isFixedLabel(const Plan& plan, std::string_view label)
{
    for (const Section* s : plan.sections)
        if (s)
            for (const Row& r : s->rows)
                if (r.label && !isBuilt(r) && label == r.label)
                    return true;
    return false;
}

// A deduction's label equal to a fixed caption of the same call, or empty, is no caption of its
// own: the fixed field keeps its caption.
bool deductionLabelStands(const Plan& plan, const std::string& label) { return label != "{}" && !isFixedLabel(plan, label); }

// A payroll-title column ("PTO Earned") carries the fixed name its entry knows ("Vacation
// Earned") as its internal name: its caption is written back to that name, as the engine does
// for the user-defined fields, so the entry of the field the column shows translates it.
template <class QueueRow, class Caption, class Internal>
void toInternalNames(std::string& text, const Plan& plan, const crv::Queue<QueueRow>& q, Caption caption, Internal internal)
{
    for (size_t i = 1; i <= q.records(); ++i) {
        const QueueRow& r = q.entry(i);
        const std::string name = "{" + std::string((r.*internal).clip()) + "}";
        const std::string shown = "{" + std::string((r.*caption).clip()) + "}";
        if (name != shown && isFixedLabel(plan, name) && !isFixedLabel(plan, shown) &&
            !name.starts_with("{User Defined"))
            replaceCaption(text, shown, name);
    }
}

struct PendingBind {
    size_t mark; // 0-based place in BoundFieldFlags
    std::string name;
};

struct Translation {
    const Plan& plan;
    std::string text;
    std::vector<PendingBind> binds;
    size_t position = 0; // of the entry at hand, from 1
    bool hidden = HidePayrollAmounts != 0;

    bool markClear() const { return position <= kMarks && BoundFieldFlags[position - 1] == '0'; }
    void bindLater(std::string name)
    {
        if (markClear())
            binds.push_back({position - 1, std::move(name)});
    }

    void entry(const std::string& label, std::string_view replacement, std::string_view bindName, bool amount)
    {
        ++position;
        if (amount && hidden) {
            if (replaceCaption(text, label, "0"))
                PayrollInfoRestricted = 1;
            return;
        }
        if (replaceCaption(text, label, replacement))
            bindLater(std::string(bindName));
    }

    void row(const Row& r)
    {
        if (!r.label) { // a bind of its own, whatever the text holds
            ++position;
            bindLater(r.replacement);
            return;
        }
        // A label built from a company title ("{" + the project-manager title + "}", "{}" when
        // it is blank) is matched like any other, in table order: the entry that comes first
        // takes every occurrence, so a title equal to a later caption takes that caption over.
        const std::string label = isBuilt(r) ? ExpandedLabel(r.label) : std::string(r.label);
        const std::string_view rep = r.replacement;
        const size_t star = rep.find('*');
        if (star == std::string_view::npos) {
            entry(label, rep, rep, r.flags & binding::kAmount);
            return;
        }
        // An expression goes in whole, so that "100/{Amount}" divides by the signed amount.
        entry(label, "(" + std::string(rep) + ")", rep.substr(star + 1), r.flags & binding::kAmount);
    }

    void deductions()
    {
        const size_t rows = DeductionQueue.records();
        for (size_t k = 1; k <= rows; ++k) {
            const DeductionRow& d = DeductionQueue.entry(k);
            const std::string label = "{" + std::string(d.DQLABEL.clip()) + "}";
            const std::string name = fmt::format("DedAmt{}", d.DQNUMBER);
            if (!deductionLabelStands(plan, label)) {
                ++position;
                continue;
            }
            // Only DedAmt1 to DedAmt20 exist; a later column's name stays unbound and is refused
            // when the expression is compiled.
            if (d.DQNUMBER >= 1 && d.DQNUMBER <= 20)
                entry(label, name, name, true);
            else
                entry(label, name, "", true);
        }
    }
};

} // namespace

int BindViewVariables()
{
    BindingProblem.clear();
    if (BoundFieldFlags.view().find_first_not_of('0') == std::string_view::npos)
        g_boundNames.clear();
    const Plan* plan = binding::planFor(DataSourceNo);
    if (!plan)
        return 0;
    Translation t{*plan, std::string(ExpressionBuffer.clip()), {}};
    toInternalNames(t.text, *plan, AvailableQueue, &AvailableRow::AVFIELDNAME, &AvailableRow::AVUSERDEF);
    toInternalNames(t.text, *plan, UsedQueue, &UsedRow::UQFIELDNAME, &UsedRow::UQUSERDEF);
    for (const Section* s : plan->sections) {
        if (!s)
            break;
        if (s->deductions)
            t.deductions();
        else
            for (const Row& r : s->rows)
                t.row(r);
    }
    if (t.text.size() > kExpressionWidth) {
        BindingProblem = fmt::format("The expression is too long once its fields are filled in: it would take {} "
                                     "characters, and at most {} fit. Shorten it.",
                                     t.text.size(), kExpressionWidth);
        return 1;
    }
    ExpressionBuffer = t.text;
    for (const PendingBind& b : t.binds) {
        if (b.name.empty())
            continue;
        const crv::VarRef ref = binding::boundStorage(b.name);
        if (!ref.valid())
            continue;
        crv::expr::bind(b.name, ref);
        BoundFieldFlags[b.mark] = '1';
        g_boundNames.insert(crv::upper(b.name));
    }
    return 0;
}

void ViewsBindVariables() { BindViewVariables(); }

bool BoundForView(std::string_view name) { return g_boundNames.count(crv::upper(name)) > 0; }

void UnbindViewVariables()
{
    for (const std::string& name : g_boundNames)
        crv::expr::unbind(name);
    g_boundNames.clear();
}

std::string ExpandedLabel(std::string_view l)
{
    const size_t at = l.find('@');
    if (at == std::string_view::npos)
        return std::string(l);
    const std::string_view rest = l.substr(at);
    std::string_view token, value;
    if (rest.starts_with("@PM"))
        token = "@PM", value = crvdata::GLO_PROJECTMANAGERTITLE.clip();
    else if (rest.starts_with("@SUP"))
        token = "@SUP", value = crvdata::GLO_SUPERINTENDENTTITLE.clip();
    else
        token = "@UDC", value = crvdata::UDCOSTTYPE.clip();
    return std::string(l.substr(0, at)).append(value).append(l.substr(at + token.size()));
}

} // namespace crvm2::lensgrid
