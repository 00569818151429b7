#pragma once
// The receivables overview's aging report, from the limits record in the ARLIMITS buffer (its
// customer range or list): the customers the overview lists, each with the figures of its row
// (the buckets adding up to its total), and the report's totals.
#include <array>
#include <functional>
#include <string>

#include "crvm2/overview/dashboard/figures.h"

namespace crvm2::ledgers {

// captions: the headings of the three aging periods and of the last ("91+ Days"). shown, when
// given, decides with the customer in the ARCUST buffer which customers print (one aging
// period's); subtitle names them under the report's title.
void PrintReceivablesAging(const OverviewFigures& figures, const std::array<std::string, 4>& captions,
                           std::function<bool()> shown = {}, const std::string& subtitle = {});

} // namespace crvm2::ledgers
