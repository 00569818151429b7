#include "crvm2/overview/statements/financial/layout_reads.h"

#include "crvdata/GLBAL.h"
#include "crvdata/GLDEPMEM.h"
#include "crvdata/GLSTMT.h"

namespace crvm2::financial {

using namespace crvdata;

std::vector<GLGRPMEM_Record> lineMembers(uint16_t group)
{
    std::vector<GLGRPMEM_Record> out;
    GLGRPMEM.clear();
    GLGM.GroupID = group;
    GLGRPMEM.set(GLGRPMEM.KeyGroupID, GLGRPMEM.KeyGroupID);
    while (GLGRPMEM.next() == 0 && GLGM.GroupID == group)
        out.push_back(GLGM);
    return out;
}

std::vector<uint16_t> departmentMembers(uint16_t group)
{
    std::vector<uint16_t> out;
    GLDEPMEM.clear();
    GLDM.GroupID = group;
    GLDEPMEM.set(GLDEPMEM.KeyGroupID, GLDEPMEM.KeyGroupID);
    while (GLDEPMEM.next() == 0 && GLDM.GroupID == group)
        out.push_back(GLDM.MemberGroupID);
    return out;
}

bool accountBalance(std::string_view account, uint16_t period, Money& activity, Money& running)
{
    GLBAL.clear();
    GLBAL_.AccountNumber = account;
    GLBAL_.FiscalPeriod = period;
    if (GLBAL.fetch(GLBAL.KeyAccountFP) != 0) {
        activity = Money(), running = Money();
        return false;
    }
    activity = GLBAL_.Balance, running = GLBAL_.RunningBalance;
    return true;
}

crv::QueueFields queueFields(FormatRow& r)
{
    return {{"GLS:DESCRIPTION", crv::ref(r.DESCRIPTION)}, {"GLS:STATEMENTID", crv::ref(r.STATEMENTID)}};
}

void fillFormats(crv::Queue<FormatRow>& q, bool byKey)
{
    q.free();
    GLSTMT.clear();
    if (byKey)
        GLSTMT.set(GLSTMT.KeyStatementID);
    else
        GLSTMT.set();
    while (GLSTMT.next() == 0)
        if (GLS.MultiCompany == 0) {
            q.DESCRIPTION = GLS.Description;
            q.STATEMENTID = GLS.StatementID;
            q.add();
        }
    GLSTMT.clear();
}

size_t rowOfFormat(crv::Queue<FormatRow>& q, uint16_t id)
{
    for (size_t i = 1; i <= q.records(); ++i)
        if (q.get(i) == 0 && q.STATEMENTID == id)
            return i;
    return 0;
}

} // namespace crvm2::financial
