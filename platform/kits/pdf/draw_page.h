#pragma once
// One page file's drawing operations onto any painter whose units are thousandths of an inch
// (the PDF writer at 1000 dots an inch, the previewer's page pictures scaled to it). Fonts
// are sized for the painter's device, so text comes out at its point size on each.
#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>

#include "platform/runtime/report/page.h"

class QPainter;

namespace crv::pdf {

void drawPage(QPainter& painter, const report::Page& page);

// The font a report font is drawn in on the device (null: one of 1000 dots an inch).
QFont drawingFont(const report::Font& font, const QPaintDevice* device);
// Where a text operation's ink lies on the page, in thousandths of an inch: the text as
// drawPage places it, less its leading and trailing blanks; an empty box for a blank text.
QRectF textExtent(const report::PageOp& op);

// The page's paper and orientation as Qt lays a sheet out (the page file keeps the paper as it
// lies; Qt wants it upright and turns it). A printer matches its nearest paper, a PDF the exact one.
QPageLayout pageLayout(const report::Page& page, QPageSize::SizeMatchPolicy match = QPageSize::ExactMatch);

} // namespace crv::pdf
