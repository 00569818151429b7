#pragma once
// The icons and cursors the runtime's windows name ("pie.ico", "~print.ico", "hand2.cur"),
// and the message boxes' standard icons, as bundled SVG icons (README.md beside this file).
#include <QCursor>
#include <QIcon>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/window/dialogs.h"

namespace crv::qt {

// The bundled resource of an icon name (":/crv/icons/..."); empty for a name not in the table.
QString iconResource(std::string_view name);
// The icon of a name; a null icon for a name not in the table.
QIcon iconFor(std::string_view name);
// The cursor of a cursor name ("hand2.cur", and the runtime's "busy"); none for an unknown name.
std::optional<QCursor> cursorFor(std::string_view name);
// A message box's icon in the same theme; null for Icon::None.
QIcon messageIcon(Icon icon);

// Every icon and cursor name of the table, as written in the table (lower case, no "~").
std::vector<std::string> iconTableNames();

} // namespace crv::qt
