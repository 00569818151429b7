#include "crvm2/overview/balance/ledger/transaction_texts.h"

#include "platform/runtime/values/text.h"

namespace crvm2::balance {

std::string voucherTip(std::string_view description, std::string_view checkNo)
{
    if (crv::clipView(description) == "Direct Deposit")
        return "View PDF Image of Direct Deposit Voucher";
    if (checkNo.substr(0, 3) == "EFT")
        return "View PDF Image of EFT Voucher";
    return "View PDF Image of Check";
}

std::string voidMessage(uint32_t voidLink, uint32_t record, std::string_view reason)
{
    const std::string r(crv::clipView(reason));
    if (voidLink == 0)
        return {};
    if (voidLink < record)
        return r.empty() ? "Voids a Prior Transaction" : r.substr(0, 30);
    return r.empty() ? std::string("Voided") : ("Voided - " + r).substr(0, 30);
}

} // namespace crvm2::balance
