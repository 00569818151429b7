// The tables as a whole: every entry reaches real storage, and each report type has the
// entries, positions and payroll amounts it should.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "crvm2/lensgrid/binding/bound_storage.h"
#include "crvm2/lensgrid/binding/field_tables.h"

namespace {

using namespace crvm2::lensgrid::binding;

std::string bindNameOf(const Row& r)
{
    const std::string rep = r.replacement;
    const size_t star = rep.find('*');
    return star == std::string::npos ? rep : rep.substr(star + 1);
}

bool sameType(const crv::VarRef& v, std::string_view type)
{
    if (type[0] == 't' && type != "time")
        return v.kind == crv::Kind::Str && std::to_string(v.size) == type.substr(1);
    if (type[0] == 'd' && type != "date") {
        const size_t slash = type.find('/');
        const int bytes = std::stoi(std::string(type.substr(1, slash - 1)));
        return v.kind == crv::Kind::Decimal && v.digits == 2 * bytes - 1 &&
               std::to_string(v.places) == type.substr(slash + 1);
    }
    static const std::map<std::string_view, crv::Kind> kinds = {
        {"byte", crv::Kind::Byte},   {"short", crv::Kind::Short}, {"ushort", crv::Kind::UShort},
        {"long", crv::Kind::Long},   {"ulong", crv::Kind::ULong}, {"date", crv::Kind::Date},
        {"time", crv::Kind::Time},   {"real", crv::Kind::Real}};
    const auto k = kinds.find(type);
    return k != kinds.end() && k->second == v.kind;
}

TEST(FieldTables, EveryEntryReachesAFieldOrAModuleValueOfItsType)
{
    for (const Plan& p : allPlans())
        for (const Section* s : p.sections) {
            if (!s)
                continue;
            for (const Row& r : s->rows) {
                const std::string name = bindNameOf(r);
                    const crv::VarRef v = boundStorage(name);
                ASSERT_TRUE(v.valid()) << name << " of " << p.reportType;
                // A module value is declared as its table states; a field is bound as its
                // record holds it, which a few tables state differently.
                if (name.find(':') == std::string::npos || name.starts_with("MOD:")) {
                    EXPECT_TRUE(sameType(v, r.type)) << name << " is not " << r.type;
                }
            }
        }
    EXPECT_TRUE(boundStorage("DedAmt20").valid());
    EXPECT_FALSE(boundStorage("DedAmt21").valid());
    EXPECT_FALSE(boundStorage("GLT:NoSuchField").valid());
}

// The last position each data source reaches, and how many of its entries are payroll amounts.
TEST(FieldTables, EachSourceHasItsPositionsAndAmounts)
{
    struct Expect {
        int source, lastPosition, amounts;
    };
    const Expect expected[] = {
        {0, 30, 0},  {1, 74, 0},  {2, 85, 0},  {3, 65, 0},  {4, 62, 0},  {5, 17, 0},  {6, 19, 0},  {7, 27, 0},
        {8, 35, 0},  {11, 31, 0}, {12, 23, 0}, {13, 25, 0}, {14, 6, 0},  {15, 0, 0},  {16, 9, 0},  {21, 13, 0},
        {22, 19, 0}, {23, 43, 0}, {24, 5, 0},  {25, 17, 0}, {31, 89, 4}, {32, 69, 27}, {33, 51, 25}, {34, 59, 46},
        {35, 31, 20}, {36, 39, 0}, {37, 26, 0}, {38, 30, 5}, {39, 10, 0}, {40, 87, 21}, {41, 11, 0}, {42, 18, 3},
        {43, 58, 7}, {44, 33, 0}, {45, 19, 2}, {49, 19, 2}, {50, 48, 0}, {51, 29, 0}, {52, 35, 0}, {53, 38, 0},
        {54, 57, 0}, {55, 48, 0}, {56, 66, 0}, {57, 63, 0}, {58, 37, 0}, {59, 52, 0}, {60, 43, 0}, {61, 12, 0},
        {62, 81, 0}, {63, 18, 0}, {64, 28, 0}, {65, 20, 0}, {66, 32, 0}, {67, 36, 0}, {68, 42, 0}, {69, 6, 0},
        {70, 25, 0},
    };
    for (const Expect& e : expected) {
        const Plan* p = planFor(uint8_t(e.source));
        ASSERT_NE(p, nullptr) << e.source;
        int last = 0, amounts = 0;
        for (const Section* s : p->sections)
            if (s)
                for (const Row& r : s->rows) {
                    ++last;
                    amounts += (r.flags & kAmount) ? 1 : 0;
                }
        EXPECT_EQ(last, e.lastPosition) << e.source;
        EXPECT_EQ(amounts, e.amounts) << e.source;
    }
    for (int none : {9, 10, 17, 20, 26, 30, 71, 255})
        EXPECT_EQ(planFor(uint8_t(none)), nullptr) << none;
}

} // namespace
