#include "crvm2/setup/tax/tax_files.h"

#include <cctype>

#include "crvdata/ARTITEM.h"
#include "crvdata/PRSTATE.h"
#include "crvm2/frame/module_files.h"
#include "crvm2/setup/rights/setup_rights.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/browse/locator.h"
#include "platform/runtime/window/dialogs.h"

namespace crvm2::tax {

using namespace crvdata;

crv::FileManager& artcodeFiles() { return *moduleFile("ARTCODE"); }
crv::FileManager& artitemFiles() { return *moduleFile("ARTITEM"); }
crv::FileManager& arziptaxFiles() { return *moduleFile("ARZIPTAX"); }
crv::FileManager& prstateFiles() { return *moduleFile("PRSTATE"); }
crv::FileManager& systemsFiles() { return *moduleFile("SYSTEMS"); }

crv::RelationManager& artcodeRelations()
{
    // The postal codes' manager registers first, so the code's delete finds it.
    static crv::RelationManager zips(arziptaxFiles());
    static crv::RelationManager codes(artcodeFiles());
    return codes;
}

bool openTaxList(const std::string& title, bool& mayChange)
{
    mayChange = setup::hasSetupRight(setup::SetupRight::Setup);
    const uint8_t request = GLOBALREQUEST;
    if (mayChange || request == Request::Select || request == Request::View)
        return true;
    GLOBALREQUEST = 0;
    (void)setup::checkSetupRight(setup::SetupRight::Setup, title);
    GLOBALRESPONSE = Response::Cancelled;
    return false;
}

void lockTaxList(crv::Window& w, const crv::BrowseClass& b, bool mayChange, std::initializer_list<int> others)
{
    if (mayChange)
        return;
    for (int feq : {b.insertButton, b.changeButton, b.deleteButton})
        if (feq)
            w.ctl(feq).disable = true;
    for (int feq : others)
        w.ctl(feq).disable = true;
}

bool mayOpenTaxForm(const std::string& title)
{
    if (GLOBALREQUEST == Request::View || setup::checkSetupRight(setup::SetupRight::Setup, title))
        return true;
    GLOBALREQUEST = 0;
    return false;
}

RateLine stateLine(const std::string& stateId)
{
    RateLine l;
    PRSTATE.clear();
    PRS.StateID = stateId;
    if (!stateId.empty() && prstateFiles().tryFetch(PRSTATE.KeyStateID) == 0) {
        l.name = PRS.StateName.clip();
        l.rate = PRS.SalesTaxRate;
    }
    return l;
}

RateLine localLine(const std::string& localId)
{
    RateLine l;
    ARTITEM.clear();
    ARTI.LocalID = localId;
    if (!localId.empty() && artitemFiles().tryFetch(ARTITEM.KeyLocalID) == 0) {
        l.name = crv::Str<20>(ARTI.Description.str()).clip();
        l.rate = ARTI.Rate;
    }
    return l;
}

std::string capitalizeWords(std::string text)
{
    bool start = true;
    for (char& c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (std::isalpha(u)) {
            c = char(start ? std::toupper(u) : std::tolower(u));
            start = false;
        } else {
            start = c == ' ';
        }
    }
    return text;
}

int TypedLocator::takeEvent(crv::WindowManager& m)
{
    crv::Window& w = m.window();
    if (w.field() != b.listFeq())
        return crv::level::Benign;
    if (w.event() == crv::event::NewSelection && !typed.empty()) {
        typed.clear();
        w.change(text, crv::Value(""));
        return crv::level::Benign;
    }
    if (w.event() != crv::event::AlertKey)
        return crv::level::Benign;
    const int key = w.keyCode();
    const char c = crv::locator::keyChar(key);
    if (key == crv::key::Backspace) {
        if (!typed.empty())
            typed.pop_back();
    } else if (c) {
        typed += c;
    } else {
        return crv::level::Benign;
    }
    if (!typed.empty())
        b.locate(typed);
    w.change(text, crv::Value(typed));
    return crv::level::Notify;
}

void ListActions::opened(crv::WindowManager& w)
{
    w.window().ctl(b.listFeq()).alert(crv::key::Insert);
    w.window().ctl(b.listFeq()).alert(crv::key::MouseRight);
}

int ListActions::takeEvent(crv::WindowManager& m)
{
    crv::Window& w = m.window();
    if (w.event() != crv::event::AlertKey || w.field() != b.listFeq())
        return crv::level::Benign;
    auto usable = [&](int feq) { return feq && w.visible(feq) && w.enabled(feq); };
    if (w.keyCode() == crv::key::Insert) {
        if (usable(b.insertButton))
            w.post(crv::event::Accepted, b.insertButton);
        return crv::level::Notify;
    }
    if (w.keyCode() != crv::key::MouseRight)
        return crv::level::Benign;
    std::vector<int> offered;
    std::string items;
    for (int feq : {b.selectButton, b.insertButton, b.changeButton, b.deleteButton})
        if (usable(feq)) {
            items += (items.empty() ? "" : "|") + w.ctl(feq).text;
            offered.push_back(feq);
        }
    if (offered.empty())
        return crv::level::Notify;
    if (const int pick = crv::popup(items); pick >= 1 && size_t(pick) <= offered.size())
        w.post(crv::event::Accepted, offered[size_t(pick) - 1]);
    return crv::level::Notify;
}

} // namespace crvm2::tax
