#pragma once
// The payables test list: what the balance back-up's payables side found open, per invoice
// and per vendor, for checking its payables figures by hand (BROWSETESTQ shows them).
#include <cstdint>

#include "crvm2/overview/dashboard/money.h"
#include "platform/runtime/queue/queue.h"

namespace crvm2 {

struct TestInvoiceRow {
    uint32_t TQVENDOR = 0;
    uint32_t TQINVOICE = 0;
    Money TQTRADE, TQRET, TQSUB;
};
struct TestVendorRow {
    uint32_t VTQVENDOR = 0;
    Money VTQTRADE, VTQSUB, VTQRET;
};
struct VendorRow {
    uint32_t VQVENDORID = 0;
    Money VQTRADE, VQSUB, VQRET;
};
crv::QueueFields queueFields(TestInvoiceRow& r);
crv::QueueFields queueFields(TestVendorRow& r);
crv::QueueFields queueFields(VendorRow& r);

inline crv::Queue<TestInvoiceRow> TestQ;       // per invoice, in the order the invoices were read
inline crv::Queue<TestVendorRow> VendorTestQ; // per vendor, by vendor id
inline crv::Queue<VendorRow> VendorQ;          // not shown; kept empty
inline Money TQTOTALAMT, TQTOTALSUB, TQTOTALRET;

// The list window (exported as BROWSETESTQ).
void BrowseTestQ();

} // namespace crvm2
