#pragma once
// The income-statement part of a statement layout, shared by the profit figure and the
// income and profit series.
#include <cstdint>
#include <functional>
#include <string_view>

namespace crvm2 {

// The station's stored choice ("CNSetup.ini", OverviewStatementID), 0 when none.
uint32_t storedStatementID();

// Calls member with each member account of the statement's 'M' and 'S' lines from the first
// line that opens the income-statement part on; allStatements walks every layout's lines as
// one list. Uses GLGROUP and GLGRPMEM, which must be open.
void forEachIncomeMember(uint32_t statement, bool allStatements, const std::function<void(std::string_view)>& member);

} // namespace crvm2
