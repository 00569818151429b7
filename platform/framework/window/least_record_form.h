#pragma once
// The least form of a sibling module's master record, as other modules open it to show or change
// one record already in the buffer: its id shown, its name or description editable when the
// form is opened to change (request 2) and read-only when opened to view (request 6).
#include <string>

#include "platform/framework/data/file_manager.h"
#include "platform/framework/window/form_manager.h"

namespace crv {

inline void leastRecordForm(const char* procedure, const char* title, FileManager& file, const char* idPrompt,
                            Use id, const char* idPicture, const char* namePrompt, Use name, const char* namePicture)
{
    FormManager f(procedure, title, file);
    f.window().prompt(idPrompt);
    f.window().string(std::move(id), idPicture);
    f.entry(namePrompt, std::move(name), namePicture);
    f.standardButtons();
    f.run();
}

} // namespace crv
