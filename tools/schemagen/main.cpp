// schemagen OUTDIR SCHEMA|FOLDER...: turns data-file schemas into the crvdata C++ sources.
// Only files whose text changed are rewritten, so a schema edit rebuilds what it touches.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "tools/schemagen/lib/emit.h"
#include "tools/schemagen/lib/parse.h"

namespace fs = std::filesystem;

namespace {

std::string readAll(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::cerr << "usage: schemagen OUTDIR SCHEMA|FOLDER...\n";
        return 2;
    }
    std::vector<fs::path> inputs;
    for (int i = 2; i < argc; ++i) {
        fs::path p = argv[i];
        if (fs::is_directory(p)) {
            for (const auto& e : fs::directory_iterator(p))
                if (e.path().extension() == ".schema")
                    inputs.push_back(e.path());
        } else if (fs::is_regular_file(p)) {
            inputs.push_back(p);
        } else {
            std::cerr << p.string() << ": no such schema file or folder\n";
            return 1;
        }
    }
    std::sort(inputs.begin(), inputs.end());

    schemagen::Errors errors;
    std::vector<schemagen::Schema> schemas;
    for (const fs::path& p : inputs) {
        schemas.push_back(schemagen::parseSchema(readAll(p), p.string(), errors));
        const auto& s = schemas.back();
        if (!s.name.empty() && s.name != p.stem().string())
            errors.push_back(p.string() + ":1: declares " + s.name + "; the schema file must be named " + s.name + ".schema");
    }
    schemagen::resolveSchemas(schemas, errors);
    if (!errors.empty()) {
        for (const auto& e : errors)
            std::cerr << e << "\n";
        return 1;
    }

    fs::path out = argv[1];
    fs::create_directories(out);
    for (const auto& [name, text] : schemagen::emitAll(schemas)) {
        fs::path p = out / name;
        if (fs::exists(p) && readAll(p) == text)
            continue;
        std::ofstream f(p, std::ios::binary | std::ios::trunc);
        f << text;
        if (!f) {
            std::cerr << p.string() << ": cannot write\n";
            return 1;
        }
    }
    return 0;
}
