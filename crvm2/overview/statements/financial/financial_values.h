#pragma once
// The financial overview's module-wide values: its figures and graph point tables (one copy
// for the process, shared by every thread, so the report prints what the window computed
// last), and the statement format being set up.
#include <cstdint>

#include "crvm2/overview/dashboard/money.h"
#include "platform/runtime/queue/queue.h"
#include "platform/runtime/values/decimal.h"
#include "platform/runtime/values/str.h"

namespace crvm2 {

// The GLS:STATEMENTID of the format SetupOverview sets up; its callers may set it first.
inline uint16_t MOD_CurrentFormat = 0;

namespace financial {

using Ratio = crv::Decimal<5, 2>;

struct Figures {
    // Balance sheet
    Money CURRENTASSETS, TOTALASSETS, FIXEDASSETS, CURRENTLIABILITIES, EQUITY, LIABILITIESANDEQUITY,
        LONGTERMLIABILITIES, TOTALLIABILITIES, OTHERASSETS, OTHERLIABILITIES;
    Ratio CL_EQUITY, LTL_EQUITY, TL_EQUITY, LIQUID1, LIQUID2;
    // Income statement (year to date)
    Money SALES, COSTS, INDIRECTCOSTS, GENADMIN, OTHERINCOME, OTHEREXPENSE, GROSSPROFIT, MISCELLANEOUS,
        OPERATINGPROFIT, PRETAXPROFIT, TAX, NETPROFIT;
    Ratio COSTPERCENT, INDIRECTCOSTSPERCENT, GROSSPROFITPERCENT, GENADMINPERCENT, MISCELLANEOUSPERCENT,
        OPERATINGPROFITPERCENT, OTHERINCOMEPERCENT, OTHEREXPENSEPERCENT, PRETAXPROFITPERCENT, TAXPERCENT,
        NETPROFITPERCENT;
    // Burden
    Money YTDLABOR, YTDMATERIAL, YTDSUBCONTRACT, YTDEQUIPMENT, YTDGENERAL, YTDBURDEN, YTDTOTALCOSTS;
    Ratio GALABOR, GAMATERIAL, GASUBCONTRACT, GAEQUIPMENT, GAGENERAL, GABURDEN, GATOTAL;
    Ratio ILABOR, IMATERIAL, ISUBCONTRACT, IEQUIPMENT, IGENERAL, IBURDEN, ITOTAL;
    // Active jobs
    Money TOTALJOBORIGINALCONTRACTS, TOTALJOBCONTRACTS, TOTALCHANGEORDERS, TOTALBILLED, TOTALRECEIVED,
        TOTALJOBCOSTS;
    crv::Decimal<11, 2> TOTALRETAINED, TOBEBILLED, TOBERECEIVED;
    Money TOTALLABOR, TOTALMATERIALS, TOTALSUBCONTRACT, TOTALEQUIPMENT, TOTALGENERAL, TOTALBURDEN;
    Money TOTALPROJECTEDCOST, TOTALPROJECTEDPROFIT, TOTALPROFITTODATE;
    Ratio TOTALPERCENTCOMPLETE, TOTALPROFITRATE;
};

inline Figures MOD;

// A graph point: number (drawing order), value, label.
struct Point25 { uint8_t NUMBER = 0; Money VALUE; crv::Str<25> LABEL; };
struct Point20 { uint8_t NUMBER = 0; Money VALUE; crv::Str<20> LABEL; };
crv::QueueFields queueFields(Point25& r);
crv::QueueFields queueFields(Point20& r);

inline crv::Queue<Point25> AQ, LQ;                 // assets; liabilities and equity
inline crv::Queue<Point20> PLQ, RPQ, JPQ, TQ;      // income, share of revenue, job profit, cost types

} // namespace financial
} // namespace crvm2
