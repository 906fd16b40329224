#include "engine/core/Json.hpp"

#include "engine/core/Log.hpp"

#include <limits>

namespace glm {
void to_json(nlohmann::json& j, const vec2& v) { j = nlohmann::json::array({v.x, v.y}); }
void to_json(nlohmann::json& j, const vec3& v) { j = nlohmann::json::array({v.x, v.y, v.z}); }
void to_json(nlohmann::json& j, const vec4& v) { j = nlohmann::json::array({v.x, v.y, v.z, v.w}); }
}  // namespace glm

namespace engine {
namespace {
template <int N, class V>
bool readN(const Json& j, V& out) {
  // The size must match exactly: [1, 2, 3] is refused for a vec2 instead of being cut short.
  if (!j.is_array() || j.size() != N) return false;
  V v{};
  for (int i = 0; i < N; ++i) {
    const auto& e = j[static_cast<std::size_t>(i)];
    if (!e.is_number()) return false;
    // A double beyond a float's range saturates, as a record's float does: converted as it
    // stands it would overflow (undefined), and an infinity is written back as null.
    const double d = e.get<double>();
    constexpr double most = static_cast<double>(std::numeric_limits<float>::max());
    v[i] = d > most    ? std::numeric_limits<float>::max()
           : d < -most ? std::numeric_limits<float>::lowest()
                       : static_cast<float>(d);
  }
  out = v;
  return true;
}
}  // namespace

bool readVec(const Json& j, glm::vec2& out) { return readN<2>(j, out); }
bool readVec(const Json& j, glm::vec3& out) { return readN<3>(j, out); }
bool readVec(const Json& j, glm::vec4& out) { return readN<4>(j, out); }

std::optional<Json> parseJson(std::string_view text, std::string* error) {
  // The parser's message quotes the bytes it stopped at: from a server's reply or a file they
  // can be anything, so they are made printable for the log lines that carry the message.
  try {
    return Json::parse(text.begin(), text.end());
  } catch (const Json::parse_error& e) {
    if (error) *error = printable(e.what());
  } catch (const std::exception& e) {
    if (error) *error = printable(e.what());
  }
  return std::nullopt;
}

bool jsonNestingWithin(std::string_view text, int maxDepth) {
  int depth = 0;
  bool inString = false, escaped = false;
  for (const char c : text) {
    if (inString) {
      // The character after a backslash is skipped, so an escaped quote does not end the string
      // early.
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '{' || c == '[') {
      if (++depth > maxDepth) return false;
    } else if (c == '}' || c == ']') {
      --depth;
    }
  }
  return true;
}

}  // namespace engine
