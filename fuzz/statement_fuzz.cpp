// Any bytes given to the statement reader: no crash, no hang, memory bounded by the input, and
// what it reads keeps the widths the stored lines have.
#include <cstdlib>
#include <string_view>

#include "crvm2/bankrec/statement_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto r = crvm2::bankrec::readStatement({reinterpret_cast<const char*>(data), size});
    if (r.ok == !r.refusal.empty())
        std::abort();
    for (const auto& l : r.statement.lines)
        if (l.fitId.size() > 60 || l.name.size() > 50 || l.memo.size() > 50 || l.checkNo.size() > 15 ||
            l.transType.size() > 10 || l.checkNo.empty())
            std::abort();
    if (r.statement.accountId.size() > 20 || r.statement.accountType.size() > 20)
        std::abort();
    return 0;
}
