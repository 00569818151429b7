#pragma once
// The job-number and cost-code change without its window: every file converted inside one
// transaction that stays open until the user keeps or undoes the whole of it.
#include <memory>

#include "crvm2/maintenance/account_change.h"
#include "crvm2/maintenance/rules.h"

namespace crvm2::maint {

class Conversion;

// The job ids and cost codes on file of another length than the old one, which a run leaves as
// they are: the first few of each, and how many there are.
struct LeftAsTheyAre {
    std::vector<std::string> jobs, codes;
    size_t jobCount = 0, codeCount = 0;
};

class JobConversion {
public:
    JobConversion();
    ~JobConversion(); // an open run is rolled back

    // Holds every file and converts it; on Done the transaction is still open, for keep().
    // Only values of the old length are converted; left() names the others.
    RunResult convert(const JobChange& change, const RunDisplay& display = {});
    const LeftAsTheyAre& left() const { return left_; }
    // Writes the settings record (its converted distributions and new lengths) in the same
    // transaction and commits; Done only once the commit succeeded.
    RunResult keep();
    void undo();

private:
    std::unique_ptr<Conversion> run_;
    std::vector<std::pair<int, std::string>> settings_; // converted distributions by field
    LeftAsTheyAre left_;
};

} // namespace crvm2::maint
