#pragma once
// The module variables the maintenance utilities share with the options windows that open
// them: one copy for the whole module, not one per thread.
#include <cstdint>
#include <string>
#include <vector>

namespace crvm2::maint {

// One exception of the account-number change: accounts ending in from end in to instead.
struct AccountException {
    std::string from; // up to 10 characters, clipped
    std::string to;
};

inline uint8_t SavedAccountDigits = 0;
inline uint8_t SavedSegment1Digits = 0, SavedSegment2Digits = 0, SavedSegment3Digits = 0;
inline uint8_t OldJobIDLen = 0;
inline uint8_t OldCostCodeLen = 0;
inline uint8_t ConversionDone = 0;
inline uint8_t DictionaryCodeLen = 0;
inline std::string DigitsToAdd; // clipped, at most 10 characters
// Kept sorted by from (stable, so equal endings keep the order they were entered in).
inline std::vector<AccountException> ExceptionQueue;
inline char ExceptionAction = ' ';

} // namespace crvm2::maint
