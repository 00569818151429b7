#include "crvm2/lensgrid/engine/data_slots.h"

#include <array>
#include <cstring>

namespace crvm2::lensgrid {

namespace {

using Text100 = crv::Str<100> DataRow::*;
using Number = double DataRow::*;

constexpr std::array<Text100, 20> kTexts{
    &DataRow::DQ1,  &DataRow::DQ2,  &DataRow::DQ3,  &DataRow::DQ4,  &DataRow::DQ5,
    &DataRow::DQ6,  &DataRow::DQ7,  &DataRow::DQ8,  &DataRow::DQ9,  &DataRow::DQ10,
    &DataRow::DQ11, &DataRow::DQ12,        &DataRow::DQ13, &DataRow::DQ14, &DataRow::DQ15,
    &DataRow::DQ16, &DataRow::DQ17, &DataRow::DQ18, &DataRow::DQ19, &DataRow::DQ20};

constexpr std::array<Number, 20> kNumbers{
    &DataRow::DQ21, &DataRow::DQ22, &DataRow::DQ23, &DataRow::DQ24, &DataRow::DQ25,
    &DataRow::DQ26, &DataRow::DQ27, &DataRow::DQ28, &DataRow::DQ29, &DataRow::DQ30,
    &DataRow::DQ31, &DataRow::DQ32, &DataRow::DQ33, &DataRow::DQ34, &DataRow::DQ35,
    &DataRow::DQ36, &DataRow::DQ37, &DataRow::DQ38, &DataRow::DQ39, &DataRow::DQ40};

// Trailing blanks skipped eight at a time: most slots of a row are empty, all 100 blanks.
template <size_t N>
std::string_view clipped(const crv::Str<N>& s)
{
    const char* d = s.view().data();
    size_t n = N;
    static constexpr char kBlanks[8] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    while (n >= 8 && std::memcmp(d + n - 8, kBlanks, 8) == 0)
        n -= 8;
    while (n > 0 && (d[n - 1] == ' ' || d[n - 1] == '\0'))
        --n;
    return {d, n};
}

} // namespace

std::string_view slotText(const DataRow& row, int slot)
{
    if (slot == kMemoSlot)
        return clipped(row.DQMEMO);
    if (slot >= 1 && slot < kFirstNumericSlot)
        return clipped(row.*kTexts[slot - 1]);
    return {};
}

double slotNumber(const DataRow& row, int slot)
{
    return isNumericSlot(slot) ? row.*kNumbers[slot - kFirstNumericSlot] : 0.0;
}

void setSlotText(DataRow& row, int slot, std::string_view text)
{
    if (slot == kMemoSlot)
        row.DQMEMO = text;
    else if (slot >= 1 && slot < kFirstNumericSlot)
        row.*kTexts[slot - 1] = text;
}

void setSlotNumber(DataRow& row, int slot, double value)
{
    if (isNumericSlot(slot))
        row.*kNumbers[slot - kFirstNumericSlot] = value;
}

} // namespace crvm2::lensgrid
