#pragma once
// The module's subsystems as the host's menus group them.

namespace host {

const char* subsystemTitle(int subsystem); // "Project documents"; null for an unknown number
// The menu a subsystem's procedures appear in ("&Overview", "&Lensgrid" ...).
const char* menuTitle(int subsystem);

} // namespace host
