#pragma once
// Reading an account's stored statement lines (GLRECDET) in one pass, so that the routines
// that change them write each by its position and never move a sequence they are walking.
#include <cstdint>
#include <string_view>
#include <vector>

#include "crvdata/GLRECDET.h"
#include "platform/runtime/values/date.h"

namespace crvm2::bankrec {

struct StoredLine {
    int64_t position = 0; // for reget
    uint8_t marked = 0;
    crv::Date date;
};
// Every line of the account, on GLRD:KeyAccount; the GLRECDET file open.
std::vector<StoredLine> accountLines(std::string_view account);

struct PeriodLine {
    int64_t position = 0;
    crvdata::GLRECDET_Record rec;
};
// The account's lines dated from..to (from 0: every earlier date), on GLRD:KeyAccDate, the
// latest first.
std::vector<PeriodLine> periodLines(std::string_view account, crv::Date from, crv::Date to);

bool sameAccount(std::string_view stored, std::string_view account);

} // namespace crvm2::bankrec
