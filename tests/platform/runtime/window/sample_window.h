#pragma once
// A window with one control of each kind the scripts drive, whose procedure logs every event.
#include <string>
#include <vector>

#include "platform/runtime/values/str.h"
#include "platform/runtime/window/window.h"

struct SampleData {
    crv::Str<10> number;
    crv::Str<20> name;
    uint8_t active = 0;
    crv::Str<1> kind;
    crv::Str<10> state;
    crv::TableRows rows{{"ID", "Name"}};
    crv::TableRows tree{{"Node", "Level"}};
    std::vector<std::string> log;
    int closeRefusals = 1; // the first close is refused with cycle()
};

void SampleWindow(SampleData& d);
