#include "crvm2/lensgrid/engine/view_rows.h"

#include <algorithm>
#include <cctype>
#include <numeric>
#include <unordered_map>

#include "crvm2/lensgrid/engine/data_slots.h"
#include "crvm2/lensgrid/engine/translate_expression.h"
#include "crvm2/lensgrid/engine/working_data.h"
#include "platform/runtime/expr/expression.h"
#include "platform/runtime/values/picture.h"
#include "platform/runtime/values/text.h"

namespace crvm2::lensgrid {
namespace {

// ASCII letters folded; other bytes (UTF-8 included) compare as they are.
constexpr unsigned char fold(unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; }

int compareNoCase(std::string_view a, std::string_view b)
{
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const unsigned char x = fold(static_cast<unsigned char>(a[i]));
        const unsigned char y = fold(static_cast<unsigned char>(b[i]));
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

struct Level {
    int slot = 0;
    bool descending = false;
    size_t column = 0;
    size_t sortPosition = 0;
    bool heading = false, subtotal = false;
};

// The sort levels that name a column with a slot, outermost first.
std::vector<Level> levels()
{
    std::vector<Level> out;
    for (size_t p = 1; p <= SortQueue.records(); ++p) {
        const SortRow& s = SortQueue.entry(p);
        const size_t c = columnByHeading(s.SQFIELDNAME.clip());
        if (!c)
            continue;
        const int slot = UsedQueue.entry(c).DATAQPOINTER;
        if (!isTextSlot(slot) && !isNumericSlot(slot))
            continue;
        out.push_back({slot, s.SQSIGN == "-", c, p, s.SQHEADING == "H", s.SQSUBTOTAL == "S"});
    }
    return out;
}

size_t detailRows() { return DataQueue.records() - (hasTotalsRow() ? 1 : 0); }

// A text read as a number, as the runtime reads it ("1,250.00" counts its grouping).
double textNumber(std::string_view t)
{
    std::string digits;
    for (char c : t)
        if (c != ',' && c != '$')
            digits += c;
    return crv::toNumber(crv::trimView(digits)).toDouble();
}

double rowValue(size_t pos, int slot)
{
    return isNumericSlot(slot) ? DataQueue.number(pos, slot) : textNumber(DataQueue.text(pos, slot));
}

const std::string& displayPicture(const UsedRow& u)
{
    static thread_local std::string p;
    p = u.UQUSERPICTURE.blank() ? std::string(u.UQPICTURE.clip()) : std::string(u.UQUSERPICTURE.clip());
    return p;
}

std::string numberText(const UsedRow& u, double v)
{
    return std::string(crv::trimView(crv::format(crv::Value(v), displayPicture(u))));
}

} // namespace

std::string textPicture(const UsedRow& u)
{
    // A true/false column shows its style's words whatever its field's own picture ("@s1").
    const std::string_view style = u.UQTRUEFALSETYPE.clip();
    if (style == "TF")
        return "@s5";
    if (style == "YN")
        return "@s3";
    if (style == "Check")
        return "@s1";
    return displayPicture(u);
}

std::string shownText(const UsedRow& u, std::string_view text)
{
    if (u.UQTRUEFALSETYPE.clip() == "Check")
        return text == "X" ? "X" : "";
    const std::string picture = textPicture(u);
    if (picture.size() < 2 || picture[0] != '@' || (picture[1] != 's' && picture[1] != 'S'))
        return std::string(text);
    return crv::clip(crv::format(crv::Value(std::string(text)), picture));
}

namespace {

bool sameKey(const DataRowQueue& q, const Level& l, size_t a, size_t b)
{
    if (isNumericSlot(l.slot))
        return q.number(a, l.slot) == q.number(b, l.slot);
    return compareNoCase(q.text(a, l.slot), q.text(b, l.slot)) == 0;
}

} // namespace

size_t columnByHeading(std::string_view heading)
{
    heading = crv::clipView(heading);
    for (size_t i = 1; i <= UsedQueue.records(); ++i)
        if (UsedQueue.entry(i).UQCOLUMNNAME.clip() == heading)
            return i;
    return 0;
}

uint32_t reservedNumericSlots()
{
    uint32_t mask = 0;
    for (size_t i = 1; i <= UsedQueue.records(); ++i) {
        const UsedRow& u = UsedQueue.entry(i);
        if (!u.UQRUNNING.blank() && isNumericSlot(u.DATAQPOINTER))
            mask |= 1u << (u.DATAQPOINTER - kFirstNumericSlot);
    }
    return mask;
}

bool hasTotalsRow()
{
    const size_t n = DataQueue.records();
    return n > 0 && DataQueue.natural(n) == 0 && DataQueue.recordId(n).empty();
}

void removeTotalsRow()
{
    if (hasTotalsRow() && DataQueue.get(DataQueue.records()) == 0)
        DataQueue.remove();
}

double columnTotal(size_t column, const std::vector<double>& sums)
{
    const UsedRow& u = UsedQueue.entry(column);
    if (u.UQTOTAL == 2) {
        // The formula over the totals of the fields it names, shown as columns or built for the
        // formula alone (FormulaTotalFields); a caption the build could not fill is 0.
        std::string text(u.UQFORMULA.clip());
        for (size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open)) {
            const size_t close = text.find('}', open);
            if (close == std::string::npos)
                break;
            const std::string caption = text.substr(open + 1, close - open - 1);
            int slot = 0;
            for (size_t c = 1; c <= UsedQueue.records() && !slot; ++c) {
                const UsedRow& o = UsedQueue.entry(c);
                if (o.UQFIELDNAME.clip() == caption && isNumericSlot(o.DATAQPOINTER))
                    slot = o.DATAQPOINTER;
            }
            for (size_t f = 0; f < FormulaTotalFields.size() && !slot; ++f)
                if (FormulaTotalFields[f].first == caption)
                    slot = FormulaTotalFields[f].second;
            const double v = slot ? sums[size_t(slot - kFirstNumericSlot)] : 0;
            const std::string literal = "(" + crv::toText(v) + ")";
            text.replace(open, close - open + 1, literal);
            open += literal.size();
        }
        if (!rewriteOwnTokens(text).empty())
            return 0;
        const crv::Value r = crv::expr::evaluate(text);
        return crv::expr::errorCode() ? 0 : r.number().toDouble();
    }
    return isNumericSlot(u.DATAQPOINTER) ? sums[size_t(u.DATAQPOINTER - kFirstNumericSlot)] : 0;
}

void addTotalsRow()
{
    bool totals = false;
    for (size_t c = 1; c <= UsedQueue.records(); ++c)
        totals = totals || (UsedQueue.entry(c).UQTOTAL != 0 && isNumericSlot(UsedQueue.entry(c).DATAQPOINTER));
    if (!totals)
        return;
    const size_t n = detailRows();
    // Every numeric slot's sum in one pass over the rows (a formula total reads the others').
    std::vector<double> all(20, 0.0);
    double values[20];
    const DataRowQueue& q = DataQueue;
    for (size_t r = 1; r <= n; ++r) {
        q.numbers(r, values);
        for (size_t k = 0; k < 20; ++k)
            all[k] += values[k];
    }
    std::vector<double> sums(20, 0.0);
    for (size_t c = 1; c <= UsedQueue.records(); ++c) {
        const int slot = UsedQueue.entry(c).DATAQPOINTER;
        if (!isNumericSlot(slot))
            continue;
        const size_t k = size_t(slot - kFirstNumericSlot);
        // A running total ends at its final value.
        sums[k] = UsedQueue.entry(c).UQRUNNING.blank() ? all[k] : (n ? DataQueue.number(n, slot) : 0);
    }
    for (const auto& [caption, slot] : FormulaTotalFields)
        sums[size_t(slot - kFirstNumericSlot)] = all[size_t(slot - kFirstNumericSlot)];
    DataRow& t = DataQueue.buffer();
    t = DataRow{};
    bool captioned = false;
    for (size_t c = 1; c <= UsedQueue.records(); ++c) {
        const UsedRow& u = UsedQueue.entry(c);
        if (isNumericSlot(u.DATAQPOINTER) && u.UQTOTAL != 0)
            setSlotNumber(t, u.DATAQPOINTER, columnTotal(c, sums));
        else if (!captioned && isTextSlot(u.DATAQPOINTER)) {
            setSlotText(t, u.DATAQPOINTER, "Total");
            captioned = true;
        }
    }
    DataQueue.add();
}

void SortDataQueue()
{
    const bool totals = hasTotalsRow();
    const size_t n = detailRows();
    const std::vector<Level> ls = levels();
    if (ls.empty() || n < 2)
        return;
    DataRowQueue& q = DataQueue;
    // Every key as a number read once: texts become their rank among the level's distinct
    // values (without regard to case), so the sort compares numbers only.
    const size_t k = ls.size();
    std::vector<double> keys(n * k);
    // One pass over the rows reads every level's value and the natural order: after a sort the
    // rows lie scattered in memory, and each pass over them costs a cache miss a row.
    struct TextIds {
        std::unordered_map<std::string, uint32_t> ids;
        std::vector<std::string_view> distinct;
        std::string_view last;
        uint32_t lastId = 0;
    };
    std::vector<TextIds> texts(k);
    std::vector<uint32_t> natural(n);
    std::string folded;
    for (size_t r = 0; r < n; ++r) {
        const char* row = q.packedRow(r + 1);
        natural[r] = PackedRows::natural(row);
        for (size_t l = 0; l < k; ++l) {
            if (isNumericSlot(ls[l].slot)) {
                keys[r * k + l] = (ls[l].descending ? -1 : 1) * PackedRows::number(row, ls[l].slot);
                continue;
            }
            TextIds& x = texts[l];
            const std::string_view t = PackedRows::text(row, ls[l].slot);
            // Rows that are already in order repeat a value row after row: no look-up for those.
            if (r == 0 || t != x.last) {
                x.last = t;
                folded.assign(t);
                for (char& c : folded)
                    c = char(fold(static_cast<unsigned char>(c)));
                auto [it, added] = x.ids.try_emplace(folded, uint32_t(x.distinct.size()));
                if (added)
                    x.distinct.push_back(t);
                x.lastId = it->second;
            }
            keys[r * k + l] = double(x.lastId);
        }
    }
    // Texts become their rank among the level's distinct values (without regard to case).
    for (size_t l = 0; l < k; ++l) {
        if (isNumericSlot(ls[l].slot))
            continue;
        const std::vector<std::string_view>& distinct = texts[l].distinct;
        std::vector<uint32_t> byText(distinct.size());
        std::iota(byText.begin(), byText.end(), 0u);
        std::sort(byText.begin(), byText.end(),
                  [&](uint32_t a, uint32_t b) { return compareNoCase(distinct[a], distinct[b]) < 0; });
        const double sign = ls[l].descending ? -1 : 1;
        std::vector<double> rank(distinct.size());
        for (size_t i = 0; i < byText.size(); ++i)
            rank[byText[i]] = sign * double(i);
        for (size_t r = 0; r < n; ++r)
            keys[r * k + l] = rank[size_t(keys[r * k + l])];
    }
    // Keys beside their row, so the sort reads memory in order; a view rarely sorts on more
    // than four levels.
    std::vector<uint32_t> order(n);
    auto sortEntries = [&]<size_t K>(std::integral_constant<size_t, K>) {
        struct Entry {
            double key[K];
            uint32_t natural, index;
        };
        std::vector<Entry> e(n);
        for (size_t r = 0; r < n; ++r) {
            for (size_t l = 0; l < K; ++l)
                e[r].key[l] = l < k ? keys[r * k + l] : 0;
            e[r].natural = natural[r];
            e[r].index = uint32_t(r);
        }
        std::sort(e.begin(), e.end(), [](const Entry& a, const Entry& b) {
            for (size_t l = 0; l < K; ++l)
                if (a.key[l] != b.key[l])
                    return a.key[l] < b.key[l];
            return a.natural != b.natural ? a.natural < b.natural : a.index < b.index;
        });
        for (size_t r = 0; r < n; ++r)
            order[r] = e[r].index;
    };
    if (k <= 2) {
        sortEntries(std::integral_constant<size_t, 2>{});
    } else if (k <= 4) {
        sortEntries(std::integral_constant<size_t, 4>{});
    } else {
        std::iota(order.begin(), order.end(), 0u);
        std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
            const double* x = &keys[a * k];
            const double* y = &keys[b * k];
            for (size_t l = 0; l < k; ++l)
                if (x[l] != y[l])
                    return x[l] < y[l];
            return natural[a] != natural[b] ? natural[a] < natural[b] : a < b;
        });
    }
    for (uint32_t& o : order)
        ++o;
    if (totals)
        order.push_back(uint32_t(n + 1));
    DataQueue.reorder(order);
}

