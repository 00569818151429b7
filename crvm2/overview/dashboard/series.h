#pragma once
// The overview's graph series: module-wide lists, one per graph, shared by the graph window
// and the report. One entry is one point; the point number orders the points.
#include <string_view>

#include "crvm2/overview/dashboard/money.h"
#include "platform/runtime/queue/queue.h"
#include "platform/runtime/values/str.h"

namespace crvm2 {

struct ARGraphRow { crv::Str<20> RQLABEL; Money RQAMOUNT1; uint8_t RQSORT = 0; };
struct ARAgingGraphRow { uint8_t ARQNUMBER = 0; Money ARQVALUE; crv::Str<20> ARQLABEL; };
struct APGraphRow { uint8_t APQNUMBER = 0; Money APQVALUE; crv::Str<20> APQLABEL; };
struct JobGraphRow { uint8_t JQNUMBER = 0; crv::Str<20> JQLABEL; Money JQVALUE; };
struct EquipGraphRow { uint8_t EQNUMBER = 0; Money EQVALUE; crv::Str<20> EQLABEL; };
struct CashGraphRow { uint8_t CQNUMBER = 0; Money CQVALUE; crv::Str<50> CQLABEL; };
struct ProfitGraphRow { uint8_t PQNUMBER = 0; crv::Str<10> PQLABEL; Money PQVALUE; Money PQREVENUE; };
struct PayrollGraphRow { uint8_t GQNUMBER = 0; Money GQAMOUNT; crv::Str<20> GQLABEL; };
struct POGraphRow { uint8_t POQNUMBER = 0; Money POQVALUE; crv::Str<20> POQLABEL; };

crv::QueueFields queueFields(ARGraphRow& r);
crv::QueueFields queueFields(ARAgingGraphRow& r);
crv::QueueFields queueFields(APGraphRow& r);
crv::QueueFields queueFields(JobGraphRow& r);
crv::QueueFields queueFields(EquipGraphRow& r);
crv::QueueFields queueFields(CashGraphRow& r);
crv::QueueFields queueFields(ProfitGraphRow& r);
crv::QueueFields queueFields(PayrollGraphRow& r);
crv::QueueFields queueFields(POGraphRow& r);

inline crv::Queue<ARGraphRow> ARGraphQueue; // kept by the figure refresh, drawn by the report
inline crv::Queue<ARAgingGraphRow> ARAgingGraphQueue;
inline crv::Queue<APGraphRow> APGraphQueue;
inline crv::Queue<JobGraphRow> JobGraphQueue;
inline crv::Queue<EquipGraphRow> EquipGraphQueue;
inline crv::Queue<CashGraphRow> CashGraphQueue;
inline crv::Queue<ProfitGraphRow> ProfitGraphQueue;
inline crv::Queue<PayrollGraphRow> PayrollGraphQueue;
inline crv::Queue<POGraphRow> POGraphQueue;

// Where a series is built: the graph window, or the report, whose cash points count the
// skipped accounts too and whose income and profit points read every statement's lines.
enum class SeriesFor { Window, Report };

// Fills the list of a graph kind ("AR", "AP", "JC", "EQ", "Cash", "Credit", "Profit", "PR",
// "PO"); false for any other kind, which fills nothing. The receivables, payables and job
// series copy the figures in use on this thread (figuresInUse()); the others read the ledgers
// as they stand.
bool buildGraphSeries(std::string_view kind, SeriesFor use = SeriesFor::Window);

struct OverviewFigures;
void fillARGraphQueue(const OverviewFigures& f); // the receivables list of the refresh, from its figures

// The open amount of the purchase order in the POMASTER buffer: its amount, less what its
// lines reconciled when it is partly reconciled. PODETAIL must be open.
Money openAmount();

} // namespace crvm2
