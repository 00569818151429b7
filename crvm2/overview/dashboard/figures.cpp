#include "crvm2/overview/dashboard/figures.h"

namespace crvm2 {
namespace {
// Runtime threads are real threads, so each has its own.
thread_local OverviewFigures* inUse = nullptr;
} // namespace

OverviewFigures& figuresInUse() { return inUse ? *inUse : OvFigures; }

UseFigures::UseFigures(OverviewFigures& f) : before_(inUse) { inUse = &f; }
UseFigures::~UseFigures() { inUse = before_; }

} // namespace crvm2
