#pragma once
// Checks how a shown form lays out its window, as a person would see it: every visible control
// inside its window, its container and the screen; no two overlapping unless one holds the
// other; every button with a text or an icon; every text fitting its control in the font it
// is drawn with. Tests call it on each window they open.
#include <string>
#include <vector>

namespace crv::qt {

class Form;

// One line per fault, naming the control; empty when the window lays out well.
std::vector<std::string> layoutFaults(const Form& f);

// Before the Qt application is made: the offscreen platform with one screen of this size, so
// that windows are laid out for it. Leaves any other platform the environment names.
void useOffscreenScreen(int width, int height);

} // namespace crv::qt
