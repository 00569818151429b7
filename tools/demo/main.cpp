// corvana-demo --data DIR --size small|medium|large [--seed N] [--today YYYY-MM-DD]
// Makes a demo contractor's books in a new company data folder.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/demo/lib/generate.h"

namespace {
int usage()
{
    std::fprintf(stderr, "usage: corvana-demo --data DIR --size small|medium|large [--seed N] [--today YYYY-MM-DD]\n");
    return 2;
}

bool parseDay(const std::string& s, crv::Date& d)
{
    int y = 0, m = 0, day = 0;
    char tail = 0;
    if (std::sscanf(s.c_str(), "%4d-%2d-%2d%c", &y, &m, &day, &tail) != 3 || y < 1900 || m < 1 || m > 12 || day < 1 ||
        day > crv::daysInMonth(m, y))
        return false;
    d = crv::date(m, day, y);
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    demo::Options o;
    bool sized = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (i + 1 >= argc)
            return usage();
        const std::string v = argv[++i];
        if (a == "--data") {
            o.folder = v;
        } else if (a == "--size") {
            if (!demo::parseSize(v, o.size))
                return usage();
            sized = true;
        } else if (a == "--seed") {
            char* end = nullptr;
            o.seed = std::strtoull(v.c_str(), &end, 10);
            if (v.empty() || *end)
                return usage();
        } else if (a == "--today") {
            if (!parseDay(v, o.today))
                return usage();
        } else {
            return usage();
        }
    }
    if (o.folder.empty() || !sized)
        return usage();
    o.progress = o.size != demo::Size::Small;
    demo::Result r;
    std::string error;
    if (demo::generate(o, r, error)) {
        std::fprintf(stderr, "corvana-demo: %s\n", error.c_str());
        return 1;
    }
    if (!demo::missingFields().empty()) {
        std::string list;
        for (const auto& f : demo::missingFields())
            list += (list.empty() ? "" : ", ") + f;
        std::fprintf(stderr, "corvana-demo: not in the file layouts, left out: %s\n", list.c_str());
    }
    int64_t total = 0;
    for (const auto& [file, n] : r.records)
        total += n;
    std::fprintf(stderr, "corvana-demo: %lld records in %zu files, %.1f s\n", static_cast<long long>(total), r.records.size(), r.seconds);
    return 0;
}
