// Column names of the series lists, so that graphs take their points by field name.
#include "crvm2/overview/dashboard/series.h"

namespace crvm2 {

using crv::ref;

crv::QueueFields queueFields(ARGraphRow& r)
{
    return {{"RQLABEL", ref(r.RQLABEL)}, {"RQAMOUNT1", ref(r.RQAMOUNT1)}, {"RQSORT", ref(r.RQSORT)}};
}
crv::QueueFields queueFields(ARAgingGraphRow& r)
{
    return {{"ARQNUMBER", ref(r.ARQNUMBER)}, {"ARQVALUE", ref(r.ARQVALUE)}, {"ARQLABEL", ref(r.ARQLABEL)}};
}
crv::QueueFields queueFields(APGraphRow& r)
{
    return {{"APQNUMBER", ref(r.APQNUMBER)}, {"APQVALUE", ref(r.APQVALUE)}, {"APQLABEL", ref(r.APQLABEL)}};
}
crv::QueueFields queueFields(JobGraphRow& r)
{
    return {{"JQNUMBER", ref(r.JQNUMBER)}, {"JQLABEL", ref(r.JQLABEL)}, {"JQVALUE", ref(r.JQVALUE)}};
}
crv::QueueFields queueFields(EquipGraphRow& r)
{
    return {{"EQNUMBER", ref(r.EQNUMBER)}, {"EQVALUE", ref(r.EQVALUE)}, {"EQLABEL", ref(r.EQLABEL)}};
}
crv::QueueFields queueFields(CashGraphRow& r)
{
    return {{"CQNUMBER", ref(r.CQNUMBER)}, {"CQVALUE", ref(r.CQVALUE)}, {"CQLABEL", ref(r.CQLABEL)}};
}
crv::QueueFields queueFields(ProfitGraphRow& r)
{
    return {{"PQNUMBER", ref(r.PQNUMBER)}, {"PQLABEL", ref(r.PQLABEL)}, {"PQVALUE", ref(r.PQVALUE)},
            {"PQREVENUE", ref(r.PQREVENUE)}};
}
crv::QueueFields queueFields(PayrollGraphRow& r)
{
    return {{"GQNUMBER", ref(r.GQNUMBER)}, {"GQAMOUNT", ref(r.GQAMOUNT)}, {"GQLABEL", ref(r.GQLABEL)}};
}
crv::QueueFields queueFields(POGraphRow& r)
{
    return {{"POQNUMBER", ref(r.POQNUMBER)}, {"POQVALUE", ref(r.POQVALUE)}, {"POQLABEL", ref(r.POQLABEL)}};
}

} // namespace crvm2
