#pragma once
// The job-number and cost-code change without its window: every file converted inside one
// transaction that stays open until the user keeps or undoes the whole of it.
#include <memory>

#include "crvm2/maintenance/account_change.h"
#include "crvm2/maintenance/rules.h"

namespace crvm2::maint {

class Conversion;

class JobConversion {
public:
    JobConversion();
    ~JobConversion(); // an open run is rolled back

    // Holds every file and converts it; on Done the transaction is still open, for keep().
    // Mismatch when the job ids or cost codes on file do not have the old lengths: the rule
    // converts only values of the old length, and the others would stay as they are.
    RunResult convert(const JobChange& change, const RunDisplay& display = {});
    // Writes the settings record (its converted distributions and new lengths) in the same
    // transaction and commits; Done only once the commit succeeded.
    RunResult keep();
    void undo();

private:
    std::unique_ptr<Conversion> run_;
    std::vector<std::pair<int, std::string>> settings_; // converted distributions by field
};

} // namespace crvm2::maint
