#pragma once
// Places the attachments and notes tabs of a payroll view inside the sheet area that starts at
// (x, y) and is width by height dialog units.
#include "crvm2/overview/ledgers/drill_tabs.h"
#include "crvm2/overview/ledgers/layout.h"

namespace crvm2::payroll {

inline void placeDrillTabs(crv::Window& w, const ledgers::DrillTabs& tabs, int x, int y, int width, int height,
                           int imageWidth, int imageHeight)
{
    using ledgers::at;
    const int listWidth = width - imageWidth - 24, buttonsY = y + height - 18;
    for (crv::Control& c : w.controls())
        if (c.type == crv::CtlType::Prompt && c.text == "Use the Insert button or Drag files from Explorer")
            at(w, c.feq, x + 4, y + 4, listWidth, 8);
    at(w, tabs.imageList, x + 4, y + 16, listWidth, height - 38);
    at(w, tabs.image, x + listWidth + 12, y + 16, imageWidth, imageHeight);
    at(w, tabs.changeImage, x + 4, buttonsY, 50, 14);
    at(w, tabs.deleteImage, x + 58, buttonsY, 50, 14);
    at(w, tabs.insertImage, x + 112, buttonsY, 50, 14);
    at(w, tabs.noteList, x + 4, y + 4, width - 8, height - 26);
    int bx = x + 4;
    if (!w.ctl(tabs.printNotes).hide) {
        at(w, tabs.printNotes, bx, buttonsY, 50, 14);
        bx += 54;
    }
    // The notes list's own buttons, known by their labels.
    for (const char* label : {"?INSERT:3", "?CHANGE:3", "?DELETE:2"})
        for (crv::Control& c : w.controls())
            if (c.label == label) {
                at(w, c.feq, bx, buttonsY, 50, 14);
                bx += 54;
            }
}

} // namespace crvm2::payroll
