// The statement build: the layout of one format expanded into entries with their amounts.
#include <algorithm>
#include <map>
#include <utility>

#include "crvdata/GLBAL.h"
#include "crvdata/GLDEP.h"
#include "crvdata/GLDEPMEM.h"
#include "crvdata/GLFISCAL.h"
#include "crvdata/GLGROUP.h"
#include "crvdata/GLGRPMEM.h"
#include "crvdata/GLMASTER.h"
#include "crvdata/SYSTEMS.h"
#include "crvm2/overview/statements/statement_layout.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/values/date.h"
#include "platform/runtime/values/picture.h"
#include "platform/runtime/values/text.h"

namespace crvm2::statements {

using namespace crvdata;

bool StatementEntry::isLine() const
{
    return type == "SA" || type == "MA" || type == "TO" || type == "CA" || type == "CT";
}

bool StatementEntry::isHeading() const
{
    return type == "CH" || type == "PH" || type == "LH";
}

const StatementEntry* Statement::find(uint32_t id) const
{
    for (const StatementEntry& e : entries)
        if (e.id == id)
            return &e;
    return nullptr;
}

StatementEntry* Statement::find(uint32_t id)
{
    return const_cast<StatementEntry*>(std::as_const(*this).find(id));
}

Amount natural(const StatementEntry& e, const Amount& stored)
{
    if (e.creditDebit == "D")
        return stored;
    return Amount(crv::Number(0) - stored);
}

namespace {

// One macro, its first occurrence only: the text before it, a blank, the value, a blank, the rest.
void replaceMacro(std::string& text, std::string_view macro, std::string_view value)
{
    const size_t at = text.find(macro);
    if (at == std::string::npos)
        return;
    text = text.substr(0, at) + " " + std::string(value) + " " + text.substr(at + macro.size());
}

struct Line {
    GLGROUP_Record g;
    struct Member {
        char type = 'A';
        std::string account;
        uint16_t group = 0;
    };
    std::vector<Member> members;       // GLGRPMEM
    std::vector<uint16_t> consolidated; // GLDEPMEM
};

// Everything a build reads of the layout, once: the format's lines in designed order with their
// members, and the caption of every line on file (members may name lines of other formats).
struct Layout {
    std::vector<Line> lines;
    std::map<uint16_t, std::string> captions;
};

Layout readLayout(uint16_t format)
{
    Layout l;
    GLGROUP.set(GLGROUP.KeySortID);
    while (GLGROUP.next() == 0) {
        l.captions[GLG.GroupID] = std::string(GLG.Description.clip());
        if (GLG.StatementID == format)
            l.lines.push_back({GLG, {}, {}});
    }
    for (Line& line : l.lines) {
        const uint16_t group = line.g.GroupID;
        GLGRPMEM.clear();
        GLGM.GroupID = group;
        GLGRPMEM.set(GLGRPMEM.KeyGroupID, GLGRPMEM.KeyGroupID);
        while (GLGRPMEM.next() == 0 && GLGM.GroupID == group)
            line.members.push_back({GLGM.MemberType == "I" ? 'I' : 'A', std::string(GLGM.AccountNumber.clip()),
                                    GLGM.MemberGroupID});
        GLDEPMEM.clear();
        GLDM.GroupID = group;
        GLDEPMEM.set(GLDEPMEM.KeyGroupID, GLDEPMEM.KeyGroupID);
        while (GLDEPMEM.next() == 0 && GLDM.GroupID == group)
            line.consolidated.push_back(GLDM.MemberGroupID);
    }
    return l;
}

struct Balance {
    Amount net, running;
    bool found = false;
};

Balance balanceOf(std::string_view account, uint32_t period)
{
    GLBAL.clear();
    GLBAL_.AccountNumber = account;
    GLBAL_.FiscalPeriod = uint16_t(period);
    if (GLBAL.fetch(GLBAL.KeyAccountFP) != 0)
        return {};
    return {GLBAL_.Balance, GLBAL_.RunningBalance, true};
}

class Builder {
public:
    Builder(Statement& s, const BuildOptions& o) : s_(s), o_(o) {}

