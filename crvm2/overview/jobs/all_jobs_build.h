#pragma once
// The rows of the all-jobs overview: one per job of the "Job Overview" selection, with the
// sums of its cost lines and its work-in-progress figures, and the totals of all rows.
#include <cstdint>
#include <string>

#include "crvm2/overview/jobs/all_jobs_values.h"
#include "platform/runtime/queue/queue.h"
#include "platform/runtime/values/str.h"

namespace crvm2::jobs {

struct JobRow {
    crv::Str<10> JTQJOBID;
    crv::Str<50> JTQJOBNAME;
    JobMoney JTQCONTRACT, JTQBILLED, JTQRECEIVED, JTQBUDGET, JTQCOSTS, JTQLABOR, JTQMANHOURS, JTQMATERIAL,
        JTQSUBCONTRACT, JTQEQUIPMENT, JTQGENERAL, JTQBURDEN, JTQORIGINALCONTRACT, JTQRETAINED,
        JTQREMAININGTORECEIVE, JTQREMAININGTOBILL, JTQBILLEDNOTRECEIVED, JTQCASHMARGIN;
    double JTQPERCENTMARKUP = 0;
    JobMoney JTQPRIORYEARSCOST, JTQCOLUMN3, JTQCOLUMN4, JTQCOLUMN5, JTQCOLUMN6, JTQCOLUMN7, JTQCOLUMN8, JTQCOLUMN9,
        JTQCOLUMN10, JTQCOLUMN11, JTQCOLUMN12, JTQCOLUMN13, JTQCOLUMN15, JTQCOLUMN16, JTQCOLUMN17, JTQCOLUMN18,
        JTQCOLUMN19, JTQCOLUMN20, JTQCOLUMN21, JTQESTIMATEDTOTALCOST, JTQPRIORYEARSPROFIT, JTQPRIORYEARSBILLINGS;
};
crv::QueueFields queueFields(JobRow& r);

// One bar of the jobs graph.
struct GraphRow {
    uint32_t CQRECORD = 0;
    crv::Str<15> CQCOSTCODE;
    crv::Str<50> CQDESCRIPTION;
    JobMoney CQBUDGET, CQCOST, CQPROJECTED;
    crv::Decimal<7, 2> CQPERCENT;
    JobMoney CQUNITBUDGET, CQUNITSTODATE;
    crv::Str<8> CQUNITNAME;
    crv::Decimal<15, 2> CQCOSTPERCENT; // cost far over a small budget must not overflow it
    uint8_t CQBUDGETPERCENT = 100;
    crv::Decimal<7, 2> CQPROJECTEDPERCENT;
};

struct JobList {
    crv::Queue<JobRow> rows;
    crv::Queue<GraphRow> graph;
    // The window's own totals of the Income Summary tab and the man hours.
    JobMoney totalOrigContract, totalCurrContract, totalBilled, totalRetained, totalReceived, totalRemaining,
        totalManHours;
    std::string filter; // the selection as a filter over JCH: fields
    bool failedFilter = false;
};

// Reads the user's "Job Overview" limits record into the JCLIMITS buffer (files open); false,
// with the buffer cleared, when the user has none. Each user keeps their own selection.
bool readJobOverviewLimits();

// The filter text of the selection in the JCLIMITS buffer (LIMLIST open for a list selection).
// Job ids go in as quoted literals. A list selection without jobs selects no job.
std::string selectionFilter();

// Empties and refills the list from the selection (JCHEADER, JCCOST, JCLIMITS, LIMLIST and
// JCMANAGER open); sets OvJobsLimited and the module totals.
void buildJobList(JobList& list);

// Adds the cost of the cost line in the JCC buffer to the sum of its cost type; a labour line
// also adds its hours. A line of another type adds to none.
void addByCostType(JobMoney& labor, JobMoney& manHours, JobMoney& material, JobMoney& subcontract, JobMoney& equipment,
                   JobMoney& general, JobMoney& burden);

// The figures of the row in the buffer that follow from its stored and summed values.
void calcJobTotals(JobRow& row);

} // namespace crvm2::jobs
