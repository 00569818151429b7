#pragma once
// The exported procedures of the custom forms, favourites and the universal job report.
#include "crvm2/reportforms/favourites.h"
#include "crvm2/reportforms/report_manager.h"
#include "crvm2/reportforms/universal_report.h"
