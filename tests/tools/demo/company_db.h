#pragma once
// A generated demo company, made once per size for the whole test run, and SQL over its database.
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/demo/lib/generate.h"

namespace demotest {

// Read-only SQL over a company database.
class Db {
public:
    explicit Db(const std::string& folder);
    ~Db();
    Db(const Db&) = delete;
    Db& operator=(const Db&) = delete;

    // The first column of the first row (0 when there is none or it is NULL).
    int64_t one(const std::string& sql) const;
    std::string text(const std::string& sql) const;
    // Every row as text, columns joined by '|'.
    std::vector<std::string> rows(const std::string& sql) const;

private:
    sqlite3* db_ = nullptr;
};

// A demo company the tests share: its size and the day its books run up to.
struct Books {
    demo::Size size;
    crv::Date today;
    std::string name; // for test names
};

// The folder of that company (seed 7), generated on first use and removed when the tests end.
const std::string& company(const Books& books);

// Generates into a new temporary folder; the caller removes it.
std::string generateInto(const std::string& name, demo::Size size, uint64_t seed, crv::Date today);

crv::Date fixedToday();

} // namespace demotest