void ComputeRunningTotals()
{
    const size_t n = detailRows();
    for (size_t c = 1; c <= UsedQueue.records(); ++c) {
        const UsedRow& u = UsedQueue.entry(c);
        if (u.UQRUNNING.blank() || !isNumericSlot(u.DATAQPOINTER))
            continue;
        const size_t source = columnByHeading(u.UQRUNNING.clip());
        const int from = source ? UsedQueue.entry(source).DATAQPOINTER : 0;
        double sum = 0;
        for (size_t r = 1; r <= n; ++r) {
            if (from)
                sum += rowValue(r, from);
            DataQueue.setNumber(r, u.DATAQPOINTER, sum);
        }
    }
}

void FinishViewRows()
{
    removeTotalsRow();
    SortDataQueue();
    ComputeRunningTotals();
    addTotalsRow();
}

size_t captionColumn()
{
    size_t best = 0;
    for (size_t c = 1; c <= UsedQueue.records(); ++c) {
        const UsedRow& u = UsedQueue.entry(c);
        if (isTextSlot(u.DATAQPOINTER) && (!best || u.UQWIDTH > UsedQueue.entry(best).UQWIDTH))
            best = c;
    }
    return best ? best : 1;
}

std::string cellText(size_t column, size_t row)
{
    const UsedRow& u = UsedQueue.entry(column);
    const int slot = u.DATAQPOINTER;
    if (isNumericSlot(slot)) {
        if (row == DataQueue.records() && hasTotalsRow() && u.UQTOTAL == 0)
            return {};
        return numberText(u, DataQueue.number(row, slot));
    }
    return shownText(u, DataQueue.text(row, slot));
}

