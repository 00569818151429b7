#pragma once
// Which files the job-number and cost-code change converts, in its order, and which fields:
// every field of the company's layouts that holds a job id or a cost code.
#include <string>
#include <vector>

#include "crvm2/maintenance/rules.h"
#include "platform/runtime/data/schema.h"

namespace crvm2::maint {

enum class JobStepKind {
    Plain,
    LedgerLines, // lines with a job only; their code pair keys are rebuilt
    Budgets,     // the budget's code pair keys are rebuilt
    PayrollJobs, // payroll detail lines of type "Job" only
    LimitList,   // the rule depends on the row's limit type
    JobImages,   // attachments of jobs only
    Settings,    // the distribution values and the next job id of the settings record
};

struct JobStep {
    const char* label;
    const char* file;
    JobStepKind kind = JobStepKind::Plain;
};
// The files whose place and label the change knows; the others follow them by name.
const std::vector<JobStep>& jobSteps();

struct JobField {
    int field;
    CodeRule rule;
    int pairedWith = -1; // a job range: the lower bound of this upper one
};
struct JobFileStep {
    std::string label;
    const crv::data::FileDesc* desc;
    JobStepKind kind;
    std::vector<JobField> fields;
};
// Every data file that holds a job id or a cost code, with those fields, and the settings step
// in its place.
std::vector<JobFileStep> jobPlan();

// The fifteen distribution values of the settings record that may hold a cost code.
const std::vector<const char*>& settingsDistributions();

} // namespace crvm2::maint
