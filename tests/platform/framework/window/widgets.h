#pragma once
// A small file and the browse/form pair over it that the framework's window tests drive,
// written the way a list and form procedure of the module is written.
#include "platform/framework/data/relation_manager.h"
#include "tests/platform/runtime/data/fixture.h"

namespace crv::test {

struct Widget {
    uint32_t ID{};
    int32_t Number{};
    Str<20> Name;
    Date Made;
    Decimal<11, 2> Amount;
};

const data::FileDesc& widgetDesc();

struct WidgetFile : TestFile<Widget> {
    WidgetFile() : TestFile<Widget>(widgetDesc()) {}
    data::KeyRef KeyID{0}, KeyName{1};
};

inline WidgetFile WID;
FileManager& widgetFiles();
RelationManager& widgetRelations();

int addWidget(int number, std::string_view name, const char* amount);

void BrowseWidgets();
void UpdateWidget();

} // namespace crv::test
