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
// Set by an options window around a call of a utility that works from its settings: the SYSTEMS
// buffer holds the window's edits, saved or not. Opened from a menu the utility reads the
// stored record instead: the buffer of its own thread holds none.
inline bool SettingsHandedOver = false;

} // namespace crvm2::maint
