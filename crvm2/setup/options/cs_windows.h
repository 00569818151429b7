#pragma once
// The cash-sales, credit-card and inventory options, and the lien-waiver formats of payables.
#include <string>

namespace crvm2 {

void SetupOptionsCS();  // "Cash Sales Setup Options"
void SetupOptionsCC();  // "Credit Card Setup Options"
void SetupOptionsIN();  // "Inventory Setup Options"
// The APLIMITS record "Lien Waivers" in its buffer: GLOBALREQUEST 2 change, 1 insert (no record).
void LienWaiverSetup(); // "Lien Waiver Form Selection"

namespace setup {

// The report name of the one APLIMITS record that holds the lien-waiver formats.
inline constexpr const char* kLienWaiversReport = "Lien Waivers";

// The payables options' "Lien Release Forms": keeps the first "Lien Waivers" record and removes
// any further ones (in one transaction; a failure removes none and says so), then opens
// LienWaiverSetup on the one left, or to add it when there is none. False when the clean-up
// failed and the window was not opened.
bool openLienReleaseForms();

// The name the merchant password of the open company is kept under in the user's secret store:
// by the company's own identity, not its folder. Empty when the identity cannot be read (the
// thread's error says why). Saving, a copy of the books in another folder first gets an
// identity of its own, so that its password never replaces the original company's.
std::string merchantPasswordSecretName(bool saving = false);

} // namespace setup
} // namespace crvm2
