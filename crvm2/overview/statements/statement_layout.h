#pragma once
// A statement layout turned into figures: one entry per line of the format and one per member,
// each with its month-to-date and year-to-date amount for one fiscal period (debit-positive).
// The statement windows build with it and show, export or hand on its result.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/values/decimal.h"
#include "platform/runtime/values/str.h"

namespace crvm2::statements {

using Amount = crv::Decimal<15, 2>;

// Entry types: headings "CH" "PH" "LH"; lines "SA" single account, "MA" master account,
// "TO" totaling, "CA" consolidation, "CT" consolidation totaling; members "SD" "MD" (accounts),
// "TA" "TI" (of a totaling line), "CD" "CI" (of the consolidation lines).
struct StatementEntry {
    uint8_t expand = 0;         // MQEXPAND: members shown in the tree
    uint32_t id = 0;            // MQID: unique for the life of the window
    uint16_t groupId = 0;       // MQGROUPID: the owning line
    crv::Str<2> type;           // MQTYPE
    crv::Str<12> account;       // MQACCOUNT ("SA", "SD", "MD", "TA")
    uint32_t memberGroup = 0;   // MQMEMBERGROUP ("TI", "CD", "CI")
    crv::Str<50> description;   // MQDESCRIPTION
    Amount monthToDate;         // MQMONTHTODATE
    Amount yearToDate;          // MQYEARTODATE
    crv::Str<1> creditDebit;    // MQCREDITDEBIT: the owning line's natural side
    crv::Str<5> department;     // MQDEPARTMENT: "BAL", a department id, "CON"
    uint8_t statementStart = 0; // MQSTATEMENTSTART
    uint8_t indent = 0;         // MQINDENT
    uint8_t statementHeading = 0; // MQSTATEMENTHEADING: the caption holds "[HEADING]"
    crv::Str<10> mtdCell;       // MQMTDCELL: where the export wrote the amount ("-D12")
    crv::Str<10> ytdCell;       // MQYTDCELL

    bool isLine() const;        // SA MA TO CA CT
    bool isHeading() const;     // CH PH LH
    bool isAccountMember() const { return type == "SD" || type == "MD"; }
};

// A member of a totaling line and the entry that stands for it (for the export's formulas).
struct TotalMember {
    uint32_t groupId = 0;      // TQGROUPID
    uint32_t memberRecord = 0; // TQMEMBERRECORD: an entry id (0 none)
    uint32_t lineRecord = 0;   // the totaling line's own entry (its department's copy)
    uint32_t memberGroup = 0;  // the line the member names; 0 for an account member
};

// What a build leaves.
struct Statement {
    std::vector<StatementEntry> entries;  // StatementQueue
    std::vector<std::string> departments; // DepartmentQueue, sorted; "NONE" without departments
    std::vector<TotalMember> totalMembers; // TotalMemberQueue
    Amount earnings;                      // the current year's earnings, debit-positive
    uint16_t format = 0;                  // the format built (after the single-format rule)
    std::string title;                    // the statement window's title for this build
    uint32_t lastId = 0;                  // entry ids keep counting across builds
    // Member records that name an account or line not on file (reported, never removed).
    std::vector<std::string> missing;

    const StatementEntry* find(uint32_t id) const;
    StatementEntry* find(uint32_t id);
};

struct BuildOptions {
    uint16_t format = 1;
    uint32_t period = 0;        // the fiscal period (SELECTEDFISCALPERIOD)
    std::string department;     // the department chosen in the window
};

// Builds the statement of the options' format and period. Opens and closes the layout and
// ledger files it reads itself; reads SYSTEMS for the company's statement settings.
void buildStatement(Statement& s, const BuildOptions& options);

// The heading macros applied to one caption: "[Date]" (the period's date), "[Company]",
// "[Today]", "[Heading]" (cuts the rest), then leading blanks go; at most 50 characters.
std::string applyHeadingMacros(std::string_view caption, std::string_view periodDate, std::string_view company,
                               std::string_view today);

// The amount as the line reads: stored for a debit line, negated otherwise.
Amount natural(const StatementEntry& e, const Amount& stored);

} // namespace crvm2::statements
