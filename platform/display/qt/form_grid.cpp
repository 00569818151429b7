// The form grid of a window whose definition gives no positions: prompts in the first column,
// fields in the second, the buttons that belong to a field beside it in the third, and the
// window's own buttons in a row below. A window too tall for the screen puts its sections
// (the groups that head the controls after them), or the rows of a form of one section, side
// by side.
#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>
#include <functional>
#include <map>

#include "platform/display/qt/form.h"
#include "platform/runtime/values/picture.h"

namespace crv::qt {
namespace {

// Controls that sit in the field column, beside their prompt.
bool isField(const Control& c)
{
    switch (c.type) {
    case CtlType::Entry: case CtlType::Spin: case CtlType::DropList: case CtlType::Combo:
    case CtlType::DropCombo: case CtlType::Check: case CtlType::Progress:
        return true;
    case CtlType::String: return c.use.ref.valid(); // a fixed text reads across the form
    default: return false;
    }
}

// Controls that take several lines: beside a prompt when they have one, else across.
bool isBlock(const Control& c)
{
    return c.type == CtlType::List || c.type == CtlType::Rtf || c.type == CtlType::Text;
}

bool growsDown(const Control& c)
{
    return c.type == CtlType::List || c.type == CtlType::Sheet || c.type == CtlType::Rtf ||
           (c.type == CtlType::Text && !c.singleLine);
}

// Lays out the controls of one container, in declaration order, into a grid.
class GridFill {
public:
    GridFill(const Window& w, const Units& u, std::function<QWidget*(int)> widget)
        : w_(w), u_(u), widget_(std::move(widget))
    {
    }

    // feqs: the container's controls; buttons collects those that go in the row below.
    void fill(QGridLayout* g, const std::vector<int>& feqs, std::vector<QWidget*>& buttons)
    {
        g->setColumnStretch(1, 1);
        int row = 0;
        std::vector<QWidget*> prompts;            // prompts waiting for their field
        std::map<int, std::vector<QWidget*>> labels; // labels declared before the control they serve
        std::map<int, int> rowOf;
        std::map<int, QHBoxLayout*> beside;
        auto caption = [&](QWidget* wd) { g->addWidget(wd, row++, 0, 1, 3); };
        for (size_t i = 0; i < feqs.size(); ++i) {
            const int feq = feqs[i];
            const Control& c = w_.ctl(feq);
            QWidget* wd = widget_(feq);
            if (!wd) continue;
            const Control* next = i + 1 < feqs.size() ? &w_.ctl(feqs[i + 1]) : nullptr;
            if (c.type == CtlType::Prompt && c.text.empty()) {
                wd->setFixedSize(0, 0); // no words to show: what it prompts for takes the row
                continue;
            }
            if (c.type == CtlType::Prompt) {
                if (next && next->type != CtlType::Button && (isField(*next) || isBlock(*next) || next->serves))
                    prompts.push_back(wd);
                else
                    caption(wd);
                continue;
            }
            if (c.serves > feq && c.type != CtlType::Button) {
                labels[c.serves].push_back(wd);
                continue;
            }
            if (auto served = rowOf.find(c.serves); c.serves && c.serves < feq && served != rowOf.end()) {
                {
                    QHBoxLayout*& box = beside[c.serves];
                    if (!box) {
                        // Under the list it edits, at its right.
                        box = new QHBoxLayout;
                        box->setSpacing(u_.x(2));
                        box->addStretch(1);
                        g->addLayout(box, row++, 1, 1, 2);
                    }
                    // As wide as its text: "..." is a small button at the end of its field.
                    if (c.type == CtlType::Button)
                        wd->setMaximumWidth(std::max(wd->fontMetrics().horizontalAdvance(QString::fromStdString(c.text)) + u_.x(12),
                                                     u_.y(14)));
                    else
                        sizeByPicture(c, wd);
                    if (isBlock(w_.ctl(c.serves))) box->addWidget(wd);
                    else box->insertWidget(box->count() - 1, wd);
                }
                continue;
            }
            if (c.type == CtlType::Button) {
                buttons.push_back(wd);
                continue;
            }
            if (c.type == CtlType::Region && (c.width <= 1 || c.height <= 1)) {
                wd->setFixedSize(0, 0); // a procedure's marker, shown nowhere in a grid
                continue;
            }
            std::vector<QWidget*> left = labels[feq];
            left.insert(left.end(), prompts.begin(), prompts.end());
            prompts.clear();
            const bool sized = c.type == CtlType::Entry || c.type == CtlType::Spin || c.type == CtlType::DropCombo ||
                               c.type == CtlType::Combo;
            if (sized) sizeByPicture(c, wd);
            if (isField(c) || (isBlock(c) && !left.empty())) {
                for (QWidget* l : left) g->addWidget(l, row, 0, isBlock(c) ? Qt::AlignTop | Qt::AlignLeft : Qt::Alignment());
                if (isBlock(c)) g->addWidget(wd, row, 1, 1, 2);
                else if (servedHere(feq, feqs)) {
                    // Its buttons follow it in the field's own cell.
                    auto* box = new QHBoxLayout;
                    box->setSpacing(u_.x(2));
                    box->addWidget(wd, 1);
                    box->addStretch(0);
                    g->addLayout(box, row, 1, 1, 2);
                    beside[feq] = box;
                } else
                    g->addWidget(wd, row, 1, 1, 2, sized ? Qt::AlignLeft | Qt::AlignVCenter : Qt::Alignment());
            } else {
                for (QWidget* l : left) caption(l);
                g->addWidget(wd, row, 0, 1, 3);
            }
            if (growsDown(c) || (c.type == CtlType::Image && !c.width && !c.height && w_.resizable)) g->setRowStretch(row, 1); // a scrolling page takes the room
            if (c.type == CtlType::List) wd->setMinimumHeight(u_.y(c.showHeaders ? 10 + 6 * 8 : 6 * 8));
            if ((c.type == CtlType::Text && !c.singleLine) || c.type == CtlType::Rtf) wd->setMinimumHeight(u_.y(3 * 8 + 4));
            rowOf[feq] = row++;
        }
        for (QWidget* p : prompts) caption(p);
        // A label whose control stands in another container reads on its own line.
        for (auto& [served, waiting] : labels)
            if (!rowOf.count(served))
                for (QWidget* l : waiting) caption(l);
    }

