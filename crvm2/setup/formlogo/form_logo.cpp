#include "crvm2/setup/formlogo/form_logo.h"

#include <filesystem>

#include "crvdata/IMAGES.h"
#include "platform/framework/data/file_manager.h"
#include "platform/runtime/data/layout.h"

namespace crvm2::setup {

using namespace crvdata;

int logoSize(long stored) { return stored < 50 || stored > 250 ? 100 : int(stored); }

namespace {
crv::FileManager& imagesFiles()
{
    static crv::FileManager m([]() -> crv::data::File& { return IMAGES; }, "Images");
    return m;
}

// The size is read by name: the record layout may not carry it yet.
long storedSize()
{
    const int f = crv::data::findField(IMAGES.desc(), "Size");
    return f < 0 ? 100 : long(crv::data::fieldRef(IMAGES.desc(), IMAGES.record(), uint16_t(f)).number().toDouble());
}
} // namespace

std::optional<FormLogo> readFormLogo(std::string_view kind)
{
    if (imagesFiles().open() != 0)
        return std::nullopt;
    IMAGES.clear();
    IMG.Type = kind;
    IMG.NumericID = 1;
    std::optional<FormLogo> logo;
    if (imagesFiles().tryFetch(IMAGES.KeyTypeNumericID) == 0) {
        logo.emplace();
        // The picture the logo was taken from, while it is still there.
        std::error_code ec;
        if (!IMG.Filename.blank() && std::filesystem::is_regular_file(IMG.Filename.str(), ec))
            logo->picture = IMG.Filename.str();
        logo->size = logoSize(storedSize());
        logo->placement = IMG.Placement.blank() ? ' ' : IMG.Placement[0];
    }
    imagesFiles().close();
    return logo;
}

} // namespace crvm2::setup
