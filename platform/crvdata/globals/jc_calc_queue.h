#pragma once
// The job-cost calculation rows of one job, one per cost code, that the job-cost
// calculation fills and the job overview windows read by the cost line's entry mask.
#include <vector>

#include "platform/runtime/values/decimal.h"
#include "platform/runtime/values/str.h"

namespace crvdata {

struct JCCalcRow {
    crv::Str<24> JobEntryMask;              // the cost line's key: job, cost code and type
    double PercentComplete = 0;             // read by the cost-type figures
    double PercentShown = 0;                // the second percent, shown in the cost list's "%" column
    crv::Decimal<15, 2> ProjectedCost;
    crv::Decimal<15, 2> CostToDate;
    crv::Decimal<15, 2> ProjectedVariance;
    crv::Decimal<15, 2> CurrentVariance;
};

class JCCalcQueue {
public:
    void add(const JCCalcRow& row) { rows_.push_back(row); }
    // The row of a cost line, or null: a cost line without a row counts as all zeros.
    const JCCalcRow* find(std::string_view jobEntryMask) const
    {
        for (const JCCalcRow& r : rows_)
            if (r.JobEntryMask == jobEntryMask)
                return &r;
        return nullptr;
    }
    size_t size() const { return rows_.size(); }
    bool empty() const { return rows_.empty(); }
    auto begin() const { return rows_.begin(); }
    auto end() const { return rows_.end(); }
    void clear() { rows_.clear(); }

private:
    std::vector<JCCalcRow> rows_;
};

} // namespace crvdata
