// The statement's workbook and its text form.
#include <map>
#include <optional>

#include "crvm2/overview/statements/statement_export.h"
#include "platform/runtime/files/safe_write.h"
#include "platform/runtime/values/picture.h"

namespace crvm2::statements {

namespace {

constexpr uint32_t kD = 4, kE = 5;
// A function takes at most 255 arguments in the spreadsheet programs: longer lists are summed
// in parts.
constexpr size_t kArgumentsPerSum = 200;

const crv::CellStyle& amountStyle()
{
    static const crv::CellStyle s = crv::CellStyle().setFormat("#,##0.00;-#,##0.00");
    return s;
}

std::string sumOf(const std::vector<std::string>& cells)
{
    if (cells.size() <= kArgumentsPerSum) {
        std::string f = "SUM(";
        for (size_t i = 0; i < cells.size(); ++i)
            f += (i ? "," : "") + cells[i];
        return f + ")";
    }
    std::vector<std::string> parts;
    for (size_t i = 0; i < cells.size(); i += kArgumentsPerSum)
        parts.push_back(sumOf({cells.begin() + long(i), cells.begin() + long(std::min(cells.size(), i + kArgumentsPerSum))}));
    return sumOf(parts);
}

class Writer {
public:
    Writer(Statement& s, const ExportOptions& o, crv::Workbook& book, const std::function<void(int)>& progress)
        : s_(s), o_(o), book_(book), progress_(progress)
    {
    }

    void run()
    {
        prepareSheets();
        sheet_ = balance_;
        size_t done = 0;
        for (StatementEntry& e : s_.entries) {
            if (pending_ && e.groupId != pending_->groupId)
                writeMasterTotal();
            ++done;
            if (e.type == "TA" || e.type == "TI" || e.type == "SA" || (e.type == "MD" && !o_.expandMasters))
                continue;
            // Balance-sheet entries carry "BAL"; the others go to their department's statement.
            if (e.department.clip() != "BAL")
                selectDepartment(std::string(e.department.clip()));
            writeEntry(e, nextRow(e.department.clip() == "BAL" ? balance_ : sheet_));
            if (progress_ && !s_.entries.empty())
                progress_(int(done * 100 / s_.entries.size()));
        }
        if (pending_)
            writeMasterTotal();
        for (size_t i = 0; i < book_.sheets(); ++i)
            book_.sheet(i).select({1, 1});
        book_.activate(*balance_);
    }

private:
    struct Pending {
        uint32_t groupId = 0;
        StatementEntry* entry = nullptr;
        crv::Worksheet* sheet = nullptr;
        uint32_t row = 0;
    };

    void prepareSheets()
    {
        balance_ = &book_.addSheet("Balance Sheet");
        if (o_.departments) {
            for (const std::string& d : s_.departments)
                if (d != "CON")
                    sheets_[d] = &book_.addSheet("Department " + d + " Statement");
            sheets_["CON"] = &book_.addSheet("Consolidated Statement");
        } else {
            sheets_[""] = &book_.addSheet("Income Statement");
        }
        for (size_t i = 0; i < book_.sheets(); ++i) {
            crv::Worksheet& w = book_.sheet(i);
            w.columnWidth(1, 2, 2);
            w.columnWidth(3, 3, 44);
            if (&w == balance_) {
                w.columnWidth(kD, kD, 14);
                w.columnWidth(kE, 13, 2);
            } else {
                w.columnWidth(kD, kE, 14);
            }
        }
    }

    void selectDepartment(const std::string& department)
    {
        if (!o_.departments) {
            sheet_ = sheets_[""];
            return;
        }
        auto it = sheets_.find(department);
        if (it == sheets_.end()) // a department not on file: its lines go with the consolidated ones
            it = sheets_.find("CON");
        sheet_ = it->second;
    }

    uint32_t nextRow(crv::Worksheet* w) { return ++rows_[w]; }

