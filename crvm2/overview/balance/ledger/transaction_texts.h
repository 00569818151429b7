#pragma once
// Texts the transaction view derives from its line.
#include <cstdint>
#include <string>
#include <string_view>

namespace crvm2::balance {

// The tip of the voucher button: a direct deposit by its description first, then an EFT by
// its check number, else a check.
std::string voucherTip(std::string_view description, std::string_view checkNo);
// The line's void state: blank, what it voids (a link below its own number) or that a later
// line voided it, at most 30 characters.
std::string voidMessage(uint32_t voidLink, uint32_t record, std::string_view reason);

} // namespace crvm2::balance
