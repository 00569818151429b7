#pragma once
// The all-jobs overview's graph: budget, cost to date and projected cost per job, a page of
// 15 jobs at a time (filled to 10 rows with empty ones), sorted by a choice of the user's.
#include <string>

#include "crvm2/overview/jobs/all_jobs_build.h"
#include "platform/kits/graph/graph.h"

namespace crvm2::jobs {

struct PageRow {
    uint32_t CDQRECORD = 0;
    crv::Str<14> CDQCOSTCODE;
    crv::Str<30> CDQDESCRIPTION;
    JobMoney CDQBUDGET, CDQCOST, CDQPROJECTED;
    uint8_t CDQEMPTY = 0;
};

constexpr size_t kGraphPage = 15;

struct GraphPage {
    crv::Queue<PageRow> rows;
    size_t first = 0, last = 0; // positions in the graph rows shown, 0 when none
    bool flatten = false;
};

// "JobID", "JobName", "Budget+", "Budget-", "Cost+" or "Cost-"; renumbers and shows the first page.
void sortGraphQueue(JobList& list, GraphPage& page, const std::string& choice);
// The projection of a row from its job's cost lines (JCHEADER and JCCOST open), capped for the graph.
void calcProjectedCost(GraphRow& row);
void fillGraphPage(JobList& list, GraphPage& page, size_t first, size_t last);
void moveDown(JobList& list, GraphPage& page);
void moveUp(JobList& list, GraphPage& page);
void pageDown(JobList& list, GraphPage& page);
void pageUp(JobList& list, GraphPage& page);

crv::graph::Graph pageGraph(const GraphPage& page);
// The job id of a bar's label: all of it before " - ". The id's own width decides, not the
// settings' job number digits, which a company's ids may exceed; a label without a name is
// cut at those digits.
std::string labelledJob(std::string_view label);

} // namespace crvm2::jobs