    static bool credit(const StatementEntry& e) { return e.creditDebit == "C"; }
    static double shown(const StatementEntry& e, const Amount& a) { return credit(e) ? -a.toDouble() : a.toDouble(); }
    // A reference that yields the stored, debit-positive amount of a cell written in the line's sign.
    static std::string reference(const StatementEntry& e, uint32_t column, uint32_t row)
    {
        return (credit(e) ? "-" : "") + crv::columnName(column) + std::to_string(row);
    }

    void writeEntry(StatementEntry& e, uint32_t row)
    {
        crv::Worksheet& w = e.department.clip() == "BAL" ? *balance_ : *sheet_;
        const bool bs = &w == balance_;
        const bool heading = e.isHeading();
        if (e.type == "CH" || e.type == "PH") {
            // A heading that carries the column headings leaves their cells out of its merge.
            const uint32_t last = e.statementHeading == 1 ? kD - 1 : bs ? 13u : kE;
            w.merge({row, 1}, {row, last});
            w.align({row, 1}, {row, last}, crv::Align::Center);
        }
        std::string text(e.description.clip());
        if (e.type == "SD" && !o_.expandMasters)
            text = text.size() > o_.accountDigits + 1 ? text.substr(o_.accountDigits + 1) : std::string();
        const uint32_t column = e.type == "CH" || e.type == "PH" ? 1 : e.type == "MD" ? 3 : 2;
        if (!text.empty())
            w.text({row, column}, text);
        if (e.statementHeading == 1) {
            w.align({row, kD}, {row, kE}, crv::Align::Center);
            w.text({row, kD}, o_.periodDescription);
            w.text({row, kE}, "Year to Date");
        }
        if (heading)
            return;
        if (e.type == "MA" && o_.expandMasters) {
            pending_ = Pending{e.groupId, &e, &w, row};
            return;
        }
        if (bs && e.indent > 0)
            w.merge({row, kD}, {row, kD + e.indent});
        std::string mtd, ytd;
        if (o_.formulas && (e.type == "TO" || e.type == "CT"))
            memberFormulas(w, e, mtd, ytd);
        if (!bs && !mtd.empty()) {
            w.formula({row, kD}, mtd, shown(e, e.monthToDate), amountStyle());
            w.formula({row, kE}, ytd, shown(e, e.yearToDate), amountStyle());
        } else if (bs && !ytd.empty()) {
            w.formula({row, kD}, ytd, shown(e, e.yearToDate), amountStyle());
        } else if (bs) {
            w.number({row, kD}, shown(e, e.yearToDate), amountStyle());
        } else {
            w.number({row, kD}, shown(e, e.monthToDate), amountStyle());
            w.number({row, kE}, shown(e, e.yearToDate), amountStyle());
        }
        if (o_.formulas)
            record(e, w, row);
    }

    void record(StatementEntry& e, crv::Worksheet& w, uint32_t row)
    {
        if (&w == balance_) {
            e.ytdCell = reference(e, kD, row);
        } else {
            e.mtdCell = reference(e, kD, row);
            e.ytdCell = reference(e, kE, row);
        }
        sheetOf_[e.id] = &w;
    }

    // A member's cell as the total's sheet names it.
    std::string cellFrom(const crv::Worksheet& total, const StatementEntry& member, std::string_view cell) const
    {
        const auto it = sheetOf_.find(member.id);
        if (it == sheetOf_.end() || it->second == &total)
            return std::string(cell);
        const bool negated = cell.starts_with("-");
        return (negated ? "-'" : "'") + it->second->name() + "'!" + std::string(cell.substr(negated ? 1 : 0));
    }