    // A control after feq in the same container belongs to it.
    bool servedHere(int feq, const std::vector<int>& feqs) const
    {
        for (int f : feqs)
            if (f > feq && w_.ctl(f).serves == feq) return true;
        return false;
    }

    // As wide as what its picture shows, within a line of a usual length.
    void sizeByPicture(const Control& c, QWidget* wd) const
    {
        const int chars = pictureWidth(c.picture);
        // A spin box's or combo's arrows take their part of the width.
        const int arrows = c.type == CtlType::Entry ? 0 : wd->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4;
        wd->setMinimumWidth(u_.x(4 * std::clamp(chars, 8, 32) + 8) + arrows);
        if (chars > 0) wd->setMaximumWidth(std::max(wd->minimumWidth(), u_.x(4 * std::min(chars, 60) + 8) + arrows));
    }

    bool hasChildren(int feq) const
    {
        for (const Control& c : w_.controls())
            if (c.parent == feq) return true;
        return false;
    }

    // A group holding nothing, at the top of the window: where a section begins.
    bool heads(int feq) const { return w_.ctl(feq).type == CtlType::Group && !hasChildren(feq); }

private:
    const Window& w_;
    const Units& u_;
    std::function<QWidget*(int)> widget_;
};

QHBoxLayout* buttonRow(const std::vector<QWidget*>& buttons)
{
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    for (QWidget* b : buttons) row->addWidget(b);
    return row;
}

// The buttons in one row, or in as many as keep each within limit pixels: a row wider than the
// screen would squeeze its buttons below their texts.
QLayout* buttonRows(const std::vector<QWidget*>& buttons, int limit, int spacing)
{
    int total = 0;
    for (QWidget* b : buttons) total += b->sizeHint().width() + spacing;
    if (total <= limit) return buttonRow(buttons);
    auto* rows = new QVBoxLayout;
    std::vector<QWidget*> row;
    int width = 0;
    for (QWidget* b : buttons) {
        const int w = b->sizeHint().width() + spacing;
        if (!row.empty() && width + w > limit) {
            rows->addLayout(buttonRow(row));
            row.clear();
            width = 0;
        }
        row.push_back(b);
        width += w;
    }
    rows->addLayout(buttonRow(row));
    return rows;
}

} // namespace

// The pieces a section may break into between its rows: never between a prompt and its field,
// a label and what it names, or a field and the controls that serve it.
std::vector<std::vector<int>> Form::rowPieces(const std::vector<int>& feqs) const
{
    const Window& w = *w_;
    std::vector<std::vector<int>> pieces(1);
    for (size_t i = 0; i < feqs.size(); ++i) {
        const Control& c = w.ctl(feqs[i]);
        bool starts = i > 0 && c.type != CtlType::Button && (!c.serves || c.serves > c.feq) &&
                      (c.type == CtlType::Prompt ? !c.text.empty() : c.type == CtlType::Check);
        if (starts) {
            const Control& before = w.ctl(feqs[i - 1]);
            starts = before.type != CtlType::Prompt && before.serves <= before.feq;
        }
        for (size_t j = i; starts && j < feqs.size(); ++j)
            if (const int s = w.ctl(feqs[j]).serves; s && s < feqs[i]) starts = false;
        if (starts && !pieces.back().empty()) pieces.emplace_back();
        pieces.back().push_back(feqs[i]);
    }
    return pieces;
}

void Form::grid()
{
    const Window& w = *w_;
    ensurePolished(); // sizes are measured in the style the widgets are drawn in
    GridFill fill(w, units_, [this](int feq) { return widgetOf(feq); });
    std::map<QWidget*, std::vector<int>> byContainer;
    for (const Control& c : w.controls()) {
        if (!widgetOf(c.feq) || c.type == CtlType::Tab) continue;
        byContainer[containerOf(c.parent)].push_back(c.feq);
    }
    for (auto& [container, feqs] : byContainer) {
        if (container == content_) continue;
        auto* g = new QGridLayout(container);
        std::vector<QWidget*> buttons;
        fill.fill(g, feqs, buttons);
        if (!buttons.empty()) g->addLayout(buttonRow(buttons), g->rowCount(), 0, 1, 3);
    }

    // The window itself: its sections in one column, or side by side when one column would
    // not fit the screen's height.
    std::vector<std::vector<int>> sections(1);
    for (int feq : byContainer[content_]) {
        if (fill.heads(feq) && !sections.back().empty()) sections.emplace_back();
        sections.back().push_back(feq);
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Room for the title bar, the menu bar and the status line.
    const int room = screen ? screen->availableGeometry().height() - units_.y(40) : 1 << 20;
    const int across = screen ? screen->availableGeometry().width() - units_.x(16) : 1 << 20;
    auto build = [&](const std::vector<size_t>& starts) {
        delete content_->layout();
        auto* v = new QVBoxLayout(content_);
        auto* columns = new QHBoxLayout;
        columns->setSpacing(units_.x(8));
        v->addLayout(columns, 1);
        std::vector<QWidget*> buttons;
        for (size_t k = 0; k < starts.size(); ++k) {
            std::vector<int> feqs;
            size_t end = k + 1 < starts.size() ? starts[k + 1] : sections.size();
            for (size_t s = starts[k]; s < end; ++s) feqs.insert(feqs.end(), sections[s].begin(), sections[s].end());
            auto* g = new QGridLayout;
            fill.fill(g, feqs, buttons);
            g->setRowStretch(g->rowCount(), 0);
            bool grows = false;
            for (int r = 0; r < g->rowCount(); ++r)
                grows = grows || g->rowStretch(r) > 0;
            auto* column = new QVBoxLayout;
            // A column with a list or a page gives it the height; others keep to the top.
            column->addLayout(g, grows ? 1 : 0);
            if (!grows) column->addStretch(0);
            columns->addLayout(column, 1);
        }
        if (!buttons.empty()) v->addLayout(buttonRows(buttons, across, v->spacing()));
        return v->sizeHint();
    };
    std::vector<size_t> best{0};
    QSize size = build(best);
    const bool tooTall = size.height() > room;
    if (tooTall && sections.size() > 1) {
        int bestHeight = size.height();
        for (size_t k = 1; k < sections.size(); ++k) {
            QSize s = build({0, k});
            if (s.height() < bestHeight) bestHeight = s.height(), best = {0, k}, size = s;
        }
    }
    if (tooTall && size.height() > room) {
        // Still too tall: a form of one section breaks between its rows, and the pieces share
        // up to four columns by the rows they hold.
        if (sections.size() == 1) sections = rowPieces(sections.front());
        std::vector<size_t> weight;
        size_t total = 0;
        for (const auto& s : sections) {
            size_t n = 0;
            for (int feq : s) n += w.ctl(feq).type != CtlType::Button && w.ctl(feq).type != CtlType::Prompt;
            weight.push_back(std::max<size_t>(n, 1));
            total += weight.back();
        }
        for (size_t n = 2; n <= 4 && n <= sections.size(); ++n) {
            std::vector<size_t> starts{0};
            size_t sum = 0;
            for (size_t k = 0; k + 1 < sections.size() && starts.size() < n; ++k) {
                sum += weight[k];
                if (sum * n >= total * starts.size()) starts.push_back(k + 1);
            }
            const QSize s = build(starts);
            if (s.width() > across) break; // more columns would not fit across either
            if (s.height() < size.height()) size = s, best = starts;
            if (s.height() <= room) break;
        }
    }
    if (tooTall) build(best);
    // A minimum set on the widget would stand in place of its layout's: the least width is
    // the layout's own.
    if (w.width && w.height) content_->setMinimumSize(units_.x(w.width), units_.y(w.height));
    else
        static_cast<QVBoxLayout*>(content_->layout())
            ->addSpacerItem(new QSpacerItem(units_.x(220), 0, QSizePolicy::Minimum, QSizePolicy::Fixed));
    // The window's own layout measured the first try: it measures again.
    content_->updateGeometry();
    layout()->invalidate();
}

} // namespace crv::qt
