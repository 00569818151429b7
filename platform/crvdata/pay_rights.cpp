#include "platform/crvdata/pay_rights.h"

#include "crvdata/GLTRANS.h"
#include "crvdata/PREMP.h"
#include "crvdata/USERFILE.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/data/layout.h"

namespace crvdata {

PayRights readPayRights()
{
    using namespace crvdata;
    PayRights r;
    if (USERFILE.open() != 0)
        return r;
    const USERFILE_Record saved = USR;
    USERFILE.clear();
    USR.UserID = USERID;
    if (USERFILE.fetch(USERFILE.KeyUserID) == 0) {
        r.pay = USR.PRAmounts == 1;
        r.executive = USR.PRExecutive == 1;
    }
    USR = saved;
    USERFILE.close();
    return r;
}

bool isPayrollFile(std::string_view file)
{
    // The payroll module's files all carry its prefix; the job-cost wage table and the payroll
    // liability deposits are payroll's too, under other names.
    if (file.size() > 2 && crv::data::equalNoCase(file.substr(0, 2), "PR"))
        return true;
    for (const char* f : {"JCWAGE", "PLDDEP"})
        if (crv::data::equalNoCase(file, f))
            return true;
    return false;
}

bool holdsPayrollLines(std::string_view file) { return crv::data::equalNoCase(file, "GLTRANS"); }

bool isPayrollLine(const crvdata::GLTRANS_Record& line) { return line.EmployeeID > 0; }

bool seesLine(const PayRights& rights, const crvdata::GLTRANS_Record& line)
{
    using namespace crvdata;
    if (!isPayrollLine(line))
        return true;
    if (!rights.pay)
        return false;
    if (rights.executive)
        return true;
    uint8_t executive = 1;
    const PREMP_Record saved = PRE;
    const bool opened = PREMP.open() == 0;
    if (opened) {
        PREMP.clear();
        PRE.EmployeeID = decltype(PRE.EmployeeID)(line.EmployeeID);
        if (PREMP.fetch(PREMP.KeyEmployeeID) == 0)
            executive = PRE.Executive;
        PREMP.close();
    }
    PRE = saved;
    return rights.seesPayOf(executive);
}

} // namespace crvdata