    // The cells of the members that count in the total, as the statement adds them: lines
    // written before it; an account member and a line of another kind add nothing.
    void memberFormulas(const crv::Worksheet& w, const StatementEntry& e, std::string& mtd, std::string& ytd)
    {
        std::vector<std::string> mtdCells, ytdCells;
        for (const TotalMember& m : s_.totalMembers) {
            if (m.lineRecord != e.id || m.memberGroup == 0)
                continue;
            const StatementEntry* target = s_.find(m.memberRecord);
            if (!target || target->groupId != m.memberGroup ||
                !(target->type == "SD" || target->type == "MA" || target->type == "TO"))
                continue;
            if (!target->mtdCell.blank())
                mtdCells.push_back(cellFrom(w, *target, target->mtdCell.clip()));
            if (!target->ytdCell.blank())
                ytdCells.push_back(cellFrom(w, *target, target->ytdCell.clip()));
        }
        // On an income sheet both columns come from the same members, or neither is a formula.
        if (&w != balance_ && mtdCells.size() != ytdCells.size())
            return;
        const std::string sign = credit(e) ? "-" : "";
        if (!mtdCells.empty())
            mtd = "=" + sign + sumOf(mtdCells);
        if (!ytdCells.empty())
            ytd = "=" + sign + sumOf(ytdCells);
    }

    void writeMasterTotal()
    {
        Pending p = *pending_;
        pending_.reset();
        crv::Worksheet& w = *p.sheet;
        const bool bs = &w == balance_;
        const uint32_t row = nextRow(&w);
        const StatementEntry& e = *p.entry;
        w.text({row, 2}, "Total " + std::string(e.description.clip()));
        if (bs && e.indent > 0)
            w.merge({row, kD}, {row, kD + e.indent});
        auto sum = [&](uint32_t column) {
            const std::string c = crv::columnName(column);
            return "=SUM(" + c + std::to_string(p.row + 1) + ":" + c + std::to_string(row - 1) + ")";
        };
        if (o_.formulas && row - 1 > p.row) {
            w.formula({row, kD}, sum(kD), shown(e, bs ? e.yearToDate : e.monthToDate), amountStyle());
            if (!bs)
                w.formula({row, kE}, sum(kE), shown(e, e.yearToDate), amountStyle());
        } else if (bs) {
            w.number({row, kD}, shown(e, e.yearToDate), amountStyle());
        } else {
            w.number({row, kD}, shown(e, e.monthToDate), amountStyle());
            w.number({row, kE}, shown(e, e.yearToDate), amountStyle());
        }
        if (o_.formulas)
            record(*p.entry, w, row);
    }

    Statement& s_;
    const ExportOptions& o_;
    crv::Workbook& book_;
    const std::function<void(int)>& progress_;
    crv::Worksheet* balance_ = nullptr;
    crv::Worksheet* sheet_ = nullptr;
    std::map<std::string, crv::Worksheet*> sheets_;
    std::map<crv::Worksheet*, uint32_t> rows_;
    std::map<uint32_t, crv::Worksheet*> sheetOf_; // where each recorded entry's cells are
    std::optional<Pending> pending_;
};

} // namespace

void writeStatementWorkbook(Statement& s, const ExportOptions& o, crv::Workbook& book,
                            const std::function<void(int)>& progress)
{
    for (StatementEntry& e : s.entries) {
        e.mtdCell = "";
        e.ytdCell = "";
    }
    Writer(s, o, book, progress).run();
}

bool writeStatementText(const Statement& s, const std::filesystem::path& file, std::string& error)
{
    crv::SafeWrite out;
    if (const crv::IoResult r = out.begin(file); !r) {
        error = crv::reasonOf(r) + " Creating File";
        return false;
    }
    auto amount = [](const Amount& a) {
        const std::string t = crv::format(crv::Value(a), "@N-21.2");
        const size_t first = t.find_first_not_of(' '), last = t.find_last_not_of(' ');
        return first == std::string::npos ? std::string() : t.substr(first, last - first + 1);
    };
    std::string text;
    for (const StatementEntry& e : s.entries)
        text += std::string(e.description.clip()) + '\t' + amount(e.monthToDate) + '\t' + amount(e.yearToDate) + "\r\n";
    crv::IoResult r = out.write(text);
    if (r)
        r = out.commit();
    if (!r) {
        error = crv::reasonOf(r) + " Adding Export";
        return false;
    }
    return true;
}

} // namespace crvm2::statements
