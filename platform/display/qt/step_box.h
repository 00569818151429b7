#pragma once
// A spin box whose arrows ask the window for the next value instead of counting themselves:
// the window knows the step (a day for a date) and the limits.
#include <QAbstractSpinBox>
#include <QLineEdit>
#include <functional>

namespace crv::qt {

class StepBox : public QAbstractSpinBox {
public:
    using QAbstractSpinBox::QAbstractSpinBox;
    std::function<void(int)> stepped; // +1 up, -1 down
    QLineEdit* edit() const { return lineEdit(); }
    void stepBy(int steps) override
    {
        if (stepped && !isReadOnly()) stepped(steps);
    }

protected:
    StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }
};

} // namespace crv::qt
