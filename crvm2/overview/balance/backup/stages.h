#pragma once
// The stages of the balance back-up computation, each in its own file.
#include <cstdint>
#include <functional>

#include "crvm2/overview/balance/backup/backup_figures.h"

namespace crvm2::balback {

// Called after each stage: the window's progress bar moves one step.
using Step = std::function<void()>;

// The subsidiary sides, after the ledger stages (they use the ledger figures and detail rows).
void receivablesSide(uint16_t fpTo, uint32_t currentPeriod, const Step& step);
void payablesSide(uint16_t fpTo, uint32_t currentPeriod, const Step& step);
void jobsSide(uint16_t fpTo, uint32_t currentPeriod, const Step& step);

// "(" + account + ") " + its description, or "**Account Does Not Exist" when it is missing.
crv::Str<60> accountText(const crv::Str<12>& account, bool clipDescription);

// The detail row of an account, added with these values when there is none; left current.
BalanceDetailRow& detailRow(crv::Queue<BalanceDetailRow>& q, const crv::Str<12>& account,
                            const char* subsidiaryDescription);

// Shown by the window in red while not zero.
inline Money absolute(const Money& m)
{
    Money r;
    r.setRaw(m.raw() < 0 ? -m.raw() : m.raw());
    return r;
}

} // namespace crvm2::balback
