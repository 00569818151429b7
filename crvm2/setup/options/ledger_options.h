#pragma once
// The receivables and payables options windows.
namespace crvm2 {

void SetupOptionsAR(); // "Accounts Receivable Setup Options"
void SetupOptionsAP(); // "Accounts Payable Setup Options"

} // namespace crvm2
