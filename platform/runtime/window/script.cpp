#include "platform/runtime/window/script.h"

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

#include "platform/runtime/window/json.h"

namespace crv {
namespace {

const char* const kVerbs[] = {"type", "press", "choose", "key", "click", "drop", "drag", "timers", "close",
                              "closedown", "iconize", "gainfocus", "losefocus", "tab", "expand", "contract",
                              "columnwidth", "resize", "mouse", "selecttext", "answer", "file", "date", "colour", "font",
                              "calculator", "popup", "document", "read"};

static_assert(std::size(kVerbs) == Step::Read + 1, "a name for every verb");

Step make(Step::Verb v, std::string target = {}, std::string text = {})
{
    Step s;
    s.verb = v;
    s.target = std::move(target);
    s.text = std::move(text);
    return s;
}

} // namespace

const char* verbName(Step::Verb v) { return kVerbs[v]; }

std::string Step::describe() const
{
    std::string d = verbName(verb);
    if (!target.empty()) d += " \"" + target + "\"";
    if (!text.empty()) d += " \"" + text + "\"";
    if (row) d += " row " + std::to_string(row);
    if (verb == Timers || verb == Colour) d += " " + std::to_string(n);
    if (cancel) d += " (cancel)";
    if (enter) d += " and Enter";
    return d;
}

WindowScript& WindowScript::type(std::string t, std::string text) { return step(make(Step::Type, std::move(t), std::move(text))); }
WindowScript& WindowScript::enter(std::string t, std::string text)
{
    Step s = make(Step::Type, std::move(t), std::move(text));
    s.enter = true;
    return step(s);
}
WindowScript& WindowScript::press(std::string t) { return step(make(Step::Press, std::move(t))); }
WindowScript& WindowScript::choose(std::string list, int row)
{
    Step s = make(Step::Choose, std::move(list));
    s.row = row;
    return step(s);
}
WindowScript& WindowScript::choose(std::string list, std::string text, int column)
{
    Step s = make(Step::Choose, std::move(list), std::move(text));
    s.col = column;
    return step(s);
}
WindowScript& WindowScript::key(std::string name) { return step(make(Step::Key, {}, std::move(name))); }
WindowScript& WindowScript::click(std::string list, int row, int column, std::string mouse)
{
    Step s = make(Step::Click, std::move(list));
    s.row = row, s.col = column, s.mouse = std::move(mouse);
    return step(s);
}
WindowScript& WindowScript::clickDivider(std::string list, int column, std::string mouse)
{
    Step s = make(Step::Click, std::move(list));
    s.col = column, s.mouse = std::move(mouse), s.divider = true;
    return step(s);
}
WindowScript& WindowScript::drop(std::string t, std::vector<std::string> files, std::string id)
{
    Step s = make(Step::Drop, std::move(t));
    s.items = std::move(files), s.to = std::move(id);
    return step(s);
}
WindowScript& WindowScript::drag(std::string from, std::string to)
{
    Step s = make(Step::Drag, std::move(from));
    s.to = std::move(to);
    return step(s);
}
WindowScript& WindowScript::timers(int n)
{
    Step s = make(Step::Timers);
    s.n = n;
    return step(s);
}
WindowScript& WindowScript::close() { return step(make(Step::Close)); }
WindowScript& WindowScript::closeDown() { return step(make(Step::CloseDown)); }
WindowScript& WindowScript::iconize() { return step(make(Step::Iconize)); }
WindowScript& WindowScript::gainFocus() { return step(make(Step::GainFocus)); }
WindowScript& WindowScript::loseFocus() { return step(make(Step::LoseFocus)); }
WindowScript& WindowScript::tab(std::string text) { return step(make(Step::Tab, {}, std::move(text))); }
WindowScript& WindowScript::expand(std::string list, int row)
{
    Step s = make(Step::Expand, std::move(list));
    s.row = row;
    return step(s);
}
WindowScript& WindowScript::contract(std::string list, int row)
{
    Step s = make(Step::Contract, std::move(list));
    s.row = row;
    return step(s);
}
WindowScript& WindowScript::columnWidth(std::string list, int column, int width)
{
    Step s = make(Step::ColumnWidth, std::move(list));
    s.col = column, s.n = width;
    return step(s);
}
WindowScript& WindowScript::resize(int width, int height)
{
    Step s = make(Step::Resize);
    s.x = width, s.y = height;
    return step(s);
}
WindowScript& WindowScript::mouse(std::string t, std::string action, int x, int y)
{
    Step s = make(Step::Mouse, std::move(t));
    s.to = std::move(action), s.x = x, s.y = y;
    return step(s);
}
WindowScript& WindowScript::selectText(std::string t, int first, int last)
{
    Step s = make(Step::SelectText, std::move(t));
    s.row = first, s.col = last;
    return step(s);
}
WindowScript& WindowScript::answer(std::string button, std::string expect)
{
    Step s = make(Step::Answer, {}, std::move(button));
    s.to = std::move(expect);
    return step(s);
}
WindowScript& WindowScript::file(std::string path) { return step(make(Step::File, {}, std::move(path))); }
WindowScript& WindowScript::cancelFile() { return cancel(Step::File); }
WindowScript& WindowScript::date(std::string d) { return step(make(Step::Date, {}, std::move(d))); }
WindowScript& WindowScript::cancelDate() { return cancel(Step::Date); }
WindowScript& WindowScript::colour(int value)
{
    Step s = make(Step::Colour);
    s.n = value;
    return step(s);
}
WindowScript& WindowScript::font(std::string name, int size, int style, int colour)
{
    Step s = make(Step::Font, {}, std::move(name));
    s.n = size, s.x = style, s.y = colour;
    return step(s);
}
WindowScript& WindowScript::calculator(std::string value) { return step(make(Step::Calculator, {}, std::move(value))); }
WindowScript& WindowScript::popup(std::string item) { return step(make(Step::Popup, {}, std::move(item))); }
WindowScript& WindowScript::cancelPopup() { return cancel(Step::Popup); }
WindowScript& WindowScript::document(std::string expect) { return step(make(Step::Document, {}, std::move(expect))); }
WindowScript& WindowScript::refuseDocument() { return cancel(Step::Document); }
WindowScript& WindowScript::cancel(Step::Verb dialog)
{
    Step s = make(dialog);
    s.cancel = true;
    return step(s);
}
WindowScript& WindowScript::read(std::string name) { return step(make(Step::Read, {}, std::move(name))); }

namespace {

[[noreturn]] void bad(const Json& at, const std::string& what)
{
    throw std::invalid_argument("script line " + std::to_string(at.line) + ": " + what);
}

std::string textOf(const Json& j, const char* key)
{
    if (j.type == Json::String) return j.text;
    if (j.type == Json::Number) return j.text;
    bad(j, std::string("\"") + key + "\" must be text");
}

int intOf(const Json& j, const char* key)
{
    if (j.type != Json::Number || j.number != std::floor(j.number)) bad(j, std::string("\"") + key + "\" must be a whole number");
    return int(j.number);
}

Step stepFromJson(const Json& j)
{
    if (j.type != Json::Object) bad(j, "a step must be an object");
    static const std::set<std::string> args = {"text", "row", "column", "first", "last", "divider", "enter", "files", "id", "to",
                                               "width", "height", "action", "x", "y", "expect", "size", "style",
                                               "colour"};
    Step s;
    const Json* verbValue = nullptr;
    for (auto& [k, v] : j.fields) {
        bool isVerb = false;
        // "colour" with "font" is the font's colour, "mouse" with "click" the button clicked.
        bool argument = (k == "colour" && j.get("font")) || (k == "mouse" && j.get("click"));
        for (size_t i = 0; i < std::size(kVerbs) && !argument; ++i)
            if (k == kVerbs[i]) {
                if (verbValue) bad(j, "two actions in one step: \"" + std::string(verbName(s.verb)) + "\" and \"" + k + "\"");
                s.verb = Step::Verb(i);
                verbValue = &v;
                isVerb = true;
            }
        if (!isVerb && !argument && !args.count(k)) bad(v, "unknown key \"" + k + "\"");
    }
    if (!verbValue) bad(j, "a step needs an action (\"type\", \"press\", \"answer\" ...)");
    const Json& v = *verbValue;
    const char* name = verbName(s.verb);
    switch (s.verb) {
    case Step::Type: case Step::Press: case Step::Choose: case Step::Click: case Step::Drop: case Step::Drag:
    case Step::Expand: case Step::Contract: case Step::ColumnWidth: case Step::Mouse: case Step::SelectText:
        s.target = textOf(v, name);
        break;
    case Step::Timers: s.n = intOf(v, name); break;
    case Step::Colour:
        if (v.type == Json::Null) s.cancel = true;
        else s.n = intOf(v, name);
        break;
    case Step::Close: case Step::CloseDown: case Step::Iconize: case Step::GainFocus: case Step::LoseFocus:
    case Step::Resize:
        break;
    case Step::File: case Step::Date: case Step::Font: case Step::Calculator: case Step::Popup: case Step::Document:
        if (v.type == Json::Null) s.cancel = true;
        else s.text = textOf(v, name);
        break;
    default: s.text = textOf(v, name); break;
    }
    if (auto* a = j.get("text")) s.text = textOf(*a, "text");
    if (auto* a = j.get("row")) s.row = intOf(*a, "row");
    if (auto* a = j.get("column")) s.col = intOf(*a, "column");
    if (auto* a = j.get("first")) s.row = intOf(*a, "first");
    if (auto* a = j.get("last")) s.col = intOf(*a, "last");
    if (auto* a = j.get("mouse"); a && s.verb == Step::Click) s.mouse = textOf(*a, "mouse");
    if (auto* a = j.get("divider")) s.divider = a->type == Json::Bool && a->boolean;
    if (auto* a = j.get("enter")) s.enter = a->type == Json::Bool && a->boolean;
    if (auto* a = j.get("files")) {
        if (a->type != Json::Array) bad(*a, "\"files\" must be a list");
        for (auto& f : a->items) s.items.push_back(textOf(f, "files"));
    }
    if (s.verb == Step::Drop) s.to = "~FILE";
    if (auto* a = j.get("id")) s.to = textOf(*a, "id");
    if (auto* a = j.get("to")) s.to = textOf(*a, "to");
    if (auto* a = j.get("action")) s.to = textOf(*a, "action");
    if (auto* a = j.get("expect")) s.to = textOf(*a, "expect");
    if (auto* a = j.get("width")) (s.verb == Step::ColumnWidth ? s.n : s.x) = intOf(*a, "width");
    if (auto* a = j.get("height")) s.y = intOf(*a, "height");
    if (auto* a = j.get("x")) s.x = intOf(*a, "x");
    if (auto* a = j.get("y")) s.y = intOf(*a, "y");
    if (auto* a = j.get("size")) s.n = intOf(*a, "size");
    if (auto* a = j.get("style")) s.x = intOf(*a, "style");
    if (auto* a = j.get("colour"); a && s.verb == Step::Font) s.y = intOf(*a, "colour");
    if (s.verb == Step::Font && !j.get("style")) s.x = 400;
    return s;
}

void stepsFromJson(const Json& arr, WindowScript& into)
{
    if (arr.type != Json::Array) bad(arr, "\"steps\" must be a list");
    for (auto& st : arr.items) into.steps.push_back(stepFromJson(st));
}

} // namespace

Script Script::fromJson(std::string_view text)
{
    Json root = parseJson(text);
    if (root.type != Json::Object) bad(root, "a script is an object with \"windows\"");
    Script s;
    for (auto& [k, v] : root.fields) {
        if (k == "outside") stepsFromJson(v, s.outside);
        else if (k == "windows") {
            if (v.type != Json::Array) bad(v, "\"windows\" must be a list");
            for (auto& w : v.items) {
                const Json* match = w.get("window");
                if (w.type != Json::Object || !match) bad(w, "each window needs \"window\": its title or procedure");
                WindowScript& ws = s.window(textOf(*match, "window"));
                for (auto& [wk, wv] : w.fields) {
                    if (wk == "steps") stepsFromJson(wv, ws);
                    else if (wk != "window") bad(wv, "unknown key \"" + wk + "\"");
                }
            }
        } else
            bad(v, "unknown key \"" + k + "\"");
    }
    return s;
}

Script Script::load(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::invalid_argument("cannot read script " + path);
    std::stringstream ss;
    ss << in.rdbuf();
    try {
        return fromJson(ss.str());
    } catch (const std::invalid_argument& e) {
        throw std::invalid_argument(path + ": " + e.what());
    }
}

} // namespace crv
