// The exceptions of the account-number change: a list kept for the module's lifetime and the
// form of one exception.
#include <algorithm>

#include <fmt/format.h>

#include "crvm2/maintenance/maintenance.h"
#include "crvm2/maintenance/module_values.h"
#include "crvm2/maintenance/rules.h"
#include "platform/runtime/values/str.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/rows.h"
#include "platform/runtime/window/window.h"

namespace crvm2 {

using namespace crv;
using namespace maint;

namespace {
// The entry the form edits, as the queue's entry buffer.
AccountException exceptionBuffer;
size_t bufferRow = 0; // its place in the queue, from 1

void fill(TableRows& rows)
{
    rows.clear();
    for (const AccountException& e : ExceptionQueue)
        rows.add({Value(e.from), Value(e.to)});
}
} // namespace

void ChangeGLExceptions()
{
    TableRows rows({"EQFrom", "EQTo"});
    fill(rows);
    Window w("ChangeGLExceptions", "Exceptions");
    const int list = w.list({}, "80L(2)|M~Current Last Digit(s)~@s10@80L(2)|M~Change To~@s10@", &rows);
    const int insert = w.button("&Insert");
    const int change = w.button("&Change");
    const int remove = w.button("&Delete");
    const int close = w.button("Close");
    w.ctl(close).isCancel = true;
    if (!ExceptionQueue.empty())
        w.ctl(list).selected = 1;

    auto openForm = [&] {
        ChangeGLExceptionsDetail();
        if (ExceptionAction == 'O') {
            const std::string entered = exceptionBuffer.from;
            std::stable_sort(ExceptionQueue.begin(), ExceptionQueue.end(),
                             [](const AccountException& a, const AccountException& b) { return a.from < b.from; });
            fill(rows);
            for (size_t i = 0; i < ExceptionQueue.size(); ++i)
                if (ExceptionQueue[i].from == entered) {
                    w.ctl(list).selected = i + 1;
                    break;
                }
        }
        w.display();
    };

    w.open();
    while (w.accept()) {
        const size_t row = w.choice(list);
        const bool doubleClick = w.event() == event::Accepted && w.field() == list && w.keyCode() == 5;
        if (w.event() != event::Accepted)
            continue;
        if (w.field() == insert) {
            exceptionBuffer = {};
            ExceptionQueue.push_back(exceptionBuffer);
            bufferRow = ExceptionQueue.size();
            ExceptionAction = 'I';
            openForm();
        } else if ((w.field() == change || doubleClick) && row >= 1 && row <= ExceptionQueue.size()) {
            exceptionBuffer = ExceptionQueue[row - 1];
            bufferRow = row;
            ExceptionAction = 'C';
            openForm();
        } else if (w.field() == remove && row >= 1 && row <= ExceptionQueue.size()) {
            ExceptionQueue.erase(ExceptionQueue.begin() + long(row - 1));
            fill(rows);
            w.ctl(list).selected = std::min(row, ExceptionQueue.size());
            w.display();
        } else if (w.field() == close) {
            w.post(event::CloseWindow);
        }
    }
}

void ChangeGLExceptionsDetail()
{
    Str<10> from, to;
    from = exceptionBuffer.from;
    to = exceptionBuffer.to;
    const bool inserting = ExceptionAction == 'I';
    Window w("ChangeGLExceptionsDetail", inserting ? "Inserting an Exception" : "Changing an Exception");
    w.prompt("Current Last Digit(s):");
    w.entry({ref(from), "EQ:From"}, "@s10");
    w.prompt("Change to:");
    w.entry({ref(to), "EQ:To"}, "@s10");
    const int ok = w.button("OK");
    w.ctl(ok).isDefault = true;
    const int cancel = w.button("Cancel");
    w.ctl(cancel).isCancel = true;
    bool done = false;
    w.open();
    while (w.accept()) {
        if (w.event() == event::Accepted && w.field() == ok) {
            w.update();
            const size_t wanted = clipped(DigitsToAdd).size() + from.clip().size();
            if (to.clip().size() != wanted) {
                message(wanted == 1 ? std::string("The value in the 'Change To' field must be 1 digit in length.")
                                    : fmt::format("The value in the 'Change To' field must be {} digits in length.", wanted),
                        "Incorrect Number of Digits", Icon::None);
                continue;
            }
            exceptionBuffer = {std::string(from.clip()), std::string(to.clip())};
            if (bufferRow >= 1 && bufferRow <= ExceptionQueue.size())
                ExceptionQueue[bufferRow - 1] = exceptionBuffer;
            ExceptionAction = 'O';
            done = true;
            w.post(event::CloseWindow);
        } else if (w.event() == event::Accepted && w.field() == cancel) {
            w.post(event::CloseWindow);
        }
    }
    // A new exception left with Cancel leaves no blank row behind.
    if (!done && inserting && bufferRow >= 1 && bufferRow <= ExceptionQueue.size())
        ExceptionQueue.erase(ExceptionQueue.begin() + long(bufferRow - 1));
    if (!done && ExceptionAction != 'O')
        ExceptionAction = inserting ? 'I' : 'C';
}

} // namespace crvm2
