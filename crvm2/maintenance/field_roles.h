#pragma once
// What a stored field holds, read from its file's layout. The account-number and the job-number
// changes convert every field whose role is theirs, so a field a schema gains is converted
// without being listed anywhere, and no field is missed because a list forgot it.
#include <vector>

#include "crvm2/maintenance/rules.h"
#include "platform/runtime/data/schema.h"

namespace crvm2::maint {

// A general-ledger account number: text of an account's width (10, 12, 14 or 24) named as one
// ("AccountNumber", "GLAccount", "Account3", "ControlAccount", "WCEmployerAcct", "LaborControl").
bool holdsAccount(const crv::data::FileDesc& d, int field);
// A job id: text of 10 named "JobID", "JobID2", "JobFrom", "JobTo", "DefaultJob", "ShipToJob".
bool holdsJobId(const crv::data::FileDesc& d, int field);
// A cost code: true with the rule of the form the file stores it in.
bool holdsCostCode(const crv::data::FileDesc& d, int field, CodeRule& rule);

// The data files of a company that a conversion walks: every registered file that is no alias
// of another and not the settings record, which the conversions change in its buffer. By name.
std::vector<const crv::data::FileDesc*> companyFiles();

// The fields of a file with the role, in record order.
std::vector<int> accountFieldsOf(const crv::data::FileDesc& d);

} // namespace crvm2::maint
