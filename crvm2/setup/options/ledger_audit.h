#pragma once
// The audit texts the receivables and payables options share: rates and amounts through their
// pictures without leading blanks, quoted texts without trailing blanks, and the days of a
// term named by the term's new type.
#include <string>

#include "crvm2/setup/options/audit_trail.h"
#include "platform/runtime/values/str.h"

namespace crvm2::setup {

std::string auditRate(const crv::Value& v);   // "6.500%"
std::string auditAmount(const crv::Value& v); // "1,000.00"

// label, old rate, " to ", new rate
AuditedSetting auditRateFromTo(crv::VarRef field, std::string label);
AuditedSetting auditAmountFromTo(crv::VarRef field, std::string label);
// label, the new text without trailing blanks, "'"
AuditedSetting auditQuotedSetTo(crv::VarRef field, std::string label);
// label, old, "' to '", new, "'"
AuditedSetting auditQuotedFromTo(crv::VarRef field, std::string label);
// dayLabel or daysLabel, by whether the term's type is now "D", then the new number.
AuditedSetting auditDays(crv::VarRef field, const crv::Str<1>& type, std::string dayLabel, std::string daysLabel);

} // namespace crvm2::setup
