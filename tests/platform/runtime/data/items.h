#pragma once
// The file most data tests run on: every storage kind, a descending, a case-insensitive and a
// duplicate key, and an auto-numbered unique key.
#include "tests/platform/runtime/data/fixture.h"

namespace crv::test {

struct Item {
    int32_t ID{};
    Str<10> Code;
    Str<20> Name;
    Decimal<11, 2> Amount;
    Date Due;
    std::string Notes;
    Str<4> Tags[3];
    double Rate{};
    Decimal<25, 4> Big; // wider than 64 bits: kept as text
};

template <class B>
B& itemFields(B& x)
{
    return x.field("ID", &Item::ID)
        .field("Code", &Item::Code)
        .field("Name", &Item::Name)
        .field("Amount", &Item::Amount)
        .field("Due", &Item::Due)
        .field("Notes", &Item::Notes)
        .field("Tags", &Item::Tags)
        .field("Rate", &Item::Rate)
        .field("Big", &Item::Big);
}

inline const data::FileDesc& itemDesc()
{
    return describe<Item>("ITEMS", "ITM", [](auto& x) {
        itemFields(x)
            .key("KeyID", {"ID"}, Unique | Primary | AutoNumber)
            .key("KeyName", {"Name"}, NoCase)
            .key("KeyCodeAmount", {"Code", "-Amount"});
    });
}

// A second buffer over the same table, as alias files are.
inline const data::FileDesc& itemAliasDesc()
{
    return describe<Item>("ITEMSALIAS", "ITA", [](auto& x) {
        itemFields(x).key("KeyID", {"ID"}, Unique | Primary | AutoNumber);
    }, "ITEMS");
}

struct ItemFile : TestFile<Item> {
    ItemFile() : TestFile<Item>(itemDesc()) {}
    data::KeyRef KeyID{0}, KeyName{1}, KeyCodeAmount{2};
};

inline int addItem(ItemFile& f, int id, std::string_view code, std::string_view name, const char* amount)
{
    f.clear();
    f.rec.ID = id;
    f.rec.Code = code;
    f.rec.Name = name;
    f.rec.Amount = *Number::parse(amount);
    return f.add();
}

} // namespace crv::test
