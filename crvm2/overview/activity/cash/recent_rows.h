#pragma once
// What the recent-transaction lists compute per row, from the record buffers the row was read into.
#include <cstdint>
#include <string>

#include "crvm2/overview/dashboard/money.h"

namespace crvm2::cash {

// The receipt's payer: the joined customer's name, or its miscellaneous source when the receipt
// names no customer.
std::string receiptPayer();

// The signed-on user's payroll rights; both denied when the user's record cannot be read.
struct PayRights {
    uint8_t amounts = 0;   // may see pay
    uint8_t executive = 0; // may see executives' paychecks
};
PayRights payRights();

// A paycheck's regular, overtime and premium hours and earnings and its net pay; the amounts are
// blank for a user without the right to see pay.
struct PayrollFigures {
    Money hours, earnings, netPay;
};
PayrollFigures payrollFigures(const PayRights& rights);

// Where the equipment log entry in the buffer was charged.
std::string equipmentLogDistribution();

} // namespace crvm2::cash
