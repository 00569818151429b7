#pragma once
// A small JSON reader for scripts: the runtime does not depend on a JSON library.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace crv {

struct Json {
    enum Type { Null, Bool, Number, String, Array, Object };
    Type type = Null;
    bool boolean = false;
    double number = 0;
    std::string text;
    std::vector<Json> items;                          // Array
    std::vector<std::pair<std::string, Json>> fields; // Object, in file order
    int line = 0;                                     // where the value starts

    // Declared here and defaulted below: a pair holding Json needs Json complete.
    Json();
    Json(const Json&);
    Json(Json&&) noexcept;
    Json& operator=(const Json&);
    Json& operator=(Json&&) noexcept;
    ~Json();

    const Json* get(std::string_view key) const;
};

inline Json::Json() = default;
inline Json::Json(const Json&) = default;
inline Json::Json(Json&&) noexcept = default;
inline Json& Json::operator=(const Json&) = default;
inline Json& Json::operator=(Json&&) noexcept = default;
inline Json::~Json() = default;

// Throws std::invalid_argument with the line and column of the fault.
Json parseJson(std::string_view text);

} // namespace crv
