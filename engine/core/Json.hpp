#pragma once
// JSON helpers: glm conversions and the reader of plain records.
//
// A record type describes its fields once:
//
//   struct Level {
//     int level = 0;
//     std::vector<std::string> walls;
//     template <class V> static void describe(V& v) {
//       v("level", &Level::level);
//       v("walls", &Level::walls);
//     }
//   };
//
// readRecord<Level>(text) starts from a default-constructed record; an absent key or a value
// of the wrong type keeps the field's default; a text that does not parse is reported.

#include <cmath>
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace glm {
void to_json(nlohmann::json& j, const vec2& v);
void to_json(nlohmann::json& j, const vec3& v);
void to_json(nlohmann::json& j, const vec4& v);
}  // namespace glm

namespace engine {

using Json = nlohmann::json;

// Reads [x, y], [x, y, z], [r, g, b, a] arrays of numbers; false when the shape differs.
bool readVec(const Json& j, glm::vec2& out);
bool readVec(const Json& j, glm::vec3& out);
bool readVec(const Json& j, glm::vec4& out);

// Parses without throwing; on failure `error` tells where.
std::optional<Json> parseJson(std::string_view text, std::string* error = nullptr);

// Whether no array or object of the text lies more than `maxDepth` levels deep (a top-level
// object is level 1). It scans the text without parsing it, so outside input can be turned
// away before a deep tree is built, copied or walked; brackets inside strings do not count.
bool jsonNestingWithin(std::string_view text, int maxDepth);

struct DescribeProbe {
  template <class R, class F>
  void operator()(const char*, F R::*) {}
};
template <class T, class = void>
struct IsRecord : std::false_type {};
template <class T>
struct IsRecord<T, std::void_t<decltype(T::describe(std::declval<DescribeProbe&>()))>> : std::true_type {};

namespace detail {
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
bool readValue(const Json& j, T& out);

template <class R>
struct RecordReader {
  const Json& object;
  R& record;
  template <class F>
  void operator()(const char* key, F R::*member) {
    auto it = object.find(key);
    if (it == object.end()) return;
    F value = record.*member;
    if (readValue(*it, value)) record.*member = std::move(value);
  }
};

template <class R>
struct RecordWriter {
  Json& object;
  const R& record;
  template <class F>
  void operator()(const char* key, F R::*member);
};

template <class T>
Json writeValue(const T& v) {
  if constexpr (IsRecord<T>::value) {
    Json o = Json::object();
    RecordWriter<T> w{o, v};
    T::describe(w);
    return o;
  } else if constexpr (IsVector<T>::value) {
    Json a = Json::array();
    for (const auto& e : v) a.push_back(writeValue(e));
    return a;
  } else if constexpr (std::is_enum_v<T>) {
    return static_cast<std::underlying_type_t<T>>(v);
  } else {
    return Json(v);
  }
}

template <class R>
template <class F>
void RecordWriter<R>::operator()(const char* key, F R::*member) {
  object[key] = writeValue(record.*member);
}

template <class T>
bool readValue(const Json& j, T& out) {
  if constexpr (IsRecord<T>::value) {
    if (!j.is_object()) return false;
    T fresh{};
    RecordReader<T> r{j, fresh};
    T::describe(r);
    out = std::move(fresh);
    return true;
  } else if constexpr (IsVector<T>::value) {
    if (!j.is_array()) return false;
    T result;
    for (const auto& e : j) {
      typename T::value_type v{};
      if (readValue(e, v)) result.push_back(std::move(v));  // elements of the wrong type are skipped
    }
    out = std::move(result);
    return true;
  } else if constexpr (std::is_same_v<T, bool>) {
    if (!j.is_boolean()) return false;
    out = j.get<bool>();
    return true;
  } else if constexpr (std::is_enum_v<T>) {
    if (!j.is_number_integer()) return false;
    out = static_cast<T>(j.get<std::int64_t>());
    return true;
  } else if constexpr (std::is_integral_v<T>) {
    // A number beyond the field's range reads as the nearest value the field can hold, whether
    // it is written 3000000000, 3e9 or 3000000000.0: the clamps above the reader then give
    // their bound, as they would for any other value past it. A whole number written as 3.0
    // reads as an integer; 2.5 is not an integer and keeps the default.
    constexpr T lo = std::numeric_limits<T>::min();
    constexpr T hi = std::numeric_limits<T>::max();
    if (j.is_number_unsigned()) {
      const auto v = j.get<std::uint64_t>();
      out = v > static_cast<std::uint64_t>(hi) ? hi : static_cast<T>(v);
      return true;
    }
    if (j.is_number_integer()) {
      const auto v = j.get<std::int64_t>();
      if constexpr (std::is_signed_v<T>) {
        out = v < static_cast<std::int64_t>(lo) ? lo : v > static_cast<std::int64_t>(hi) ? hi : static_cast<T>(v);
      } else {
        out = v < 0 ? lo : static_cast<std::uint64_t>(v) > static_cast<std::uint64_t>(hi) ? hi : static_cast<T>(v);
      }
      return true;
    }
    if (!j.is_number_float()) return false;
    const double d = j.get<double>();
    if (d != std::floor(d)) return false;  // not a whole number (NaN fails here too)
    // Compared as doubles before any cast: a cast of a double out of T's range is undefined.
    if (d <= static_cast<double>(lo)) {
      out = lo;
    } else if (d >= static_cast<double>(hi)) {
      out = hi;
    } else {
      out = static_cast<T>(d);
    }
    return true;
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!j.is_number()) return false;
    // A double beyond a float's range saturates instead of overflowing in the conversion.
    const double d = j.get<double>();
    constexpr double most = static_cast<double>(std::numeric_limits<T>::max());
    out = d > most ? std::numeric_limits<T>::max() : d < -most ? std::numeric_limits<T>::lowest() : static_cast<T>(d);
    return true;
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!j.is_string()) return false;
    out = j.get<std::string>();
    return true;
  } else if constexpr (std::is_same_v<T, glm::vec2> || std::is_same_v<T, glm::vec3> || std::is_same_v<T, glm::vec4>) {
    return readVec(j, out);
  } else {
    static_assert(sizeof(T) == 0, "no JSON reader for this field type");
    return false;
  }
}
}  // namespace detail

template <class R>
struct RecordResult {
  R value{};
  bool ok = false;    // the text parsed as a JSON object
  std::string error;  // why not, when !ok
};

// Reads a record from a JSON text. On a parse failure (or a text that is not an object) the
// result holds a default record, ok = false and the reason.
template <class R>
RecordResult<R> readRecord(std::string_view text) {
  RecordResult<R> result;
  std::string error;
  auto j = parseJson(text, &error);
  if (!j) {
    result.error = error;
    return result;
  }
  if (!j->is_object()) {
    result.error = "the document is not a JSON object";
    return result;
  }
  detail::readValue(*j, result.value);
  result.ok = true;
  return result;
}

template <class R>
R readRecordFrom(const Json& j) {
  R r{};
  detail::readValue(j, r);
  return r;
}

template <class R>
Json writeRecord(const R& r) {
  return detail::writeValue(r);
}

}  // namespace engine
