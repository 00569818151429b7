#pragma once
// The reads of a statement layout that the overview and the chooser share: a line's members,
// a consolidated line's member lines, an account's balances for a period, and the company's
// own formats. The files must be open.
#include <cstdint>
#include <string_view>
#include <vector>

#include "crvdata/GLGRPMEM.h"
#include "crvm2/overview/dashboard/money.h"
#include "platform/runtime/queue/queue.h"
#include "platform/runtime/values/str.h"

namespace crvm2::financial {

std::vector<crvdata::GLGRPMEM_Record> lineMembers(uint16_t group);
std::vector<uint16_t> departmentMembers(uint16_t group);
// The period's activity and its closing balance; both 0, and false, without a balance record.
bool accountBalance(std::string_view account, uint16_t period, Money& activity, Money& running);

// A statement format as the format lists show it.
struct FormatRow {
    crv::Str<50> DESCRIPTION;
    uint16_t STATEMENTID = 0;
};
crv::QueueFields queueFields(FormatRow& r);
// The formats with GLS:MultiCompany 0 (consolidation formats are never offered), in record order
// or, byKey, in GLS:KEYSTATEMENTID order. GLSTMT must be open; its buffer is left cleared.
void fillFormats(crv::Queue<FormatRow>& q, bool byKey);
// The row of the format in the list, from 1; 0 when it is not there.
size_t rowOfFormat(crv::Queue<FormatRow>& q, uint16_t id);

} // namespace crvm2::financial
