#pragma once
// The demo company generator: a contractor's books of a chosen size, written through the data
// layer into a company data folder.
#include <cstdint>
#include <map>
#include <string>

#include "platform/runtime/values/date.h"
#include "tools/demo/lib/books.h"

namespace demo {

struct Options {
    std::string folder;
    Size size = Size::Small;
    uint64_t seed = 1;
    crv::Date today = 0; // the books run up to this day; 0: today
    bool progress = false;
};

struct Result {
    std::map<std::string, int64_t> records; // by data file
    double seconds = 0;
};

// 0, or a runtime error code with error holding the message. The folder must not hold a
// company yet; it is created when missing.
int generate(const Options& options, Result& result, std::string& error);

// "small", "medium", "large".
bool parseSize(const std::string& text, Size& size);

} // namespace demo
