#pragma once
// Marks of a manager ("P" + id as 7 digits) and a superintendent ("S" + id) in JCH:ManagerMarks.
#include <cstdint>
#include <string>

namespace crvm2::jobs {

// The marks text less the first occurrence of each mark (0: that mark is left alone).
std::string withoutMarks(std::string marks, uint32_t managerId, uint32_t superId);
// Takes the marks off every job, in one transaction on JCHEADER (open). A transaction that
// cannot begin is reported and the jobs are written all the same; a write or commit that
// fails is reported with its reason.
void removeManagerMarks(uint32_t managerId, uint32_t superId);

} // namespace crvm2::jobs
