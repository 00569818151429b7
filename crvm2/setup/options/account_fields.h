#pragma once
// The account fields of an options window: each 12-character account with its "..." button,
// looked up in GLMASTER when the user leaves it, the chart of accounts opened through the
// window's look-up number when it is not there or the button is pressed.
#include <string>
#include <vector>

#include "platform/framework/window/window_manager.h"
#include "platform/runtime/values/str.h"

namespace crvm2::setup {

class AccountFields {
public:
    // number: the look-up number the window's dispatch calls the chart of accounts under.
    explicit AccountFields(int number = 1) : number_(number) {}

    // Declares the prompt, the entry and its button; the entry's equate number.
    int add(crv::WindowManager& m, const std::string& prompt, crv::Str<12>& account, const std::string& name,
            const std::string& buttonLabel);
    const std::vector<int>& entries() const { return entries_; }

    // Handles the accept of one of the entries or buttons outside OK's completion pass; false
    // when the window's own handling applies. level is what its takeAccepted then answers.
    bool take(crv::WindowManager& m, int feq, int& level);

private:
    struct Field {
        int entry = 0, button = 0;
        crv::Str<12>* account = nullptr;
    };
    bool choose(crv::WindowManager& m, const Field& f);
    int number_;
    std::vector<Field> fields_;
    std::vector<int> entries_;
};

// Whether the account is in the chart (GLMASTER, open on this thread); the record is left in
// the buffer when it is.
bool accountInChart(const crv::Str<12>& account);

} // namespace crvm2::setup
