#pragma once
// The activity log of the settings windows: one USERLOG row for every audited setting whose
// value at OK differs from its value when the window opened, in the order of the window's
// table, all rows of one save with the same user, date, time and activity. Rows are written
// only while GLO:LOGUSERACTIVITY is 2.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/values/value.h"

namespace crvm2::setup {

// How a setting's row reads:
//   Switch        the on text for a new value of 1, the off text for any other;
//   Choice        one fixed text per new value (otherwise: the fallback text, none when blank);
//   FromTo        label, the old value without trailing blanks, " to ", the new value as stored;
//   NumberFromTo  the same with both values as plain numbers ("7.25", "40");
//   SetTo         label, then the new value as stored;
//   Built         whatever build makes of the old and the new value.
enum class AuditShape { Switch, Choice, FromTo, NumberFromTo, SetTo, Built };

struct AuditedSetting {
    crv::VarRef field;
    AuditShape shape = AuditShape::Switch;
    std::string label;    // FromTo, NumberFromTo, SetTo
    std::string on, off;  // Switch
    std::vector<std::pair<crv::Value, std::string>> choices; // Choice
    std::string otherwise;                                   // Choice: any value not listed
    // A switch whose texts are built at save time (they name a label the user may change).
    std::function<std::string(bool on)> switchText;
    // Built: a text that formats its values or depends on another setting's new value.
    std::function<std::string(const crv::Value& old, const crv::Value& now)> build;
};

AuditedSetting auditSwitch(crv::VarRef field, std::string on, std::string off);
AuditedSetting auditChoice(crv::VarRef field, std::vector<std::pair<crv::Value, std::string>> choices,
                           std::string otherwise = {});
AuditedSetting auditFromTo(crv::VarRef field, std::string label);
AuditedSetting auditNumber(crv::VarRef field, std::string label);
AuditedSetting auditSetTo(crv::VarRef field, std::string label);
AuditedSetting auditBuilt(crv::VarRef field, std::function<std::string(const crv::Value& old, const crv::Value& now)> build);

class AuditTrail {
public:
    AuditTrail(std::string activity, std::vector<AuditedSetting> settings);

    const std::string& activity() const { return activity_; }
    // The values at open: the old side of every row.
    void takeSnapshot();
    // The texts of the rows a save would write now, in table order.
    std::vector<std::string> changes() const;
    // Appends the rows to USERLOG (open, on this thread) when activity logging is on; the caller
    // holds the transaction. Returns the first failure's error code, 0 when all were written.
    int write() const;

private:
    bool differs(size_t i) const;
    std::string text(size_t i) const;

    std::string activity_;
    std::vector<AuditedSetting> settings_;
    std::vector<crv::Value> snapshot_;
};

} // namespace crvm2::setup
