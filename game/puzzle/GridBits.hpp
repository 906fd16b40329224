#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace game {

// A fixed set of cell indices (row-major, z * width + x) small enough to copy freely.
// Three words hold every board the game ships (12 x 12 = 144 cells) with room to spare;
// the solver keeps millions of these, so it is a plain value with no allocation.
class GridBits {
 public:
  static constexpr int wordCount = 3;
  static constexpr int capacity = 64 * wordCount;

  constexpr GridBits() = default;

  // The set {0, 1, ..., count - 1}.
  static constexpr GridBits firstN(int count) noexcept {
    GridBits bits;
    for (int w = 0; w < wordCount; ++w) {
      const int inWord = count - 64 * w;
      if (inWord >= 64)
        bits.words_[w] = ~std::uint64_t{0};
      else if (inWord > 0)
        bits.words_[w] = (std::uint64_t{1} << inWord) - 1;
    }
    return bits;
  }

  static constexpr GridBits single(int index) noexcept {
    GridBits bits;
    bits.set(index);
    return bits;
  }

  constexpr bool test(int index) const noexcept { return (words_[index >> 6] >> (index & 63)) & 1u; }
  constexpr void set(int index) noexcept { words_[index >> 6] |= std::uint64_t{1} << (index & 63); }
  constexpr void reset(int index) noexcept { words_[index >> 6] &= ~(std::uint64_t{1} << (index & 63)); }

  constexpr bool none() const noexcept { return (words_[0] | words_[1] | words_[2]) == 0; }
  constexpr bool any() const noexcept { return !none(); }
  constexpr int count() const noexcept {
    return std::popcount(words_[0]) + std::popcount(words_[1]) + std::popcount(words_[2]);
  }

  // Every element of this set is in `other`.
  constexpr bool isSubsetOf(const GridBits& other) const noexcept {
    return ((words_[0] & ~other.words_[0]) | (words_[1] & ~other.words_[1]) | (words_[2] & ~other.words_[2])) == 0;
  }
  constexpr bool intersects(const GridBits& other) const noexcept {
    return ((words_[0] & other.words_[0]) | (words_[1] & other.words_[1]) | (words_[2] & other.words_[2])) != 0;
  }

  // This set without the elements of `other`.
  constexpr GridBits minus(const GridBits& other) const noexcept {
    GridBits r;
    for (int w = 0; w < wordCount; ++w) r.words_[w] = words_[w] & ~other.words_[w];
    return r;
  }

  constexpr GridBits& operator|=(const GridBits& other) noexcept {
    for (int w = 0; w < wordCount; ++w) words_[w] |= other.words_[w];
    return *this;
  }
  constexpr GridBits& operator&=(const GridBits& other) noexcept {
    for (int w = 0; w < wordCount; ++w) words_[w] &= other.words_[w];
    return *this;
  }
  friend constexpr GridBits operator|(GridBits a, const GridBits& b) noexcept { return a |= b; }
  friend constexpr GridBits operator&(GridBits a, const GridBits& b) noexcept { return a &= b; }
  friend constexpr bool operator==(const GridBits&, const GridBits&) = default;

  // Smallest element at or after `from`, or -1 when there is none. Loop with
  // `for (int i = s.next(0); i >= 0; i = s.next(i + 1))`.
  constexpr int next(int from) const noexcept {
    for (int w = from >> 6; w < wordCount && from < capacity; ++w) {
      std::uint64_t word = words_[w];
      if (w == (from >> 6)) word &= ~std::uint64_t{0} << (from & 63);
      if (word != 0) return 64 * w + std::countr_zero(word);
    }
    return -1;
  }

  constexpr std::uint64_t word(int w) const noexcept { return words_[w]; }

  constexpr std::size_t hash() const noexcept {
    std::uint64_t h = words_[0] * 0x9E3779B97F4A7C15ull;
    h ^= (words_[1] + 0x632BE59BD9B4E019ull) * 0xC2B2AE3D27D4EB4Full;
    h ^= (words_[2] + 0x165667B19E3779F9ull) * 0xFF51AFD7ED558CCDull;
    h ^= h >> 29;
    return static_cast<std::size_t>(h);
  }

 private:
  std::uint64_t words_[wordCount] = {0, 0, 0};
};

}  // namespace game

template <>
struct std::hash<game::GridBits> {
  std::size_t operator()(const game::GridBits& bits) const noexcept { return bits.hash(); }
};
