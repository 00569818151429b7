#pragma once
// E-mail to a customer or vendor of a drill-down, through the receivables module.
#include <string>

#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/siblings/crvar/crvar.h"

namespace crvm2::ledgers {

inline void emailTo(const std::string& address, const std::string& contact)
{
    if (address.find('@') == std::string::npos) {
        crv::message("Please enter a valid email address.", "Unable to Send Email", crv::Icon::Information);
        return;
    }
    crvdata::REPORTFILTER = contact.empty() ? "Email to " + address : "Email to " + contact + " <" + address + ">";
    crvdata::PDFFILENAME = "";
    crvar::SENDMESSAGE();
}

} // namespace crvm2::ledgers
