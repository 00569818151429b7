// A module with one procedure, for driving the host: the same entry points as libcrvm2.so.
#include <cstdio>
#include <filesystem>
#include <string>

#include "crvm2/exports.h"
#include "platform/framework/services/error_class.h"
#include "platform/framework/services/ini_class.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/display/qt/command_line.h"
#include "platform/runtime/files/ini_file.h"
#include "platform/runtime/values/str.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/window.h"

#define EXPORT extern "C" __attribute__((visibility("default")))

namespace {

bool initialised = false;
std::string handedOver; // what the host gave at set-up

std::string setUp()
{
    return initialised ? "set up by the host" + handedOver : "not set up";
}

void GREET()
{
    using namespace crv;
    Str<20> name;
    uint8_t formal = 0;
    TableRows greetings({"Word", "Language"});
    greetings.add({Value("Hello"), Value("English")});
    greetings.add({Value("Hola"), Value("Spanish")});
    Window w("Greet", "Greeting");
    w.string(setUp());
    w.string(commandSwitch("/netall") ? "tracing" : "not tracing");
    bool company = crvdata::DATAPATH.clip().ends_with("/company");
    w.string(company ? "in the company's data folder" : "no data folder");
    w.prompt("&Name:");
    int entry = w.entry({ref(name), "TST:Name"}, "@s20");
    w.check("&Formal", {ref(formal), "TST:Formal"});
    int list = w.list({}, "40L(2)|M~Word~@s10@60L(2)|M~Language~@s12@", &greetings);
    w.ctl(list).label = "?Words";
    int ok = w.button("&OK");
    w.ctl(ok).isDefault = true;
    int cancel = w.button("&Cancel");
    w.ctl(cancel).isCancel = true;
    w.open();
    while (w.accept()) {
        if (w.event() != event::Accepted) continue;
        if (w.field() == ok) {
            if (name.clip().empty()) {
                message("Please give a name.", "Greeting", Icon::Exclamation);
                w.select(entry);
                continue;
            }
            std::string word = w.choice(list) ? std::string(clipView(greetings.cell(w.choice(list), 1).text())) : "Hello";
            message(word + (formal ? ", dear " : ", ") + std::string(name.clip()) + "!", "Greeting", Icon::Information);
            w.post(event::CloseWindow);
        }
        if (w.field() == cancel) w.post(event::CloseWindow);
    }
}

// A station setting of the company, as the module keeps its own in "CNSetup.ini": shown as it
// is, and the text typed saved on OK.
void SETTING()
{
    using namespace crv;
    IniFile ini(std::filesystem::path(crvdata::INIPATH.str()) / "CNSetup.ini");
    Str<20> word = ini.get("Greeting", "Word");
    Window w("Setting", "Setting");
    w.prompt("&Word:");
    w.entry({ref(word), "TST:Word"}, "@s20");
    int ok = w.button("&OK");
    w.open();
    while (w.accept())
        if (w.event() == event::Accepted && w.field() == ok) {
            if (IoResult r = ini.put("Greeting", "Word", word.clip()); !r)
                message(r.message, "Setting", Icon::Exclamation);
            w.post(event::CloseWindow);
        }
}

const crvm2::ExportedProcedure kProcedures[] = {
    {"GREET", 18, GREET},
    {"SETTING", 18, SETTING},
    {nullptr, 0, nullptr},
};

} // namespace

EXPORT void CRVM2_INIT(crv::ErrorClass* errors, crv::IniClass* settings)
{
    initialised = true;
    if (errors) handedOver += ", with its error handler";
    if (settings && settings->isOpen()) handedOver += " and " + settings->fileName().filename().string();
}
EXPORT void CRVM2_KILL() { std::printf("module finished\n"); }
EXPORT const crvm2::ExportedProcedure* CRVM2_PROCEDURES(int* count)
{
    *count = 2;
    return kProcedures;
}
