// The builder as these tests need it: the rows a test gives, after the preparation, counted so a
// test sees whether the view was rebuilt.
#include "crvm2/lensgrid/builders/build_view.h"
#include "crvm2/lensgrid/engine/prepare_view_build.h"
#include "tests/crvm2/lensgrid/engine/engine_fixture.h"

namespace lgengine {
FakeBuilder& fakeBuilder()
{
    static thread_local FakeBuilder b;
    return b;
}
} // namespace lgengine

namespace crvm2::lensgrid {

BuildOutcome fakeBuildView()
{
    DataSourceNo = 11;
    if (!PrepareViewBuild().empty())
        return BuildOutcome::Failed;
    ++lgengine::fakeBuilder().builds;
    if (lgengine::fakeBuilder().fill)
        lgengine::fakeBuilder().fill();
    return BuildOutcome::Built;
}

} // namespace crvm2::lensgrid
