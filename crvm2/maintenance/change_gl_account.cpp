// The window of the account-number change: the characters to add, where they go, the
// exceptions, and the three progress bars of the run.
#include <fmt/format.h>

#include "crvdata/SYSTEMS.h"
#include "crvm2/maintenance/account_change.h"
#include "crvm2/maintenance/maintenance.h"
#include "crvm2/maintenance/module_values.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/values/picture.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/window.h"

namespace crvm2 {

using namespace crv;

using namespace crvdata;
using namespace maint;

namespace {
// The entered number as exactly n characters, leading zeros included.
std::string padded(uint32_t entered, size_t n)
{
    std::string s = std::to_string(entered);
    return s.size() < n ? std::string(n - s.size(), '0') + s : s;
}

std::string confirmation(uint8_t location)
{
    std::string t = DigitsToAdd + " will be added to the" + (location ? " end" : " beginning");
    if (ExceptionQueue.empty())
        t += " of each account number.|Do you wish to continue?";
    else {
        t += " of each account number with the following exceptions:||";
        for (const AccountException& e : ExceptionQueue)
            t += "Accounts ending in " + e.from + " will now end in " + e.to + "|";
        t += "|Do you wish to continue?";
    }
    return t.substr(0, 1000);
}
// Why the run did not start or did not finish.
void refused(const RunResult& r)
{
    if (r.outcome == RunOutcome::Refused)
        message("The program cannot gain exclusive access to the " + r.file + "| file at this time.",
                "Exclusive File Access Required", Icon::Information);
    else if (r.outcome == RunOutcome::Mismatch)
        message(fmt::format("The chart of accounts holds account numbers that do not have the {} digits the General Ledger "
                            "options give them: \"{}\" has {}.||Nothing has been changed. Only numbers of that length "
                            "can be lengthened.",
                            int(SavedAccountDigits), r.reason, r.reason.size()),
                "Digits Do Not Match", Icon::Exclamation);
    else
        message("The account numbers could not be changed: writing the " + r.file + " file failed (" + r.reason +
                    ").||Nothing has been changed.",
                "Account Number Change Failed", Icon::Exclamation);
}
} // namespace

void ChangeGLAccount()
{
    const int total = SYS.Segment1Digits + SYS.Segment2Digits + SYS.Segment3Digits;
    // Only the general-ledger options know the structure the numbers had and the one they get.
    if (SavedAccountDigits == 0 || total <= SavedAccountDigits || total > 10) {
        message("There is no increase of the account-number digits to carry out.|Raise the number of digits in the "
                "General Ledger options; they open this change when you accept them.",
                "Change G/L Account Digits", Icon::Information);
        return;
    }
    const uint8_t n = uint8_t(total - SavedAccountDigits);
    DigitsToAdd = std::string(n, '0');
    uint32_t entered = 0;
    uint8_t location = 1;
    std::string currentFile;
    double filePct = 0, batchPct = 0, overallPct = 0;

    Window w("ChangeGLAccount", "Change G/L Account Digits");
    w.icon = "gl.ico";
    const int group = w.group("G/L Account Number Change");
    w.inside(group);
    w.prompt(n == 1 ? "You have chosen to increase the length of your G/L Account numbers by 1 digit.  Please "
                      "indicate how you wish to make this change."
                    : fmt::format("You have chosen to increase the length of your G/L Account numbers by {} digits.  "
                                  "Please indicate how you wish to make this change.",
                                  int(n)));
    w.prompt(n == 1 ? "Add This Character:" : "Add These Characters:");
    const int chars = w.entry({ref(entered), "Characters"}, "@P" + std::string(n, '#') + "P");
    const int where = w.option("Add Location", {ref(location), "Location"});
    w.inside(where);
    w.radio("To the BEGINNING of the Account Number", Value(0));
    w.radio("To the END of the Account Number", Value(1));
    w.inside(group);
    const int exceptions = w.button("Exceptions");
    const int entire = w.prompt("Entire Process");
    const int fileName = w.string({ref(currentFile), "CurrentFile"}, "@s20");
    const int batchBar = w.progress();
    w.ctl(batchBar).use = {ref(batchPct), "BatchProgress"};
    const int fileBar = w.progress();
    w.ctl(fileBar).use = {ref(filePct), "FileProgress"};
    const int filePctText = w.string({ref(filePct), "FilePercent"}, "@n4~%~");
    const int overallPctText = w.string({ref(overallPct), "OverallPercent"}, "@n4~%~");
    const int overallBar = w.progress();
    w.ctl(overallBar).use = {ref(overallPct), "OverallProgress"};
    w.inside(0);
    const int proceed = w.button("Proceed");
    const int cancel = w.button("Cancel");
    w.ctl(cancel).isCancel = true;
    const std::vector<int> running = {entire, fileName, batchBar, fileBar, filePctText, overallPctText, overallBar};
    for (int c : running)
        w.ctl(c).hide = true;

    // The entered number to n characters; false when it does not fit.
    auto pad = [&] {
        DigitsToAdd = padded(entered, n);
        return DigitsToAdd.size() == n;
    };
    auto showRun = [&](bool on) {
        for (int c : running)
            w.ctl(c).hide = !on;
        w.ctl(batchBar).hide = true;
        w.ctl(proceed).hide = on;
        w.ctl(cancel).hide = on;
        w.displayNow();
    };
    int lastShown = -1;
    RunDisplay display;
    display.file = [&](const std::string& label) {
        currentFile = label;
        w.displayNow();
    };
    display.progress = [&](double file, double batch, double overall) {
        filePct = file;
        overallPct = overall;
        w.ctl(batchBar).hide = batch < 0;
        batchPct = batch < 0 ? 0 : batch;
        // Redrawn when a shown figure moves, not for every record.
        const int now = int(file) * 1000 + int(overall) * 3 + (batch < 0 ? 1 : int(batch) % 2);
        if (now != lastShown) {
            lastShown = now;
            w.displayNow();
        }
    };

    w.open();
    while (w.accept()) {
        if (w.event() != event::Accepted)
            continue;
        if (w.field() == chars && !pad()) {
            DigitsToAdd = std::string(n, '0');
            entered = 0;
            w.display(chars);
            w.select(chars);
        } else if (w.field() == exceptions) {
            pad();
            ChangeGLExceptions();
        } else if (w.field() == cancel) {
            w.post(event::CloseWindow);
        } else if (w.field() == proceed) {
            w.update();
            if (!pad()) {
                w.select(chars);
                continue;
            }
            // Exclusive access and the numbers on file are checked before the user confirms.
            if (const RunResult free = checkAccountChange(SavedAccountDigits); free.outcome != RunOutcome::Done) {
                refused(free);
                continue;
            }
            if (message(confirmation(location), "Confirm Adding Digits", Icon::Question, "&Yes|&No") != 1)
                continue;
            w.cursor = "wait";
            showRun(true);
            AccountChange change;
            change.oldLength = SavedAccountDigits;
            change.digits = DigitsToAdd;
            change.location = location ? AtEnd : AtBeginning;
            change.exceptions = &ExceptionQueue;
            const RunResult r = changeAccountNumbers(change, display);
            w.cursor = "";
            // Finished bars stay under the completion message, until the window closes.
            if (r.outcome != RunOutcome::Done) {
                showRun(false);
                refused(r);
                continue;
            }
            ConversionDone = 1;
            message("Account Numbers have been successfully updated.", "Process Complete", Icon::Information);
            w.post(event::CloseWindow);
        }
    }
}

} // namespace crvm2