    void run()
    {
        SYSTEMS.clear();
        SYSTEMS.set();
        if (SYSTEMS.next() != 0)
            SYSTEMS.clear();
        departments_ = SYS.IncomeStatementDepartments == 1;
        currentEarnings_ = std::string(SYS.CurrentEarnings.clip());
        s_.format = SYS.MULTIPLESTATEMENTS == 0 ? 1 : o_.format;
        GLFISCAL.clear();
        GLF.FiscalPeriod = uint16_t(o_.period);
        if (GLFISCAL.fetch(GLFISCAL.KeyFiscalPeriodDown) != 0) {
            GLFISCAL.clear();
            GLF.FiscalPeriod = uint16_t(o_.period);
        }
        period_ = GLF;
        s_.title = "Financial Statement Overview for Fiscal Period (" + std::to_string(o_.period) + ") " +
                   std::string(GLF.Description.clip());
        layout_ = readLayout(s_.format);
        earnings();

        s_.entries.clear();
        s_.totalMembers.clear();
        s_.departments.clear();
        s_.missing.clear();
        if (departments_) {
            GLDEP.set();
            while (GLDEP.next() == 0)
                s_.departments.push_back(std::string(GLD.DepartmentID.clip()));
        } else {
            s_.departments.push_back("NONE");
        }
        std::sort(s_.departments.begin(), s_.departments.end());
        for (size_t pass = 0; pass < s_.departments.size(); ++pass)
            runPass(pass);
        totals();
    }

private:
    // The year's earnings: the period-end balances of every account member of the income
    // statement's single and master account lines, whatever their department.
    void earnings()
    {
        s_.earnings = 0;
        bool started = false;
        for (const Line& line : layout_.lines) {
            started = started || line.g.StatementStart == 1;
            if (!started || (line.g.Type != "M" && line.g.Type != "S"))
                continue;
            for (const Line::Member& m : line.members)
                if (m.type == 'A')
                    s_.earnings += balanceOf(m.account, o_.period).running;
        }
    }

    void runPass(size_t pass)
    {
        const std::string& department = s_.departments[pass];
        bool started = false;
        for (const Line& line : layout_.lines) {
            GLGROUP_Record g = line.g;
            if (!started && g.StatementStart != 1)
                g.DepartmentID = "BAL";
            if (g.StatementStart == 1)
                started = true;
            if (departments_) {
                if (!started) {
                    if (pass != 0)
                        continue;
                } else if (g.DepartmentID.clip() != department && g.AllDepartments != 1) {
                    continue;
                }
                if (started && g.AllDepartments == 1)
                    g.DepartmentID = department;
            }
            addLine(line, g);
        }
    }

    StatementEntry& entry(const GLGROUP_Record& g, std::string_view type)
    {
        StatementEntry e;
        e.id = ++s_.lastId;
        e.groupId = g.GroupID;
        e.type = type;
        e.creditDebit = g.CreditDebit;
        e.department = g.DepartmentID;
        e.statementStart = g.StatementStart;
        e.indent = g.Indent;
        e.statementHeading = crv::upper(g.Description.view()).find("[HEADING]") != std::string::npos ? 1 : 0;
        s_.entries.push_back(e);
        return s_.entries.back();
    }

    std::string caption(uint16_t group)
    {
        const auto it = layout_.captions.find(group);
        return it == layout_.captions.end() ? std::string() : it->second;
    }

    void accountMember(const GLGROUP_Record& g, const char* type, const std::string& account)
    {
        StatementEntry& e = entry(g, type);
        e.account = account;
        GLMASTER.clear();
        GLM.AccountNumber = account;
        const bool known = GLMASTER.fetch(GLMASTER.KeyAccount) == 0;
        if (!known)
            s_.missing.push_back("Account " + account + " of line " + std::to_string(g.GroupID) + " is not on file");
        e.description = account + " " + (known ? std::string(GLM.Description.clip()) : std::string());
        if (!currentEarnings_.empty() && crv::compareText(account, currentEarnings_) == 0) {
            e.yearToDate = s_.earnings;
            e.monthToDate = 0;
            return;
        }
        const Balance b = balanceOf(account, o_.period);
        e.monthToDate = b.net;
        e.yearToDate = b.running;
    }

