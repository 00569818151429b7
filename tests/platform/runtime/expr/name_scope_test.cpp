// A NameScope narrows what compile() resolves to the names it admits.
#include <gtest/gtest.h>

#include "platform/runtime/expr/expression.h"
#include "platform/runtime/expr/name_scope.h"

namespace {

TEST(NameScope, ResolvesOnlyAdmittedNamesWhileItLives)
{
    crv::expr::unbindAll();
    int32_t rate = 30, id = 7;
    crv::expr::bind("PRE:RegularRate", rate);
    crv::expr::bind("PRE:EmployeeID", id);
    {
        const crv::expr::NameScope scope([](std::string_view n) { return n == "PRE:EmployeeID"; });
        EXPECT_TRUE(crv::expr::compile("PRE:EmployeeID = 7").isTrue());
        const crv::expr::Expression hidden = crv::expr::compile("PRE:EmployeeID = 7 AND PRE:RegularRate > 20");
        EXPECT_FALSE(hidden.ok());
        EXPECT_EQ(hidden.errorCode(), crv::expr::kUnknownVariable);
        EXPECT_EQ(hidden.errorPosition(), 24);
        {
            const crv::expr::NameScope inner([](std::string_view) { return true; });
            EXPECT_TRUE(crv::expr::compile("PRE:RegularRate > 20").ok()) << "the innermost scope decides";
        }
        EXPECT_FALSE(crv::expr::compile("PRE:RegularRate > 20").ok());
    }
    EXPECT_TRUE(crv::expr::compile("PRE:RegularRate > 20").isTrue());
    crv::expr::unbindAll();
}

} // namespace
