#pragma once
// A built row's values by slot number, as the columns name them (DATAQPOINTER): 1-20 text,
// 21-40 numeric, 42 the memo.
#include <string_view>

#include "crvm2/lensgrid/engine/working_data.h"

namespace crvm2::lensgrid {

constexpr int kFirstNumericSlot = 21;
constexpr int kLastNumericSlot = 40;
constexpr int kMemoSlot = 42;

inline bool isTextSlot(int slot) { return (slot >= 1 && slot < kFirstNumericSlot) || slot == kMemoSlot; }
inline bool isNumericSlot(int slot) { return slot >= kFirstNumericSlot && slot <= kLastNumericSlot; }

// Text of a text slot ("" for any other slot); clipped of trailing blanks.
std::string_view slotText(const DataRow& row, int slot);
// Value of a numeric slot (0 for any other slot).
double slotNumber(const DataRow& row, int slot);
// Stores into a text slot (cut at the slot's width) or a numeric slot; other slots are ignored.
void setSlotText(DataRow& row, int slot, std::string_view text);
void setSlotNumber(DataRow& row, int slot, double value);

} // namespace crvm2::lensgrid
