#pragma once
// The generator's own random numbers (xoshiro256** seeded by splitmix64): the same seed gives the
// same books on every compiler and library, which the standard distributions do not promise.
#include <cstdint>
#include <string>
#include <vector>

namespace demo {

class Rng {
public:
    explicit Rng(uint64_t seed)
    {
        for (auto& w : s_) {
            seed += 0x9e3779b97f4a7c15ull;
            uint64_t z = seed;
            z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
            z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
            w = z ^ (z >> 31);
        }
    }
    uint64_t next()
    {
        const uint64_t r = rotl(s_[1] * 5, 7) * 9;
        const uint64_t t = s_[1] << 17;
        s_[2] ^= s_[0];
        s_[3] ^= s_[1];
        s_[1] ^= s_[2];
        s_[0] ^= s_[3];
        s_[2] ^= t;
        s_[3] = rotl(s_[3], 45);
        return r;
    }
    // lo..hi inclusive.
    int64_t range(int64_t lo, int64_t hi) { return lo + int64_t(next() % uint64_t(hi - lo + 1)); }
    bool chance(int percent) { return range(0, 99) < percent; }
    template <class T> const T& pick(const std::vector<T>& v) { return v[size_t(range(0, int64_t(v.size()) - 1))]; }
    // A child stream, so that one part of the books does not shift another's numbers.
    Rng fork() { return Rng(next()); }

    // Two picks joined by a blank. The second is drawn first: the books were first made in that
    // order, and every name in them depends on it.
    std::string pickPair(const std::vector<std::string>& first, const std::vector<std::string>& second)
    {
        const std::string& b = pick(second);
        const std::string& a = pick(first);
        return a + " " + b;
    }

private:
    static uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    uint64_t s_[4];
};

} // namespace demo
