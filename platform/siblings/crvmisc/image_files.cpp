#include "platform/siblings/crvmisc/image_files.h"

#include "crvdata/IMAGES.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/files/file_ops.h"
#include "platform/runtime/files/safe_write.h"
#include "platform/runtime/files/temp_name.h"
#include "platform/runtime/window/dialogs.h"

namespace crvmisc {

using namespace crvdata;

std::filesystem::path storedImagePath(int32_t recordId)
{
    return std::filesystem::path(DATAPATH.str()) / "Images" / (std::to_string(recordId) + ".img");
}

std::string writeStoredImage(int32_t recordId, const std::string& bytes)
{
    const std::filesystem::path p = storedImagePath(recordId);
    std::error_code ec;
    std::filesystem::create_directories(p.parent_path(), ec);
    const crv::IoResult r = crv::writeFileSafely(p, bytes);
    return r ? std::string() : "The picture could not be written to " + p.string() + ": " + crv::reasonOf(r);
}

void removeStoredImage(int32_t recordId) { crv::removeFile(storedImagePath(recordId)); }

namespace {
void failed(const std::string& why)
{
    GLOBALRESPONSE = 2;
    crv::message(why, "Attachment", crv::Icon::Exclamation);
}
} // namespace

crv::IoResult storeImage()
{
    const std::filesystem::path to = storedImagePath(IMG.RecordID);
    std::error_code ec;
    std::filesystem::create_directories(to.parent_path(), ec);
    if (ec)
        return crv::ioError(ec, to.parent_path().string());
    return crv::copyFile(IMG.Filename.str(), to);
}

bool storeImageFile(std::string* error)
{
    const crv::IoResult r = storeImage();
    if (!r.ok() && error)
        *error = r.message + " (" + std::to_string(r.code) + ")";
    return r.ok();
}

crv::IoResult extractImage()
{
    PDFFILENAME = "";
    const std::filesystem::path from = storedImagePath(IMG.RecordID);
    if (!crv::fileExists(from))
        return crv::ioError(crv::kFileNotFound, from.string());
    std::filesystem::path folder;
    if (crv::IoResult r = crv::privateWorkFolder(folder); !r.ok())
        return r;
    // The copy keeps the kind of file it came from, so that it opens with its program.
    const std::string ext = std::filesystem::path(IMG.Filename.str()).extension().string();
    const std::filesystem::path to = folder / ("image-" + std::to_string(IMG.RecordID) + (ext.empty() ? ".img" : ext));
    if (crv::IoResult r = crv::copyFile(from, to); !r.ok())
        return r;
    PDFFILENAME = to.string();
    return crv::ioOk();
}

crv::IoResult removeImage() { return crv::removeFile(storedImagePath(IMG.RecordID)); }

void STOREIMAGEFILE()
{
    if (std::string why; !storeImageFile(&why))
        return failed(why + " Storing " + IMG.Filename.str());
    GLOBALRESPONSE = 1;
}

void EXTRACTIMAGEFILE()
{
    const crv::IoResult r = extractImage();
    if (!r.ok() && r.code != crv::kFileNotFound)
        return failed(r.message + " (" + std::to_string(r.code) + ") Extracting the picture");
    GLOBALRESPONSE = 1;
}

void REMOVEIMAGEFILE()
{
    if (crv::IoResult r = removeImage(); !r.ok())
        return failed(r.message + " (" + std::to_string(r.code) + ") Removing the picture");
    GLOBALRESPONSE = 1;
}

} // namespace crvmisc
