#pragma once
// The balance back-up: the ledger's control accounts beside the subsidiary ledgers as of the
// period FPTo. One copy of the figures and detail lists for the module; the window shows them
// and the report prints them as the last computation left them. Every amount carries 15
// digits, wide enough for a large company's totals.
#include <cstdint>
#include <functional>

#include "crvm2/overview/dashboard/money.h"
#include "platform/runtime/queue/queue.h"
#include "platform/runtime/values/date.h"
#include "platform/runtime/values/str.h"

namespace crvm2 {

// The figures; names are those of the window's controls.
struct BalanceBackFigures {
    // Receivables
    crv::Str<40> ARTRADEDESC, ARRETDESC;
    Money GLARTRADE, ARTRADE, ARTRADEDIFF;
    Money GLARRET, ARRET, ARRETDIFF;
    Money GLARTOTAL, ARTOTAL;
    // Payables
    crv::Str<40> APTRADEDESC, APSUBDESC, APRETDESC;
    Money GLAPTRADE, APTRADE, APTRADEDIFF;
    Money GLAPSUB, APSUB, APSUBDIFF;
    Money GLAPRET, APRET, APRETDIFF;
    Money GLAPTOTAL, APTOTAL;
    // Job income and costs
    crv::Str<40> JOBINCOMEDESC, JCLABORDESC, JCMATERIALDESC, JCSUBDESC, JCEQUIPDESC, JCGENERALDESC, JCBURDENDESC;
    Money GLJOBINCOME, JOBINCOME, JOBINCOMEDIFF;
    Money GLLABOR, JCLABOR, LABORDIFF;
    Money GLMATERIAL, JCMATERIAL, MATERIALDIFF;
    Money GLSUB, JCSUB, SUBDIFF;
    Money GLEQUIP, JCEQUIP, EQUIPDIFF;
    Money GLGENERAL, JCGENERAL, GENERALDIFF;
    Money GLBURDEN, JCBURDEN, BURDENDIFF;
    Money GLJCTOTAL, JCTOTAL;
};

// Which rows the window shows: a row whose control account is not set up is hidden, and so
// are the expand buttons of ledgers with fewer than two control accounts. A difference is
// shown in red while it is not zero.
struct BalanceBackRows {
    bool ARRet = true;                 // retention receivable (description, ledger, difference)
    bool APSub = true;                 // subcontracts payable
    bool APRet = true;                 // retention payable
    bool JobIncome = true;             // the job-income row's three figures
    bool Labor = true, Material = true, Sub = true, Equip = true, General = true;
    bool Burden = true;                // also its caption and description
    bool ExpandAR = false, ExpandAP = false, ExpandSP = false;
};

inline BalanceBackFigures BalBack;
inline BalanceBackRows BalBackRows;

// One control account of a ledger with several (the window's expandable detail lists).
struct BalanceDetailRow {
    crv::Str<60> Account;               // "(" + account + ") " + its description
    Money GLAmount;
    crv::Str<40> SubsidiaryDescription; // "Accounts Receivable", "Accounts Payable", "Subcontracts Payable"
    Money SubsidiaryAmount;
    Money Difference;
    crv::Str<12> AccountNumber;         // the key rows are looked up by
};

crv::QueueFields queueFields(BalanceDetailRow& r);

// Receivables trade, payables trade and subcontracts payable accounts.
inline crv::Queue<BalanceDetailRow> ARQ;
inline crv::Queue<BalanceDetailRow> APQ;
inline crv::Queue<BalanceDetailRow> SPQ;

// The diagnostic list of the window; emptied by each computation, filled by nothing.
struct BalanceDiagnosticRow {
    uint32_t MQINVOICEID = 0, MQRECEIPTID = 0, MQCUSTID = 0;
    Money MQOPENAMOUNT, MQOPENRET;
    crv::Str<60> MQVENDORNAME;
};
crv::QueueFields queueFields(BalanceDiagnosticRow& r);
inline crv::Queue<BalanceDiagnosticRow> MQ;
inline Money MKTOTALNET, MKTOTALRET;

// Recomputes every figure, detail row and row visibility for FPTo (balance_values.h), limited
// to the lines dated on or before asOfDate when it is not 0. progress, when given, is called
// with the share done in percent after each of the 21 stages. Returns the window's stop flag,
// always false. Writes only receipts that carry no receivable account (given the trade
// account); a failed write is reported through BalanceBackWarning.
bool CalcBalanceBack(crv::Date asOfDate = 0, const std::function<void(double)>& progress = {});

// The balance and description of one control account as of FPTo (or asOfDate). With
// deptFlag, and a departmentalised income statement, the sum of the account's department
// variants. The balance has debits positive.
struct AccountBalance {
    Money amount;
    crv::Str<50> description;
};
AccountBalance GLBalanceAsOf(const crv::Str<14>& account, bool deptFlag, crv::Date asOfDate = 0);

// The message of the last computation's failed write (blank when none); the window shows it.
inline crv::Str<200> BalanceBackWarning;

} // namespace crvm2
