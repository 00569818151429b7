#pragma once
// What would spoil a page on paper: a text, line or box that leaves the paper (less a margin
// the printer cannot reach), two texts that overprint each other, or a text wider than the box
// it was given (it runs into its neighbour's place). Texts are measured in
// the font they are drawn with, where drawPage puts them. Needs the Qt application
// (ensureGuiApplication).
#include <string>
#include <vector>

#include "platform/runtime/report/page.h"

namespace crv::pdf {

// One line per fault, naming the texts ("\"RFI #:\" overprints \"A-100\""); empty when none.
std::vector<std::string> pageLayoutFaults(const report::Page& page, int margin = 0);

} // namespace crv::pdf
