#include "crvm2/bankrec/statement_lines.h"

#include <limits>

#include "platform/runtime/values/str.h"
#include "platform/runtime/values/text.h"

namespace crvm2::bankrec {

using namespace crvdata;

bool sameAccount(std::string_view stored, std::string_view account)
{
    // The account keys compare without case, so the walks do too.
    return crv::upper(crv::clipView(stored)) == crv::upper(crv::clipView(account));
}

std::vector<StoredLine> accountLines(std::string_view account)
{
    std::vector<StoredLine> out;
    GLRECDET.clear();
    GLRD.GLAccount = account;
    if (GLRECDET.set(GLRECDET.KeyAccount, GLRECDET.KeyAccount, {&GLRD.Marked, &GLRD.Date}))
        return out;
    while (GLRECDET.next() == 0 && sameAccount(GLRD.GLAccount.view(), account))
        out.push_back({GLRECDET.position(), GLRD.Marked, GLRD.Date});
    return out;
}

std::vector<PeriodLine> periodLines(std::string_view account, crv::Date from, crv::Date to)
{
    std::vector<PeriodLine> out;
    GLRECDET.clear();
    GLRD.GLAccount = account;
    GLRD.Date = to;
    if (GLRECDET.set(GLRECDET.KeyAccDate, GLRECDET.KeyAccDate))
        return out;
    while (GLRECDET.next() == 0 && sameAccount(GLRD.GLAccount.view(), account) && GLRD.Date >= from)
        out.push_back({GLRECDET.position(), GLRD});
    return out;
}

} // namespace crvm2::bankrec
