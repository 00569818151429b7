#pragma once
// The least form of a ledger report's standard limits window: the ranges of one limits record,
// each a "from" and a "to" entry. GLOBALREQUEST 1 inserts the record in the file's buffer
// (numbered first by number()), 2 changes the record last read; OK writes it and answers
// GLOBALRESPONSE 1, Cancel leaves the file as it was and answers 2. A write that fails is
// shown with the runtime's error text and the window stays open.
#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/data/file.h"
#include "platform/runtime/values/value.h"

namespace crvmisc {

// select, when given, is the record's flag that turns the range on: OK sets it to 1 when the
// range (or another range sharing the flag) has a bound, else 0, as the report reading it expects.
struct LimitRange {
    std::string prompt;
    crv::VarRef from, to;
    std::string picture;
    crv::VarRef select = {};
};

void limitsForm(crv::data::File& file, const std::string& procedure, const std::string& title,
                const std::vector<LimitRange>& ranges, const std::function<int()>& number);

} // namespace crvmisc
