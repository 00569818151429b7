#pragma once
// Which fields of which files the job-number and cost-code change converts, in its order.
#include <vector>

#include "crvm2/maintenance/rules.h"

namespace crvm2::maint {

enum class JobStepKind {
    Plain,
    LedgerLines, // job lines only; their code pair keys are rebuilt
    Budgets,     // the budget's code pair keys are rebuilt
    PayrollJobs, // payroll detail lines of type "Job" only
    LimitList,   // the rule depends on the row's limit type
    JobImages,   // attachments of jobs only
    Settings,    // the distribution values of the settings record
};

struct JobField {
    const char* field;
    CodeRule rule;
    const char* pairedWith = nullptr; // a job range: the lower bound of this upper one
};

struct JobStep {
    const char* label;
    const char* file;
    std::vector<JobField> fields;
    JobStepKind kind = JobStepKind::Plain;
};
const std::vector<JobStep>& jobSteps();

// The fifteen distribution values of the settings record that may hold a cost code.
const std::vector<const char*>& settingsDistributions();

} // namespace crvm2::maint
