// The outstanding lines of a completed reconciliation, rebuilt from the account's trail.
#include <algorithm>
#include <string>

#include "crvdata/GLRECTRN.h"
#include "crvdata/GLTRANS.h"
#include "crvdata/PREMP.h"
#include "crvm2/bankrec/prior.h"
#include "crvm2/bankrec/rec_files.h"
#include "crvm2/bankrec/rec_lists.h"
#include "crvm2/frame/pay_rights.h"

namespace crvm2::bankrec {

using namespace crvdata;

bool mayShowAmount()
{
    if (GLT.EmployeeID == 0)
        return true;
    const PayRights rights = readPayRights();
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

namespace {

// The reconciliation that cleared the line in the GLT: buffer, the earliest one when there are
// several; 0 when none did.
uint32_t clearedBy(uint32_t transID)
{
    GLRECTRN.clear();
    GLRT.GLTransID = transID;
    uint32_t by = 0;
    if (GLRECTRN.set(GLRECTRN.KeyGLTransID, GLRECTRN.KeyGLTransID) != 0)
        return 0;
    while (GLRECTRN.next() == 0 && GLRT.GLTransID == transID)
        if (by == 0 || GLRT.GLRecID < by)
            by = GLRT.GLRecID;
    return by;
}

} // namespace

bool buildPriorOutstanding(const crv::Str<12>& account, uint32_t recordID, crv::Date cutoff)
{
    auto& q = OutstandingQueue();
    q.free();
    OpenFiles f({&GLTRANS, &GLRECTRN, &PREMP});
    // Where the account's trail begins: its earliest cleared line. Other accounts' trails do not
    // count, so an account reconciled before the others keeps its early lines.
    crv::Date earliest;
    auto eachLine = [&](auto&& visit) {
        GLTRANS.clear();
        GLT.AccountNumber = account;
        if (GLTRANS.set(GLTRANS.KeyAccountNumber, GLTRANS.KeyAccountNumber) != 0)
            return false;
        int e;
        while ((e = GLTRANS.next()) == 0 && GLT.AccountNumber == account)
            visit();
        return e == 0 || e == 33;
    };
    struct Line {
        uint32_t id;
        crv::Date date;
        uint32_t by;
    };
    std::vector<Line> lines;
    const bool read = eachLine([&] {
        const uint32_t by = clearedBy(GLT.RecordID);
        if (by && GLT.TransDate != 0 && (earliest == 0 || GLT.TransDate < earliest))
            earliest = GLT.TransDate;
        lines.push_back({GLT.RecordID, GLT.TransDate, by});
    });
    if (!read)
        return false;
    for (const Line& l : lines) {
        if (cutoff != 0 && l.date > cutoff)
            continue;
        if (earliest != 0 && l.date < earliest)
            continue;
        if (l.by != 0 && l.by <= recordID)
            continue; // cleared by this reconciliation or an earlier one
        GLTRANS.clear();
        GLT.RecordID = l.id;
        if (GLTRANS.fetch(GLTRANS.KeyRecordID) != 0)
            continue;
        OutstandingEntry& o = q;
        o = OutstandingEntry();
        o.OQCHECKNO = GLT.CheckNo;
        std::string sort(GLT.CheckNo.clip());
        if (sort.size() < 20)
            sort.insert(0, 20 - sort.size(), '0');
        o.OQCHECKSORT = sort;
        o.OQDATE = GLT.TransDate;
        o.OQDESCRIPTION = GLT.Description;
        if (mayShowAmount()) {
            if (GLT.CreditDebit == "D")
                o.OQAMOUNT = GLT.Amount;
            else
                o.OQAMOUNT = crv::Number(0) - GLT.Amount;
        }
        o.OQRECORDID = GLT.RecordID;
        o.OQFISCALPERIOD = uint32_t(GLT.FiscalPeriod.number().toInt());
        o.OQFPLABEL = GLT.FiscalPeriodLabel;
        q.add();
    }
    q.sort(crv::asc(q.OQCHECKNO));
    return true;
}

} // namespace crvm2::bankrec
