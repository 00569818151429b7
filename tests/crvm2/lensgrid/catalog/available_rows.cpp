#include "tests/crvm2/lensgrid/catalog/available_rows.h"

#include "crvm2/lensgrid/engine/working_data.h"

using crvm2::lensgrid::AvailableQueue;

std::vector<crvm2::lensgrid::CatalogRow> availableRows()
{
    std::vector<crvm2::lensgrid::CatalogRow> rows;
    for (size_t i = 1; i <= AvailableQueue.records(); ++i) {
        AvailableQueue.get(i);
        rows.push_back({AvailableQueue.AVFIELDNAME.str(), AvailableQueue.AVPICTURE.str(), AvailableQueue.AVUSERDEF.str()});
    }
    return rows;
}

void clearAvailableRows() { AvailableQueue.free(); }
