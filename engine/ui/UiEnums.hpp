/*
 * Gives each UI enumeration one table of names and builds the prefab codecs on it. EnumFieldCodec
 * checks, reads and writes a field through enumFromName() and enumName(), which both walk
 * EnumNames<E>::values, and the FieldCodec specializations at the end attach it to the four
 * enumerations. A new enumerator needs an entry in its table and a larger array size; without the
 * entry it cannot be read and is written as "?".
 */
#pragma once
// The UI's enumerations and how prefab files name them ("shape": "roundedRectangle").

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/ComponentRegistry.hpp"

namespace engine {

enum class ImageShape { Rectangle, RoundedRectangle, Circle };
// Horizontal fills from the left edge; Radial360 from the top, clockwise.
enum class FillMethod { None, Horizontal, Radial360 };
// The order matters: UiRenderer::drawText() takes the column as value % 3 and the row as value /
// 3, so MiddleRight, 5, is column 2 of row 1.
enum class TextAlignment {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};
// How a canvas scales its reference resolution to the screen (see Canvas).
enum class CanvasMatch { Expand, Width, Height };

// Declared without a body, so using an enumeration that has no table stops the build.
template <class E>
struct EnumNames;

template <>
struct EnumNames<ImageShape> {
  static constexpr std::array<std::pair<ImageShape, std::string_view>, 3> values{{
      {ImageShape::Rectangle, "rectangle"},
      {ImageShape::RoundedRectangle, "roundedRectangle"},
      {ImageShape::Circle, "circle"},
  }};
};
template <>
struct EnumNames<FillMethod> {
  static constexpr std::array<std::pair<FillMethod, std::string_view>, 3> values{{
      {FillMethod::None, "none"},
      {FillMethod::Horizontal, "horizontal"},
      {FillMethod::Radial360, "radial360"},
  }};
};
template <>
struct EnumNames<TextAlignment> {
  static constexpr std::array<std::pair<TextAlignment, std::string_view>, 9> values{{
      {TextAlignment::UpperLeft, "upperLeft"},
      {TextAlignment::UpperCenter, "upperCenter"},
      {TextAlignment::UpperRight, "upperRight"},
      {TextAlignment::MiddleLeft, "middleLeft"},
      {TextAlignment::MiddleCenter, "middleCenter"},
      {TextAlignment::MiddleRight, "middleRight"},
      {TextAlignment::LowerLeft, "lowerLeft"},
      {TextAlignment::LowerCenter, "lowerCenter"},
      {TextAlignment::LowerRight, "lowerRight"},
  }};
};
template <>
struct EnumNames<CanvasMatch> {
  static constexpr std::array<std::pair<CanvasMatch, std::string_view>, 3> values{{
      {CanvasMatch::Expand, "expand"},
      {CanvasMatch::Width, "width"},
      {CanvasMatch::Height, "height"},
  }};
};

// Compares exactly, case included. An unknown name leaves out untouched, which read() relies on to
// keep a field's present value.
template <class E>
bool enumFromName(std::string_view name, E& out) {
  for (const auto& [value, text] : EnumNames<E>::values) {
    if (text == name) {
      out = value;
      return true;
    }
  }
  return false;
}

template <class E>
std::string_view enumName(E value) {
  for (const auto& [v, text] : EnumNames<E>::values)
    if (v == value) return text;
  // Reached by a value outside the table. The string is in none of the tables, so check() rejects
  // it when it is read back.
  return "?";
}

// Prefab fields of these enumerations are written as their names; an unknown name fails the
// prefab check with the list of the known ones.
template <class E>
struct EnumFieldCodec {
  static bool check(const Json& j, const FieldCheckContext&, std::string& error) {
    E probe{};
    if (j.is_string() && enumFromName(j.get<std::string>(), probe)) return true;
    error = "expected one of";
    for (const auto& [v, text] : EnumNames<E>::values) error += " \"" + std::string(text) + "\"";
    return false;
  }
  // The lookup's result is dropped: after an unknown name, or a value that is no string, out keeps
  // what it held.
  static void read(E& out, const Json& j, const FieldReadContext&) {
    if (j.is_string()) enumFromName(j.get<std::string>(), out);
  }
  static Json write(const E& v, const FieldWriteContext&) { return Json(std::string(enumName(v))); }
};

template <>
struct FieldCodec<ImageShape> : EnumFieldCodec<ImageShape> {};
template <>
struct FieldCodec<FillMethod> : EnumFieldCodec<FillMethod> {};
template <>
struct FieldCodec<TextAlignment> : EnumFieldCodec<TextAlignment> {};
template <>
struct FieldCodec<CanvasMatch> : EnumFieldCodec<CanvasMatch> {};

}  // namespace engine
