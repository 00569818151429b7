// The year-to-date profit from the income-statement part of a statement layout, and the
// choice of that layout.
#include <filesystem>

#include "crvdata/GLBAL.h"
#include "crvdata/GLGROUP.h"
#include "crvdata/GLGRPMEM.h"
#include "crvdata/GLSTMT.h"
#include "crvdata/SYSTEMS.h"
#include "crvm2/overview/dashboard/figures.h"
#include "crvm2/overview/dashboard/module_values.h"
#include "crvm2/overview/dashboard/sections.h"
#include "crvm2/overview/dashboard/statement.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/files/ini_file.h"

namespace crvm2 {

uint32_t storedStatementID()
{
    const std::filesystem::path ini = std::filesystem::path(crvdata::INIPATH.str()) / "CNSetup.ini";
    crv::IniFile file(ini);
    const std::string text = file.get("Wexmoor Corvana", "OverviewStatementID");
    uint32_t id = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            break;
        id = id * 10 + uint32_t(c - '0');
    }
    return id;
}

void forEachIncomeMember(uint32_t statement, bool allStatements, const std::function<void(std::string_view)>& member)
{
    using namespace crvdata;
    bool started = false;
    GLGROUP.set(GLGROUP.KeySortID);
    while (GLGROUP.next() == 0) {
        if (!allStatements && GLG.StatementID != statement)
            continue;
        if (!started && !GLG.StatementStart)
            continue;
        started = true;
        if (GLG.Type[0] != 'M' && GLG.Type[0] != 'S')
            continue;
        const uint16_t group = GLG.GroupID;
        GLGM.GroupID = group;
        GLGRPMEM.set(GLGRPMEM.KeyGroupID, GLGRPMEM.KeyGroupID);
        // A member row without an account stands for "no member".
        while (GLGRPMEM.next() == 0 && GLGM.GroupID == group)
            if (!GLGM.AccountNumber.blank())
                member(GLGM.AccountNumber.clip());
    }
}

namespace ov {

void chooseStatement()
{
    using namespace crvdata;
    OvStatementID = 0;
    SYSTEMS.clear();
    SYSTEMS.set();
    SYSTEMS.next();
    if (SYS.MULTIPLESTATEMENTS != 1)
        return;
    OvStatementID = storedStatementID();
    if (OvStatementID == 0) {
        GLSTMT.set();
        OvStatementID = GLSTMT.next() == 0 ? GLS.StatementID : 1;
    }
}

void profit(OverviewFigures& f)
{
    using namespace crvdata;
    SYSTEMS.clear();
    SYSTEMS.set();
    SYSTEMS.next();
    if (SYS.MULTIPLESTATEMENTS == 0)
        OvStatementID = 1;
    Money& p = f.YTDPROFIT;
    p = Money();
    const uint16_t period = uint16_t(CURRENTFISCALPERIOD);
    // A member without a balance for the period adds nothing.
    forEachIncomeMember(OvStatementID, false, [&](std::string_view account) {
        GLBAL_.AccountNumber = account;
        GLBAL_.FiscalPeriod = period;
        if (GLBAL.fetch(GLBAL.KeyAccountFP) == 0)
            sub(p, GLBAL_.RunningBalance);
    });
}

} // namespace ov
} // namespace crvm2
