#pragma once
// A fresh preparation for each translation case, and the marks it leaves.
#include <set>
#include <string>

#include "crvm2/lensgrid/binding/bind_variables.h"
#include "crvm2/lensgrid/engine/working_data.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/expr/binder.h"

namespace lgbind {

inline void prepare(uint8_t source, bool hidden = false)
{
    using namespace crvm2::lensgrid;
    crv::expr::unbindAll();
    DataSourceNo = source;
    HidePayrollAmounts = hidden ? 1 : 0;
    PayrollInfoRestricted = 0;
    BoundFieldFlags = std::string(99, '0');
    DeductionQueue.free();
    UsedQueue.free();
    AvailableQueue.free();
}

inline std::string translate(std::string_view text)
{
    using namespace crvm2::lensgrid;
    ExpressionBuffer = text;
    EXPECT_EQ(BindViewVariables(), 0) << BindingProblem;
    return std::string(ExpressionBuffer.clip());
}

// The positions marked "1", from 1.
inline std::set<int> marks()
{
    std::set<int> m;
    for (size_t i = 0; i < 99; ++i)
        if (crvm2::lensgrid::BoundFieldFlags[i] == '1')
            m.insert(int(i) + 1);
    return m;
}

} // namespace lgbind
