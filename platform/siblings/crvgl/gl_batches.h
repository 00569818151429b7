#pragma once
// The ledger's journal batches in their least working form: the batch list (BROWSEGLBATCH,
// also the batch look-up LOOKUPGLBATCH with the select request), a batch's lines, one journal
// entry of two lines, and the posting of a batch to the ledger. A batch (GLBATCH) holds entry
// groups (GLTRANSGROUP, by GLTG:BatchID) of lines (GLTRANSB, by GLTB:GroupID) until it is posted.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "platform/runtime/values/date.h"
#include "platform/runtime/values/decimal.h"

namespace crvgl {

// GLOBALREQUEST 4: the chosen batch in the GLBATCH buffer, GLOBALRESPONSE 1; else the list to
// make, look into and post batches.
void BROWSEGLBATCH();
void LOOKUPGLBATCH();
// GLOBALREQUEST 4: the chosen account in the GLMASTERALIAS buffer, GLOBALRESPONSE 1.
void BROWSEGLMASTERALIAS();

// A batch is named by a number from 1 to 9999 written without leading zeros: the reconciliation
// takes its batch by that number. The number, or 0 when the id is none.
uint16_t batchNumber(std::string_view id);
// The reason an id cannot name a batch, "" when it can.
std::string batchIdProblem(std::string_view id);

// What every line of an entry is held to before it is written or posted: an account of the
// chart that is not the current year's earnings account (only the year's close moves that), a
// period on file whose dates hold the line's date, and for an income or expense account no
// period of an earlier fiscal year, whose result is already carried in retained earnings.
class EntryRules {
public:
    // Reads the periods and the earnings account; false with the reason.
    bool load(std::string& why);
    // "" when the line may post, else the reason, worded to follow "Entry 3 of batch 12 ".
    std::string check(std::string_view account, uint16_t period, crv::Date date);
    // The period's first and last day; false when it is not on file.
    bool periodDates(uint16_t period, crv::Date& first, crv::Date& last) const;
    const std::map<uint16_t, crv::Date>& ends() const { return ends_; }
    // The account's type as the chart holds it ("" when not in the chart).
    std::string accountType(std::string_view account);

private:
    std::map<uint16_t, crv::Date> ends_;
    std::map<std::string, std::string, std::less<>> types_;
    std::string earnings_;
    int currentYear_ = 0;
};
// The year a period's balances run in (its end date's); income and expense start again each year.
int yearOf(uint16_t period, const std::map<uint16_t, crv::Date>& ends);
bool incomeStatementType(std::string_view accountType);

struct PostedBatch {
    int entries = 0;
    int lines = 0;
};
// Posts every entry of the batch to the ledger in one transaction: each line becomes a posted
// GLTRANS line under a journal number of its entry, the account balances of its period and
// the later ones move, a statement line recorded by a bank line names its ledger line
// (GLRD:GLTransID) and waits no longer (GLRD:GLTransBID 0), and the entries leave the batch.
// An entry that does not balance, or names an account or period that does not exist, posts
// nothing of the batch. False with the reason; nothing is changed then.
bool postGLBatch(const std::string& batchId, PostedBatch& posted, std::string& why);

// The next entry group number (GLTRANSGROUP numbers its records itself: after the highest),
// for a caller inside its transaction over GLTRANSGROUP; 0 or the error.
int nextGroupID(int16_t& id);

struct JournalEntry {
    std::string batchId;
    uint16_t fiscalPeriod = 0;
    crv::Date date;
    std::string account, offsetAccount, checkNo, description;
    crv::Decimal<15, 2> amount; // debits the account when positive, credits it when negative
};
// One entry group of two lines in the batch; false with the reason, nothing written.
bool addJournalEntry(const JournalEntry& e, std::string& why);

// A line of an unposted entry as its form changes it.
struct EntryLine {
    uint32_t recordId = 0;
    int64_t version = 0; // as read: another station's change since refuses the write
    std::string account, checkNo, description;
    crv::Date date;
    crv::Decimal<15, 2> debit, credit;
};
// Writes the line's account, date, check number, description and side with only those fields,
// the entry's totals following; false with the reason, nothing written.
bool changeEntryLine(const EntryLine& l, std::string& why);
// Removes a line, or the whole entry of the line (wholeEntry), from its batch; the statement
// lines they recorded wait for a batch line again. False with the reason, nothing removed.
bool deleteEntryLines(uint32_t recordId, bool wholeEntry, std::string& why);

} // namespace crvgl
