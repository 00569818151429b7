#pragma once
// The ledger module's financial statement and subsidiary schedule reports and their limits
// lists, in the least form other modules call.
#include <cstdint>
#include <string_view>

#include "platform/siblings/crvgl/financial_limits.h"

namespace crvgl {

// The limits record of one print in the GLLIMITS buffer (its id already set): the report's name
// in Title ("Financial Statement" or "Subsidiary Schedule"), the description, the period in
// FiscalPeriodFrom (and FiscalPeriodTo for the statement), the format id in full in
// StatementFormatToPrint, for the statement the letter "M" in Account1 and the period, account and
// subsidiary switches set.
void setStatementLimits(bool financialStatement, std::string_view description, uint16_t period, uint16_t format);

} // namespace crvgl
