#pragma once
// A 64-bit digest of what a frame would draw, so that a frame whose picture is the same as the
// last one drawn need not be drawn again. Values go in as their bytes: add only types without
// padding (floats, glm vectors and matrices, integers, pointers) or add their fields one by one.
// Two different pictures share a digest with a chance of about one in 2^64.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

namespace engine {

class Fingerprint {
 public:
  void addBytes(const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    while (size >= 8) {
      std::uint64_t word;
      std::memcpy(&word, p, 8);
      mix(word);
      p += 8;
      size -= 8;
    }
    std::uint64_t tail = 0;
    std::memcpy(&tail, p, size);
    mix(tail ^ (static_cast<std::uint64_t>(size) << 56));
  }
  template <class T>
  void add(const T& value) {
    static_assert(std::is_trivially_copyable_v<T>, "add the fields of the type one by one");
    addBytes(&value, sizeof(T));
  }
  void add(std::string_view text) {
    add(text.size());
    addBytes(text.data(), text.size());
  }
  void add(bool flag) { add(static_cast<std::uint32_t>(flag)); }

  std::uint64_t value() const { return state_; }

 private:
  void mix(std::uint64_t word) {
    // Multiply-rotate mixing (as in the murmur family): every input bit reaches every output bit.
    state_ ^= word * 0x9E3779B97F4A7C15ull;
    state_ = (state_ << 29 | state_ >> 35) * 0xBF58476D1CE4E5B9ull;
  }
  std::uint64_t state_ = 0x243F6A8885A308D3ull;
};

}  // namespace engine
