#include "series_probe.h"

#include "crvm2/overview/dashboard/series.h"

namespace ovwtest {

std::vector<std::pair<std::string, crvm2::Money>> arAgingPoints()
{
    std::vector<std::pair<std::string, crvm2::Money>> out;
    for (size_t i = 1; i <= crvm2::ARAgingGraphQueue.records(); ++i) {
        const auto& e = crvm2::ARAgingGraphQueue.entry(i);
        out.emplace_back(std::string(e.ARQLABEL.clip()), e.ARQVALUE);
    }
    return out;
}

} // namespace ovwtest