    void lineMember(const GLGROUP_Record& g, const char* type, uint16_t member)
    {
        StatementEntry& e = entry(g, type);
        e.memberGroup = member;
        if (!layout_.captions.count(member))
            s_.missing.push_back("Line " + std::to_string(member) + " named by line " + std::to_string(g.GroupID) +
                                 " is not on file");
        e.description = caption(member);
    }

    void addLine(const Line& line, const GLGROUP_Record& g)
    {
        const char kind = g.Type.view()[0];
        if (kind == 'H') {
            const char h = g.HeadingType.blank() ? 'C' : g.HeadingType.view()[0];
            StatementEntry& e = entry(g, std::string(1, h) + "H");
            e.description = applyHeadingMacros(g.Description.view(), crv::format(crv::Value(period_.PeriodDate), "@d1"),
                                               COMPANYNAME.clip(), crv::format(crv::Value(crv::today()), "@d1"));
            return;
        }
        if (kind == 'S' || kind == 'M') {
            StatementEntry& e = entry(g, kind == 'S' ? "SA" : "MA");
            if (kind == 'S')
                e.account = g.AccountNumber;
            e.description = g.Description.clip();
            for (const Line::Member& m : line.members)
                if (m.type == 'A')
                    accountMember(g, kind == 'S' ? "SD" : "MD", m.account);
            return;
        }
        // A totaling line of every department keeps its own members in the consolidated
        // department's copy too, unless consolidation members were given it.
        const bool consolidating = g.DepartmentID.clip() == "CON" &&
                                   (line.g.DepartmentID.clip() == "CON" || !line.consolidated.empty());
        if (kind == 'T' && !consolidating) {
            StatementEntry& total = entry(g, "TO");
            total.description = g.Description.clip();
            const uint32_t lineRecord = total.id;
            for (const Line::Member& m : line.members) {
                if (m.type == 'A') {
                    StatementEntry& e = entry(g, "TA");
                    e.account = m.account;
                    e.description = m.account;
                } else {
                    lineMember(g, "TI", m.group);
                }
                const StatementEntry& member = s_.entries.back();
                s_.totalMembers.push_back({g.GroupID, memberRecord(member), lineRecord, member.memberGroup});
            }
            return;
        }
        if (kind == 'T' || kind == 'C') {
            entry(g, kind == 'T' ? "CT" : "CA").description = g.Description.clip();
            for (uint16_t member : line.consolidated)
                lineMember(g, kind == 'T' ? "CI" : "CD", member);
        }
    }

    // The first entry with the member's account or line (its copy in the member's department
    // when there is one); for a single account line, the entry after it, which carries the
    // account's amount.
    uint32_t memberRecord(const StatementEntry& member) const
    {
        const StatementEntry *first = nullptr, *own = nullptr;
        for (const StatementEntry& e : s_.entries) {
            if (&e == &member)
                break;
            const bool same = member.type == "TA" ? (!e.account.blank() && e.account == member.account)
                                                  : e.groupId == member.memberGroup;
            if (!same)
                continue;
            first = first ? first : &e;
            if (!own && e.department == member.department)
                own = &e;
        }
        const StatementEntry* found = own ? own : first;
        if (!found)
            return 0;
        return found->type == "SA" ? found->id + 1 : found->id;
    }

    // The line a totaling member names: its copy in the member's department, else the first.
    const StatementEntry* namedLine(const StatementEntry& m) const
    {
        const StatementEntry* first = nullptr;
        if (m.memberGroup == 0)
            return nullptr;
        for (const StatementEntry& e : s_.entries)
            if (e.groupId == m.memberGroup && (e.type == "MA" || e.type == "SA" || e.type == "TO")) {
                if (e.department == m.department)
                    return &e;
                first = first ? first : &e;
            }
        return first;
    }

