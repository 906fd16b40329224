#pragma once
// The one text form of a prefab document that the content tools and the wall editor write
// and the content test compares against. JSON objects lose their key order when they are read, so the order is
// fixed here: the object keys a person looks for first ("prefab", "name", "tag", "active",
// the transform), then components and children; a component's "type" before its fields,
// which follow in alphabetical order. Small objects and arrays of plain values stay on one
// line, so a nested fixture reads as one line and a position as "[3, 0, 1]".

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Json.hpp"

namespace game {

class PrefabText {
 public:
  // The document as text, ending with a newline.
  static std::string format(const engine::Json& doc) {
    std::string out;
    write(doc, 0, out);
    out += '\n';
    return out;
  }

 private:
  static constexpr std::size_t lineLimit = 110;

  static int keyRank(std::string_view key) {
    static constexpr std::array<std::string_view, 11> order = {
        "type", "prefab", "name", "tag", "active", "position", "rotation", "scale", "components", "children", ""};
    for (std::size_t i = 0; i + 1 < order.size(); ++i)
      if (order[i] == key) return static_cast<int>(i);
    return static_cast<int>(order.size());
  }

  static std::vector<std::string> orderedKeys(const engine::Json& object) {
    std::vector<std::string> keys;
    for (auto it = object.begin(); it != object.end(); ++it) keys.push_back(it.key());
    std::stable_sort(keys.begin(), keys.end(), [](const std::string& a, const std::string& b) {
      const int ra = keyRank(a), rb = keyRank(b);
      return ra != rb ? ra < rb : a < b;
    });
    return keys;
  }

  // One line, or empty when the value holds something that must be spread over lines.
  static std::string inlineText(const engine::Json& j) {
    if (j.is_array()) {
      std::string s = "[";
      for (std::size_t i = 0; i < j.size(); ++i) {
        if (j[i].is_structured() && !j[i].empty()) return {};
        s += (i ? ", " : "") + j[i].dump();
      }
      return s + "]";
    }
    if (j.is_object()) {
      if (j.contains("children") || j.contains("components")) return {};
      std::string s = "{";
      bool first = true;
      for (const auto& key : orderedKeys(j)) {
        const engine::Json& v = j[key];
        std::string value = v.is_structured() ? inlineText(v) : v.dump();
        if (value.empty()) return {};
        s += (first ? "" : ", ") + engine::Json(key).dump() + ": " + value;
        first = false;
      }
      return s + "}";
    }
    return j.dump();
  }

  static void write(const engine::Json& j, int indent, std::string& out) {
    if (!j.is_structured() || j.empty()) {
      out += j.is_structured() ? (j.is_array() ? "[]" : "{}") : j.dump();
      return;
    }
    const std::string flat = inlineText(j);
    if (!flat.empty() && flat.size() + static_cast<std::size_t>(indent) <= lineLimit) {
      out += flat;
      return;
    }
    const std::string pad(static_cast<std::size_t>(indent) + 2, ' ');
    if (j.is_array()) {
      out += "[\n";
      for (std::size_t i = 0; i < j.size(); ++i) {
        out += pad;
        write(j[i], indent + 2, out);
        out += i + 1 < j.size() ? ",\n" : "\n";
      }
    } else {
      out += "{\n";
      const auto keys = orderedKeys(j);
      for (std::size_t i = 0; i < keys.size(); ++i) {
        out += pad + engine::Json(keys[i]).dump() + ": ";
        write(j[keys[i]], indent + 2, out);
        out += i + 1 < keys.size() ? ",\n" : "\n";
      }
    }
    out += std::string(static_cast<std::size_t>(indent), ' ') + (j.is_array() ? "]" : "}");
  }
};

}  // namespace game
