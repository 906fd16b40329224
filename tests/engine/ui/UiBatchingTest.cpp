// How the UI renderer groups its quads into draw calls and places labels in its text atlas.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Random.hpp"
#include "engine/ui/QuadBatcher.hpp"
#include "engine/ui/ShelfPacker.hpp"
#include "support/CaseName.hpp"

using namespace engine;

namespace {

constexpr std::uint64_t shape = 1, text = 2, picture = 3;

UiRect box(float x, float y, float w, float h) { return UiRect{{x, y}, {w, h}}; }

struct Added {
  std::uint64_t key;
  UiRect bounds;
};

struct BatchCase {
  const char* what;
  std::vector<Added> quads;
  std::vector<std::size_t> expected;  // the batch each quad joins
};

class Batching : public ::testing::TestWithParam<BatchCase> {};

TEST_P(Batching, KeepsWhatOverlapsInDrawingOrder) {
  const BatchCase& c = GetParam();
  QuadBatcher batcher;
  std::vector<std::size_t> got;
  for (const Added& q : c.quads) got.push_back(batcher.add(q.key, q.bounds));
  EXPECT_EQ(got, c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Quads, Batching,
    ::testing::Values(
        // Four buttons in a row, each a shadow and a body with a label over them: the
        // shapes of the later buttons move back past the earlier labels, which they do
        // not touch, so the whole row is two draws.
        BatchCase{"a row of labelled buttons",
                  {{shape, box(0, 0, 100, 100)},
                   {shape, box(5, 5, 90, 90)},
                   {text, box(20, 40, 60, 20)},
                   {shape, box(200, 0, 100, 100)},
                   {shape, box(205, 5, 90, 90)},
                   {text, box(220, 40, 60, 20)},
                   {shape, box(400, 0, 100, 100)},
                   {shape, box(405, 5, 90, 90)},
                   {text, box(420, 40, 60, 20)}},
                  {0, 0, 1, 0, 0, 1, 0, 0, 1}},
        // A panel over a label over a panel: the top panel must not be drawn with the
        // bottom one, under the label.
        BatchCase{"a sandwich keeps three layers",
                  {{shape, box(0, 0, 100, 100)}, {text, box(10, 10, 80, 20)}, {shape, box(50, 0, 100, 100)}},
                  {0, 1, 2}},
        // Only what lies in between matters: a batch further back with the key is found
        // past batches the quad does not touch.
        BatchCase{"skips batches it does not touch",
                  {{shape, box(0, 0, 10, 10)},
                   {text, box(100, 0, 10, 10)},
                   {picture, box(200, 0, 10, 10)},
                   {shape, box(300, 0, 10, 10)}},
                  {0, 1, 2, 0}},
        // Edges that only touch share no pixel.
        BatchCase{"touching edges are not an overlap",
                  {{shape, box(0, 0, 10, 10)}, {text, box(10, 0, 10, 10)}, {shape, box(20, 0, 10, 10)}},
                  {0, 1, 0}},
        // It joins the latest batch with its key, never an older one behind it.
        BatchCase{"joins the latest batch with its key",
                  {{shape, box(0, 0, 10, 10)},
                   {text, box(0, 0, 10, 10)},
                   {shape, box(0, 0, 10, 10)},
                   {text, box(50, 0, 10, 10)}},
                  {0, 1, 2, 1}}),
    testsupport::CaseNameOfWhat());

TEST(ShelfPacker, PlacesRectanglesApartInsideThePageUntilItIsFull) {
  ShelfPacker packer(256, 2);
  Rng random(11);
  std::vector<PackedSlot> placed;
  int refused = 0;
  for (int i = 0; i < 400; ++i) {
    const int w = random.range(1, 61), h = random.range(1, 31);
    const auto slot = packer.allocate(w, h);
    if (!slot) {
      ++refused;
      continue;
    }
    EXPECT_EQ(slot->width, w);
    EXPECT_EQ(slot->height, h);
    placed.push_back(*slot);
  }
  ASSERT_GT(placed.size(), 20u);
  EXPECT_GT(refused, 0) << "400 rectangles should not fit in one 256 page";
  for (std::size_t i = 0; i < placed.size(); ++i) {
    const PackedSlot& a = placed[i];
    // The padding keeps filtering at an edge from reading outside the page or a neighbour.
    EXPECT_GE(a.x, 2);
    EXPECT_GE(a.y, 2);
    EXPECT_LE(a.x + a.width + 2, 256);
    EXPECT_LE(a.y + a.height + 2, 256);
    for (std::size_t j = i + 1; j < placed.size(); ++j) {
      const PackedSlot& b = placed[j];
      const bool apart = a.x + a.width + 2 <= b.x || b.x + b.width + 2 <= a.x || a.y + a.height + 2 <= b.y ||
                         b.y + b.height + 2 <= a.y;
      EXPECT_TRUE(apart) << i << " and " << j;
    }
  }

  // A new start has room again; what can never fit is refused at any time.
  EXPECT_FALSE(packer.allocate(200, 200).has_value());
  packer.reset();
  EXPECT_TRUE(packer.allocate(200, 200).has_value());
  packer.reset(64);
  EXPECT_FALSE(packer.allocate(61, 10).has_value());
  EXPECT_TRUE(packer.allocate(60, 10).has_value());
  EXPECT_FALSE(packer.allocate(0, 10).has_value());
}

}  // namespace
