#include "platform/kits/pdf/gui_app.h"

#include "platform/kits/qtapp/application.h"

namespace crv::pdf {

// One kind of application for every kit: graphs need widgets, so PDFs take the same one.
std::string ensureGuiApplication() { return qtapp::ensureApplication(); }

} // namespace crv::pdf
