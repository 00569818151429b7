#include <algorithm>
#include <fstream>
#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tools/schemagen/lib/emit.h"
#include "tools/schemagen/lib/parse.h"

using namespace schemagen;
using ::testing::HasSubstr;

namespace {

std::string fixture(const std::string& name)
{
    std::ifstream in(std::string(CRV_SOURCE_DIR) + "/tests/tools/schemagen/fixtures/" + name);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<Schema> fixtureSet(Errors& errors)
{
    std::vector<Schema> set;
    for (const char* n : {"ORDERS", "LINES", "ORDERSALIAS"})
        set.push_back(parseSchema(fixture(std::string(n) + ".schema"), std::string(n) + ".schema", errors));
    resolveSchemas(set, errors);
    return set;
}

// The errors a one-file schema text produces, one a line.
std::string errorsOf(const std::string& text)
{
    Errors errors;
    std::vector<Schema> set{parseSchema(text, "bad.schema", errors)};
    if (errors.empty())
        resolveSchemas(set, errors);
    std::string all;
    for (const auto& e : errors)
        all += e + "\n";
    return all;
}

} // namespace

TEST(SchemaParse, FixtureDeclaresFieldsArraysGroupsKeysAndRelation)
{
    Errors errors;
    auto set = fixtureSet(errors);
    ASSERT_TRUE(errors.empty()) << errors[0];
    const Schema& o = set[0];
    EXPECT_EQ(o.name, "ORDERS");
    EXPECT_EQ(o.prefix, "ORD");
    ASSERT_EQ(o.fields.size(), 9u);
    EXPECT_EQ(o.fields[2].type, Type::Decimal);
    EXPECT_EQ(o.fields[2].size, 15);
    EXPECT_EQ(o.fields[2].places, 2);
    EXPECT_EQ(o.fields[3].dim, 12);
    EXPECT_EQ(o.fields[3].dim2, 1);
    EXPECT_EQ(o.fields[4].dim, 4);
    EXPECT_EQ(o.fields[4].dim2, 3);
    EXPECT_EQ(o.fields[5].group, "Address");
    EXPECT_EQ(o.fields[6].group, "Address");
    EXPECT_EQ(o.fields[7].group, ""); // the group ended
    EXPECT_EQ(o.fields[8].type, Type::Memo);

    ASSERT_EQ(o.keys.size(), 3u);
    const Key& id = o.keys[0];
    EXPECT_TRUE(id.primary && id.unique && id.autoNumber && !id.nocase);
    const Key& byNumber = o.keys[1];
    EXPECT_FALSE(byNumber.unique);
    EXPECT_TRUE(byNumber.nocase);
    ASSERT_EQ(byNumber.parts.size(), 2u);
    EXPECT_EQ(byNumber.parts[1].field, 7);
    EXPECT_TRUE(byNumber.parts[1].descending);
    EXPECT_EQ(o.keys[2].parts[0].element, 0); // Codes[1] is the first element

    ASSERT_EQ(o.relations.size(), 1u);
    EXPECT_EQ(o.relations[0].child, "LINES");
    EXPECT_EQ(o.relations[0].onUpdate, Rule::Cascade);
    EXPECT_EQ(o.relations[0].onDelete, Rule::Restrict);
}

TEST(SchemaParse, AliasSharesItsBaseLayout)
{
    Errors errors;
    auto set = fixtureSet(errors);
    ASSERT_TRUE(errors.empty());
    const Schema& a = set[2];
    EXPECT_TRUE(a.isAlias());
    EXPECT_EQ(a.base, "ORDERS");
    EXPECT_EQ(a.fields.size(), set[0].fields.size());
    EXPECT_EQ(a.keys.size(), set[0].keys.size());

    auto out = emitAll(set);
    EXPECT_THAT(out["ORDERSALIAS.h"], HasSubstr("using ORDERSALIAS_Record = ORDERS_Record;"));
    EXPECT_THAT(out["ORDERSALIAS.cpp"], HasSubstr("\"ORDERSALIAS\", \"ORD1\", \"ORDERS\", ORDERS_fields, 9, ORDERS_keys, 3"));
}

TEST(SchemaEmit, RecordMembersCarryTheRuntimeTypes)
{
    Errors errors;
    auto out = emitAll(fixtureSet(errors));
    const std::string& h = out["ORDERS.h"];
    for (const char* member : {"uint32_t OrderID{};", "crv::Str<15> Number{};", "crv::Decimal<15, 2> Total{};",
                               "crv::CStr<10> Codes[12]{};", "crv::Decimal<9, 2> Grid[4][3]{};", "crv::Date Placed{};",
                               "std::string Notes{};", "crv::data::KeyRef KeyNumberPlaced{1};",
                               "extern thread_local ORDERS_Record ORD;", "extern thread_local ORDERS_File ORDERS;"})
        EXPECT_THAT(h, HasSubstr(member));
    EXPECT_THAT(out["ORDERS.cpp"], HasSubstr("{\"Notes\", crv::Kind::String, at(&probe().Notes), 2000, 0, 0, 1, 1, true, \"\"}"));
    EXPECT_THAT(out["catalog.cpp"], HasSubstr("crv::data::registerFile(&ORDERSALIAS_desc);"));
    EXPECT_THAT(out["files.h"], HasSubstr("#include \"crvdata/LINES.h\""));
}

TEST(SchemaParse, BadLinesAreReportedWithFileAndLine)
{
    const std::string head = "file F FP\nA long\n";
    struct Case {
        std::string text;
        std::string message;
    } cases[] = {
        {"A long\n", "bad.schema:1: the schema must start with"},
        {head + "B str\n", "bad.schema:3: field B: the width must be a number"},
        {head + "B text 10\n", "bad.schema:3: unknown type 'text' for field B"},
        {head + "B decimal 40 2\n", "bad.schema:3: field B: the digits must be a number from 1 to 31"},
        {head + "B decimal 5 6\n", "bad.schema:3: field B: the places must be a number from 0 to 5"},
        {head + "a long\n", "bad.schema:3: field a is declared twice (line 2)"},
        {head + "B memo 10 dim 3\n", "bad.schema:3: field B: a blob or memo cannot be an array"},
        {head + "key K : Missing\n", "bad.schema:3: key K: no field Missing in F"},
        {head + "key K primary dup : A\n", "bad.schema:3: key K: a primary key is unique"},
        {head + "B str 5\nkey K auto : B\n", "bad.schema:4: key K: auto-number needs an integer last component"},
        {head + "B long dim 3\nkey K : B\n", "bad.schema:4: key K: B is an array; name one element as B[n]"},
        {head + "B long dim 3\nkey K : B[4]\n", "bad.schema:4: key K: B has only 3 elements"},
        {head + "group G\nB long\n", "bad.schema:3: group G has no 'end'"},
        {head + "end\n", "bad.schema:3: 'end' without a group"},
        {head + "key KA : A\nrelation F.KA = K\n", "bad.schema:4: relation: F has no key K"},
        {head + "B str 3\nkey KA : A\nkey KB : B\nrelation F.KB = KA\n", "bad.schema:6: relation: F.A and F.B differ in type or size"},
        {head + "relation X.K = K delete sometimes\n", "bad.schema:3: relation: expected 'update' or 'delete'"},
        {head + "class long\n", "bad.schema:3: field name class is a reserved C++ word"},
        {"file F F\nA long\n", "bad.schema:1: the record buffer F collides with the data file F"},
        {"file F FP extra\nA long\n", "bad.schema:1: unexpected 'extra'"},
        {"alias F FP of G\n", "bad.schema:1: alias F: no data file G"},
        {"file F FP\n", "bad.schema:1: file F declares no fields"},
    };
    for (const Case& c : cases)
        {
        std::string got = errorsOf(c.text);
        EXPECT_THAT(got, HasSubstr(c.message)) << c.text;
        EXPECT_EQ(std::count(got.begin(), got.end(), '\n'), 1) << got;
    }
}

TEST(SchemaParse, NamesAndPrefixesAreUniqueAcrossTheSet)
{
    Errors errors;
    std::vector<Schema> set{parseSchema("file A P\nX long\n", "A.schema", errors),
                            parseSchema("file B p\nX long\n", "B.schema", errors),
                            parseSchema("file a Q\nX long\n", "a.schema", errors)};
    resolveSchemas(set, errors);
    EXPECT_THAT(errors, ::testing::UnorderedElementsAre(HasSubstr("a.schema:1: data file a is also declared in A.schema"),
                                                        HasSubstr("B.schema:1: prefix p is also the prefix of A")));
}
