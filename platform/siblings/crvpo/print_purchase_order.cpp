#include "platform/siblings/crvpo/print_purchase_order.h"

#include "platform/crvdata/globals/globals.h"

namespace crvpo {

namespace {
int64_t& printed()
{
    static int64_t id = 0;
    return id;
}
} // namespace

void PRINTPURCHASEORDERSERVER() { printed() = int64_t(crvdata::DECIMALVARIABLE.number().toDouble()); }
int64_t lastPrintedOrder() { return printed(); }

} // namespace crvpo
