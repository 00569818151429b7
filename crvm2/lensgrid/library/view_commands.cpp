#include "crvm2/lensgrid/library/view_commands.h"

#include "crvdata/CRHEADER.h"
#include "crvdata/IMAGES.h"
#include "crvdata/MEMLIMIT.h"
#include "crvdata/USERFILE.h"
#include "crvm2/frame/module_files.h"
#include "crvm2/lensgrid/catalog/build_available_queue.h"
#include "crvm2/lensgrid/engine/view_report.h"
#include "crvm2/lensgrid/engine/working_data.h"
#include "crvm2/lensgrid/library/report_types.h"
#include "crvm2/lensgrid/library/view_records.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/data/relation_manager.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/siblings/crvmisc/image_files.h"
#include "platform/siblings/crvmisc/play_training.h"

namespace crvm2::lensgrid {

using namespace crvdata;

namespace {

crv::RelationManager& crheaderRelations()
{
    // The children's managers register first, so the header's delete finds them.
    static crv::RelationManager columns(*moduleFile("CRDETAIL"));
    static crv::RelationManager elements(*moduleFile("CRLIMITS"));
    static crv::RelationManager headers(*moduleFile("CRHEADER"));
    return headers;
}

} // namespace

void runReportView(const char* letters)
{
    const std::string l(letters);
    if (l.size() == 1)
        ViewRequest = l + std::string(ViewRequest.view().substr(1, 1));
    else
        ViewRequest = l;
    BuildAvailableQueue();
    DataQueue.free();
    ViewReport();
}

bool mayWorkWith(const std::string& reportType)
{
    if (CheckReportTypeAccess(reportType))
        return true;
    refuseReportTypeAccess();
    return false;
}

bool lockRefuses(bool deleting)
{
    if (CRH.UserID == USERID || CRH.LOCKED == 0)
        return false;
    const std::string owner = CRH.UserID.str();
    crv::FileManager& users = *moduleFile("USERFILE");
    if (users.open() != 0)
        return false;
    USERFILE.clear();
    USR.UserID = owner;
    const bool ownerExists = users.tryFetch(USERFILE.KeyUserID) == 0;
    users.close();
    if (!ownerExists)
        return false; // nobody is left to keep it locked
    crv::beep(crv::sound::Exclamation);
    crv::message("This view is locked and can only be modified or deleted by user " + owner + ".",
                 deleting ? "View Cannot Be Deleted" : "View Cannot Be Changed", crv::Icon::Exclamation);
    return true;
}

bool deleteHighlightedView()
{
    if (crv::message("Are you sure you want to delete the highlighted record?", "Confirm Delete", crv::Icon::Question,
                     crv::button::Yes | crv::button::No, crv::button::No) != crv::button::Yes)
        return false;
    crv::RelationManager& rm = crheaderRelations();
    if (rm.open() != 0)
        return false;
    const uint32_t id = CRH.ReportID;
    const bool imagesOpened = IMAGES.open() == 0;
    bool removed = false;
    std::vector<IMAGES_Record> logos;
    // Everything that hangs on the id goes with the view (its logo, every user's favourite of
    // it), so a view made later under the same id starts with none of it.
    const std::string failure = !imagesOpened ? failureText(" Opening Images") : inViewTransaction([&]() -> std::string {
        if (!readHeader(id)) // the record last read is the one removed
            return "";
        if (rm.remove() != 0)
            return failureText(" Deleting CRHeader");
        MEMLIMIT.clear();
        MEMLIMIT.set();
        while (MEMLIMIT.next() == 0)
            if (ML.LimitFile == "Custom" && ML.LimitID == id && MEMLIMIT.remove() != 0)
                return failureText(" Deleting MemLimit");
        IMAGES.clear();
        IMG.Type = "Lensgrid";
        IMG.NumericID = int32_t(id);
        IMAGES.set(IMAGES.KeyTypeNumericID, IMAGES.KeyTypeNumericID);
        while (IMAGES.next() == 0 && IMG.Type == "Lensgrid" && IMG.NumericID == int32_t(id)) {
            logos.push_back(IMG);
            if (IMAGES.remove() != 0)
                return failureText(" Deleting Images");
        }
        removed = true;
        return "";
    });
    if (!failure.empty()) {
        removed = false;
        crv::message(failure, "Delete View", crv::Icon::Exclamation);
    } else
        for (const IMAGES_Record& logo : logos) { // the stored pictures, once their records are gone for good
            IMG = logo;
            crvmisc::REMOVEIMAGEFILE();
        }
    if (imagesOpened)
        IMAGES.close();
    rm.close();
    return removed;
}

void addHighlightedToFavourites()
{
    const CRHEADER_Record header = CRH;
    bool already = false;
    {
        ViewFiles files;
        if (!files.ok()) {
            crv::message(files.failure, "Add to Favorites", crv::Icon::Exclamation);
            return;
        }
        already = isFavourite(header.ReportID);
    }
    if (already) {
        crv::beep(crv::sound::Exclamation);
        crv::message("This report has already been added to your Favorite Report list.", "Report Already Added",
                     crv::Icon::Exclamation);
        return;
    }
    if (std::string f = addFavourite(header); !f.empty()) {
        crv::message(f, "Add to Favorites", crv::Icon::Exclamation);
        return;
    }
    crv::message("This report has now been added to your Favorite Report list", "Report Added");
}

bool duplicateHighlightedView()
{
    if (std::string f = duplicateView(); !f.empty()) {
        crv::message(f + "||The view was not copied.", "Duplicate", crv::Icon::Exclamation);
        return false;
    }
    return true;
}

void playTraining() { crvmisc::PLAYTRAINING("Lensgrid"); }

} // namespace crvm2::lensgrid