std::string lineCellText(size_t column, const ViewLine& line)
{
    const UsedRow& u = UsedQueue.entry(column);
    if (line.kind == ViewLine::Detail || line.kind == ViewLine::Total)
        return cellText(column, line.row);
    if (line.kind != ViewLine::Subtotal || u.UQTOTAL == 0 || !isNumericSlot(u.DATAQPOINTER))
        return {};
    return numberText(u, columnTotal(column, line.sums));
}

std::vector<ViewLine> viewLines(bool subtotalsOnly)
{
    DataRowQueue& q = DataQueue;
    double values[20];
    std::vector<ViewLine> out;
    out.reserve(subtotalsOnly ? 64 : q.records() + q.records() / 8 + 64);
    const size_t n = detailRows();
    const std::vector<Level> ls = levels();
    std::vector<std::vector<double>> sums(ls.size(), std::vector<double>(20, 0.0));
    std::vector<std::string> shown(ls.size());
    bool anySubtotal = false;
    for (const Level& l : ls)
        anySubtotal = anySubtotal || l.subtotal;
    std::vector<int> runningSlots;
    for (size_t c = 1; c <= UsedQueue.records(); ++c)
        if (!UsedQueue.entry(c).UQRUNNING.blank() && isNumericSlot(UsedQueue.entry(c).DATAQPOINTER))
            runningSlots.push_back(UsedQueue.entry(c).DATAQPOINTER);

    auto valueText = [&](const Level& l, size_t row) {
        const UsedRow& u = UsedQueue.entry(l.column);
        return isNumericSlot(l.slot) ? numberText(u, DataQueue.number(row, l.slot)) : std::string(DataQueue.text(row, l.slot));
    };
    auto close = [&](size_t from, size_t lastRow) {
        for (size_t l = ls.size(); l-- > from;) {
            if (ls[l].subtotal) {
                ViewLine line{ViewLine::Subtotal, uint32_t(lastRow), uint8_t(ls[l].sortPosition), {}, sums[l]};
                const std::string name(UsedQueue.entry(ls[l].column).UQCOLUMNNAME.clip());
                line.caption = crv::clip(name + " " + shown[l]) + " Total:";
                for (int s : runningSlots) // a running total shows where the group ends
                    line.sums[size_t(s - kFirstNumericSlot)] = q.number(lastRow, s);
                out.push_back(std::move(line));
            }
            std::fill(sums[l].begin(), sums[l].end(), 0.0);
        }
    };
    for (size_t r = 1; r <= n; ++r) {
        size_t changed = 0;
        if (r > 1) {
            changed = ls.size();
            for (size_t l = 0; l < ls.size(); ++l)
                if (!sameKey(q, ls[l], r, r - 1)) {
                    changed = l;
                    break;
                }
            close(changed, r - 1);
        }
        for (size_t l = changed; l < ls.size(); ++l) {
            shown[l] = valueText(ls[l], r);
            if (ls[l].heading && !subtotalsOnly) {
                const std::string name(UsedQueue.entry(ls[l].column).UQCOLUMNNAME.clip());
                out.push_back({ViewLine::Heading, uint32_t(r), uint8_t(ls[l].sortPosition), name + ": " + shown[l], {}});
            }
        }
        if (anySubtotal) {
            q.numbers(r, values);
            for (size_t l = 0; l < ls.size(); ++l)
                if (ls[l].subtotal)
                    for (size_t k = 0; k < 20; ++k)
                        sums[l][k] += values[k];
        }
        if (!subtotalsOnly)
            out.push_back({ViewLine::Detail, uint32_t(r), 0, {}, {}});
    }
    if (n)
        close(0, n);
    if (hasTotalsRow())
        out.push_back({ViewLine::Total, uint32_t(DataQueue.records()), 0, "Total", {}});
    return out;
}

} // namespace crvm2::lensgrid
