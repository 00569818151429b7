#pragma once
// AvailableQueue's rows, read apart from the window code: the queue's key() and the window's
// key names cannot share a translation unit.
#include <vector>

#include "crvm2/lensgrid/catalog/catalog.h"

std::vector<crvm2::lensgrid::CatalogRow> availableRows();
void clearAvailableRows();
