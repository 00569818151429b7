#include "host/options.h"

#include <stdexcept>

#include "platform/runtime/values/date.h"

namespace host {

const char* const kUsage =
    "usage: corvana --data DIR [--run NAME | --start NAME] [--script FILE] [--module PATH] [--screenshot FILE] [--user ID] [--today YYYY-MM-DD] [/switch ...]\n"
    "  --data DIR         the company data folder (a folder that does not exist yet becomes an empty company)\n"
    "  --run NAME         run one exported procedure and exit when it returns\n"
    "  --start NAME       show the main window and start the procedure at once, as its menu does\n"
    "  --script FILE      with --run: no windows; the JSON script drives them and their dumps are printed\n"
    "  --module PATH      the module library to load (default: libcrvm2.so beside the program)\n"
    "  --screenshot FILE  write a PNG of the first window once it shows (the\n"
    "                     procedure's with --run or --start), then close down\n"
    "  --user ID          sign on as this user of the company (its user records give the rights)\n"
    "  --today YYYY-MM-DD take this day for today (agings, due dates, default dates), as the\n"
    "                     environment variable CRV_TODAY does\n"
    "  /nettalklog /nettalklogerrors /neterrors /netall /netnolog   trace switches for the module\n";

Options parseOptions(const std::vector<std::string>& args)
{
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size() || args[i + 1].empty())
                throw std::invalid_argument("option " + a + " needs a value");
            into = args[++i];
        };
        if (a == "--data") value(o.data);
        else if (a == "--run") value(o.run);
        else if (a == "--start") value(o.start);
        else if (a == "--script") value(o.script);
        else if (a == "--module") value(o.module);
        else if (a == "--screenshot") value(o.screenshot);
        else if (a == "--user") value(o.user);
        else if (a == "--today") value(o.today);
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a.size() > 1 && a[0] == '/') o.switches.push_back(a);
        else throw std::invalid_argument("unknown option " + a);
    }
    if (o.help) return o;
    if (!o.today.empty() && crv::parseIsoDate(o.today).days == 0)
        throw std::invalid_argument("--today needs a date written YYYY-MM-DD, not " + o.today);
    if (o.data.empty()) throw std::invalid_argument("--data DIR is required");
    if (!o.run.empty() && !o.start.empty()) throw std::invalid_argument("--run and --start cannot go together");
    if (!o.script.empty() && o.run.empty()) throw std::invalid_argument("--script needs --run NAME");
    if (!o.script.empty() && !o.screenshot.empty()) throw std::invalid_argument("--screenshot needs windows, not --script");
    return o;
}

} // namespace host
