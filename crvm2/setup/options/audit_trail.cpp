#include "crvm2/setup/options/audit_trail.h"

#include "crvdata/USERLOG.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/data/errors.h"
#include "platform/runtime/values/date.h"
#include "platform/runtime/values/str.h"

namespace crvm2::setup {

using crv::Value;
using crv::VarRef;

AuditedSetting auditSwitch(VarRef field, std::string on, std::string off)
{
    AuditedSetting s;
    s.field = field;
    s.shape = AuditShape::Switch;
    s.on = std::move(on);
    s.off = std::move(off);
    return s;
}

AuditedSetting auditChoice(VarRef field, std::vector<std::pair<Value, std::string>> choices, std::string otherwise)
{
    AuditedSetting s;
    s.field = field;
    s.shape = AuditShape::Choice;
    s.choices = std::move(choices);
    s.otherwise = std::move(otherwise);
    return s;
}

namespace {
AuditedSetting labelled(VarRef field, AuditShape shape, std::string label)
{
    AuditedSetting s;
    s.field = field;
    s.shape = shape;
    s.label = std::move(label);
    return s;
}

bool same(const Value& a, const Value& b)
{
    if (a.isNumber() && b.isNumber())
        return a.number() == b.number();
    // Stored texts compare over their whole width with trailing blanks ignored, with case.
    return crv::clipView(a.text()) == crv::clipView(b.text());
}
} // namespace

AuditedSetting auditFromTo(VarRef field, std::string label) { return labelled(field, AuditShape::FromTo, std::move(label)); }
AuditedSetting auditNumber(VarRef field, std::string label)
{
    return labelled(field, AuditShape::NumberFromTo, std::move(label));
}
AuditedSetting auditSetTo(VarRef field, std::string label) { return labelled(field, AuditShape::SetTo, std::move(label)); }
AuditedSetting auditBuilt(VarRef field, std::function<std::string(const Value& old, const Value& now)> build)
{
    AuditedSetting s;
    s.field = field;
    s.shape = AuditShape::Built;
    s.build = std::move(build);
    return s;
}

AuditTrail::AuditTrail(std::string activity, std::vector<AuditedSetting> settings)
    : activity_(std::move(activity)), settings_(std::move(settings))
{
}

void AuditTrail::takeSnapshot()
{
    snapshot_.clear();
    for (const AuditedSetting& s : settings_)
        snapshot_.push_back(s.field.get());
}

bool AuditTrail::differs(size_t i) const { return i < snapshot_.size() && !same(snapshot_[i], settings_[i].field.get()); }

std::string AuditTrail::text(size_t i) const
{
    const AuditedSetting& s = settings_[i];
    const Value now = s.field.get();
    switch (s.shape) {
    case AuditShape::Switch: {
        const bool on = now.number() == crv::Number(1);
        return s.switchText ? s.switchText(on) : on ? s.on : s.off;
    }
    case AuditShape::Choice:
        for (const auto& [value, text] : s.choices)
            if (same(value, now))
                return text;
        return s.otherwise;
    case AuditShape::FromTo:
        return s.label + std::string(crv::clipView(snapshot_[i].text())) + " to " + now.text();
    case AuditShape::NumberFromTo:
        return s.label + snapshot_[i].number().toString() + " to " + now.number().toString();
    case AuditShape::SetTo: return s.label + now.text();
    case AuditShape::Built: return s.build(snapshot_[i], now);
    }
    return {};
}

std::vector<std::string> AuditTrail::changes() const
{
    std::vector<std::string> out;
    for (size_t i = 0; i < settings_.size(); ++i)
        if (differs(i))
            if (std::string t = text(i); !t.empty())
                out.push_back(std::move(t));
    return out;
}

int AuditTrail::write() const
{
    using namespace crvdata;
    if (GLO_LOGUSERACTIVITY != 2)
        return 0;
    const std::vector<std::string> rows = changes();
    if (rows.empty())
        return 0;
    USERLOG.clear();
    USL.UserID = USERID;
    USL.Date = crv::today();
    USL.Time = crv::clock();
    USL.Activity = activity_;
    for (const std::string& t : rows) {
        USL.Text = t;
        if (const int e = USERLOG.primeAutoInc(); e != 0)
            return e;
        if (const int e = USERLOG.add(); e != 0)
            return e;
    }
    return 0;
}

} // namespace crvm2::setup
