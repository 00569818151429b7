#include "platform/siblings/crvmisc/image_store.h"

#include <filesystem>
#include <system_error>

#include "crvdata/IMAGES.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/values/text.h"

namespace crvmisc {

namespace fs = std::filesystem;
using namespace crvdata;

std::string storedImagePath(long recordId)
{
    return (fs::path(crv::clip(DATAPATH)) / "Attachments" / (std::to_string(recordId) + ".doc")).string();
}

bool STOREIMAGEFILE(std::string* error)
{
    std::error_code ec;
    const fs::path to = storedImagePath(IMG.RecordID);
    fs::create_directories(to.parent_path(), ec);
    if (!ec)
        fs::copy_file(fs::path(std::string(IMG.Filename.clip())), to, fs::copy_options::overwrite_existing, ec);
    if (ec && error)
        *error = ec.message();
    return !ec;
}

void EXTRACTIMAGEFILE()
{
    std::error_code ec;
    const std::string p = storedImagePath(IMG.RecordID);
    PDFFILENAME = fs::exists(p, ec) ? p : std::string();
}

bool REMOVEIMAGEFILE(std::string* error)
{
    std::error_code ec;
    fs::remove(storedImagePath(IMG.RecordID), ec);
    if (ec && error)
        *error = ec.message();
    return !ec;
}

} // namespace crvmisc
