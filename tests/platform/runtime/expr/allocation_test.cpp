// Filters run once per record: their common forms must not allocate once compiled.
#include <cstdlib>
#include <new>

#include <gtest/gtest.h>

#include "platform/runtime/expr/binder.h"
#include "platform/runtime/expr/expression.h"

namespace {
thread_local long t_allocations = 0;
}

void* operator new(std::size_t n)
{
    ++t_allocations;
    if (void* p = std::malloc(n ? n : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace crv::expr {
namespace {

TEST(ExpressionAllocation, CommonFilterFormsDoNotAllocatePerEvaluation)
{
    Str<10> job = "J100";
    Str<40> name = "Acme Concrete Supply of the Great Plains";
    Decimal<15, 2> amount = 250;
    Decimal<31, 16> rate = 1;
    uint16_t period = 4;
    uint8_t posted = 1;
    bind("GLT:JobID", job);
    bind("APV:Name", name);
    bind("GLT:Amount", amount);
    bind("GLT:Rate", rate);
    bind("GLT:FiscalPeriod", period);
    bind("GLT:Posted", posted);
    const char* filters[] = {
        "(GLT:JobID = 'J100' OR GLT:JobID = 'J200') AND GLT:Amount > 100 AND GLT:FiscalPeriod >= 3 AND GLT:Posted",
        "GLT:Amount * GLT:Rate + 0.01 > GLT:FiscalPeriod / 3 XOR ~GLT:Posted",
        "UPPER(APV:Name) = 'ACME CONCRETE SUPPLY OF THE GREAT PLAINS' AND APV:Name <> GLT:JobID",
        "INSTRING('CONCRETE', UPPER(APV:Name), 1, 1) AND SUB(APV:Name, 6, 8) & '!' = 'Concrete!'",
    };
    for (const char* f : filters) {
        const long beforeCompile = t_allocations;
        const Expression e = compile(f);
        ASSERT_TRUE(e.ok()) << e.error();
        ASSERT_GT(t_allocations, beforeCompile) << "the counter sees allocations";
        ASSERT_TRUE(e.isTrue()) << f; // grows the buffers once
        const long before = t_allocations;
        for (int i = 0; i < 100; ++i) {
            amount = 250 + i;
            EXPECT_TRUE(e.isTrue());
        }
        EXPECT_EQ(t_allocations, before) << f;
    }
    unbindAll();
}

} // namespace
} // namespace crv::expr
