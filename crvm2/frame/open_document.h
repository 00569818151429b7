#pragma once
// Opens a document (or a web address) with the program the desktop associates with its type,
// and explains a failure in a message box. Documents only: a program, a script or a desktop
// launcher is refused with a message, never run, since attachments come from users.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/values/str.h"

namespace crvm2 {

// Callers fill this with the name, trailing blanks removed, before they call OpenDocument.
extern crv::CStr<256> OpenDocumentName;

void OpenDocument(long windowHandle, std::string_view name);

// The desktop's handler for a document's type. It answers as the shell does: above 32 when the
// document was handed over, otherwise the failure code (2 file not found, 3 path not found,
// 31 no program associated ...). Without one installed, the display opens it
// (crv::openDocument).
using DocumentOpener = std::function<int(const std::string& name)>;
void setDocumentOpener(DocumentOpener opener); // empty: back to the default
// The names the default opener handed to the display, oldest first.
std::vector<std::string>& recordedDocuments();

// The text shown for a failure code, "" for the codes that show nothing.
std::string openDocumentMessage(int code);
// A program rather than a document: executable, a script, or of a program's type.
bool isProgram(const std::string& name);

} // namespace crvm2
