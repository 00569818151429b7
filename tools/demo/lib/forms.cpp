// The custom forms of the demo company: the users' form rights and the standard forms copied
// into the data folder, so the form manager opens with forms to print.
#include <filesystem>
#include <stdexcept>

#include "crvdata/USERFILE.h"
#include "platform/runtime/files/file_ops.h"
#include "tools/demo/lib/books.h"

namespace demo {

void writeForms(Books&, const std::string& folder)
{
    namespace fs = std::filesystem;
    using namespace crvdata;
    // The owner prints and designs, the bookkeeper prints, the project manager does neither.
    if (USERFILE.open() != 0)
        throw std::runtime_error("cannot open USERFILE for the form rights");
    USERFILE.set();
    while (USERFILE.next() == 0) {
        const bool owner = USR.UserID == "ADM", books = USR.UserID == "BKP";
        USR.PrintForms = owner || books;
        USR.DesignForms = owner;
        for (uint8_t* flag : {&USR.APChecks, &USR.APLienReleases, &USR.ARInvoices, &USR.ARStatements, &USR.PRChecks,
                              &USR.POPurchaseOrders})
            *flag = owner || books;
        if (USERFILE.put() != 0)
            throw std::runtime_error("cannot write the form rights of user " + USR.UserID.str());
    }
    USERFILE.close();
    std::error_code ec;
    for (fs::directory_iterator it(CRV_STANDARD_FORMS, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() != ".rpb")
            continue;
        const fs::path target = fs::path(folder) / (it->path().stem().string() + ".rpt");
        std::error_code copy;
        fs::copy_file(it->path(), target, fs::copy_options::overwrite_existing, copy);
        if (copy)
            throw std::runtime_error("cannot copy the standard form " + it->path().filename().string() + ": " +
                                     copy.message());
        // The copy keeps the standard's time, so that it counts as the unchanged standard.
        if (const crv::IoResult stamp = crv::copyFileStamp(it->path(), target); !stamp.ok())
            throw std::runtime_error("cannot date the standard form " + target.filename().string() + ": " + stamp.message +
                                     (stamp.detail.empty() ? "" : " (" + stamp.detail + ")"));
    }
    if (ec)
        throw std::runtime_error(std::string("cannot read the standard forms: ") + ec.message());
}

} // namespace demo
