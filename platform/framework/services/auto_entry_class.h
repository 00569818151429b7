#pragma once
// Remembered entries of a window's entry controls, kept per procedure and control by the
// type-ahead kit: what is accepted in a registered entry is remembered, and Down on it offers
// the entries that begin with what it holds, the most recent first.
//
//   setAutoEntryStore(&store);                   // once, at start-up ("EasyAutoEntry.cvd")
//   AutoEntryClass typeAhead;
//   typeAhead.addEntry(wm, nameEntry);           // section: the procedure; control: its use name
//   wm.addService(typeAhead);
#include <map>
#include <string>
#include <string_view>

#include "platform/framework/window/window_service.h"

namespace crv {

class AutoEntry;

void setAutoEntryStore(AutoEntry* store);
AutoEntry* autoEntryStore();

class AutoEntryClass : public WindowService {
public:
    static constexpr size_t kOffered = 10;

    explicit AutoEntryClass(AutoEntry* store = nullptr) : store_(store) {}

    void addEntry(WindowManager& wm, int feq, std::string_view section = {}, std::string_view control = {});

    int takeEvent(WindowManager& wm) override;

private:
    struct Entry {
        std::string section, control;
    };
    AutoEntry* store() const;
    AutoEntry* store_;
    std::map<int, Entry> entries_;
};

} // namespace crv
