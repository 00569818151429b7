// The outstanding lines of a completed reconciliation, rebuilt from the account's trail.
#include <string>
#include <unordered_map>
#include <vector>

#include "crvdata/GLRECTRN.h"
#include "crvdata/GLTRANS.h"
#include "crvdata/PREMP.h"
#include "crvm2/bankrec/prior.h"
#include "crvm2/bankrec/rec_files.h"
#include "crvm2/bankrec/rec_lists.h"
#include "crvm2/frame/pay_rights.h"

namespace crvm2::bankrec {

using namespace crvdata;

bool mayShowAmount() { return GLT.EmployeeID == 0 || mayShowAmount(readPayRights()); }

bool mayShowAmount(const PayRights& rights)
{
    if (GLT.EmployeeID == 0)
        return true;
    if (!rights.pay)
        return false;
    if (rights.executive)
        return true;
    OpenFiles f({&PREMP});
    PREMP.clear();
    PRE.EmployeeID = GLT.EmployeeID;
    // An employee that cannot be read is treated as executive: nothing shows that might not.
    return PREMP.fetch(PREMP.KeyEmployeeID) == 0 && PRE.Executive == 0;
}

bool buildPriorOutstanding(const crv::Str<12>& account, uint32_t recordID, crv::Date cutoff, bool* masked)
{
    if (masked)
        *masked = false;
    auto& q = OutstandingQueue();
    q.free();
    OpenFiles f({&GLTRANS, &GLRECTRN, &PREMP});
    const PayRights rights = readPayRights();
    // Which reconciliation cleared each line: the trail read once, the earliest on a repeat.
    std::unordered_map<uint32_t, uint32_t> clearedBy;
    GLRECTRN.clear();
    if (GLRECTRN.set() != 0)
        return false;
    int e;
    while ((e = GLRECTRN.next()) == 0) {
        uint32_t& by = clearedBy[GLRT.GLTransID];
        if (by == 0 || GLRT.GLRecID < by)
            by = GLRT.GLRecID;
    }
    if (e != 33)
        return false;
    struct Line {
        OutstandingEntry entry;
        uint32_t by;
        bool shown;
    };
    std::vector<Line> lines;
    // Where the account's trail begins: its earliest cleared line. Other accounts' trails do not
    // count, so an account reconciled before the others keeps its early lines.
    crv::Date earliest;
    GLTRANS.clear();
    GLT.AccountNumber = account;
    if (GLTRANS.set(GLTRANS.KeyAccountNumber, GLTRANS.KeyAccountNumber) != 0)
        return false;
    while ((e = GLTRANS.next()) == 0 && GLT.AccountNumber == account) {
        const auto it = clearedBy.find(GLT.RecordID);
        const uint32_t by = it == clearedBy.end() ? 0 : it->second;
        if (by && GLT.TransDate != 0 && (earliest == 0 || GLT.TransDate < earliest))
            earliest = GLT.TransDate;
        if (cutoff != 0 && GLT.TransDate > cutoff)
            continue;
        if (by != 0 && by <= recordID)
            continue; // cleared by this reconciliation or an earlier one
        OutstandingEntry o;
        o.OQCHECKNO = GLT.CheckNo;
        std::string sort(GLT.CheckNo.clip());
        if (sort.size() < 20)
            sort.insert(0, 20 - sort.size(), '0');
        o.OQCHECKSORT = sort;
        o.OQDATE = GLT.TransDate;
        o.OQDESCRIPTION = GLT.Description;
        const bool shown = mayShowAmount(rights);
        if (shown) {
            if (GLT.CreditDebit == "D")
                o.OQAMOUNT = GLT.Amount;
            else
                o.OQAMOUNT = crv::Number(0) - GLT.Amount;
        }
        o.OQRECORDID = GLT.RecordID;
        o.OQFISCALPERIOD = uint32_t(GLT.FiscalPeriod.number().toInt());
        o.OQFPLABEL = GLT.FiscalPeriodLabel;
        lines.push_back({o, by, shown});
    }
    if (e != 0 && e != 33)
        return false;
    for (const Line& l : lines) {
        if (earliest != 0 && l.entry.OQDATE < earliest)
            continue;
        OutstandingEntry& o = q;
        o = l.entry;
        q.add();
        if (masked && !l.shown)
            *masked = true;
    }
    q.sort(crv::asc(q.OQCHECKNO));
    return true;
}

} // namespace crvm2::bankrec
