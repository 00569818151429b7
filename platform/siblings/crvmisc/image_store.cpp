#include "platform/siblings/crvmisc/image_store.h"

#include <cstdio>

#include "crvdata/IMAGES.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/files/file_ops.h"
#include "platform/runtime/files/temp_name.h"

namespace crvmisc {

using namespace crvdata;
namespace fs = std::filesystem;

namespace {
std::string number8()
{
    char b[16];
    std::snprintf(b, sizeof b, "%08ld", long(IMG.RecordID));
    return b;
}
// The stored copy keeps the source's extension, so that the extracted copy opens with the
// program for its type.
std::string extension(const fs::path& source)
{
    std::string e = source.extension().string();
    return e.size() <= 11 ? e : std::string();
}
} // namespace

fs::path storedImagePath()
{
    return fs::path(DATAPATH.str()) / "Images" / (number8() + extension(fs::path(IMG.Filename.str())));
}

crv::IoResult STOREIMAGEFILE()
{
    const fs::path to = storedImagePath();
    std::error_code ec;
    fs::create_directories(to.parent_path(), ec);
    if (ec)
        return crv::ioError(ec, to.parent_path().string());
    return crv::copyFile(fs::path(IMG.Filename.str()), to);
}

crv::IoResult EXTRACTIMAGEFILE()
{
    PDFFILENAME.clear();
    const fs::path from = storedImagePath();
    if (!crv::fileExists(from))
        return crv::ioError(crv::kFileNotFound, from.string());
    fs::path folder;
    if (crv::IoResult r = crv::privateWorkFolder(folder); !r)
        return r;
    const fs::path to = folder / from.filename();
    if (crv::IoResult r = crv::copyFile(from, to); !r)
        return r;
    PDFFILENAME = to.string();
    return crv::ioOk();
}

crv::IoResult REMOVEIMAGEFILE()
{
    return crv::removeFile(storedImagePath());
}

} // namespace crvmisc
