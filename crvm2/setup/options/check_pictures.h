#pragma once
// Pictures of the check stocks and of printed copies, drawn by the module itself: each stock's
// layout (where the check lies on the sheet, its stubs, dot-matrix margins, shaded boxes) as a
// small page, kept as a PNG in the user's private work folder.
#include <string>

namespace crvm2::setup {

// The layout of a stock, from its description ("Laser form with check on top (multi-rate, no
// shaded boxes)"); drawn once, then the same file. "" when the stock has no picture (custom and
// designed formats) or it could not be drawn.
std::string checkStockPicture(bool payables, const std::string& code, const std::string& description);
// Three pages printed twice, in collated or uncollated order.
std::string copiesPicture(bool collated);

} // namespace crvm2::setup
