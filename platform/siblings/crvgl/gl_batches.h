#pragma once
// The ledger's journal batches in their least working form: the batch list (BROWSEGLBATCH,
// also the batch look-up LOOKUPGLBATCH with the select request), a batch's lines, one journal
// entry of two lines, and the posting of a batch to the ledger. A batch (GLBATCH) holds entry
// groups (GLTRANSGROUP, by GLTG:BatchID) of lines (GLTRANSB, by GLTB:GroupID) until it is posted.
#include <cstdint>
#include <string>

#include "platform/runtime/values/date.h"
#include "platform/runtime/values/decimal.h"

namespace crvgl {

// GLOBALREQUEST 4: the chosen batch in the GLBATCH buffer, GLOBALRESPONSE 1; else the list to
// make, look into and post batches.
void BROWSEGLBATCH();
void LOOKUPGLBATCH();
// GLOBALREQUEST 4: the chosen account in the GLMASTERALIAS buffer, GLOBALRESPONSE 1.
void BROWSEGLMASTERALIAS();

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

} // namespace crvgl