    void totals()
    {
        auto& q = s_.entries;
        for (StatementEntry& line : q) {
            if (line.type != "MA" && line.type != "SA")
                continue;
            crv::Number mtd(0), ytd(0);
            for (const StatementEntry& e : q)
                if (e.groupId == line.groupId && e.department == line.department && e.type != "MA" && e.type != "SA") {
                    mtd = mtd + e.monthToDate;
                    ytd = ytd + e.yearToDate;
                }
            line.monthToDate = mtd;
            line.yearToDate = ytd;
        }
        // A member adds the amounts of the line it names as they stand now: an account member, or a
        // line totalled after this one, adds nothing. A line repeated in the departmental
        // statements counts its own department's copy.
        for (StatementEntry& line : q) {
            if (line.type != "TO")
                continue;
            crv::Number mtd(0), ytd(0);
            for (StatementEntry& m : q) {
                if (m.groupId != line.groupId || m.department != line.department || m.type == "TO")
                    continue;
                if (const StatementEntry* named = namedLine(m)) {
                    m.monthToDate = named->monthToDate;
                    m.yearToDate = named->yearToDate;
                }
                mtd = mtd + m.monthToDate;
                ytd = ytd + m.yearToDate;
            }
            line.monthToDate = mtd;
            line.yearToDate = ytd;
        }
        for (StatementEntry& m : q) {
            if (m.type != "CD" && m.type != "CI")
                continue;
            crv::Number mtd(0), ytd(0);
            for (const StatementEntry& e : q)
                if (e.groupId == m.memberGroup && e.type != "MD" && e.type != "SD" && e.type != "TI") {
                    mtd = mtd + e.monthToDate;
                    ytd = ytd + e.yearToDate;
                }
            m.monthToDate = mtd;
            m.yearToDate = ytd;
        }
        for (const char* kind : {"CA", "CT"})
            for (StatementEntry& line : q) {
                if (line.type != kind)
                    continue;
                crv::Number mtd(0), ytd(0);
                for (const StatementEntry& e : q)
                    if (e.groupId == line.groupId && e.department == line.department && e.type != kind) {
                        mtd = mtd + e.monthToDate;
                        ytd = ytd + e.yearToDate;
                    }
                line.monthToDate = mtd;
                line.yearToDate = ytd;
            }
    }

    Statement& s_;
    const BuildOptions& o_;
    Layout layout_;
    GLFISCAL_Record period_;
    bool departments_ = false;
    std::string currentEarnings_;
};

// The files a build reads, open for its length.
struct OpenFiles {
    std::vector<crv::data::File*> opened;
    OpenFiles()
    {
        for (crv::data::File* f : std::initializer_list<crv::data::File*>{&SYSTEMS, &GLGROUP, &GLGRPMEM, &GLDEPMEM, &GLDEP,
                                                                           &GLMASTER, &GLBAL, &GLFISCAL})
            if (f->open() == 0)
                opened.push_back(f);
    }
    ~OpenFiles()
    {
        for (crv::data::File* f : opened)
            f->close();
    }
};

} // namespace

std::string applyHeadingMacros(std::string_view caption, std::string_view periodDate, std::string_view company,
                               std::string_view today)
{
    std::string text(crv::clipView(caption));
    replaceMacro(text, "[Date]", periodDate);
    replaceMacro(text, "[Company]", crv::clipView(company));
    replaceMacro(text, "[Today]", today);
    if (const size_t at = text.find("[Heading]"); at != std::string::npos)
        text.erase(at);
    const size_t first = text.find_first_not_of(' ');
    text = first == std::string::npos ? std::string() : text.substr(first);
    return std::string(crv::Str<50>(text).clip());
}

void buildStatement(Statement& s, const BuildOptions& options)
{
    OpenFiles files;
    Builder(s, options).run();
}

} // namespace crvm2::statements

namespace crvm2::statements {
// The ledger print's source (statement_print_source.cpp) is linked wherever statements are built.
extern const bool printSourceSet;
extern const bool* const printSourceLinked;
const bool* const printSourceLinked = &printSourceSet;
} // namespace crvm2::statements
