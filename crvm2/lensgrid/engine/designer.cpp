#include "crvm2/lensgrid/engine/designer.h"

namespace crvm2::lensgrid {
namespace {
std::function<void()>& slot()
{
    static std::function<void()> d;
    return d;
}
} // namespace

void registerDesigner(std::function<void()> d) { slot() = std::move(d); }
std::function<void()> designer() { return slot(); }

} // namespace crvm2::lensgrid
