#pragma once
// The bank's statement file (OFX 1.x with SGML headers, ".ofx"/".qfx") read into plain values:
// bytes in, the statement and its lines or the reason it was refused out. No window, no data
// file: the worksheet stores what this returns, and the tests and the fuzz target call it alone.
//
// Both layouts a bank sends are read alike: a tag at the start of each line, or the whole body
// after "<OFX>" on one line. A tag is found wherever the file's bytes happen to break, and a
// transaction of any length is read. Input is bounded (kMaxStatementBytes, kMaxStatementLines).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/values/date.h"

namespace crvm2::bankrec {

inline constexpr std::size_t kMaxStatementBytes = 64u << 20; // far beyond a year of any account
inline constexpr std::size_t kMaxStatementLines = 1'000'000;

struct StatementLine {
    std::string transType;   // TRNTYPE, cut to 10
    crv::Date date;          // the first 8 characters of DTPOSTED
    int32_t time = 0;        // the 6 characters after them read as one number (143000), 0 when absent
    int64_t amountCents = 0; // TRNAMT with two decimals, the file's sign (negative leaves the account)
    std::string fitId;       // FITID, cut to 60
    std::string checkNo;     // CHECKNUM without leading blanks and zeros; "n/a" when none is left
    std::string name;        // NAME, cut to 50, blank when absent
    std::string memo;        // MEMO, cut to 50, blank when absent
    friend bool operator==(const StatementLine&, const StatementLine&) = default;
};

struct Statement {
    std::string accountId;   // ACCTID, cut to 20
    std::string accountType; // ACCTTYPE, cut to 20
    crv::Date dtStart, dtEnd;
    bool hasLedgerBalance = false;
    int64_t balanceCents = 0; // BALAMT inside LEDGERBAL
    crv::Date dtAsOf;         // DTASOF inside LEDGERBAL; blank when the file has none
    std::vector<StatementLine> lines; // in file order
};

struct ReadResult {
    bool ok = false;
    std::string refusal; // when !ok: the message to show, e.g. "ERROR - This file is not in the correct format."
    std::string title;   // its title, when it has one
    Statement statement;          // the file's first statement
    std::vector<Statement> others; // the statements of further accounts, in file order
};

ReadResult readStatement(std::string_view bytes);
// What readStatement says of a file beyond kMaxStatementBytes, for a caller that does not read it.
ReadResult refusedAsTooLarge();

} // namespace crvm2::bankrec
