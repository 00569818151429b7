#pragma once
// The fiscal periods an account's lines can be listed for: "All Fiscal Periods" (0), then every
// period on file, newest first, as "(18) JUN26".
#include <cstdint>
#include <string>

#include "crvdata/GLFISCAL.h"
#include "platform/runtime/window/rows.h"

namespace crvm2::cash {

struct PeriodList {
    crv::TableRows rows{{"FPQDESCRIPTION", "FPQPERIOD"}};

    void fill()
    {
        using namespace crvdata;
        rows.clear();
        rows.add({crv::Value("All Fiscal Periods"), crv::Value(0)});
        GLFISCAL.clear();
        GLFISCAL.set(GLFISCAL.KeyFiscalPeriodDown);
        while (GLFISCAL.next() == 0)
            rows.add({crv::Value("(" + std::to_string(GLF.FiscalPeriod) + ") " + GLF.FPLabel.str()),
                      crv::Value(unsigned(GLF.FiscalPeriod))});
    }
    uint32_t period(size_t row) const { return uint32_t(rows.cell(row, 2).number().toInt()); }
    // The first row of the period; 0 when none holds it, so that nothing is selected.
    size_t rowOf(uint32_t period) const
    {
        for (size_t r = 1; r <= rows.rowCount(); ++r)
            if (this->period(r) == period)
                return r;
        return 0;
    }
};

} // namespace crvm2::cash
