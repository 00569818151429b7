#pragma once
// A window with a control of every kind, whose procedure logs each event with what it
// changed, so that two displays driven alike can be compared line by line.
#include <mutex>
#include <string>
#include <vector>

#include "platform/runtime/values/date.h"
#include "platform/runtime/values/decimal.h"
#include "platform/runtime/values/str.h"
#include "platform/runtime/window/rows.h"

struct EveryKindData {
    crv::Str<20> name;
    crv::Decimal<10, 2> amount;
    crv::Date due = crv::date(1, 5, 2026);
    uint8_t formal = 0;
    crv::Str<1> kind;
    crv::Str<1> state;
    crv::Str<10> colour;
    crv::Str<60> notes;
    crv::TableRows rows{{"ID", "Name", "Fg", "Bg", "SelFg", "SelBg", "Icon"}};
    crv::TableRows tree{{"Node", "Level"}};
    std::string image; // a picture file
    std::vector<std::string> iconList; // what the list's icon numbers draw
    int timerEvents = 0; // close after this many timer events (0: no timer)

    std::vector<std::string> log() const
    {
        std::lock_guard<std::mutex> l(m);
        return log_;
    }
    void note(std::string line)
    {
        std::lock_guard<std::mutex> l(m);
        log_.push_back(std::move(line));
    }

private:
    mutable std::mutex m;
    std::vector<std::string> log_;
};

// Equate numbers of the window's controls, as declared.
namespace ek {
enum : int {
    NamePrompt = 1, Name, AmountPrompt, Amount, DuePrompt, Due, Formal, Kind, Comma, Tab, List, Tree,
    StatePrompt, State, ColourPrompt, Colour, Sheet, General, Notes, NotesText, Region, NotesString,
    Group, Progress, Image, Ready, Menu, About, Ok, Cancel,
};
}

void EveryKind(EveryKindData& d);
