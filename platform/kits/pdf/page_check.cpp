#include "platform/kits/pdf/page_check.h"

#include <QRectF>
#include <algorithm>
#include <cmath>

#include "platform/kits/pdf/draw_page.h"

namespace crv::pdf {
namespace {

using report::PageOp;

std::string quoted(const PageOp& op)
{
    std::string t = op.text;
    t.erase(0, t.find_first_not_of(' '));
    t.erase(t.find_last_not_of(' ') + 1);
    return "\"" + t + "\"";
}

std::string where(const QRectF& r)
{
    return "(" + std::to_string(int(r.left())) + "," + std::to_string(int(r.top())) + ")-(" +
           std::to_string(int(r.right())) + "," + std::to_string(int(r.bottom())) + ")";
}

// Lines and boxes as the area they cover; a line of no width still has its length.
QRectF shapeArea(const PageOp& op)
{
    return QRectF(QPointF(std::min(op.x, op.x + op.w), std::min(op.y, op.y + op.h)),
                  QPointF(std::max(op.x, op.x + op.w), std::max(op.y, op.y + op.h)));
}

} // namespace

std::vector<std::string> pageLayoutFaults(const report::Page& page, int margin)
{
    std::vector<std::string> faults;
    const QRectF paper(margin, margin, page.size.width - 2 * margin, page.size.height - 2 * margin);
    // A pixel's worth of slack: glyph boxes of neighbouring lines may touch.
    constexpr double slack = 2;
    auto inside = [&](const QRectF& r) {
        return r.left() >= paper.left() - slack && r.top() >= paper.top() - slack &&
               r.right() <= paper.right() + slack && r.bottom() <= paper.bottom() + slack;
    };
    std::vector<std::pair<const PageOp*, QRectF>> texts;
    for (const PageOp& op : page.ops) {
        switch (op.kind) {
        case PageOp::Text:
        case PageOp::PageOfPages: {
            const QRectF r = textExtent(op);
            if (r.isEmpty())
                break;
            if (!inside(r))
                faults.push_back(quoted(op) + " at " + where(r) + " leaves the paper");
            texts.emplace_back(&op, r);
            break;
        }
        case PageOp::Line:
        case PageOp::Box:
        case PageOp::Ellipse:
        case PageOp::Image:
        case PageOp::Graph:
            if (!inside(shapeArea(op)))
                faults.push_back(std::string(1, char(op.kind)) + " at " + where(shapeArea(op)) + " leaves the paper");
            break;
        }
    }
    for (const auto& [op, r] : texts)
        // A text wider than the box it was given runs into its neighbour's place.
        if (op->w > 0 && r.width() > op->w + slack)
            faults.push_back(quoted(*op) + " needs " + std::to_string(int(std::ceil(r.width()))) + ", its box has " +
                             std::to_string(op->w));
    for (size_t i = 0; i < texts.size(); ++i)
        for (size_t j = i + 1; j < texts.size(); ++j) {
            const QRectF both = texts[i].second.intersected(texts[j].second);
            if (both.width() > slack && both.height() > slack)
                faults.push_back(quoted(*texts[i].first) + " overprints " + quoted(*texts[j].first) + " at " +
                                 where(both));
        }
    return faults;
}

} // namespace crv::pdf
