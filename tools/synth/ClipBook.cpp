#include "ClipBook.hpp"

#include "Rng.hpp"
#include "Voices.hpp"

#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace synth {

namespace {

constexpr int kC4 = 60, kG4 = 67, kC5 = 72, kD5 = 74, kE5 = 76, kG5 = 79, kA5 = 81, kB5 = 83;
constexpr int kC6 = 84, kE6 = 88, kG6 = 91, kC7 = 96, kE7 = 100, kG7 = 103;

std::uint64_t seedFor(const std::string& name) {
  std::uint64_t hash = 14695981039346656037ULL;  // FNV-1a
  for (unsigned char c : name) {
    hash = (hash ^ c) * 1099511628211ULL;
  }
  return hash;
}

// A wet paint stroke: a band of noise sweeping down (the brush), a soft
// low splat, and a rising water-drop "bloop" that gives each stroke a note.
// The six notes are all from one pentatonic scale, so any run of strokes in
// any order sounds friendly together.
struct PaintStyle {
  double length;
  double swishFromHz;
  double swishToHz;
  double swishQ;
  int note;
  double wobbleHz;  // the bubbly squelch in the swish
  double blipAt;
  bool drip;  // a second, smaller drop near the end
};

constexpr std::array<PaintStyle, 6> kPaintStyles = {{
    {0.18, 2600.0, 700.0, 1.1, kC5, 34.0, 0.012, false},
    {0.22, 3200.0, 900.0, 1.3, kE5, 41.0, 0.018, true},
    {0.16, 2000.0, 650.0, 0.9, kG5, 29.0, 0.010, false},
    {0.25, 3600.0, 1000.0, 1.5, kD5, 46.0, 0.022, true},
    {0.20, 2900.0, 800.0, 1.2, kA5, 37.0, 0.014, false},
    {0.28, 2300.0, 600.0, 1.0, kG4, 31.0, 0.020, true},
}};

const std::vector<Partial> kDrop = {{1.0, 1.0, 0.0}, {2.0, 0.18, 25.0}};

void addDrop(Clip& clip, double start, double hz, double level, double decay) {
  const double length = clip.seconds() - start;
  addTone(clip, start, length, approach(hz, hz * 1.45, 0.03), strike(0.004, decay) * level, kDrop);
}

Clip makePaint(int variant) {
  const PaintStyle& style = kPaintStyles[static_cast<std::size_t>(variant - 1)];
  Clip clip("paint_" + std::to_string(variant), style.length);
  Rng rng(seedFor(clip.name()));
  const double len = style.length;
  const double wobbleHz = style.wobbleHz;
  const Curve wobble = [wobbleHz](double t) { return 1.0 + 0.45 * std::sin(2.0 * std::numbers::pi * wobbleHz * t); };

  addNoise(clip, rng, 0.0, len, FilterMode::Band, glide(style.swishFromHz, style.swishToHz, len * 0.7), style.swishQ,
           strike(0.010, (len - 0.01) / 5.0) * wobble);
  addNoise(clip, rng, 0.0, len, FilterMode::Low, glide(900.0, 250.0, len * 0.5), 0.8, strike(0.006, len / 6.0) * 0.6);
  addDrop(clip, style.blipAt, midiToHz(style.note), 0.42, 0.045);
  if (style.drip) {
    addDrop(clip, len * 0.55, midiToHz(style.note + 7), 0.22, 0.03);
  }
  return clip;
}

// The level starts: air rushing up past the camera, a voice gliding up two
// octaves under it, and two sparkles as it arrives.
Clip makeZoomIn() {
  Clip clip("zoom_in", 0.9);
  Rng rng(seedFor(clip.name()));
  addNoise(clip, rng, 0.0, 0.9, FilterMode::Band, glide(300.0, 5200.0, 0.82), 2.2, swell(0.9, 0.72));
  addNoise(clip, rng, 0.0, 0.9, FilterMode::Band, glide(1800.0, 9000.0, 0.85), 0.9, swell(0.9, 0.75) * 0.15);
  addTone(clip, 0.0, 0.9, glide(196.0, 784.0, 0.8), swell(0.9, 0.7) * 0.22,
          {{1.0, 1.0, 0.0}, {2.0, 0.25, 0.0}, {3.0, 0.08, 0.0}});
  addMallet(clip, 0.70, midiToHz(kE7), 0.16, 0.06);
  addMallet(clip, 0.76, midiToHz(kG7), 0.12, 0.05);
  return clip;
}

// The house turns a quarter: a swoosh whose band rises and falls again, as
// something passing close by.
Clip makeSpinWall() {
  Clip clip("Spin_1_wall", 0.55);
  Rng rng(seedFor(clip.name()));
  const Curve passBy = [](double t) {
    const double u = std::clamp(t / 0.5, 0.0, 1.0);
    return 600.0 * std::pow(4.0, std::sin(std::numbers::pi * u));
  };
  addNoise(clip, rng, 0.0, 0.55, FilterMode::Band, passBy, 1.6, swell(0.55, 0.22));
  addNoise(clip, rng, 0.0, 0.55, FilterMode::Low, constant(500.0), 0.7, swell(0.55, 0.25) * 0.35);
  return clip;
}

// The painter pops in: a quick upward pop, a breath of air, then a
// two-note chime up a fifth.
Clip makeToolAppear() {
  Clip clip("tool_appear", 0.36);
  Rng rng(seedFor(clip.name()));
  addTone(clip, 0.0, 0.12, approach(330.0, 1150.0, 0.018), strike(0.0025, 0.035) * 0.9,
          {{1.0, 1.0, 0.0}, {2.0, 0.15, 30.0}});
  addNoise(clip, rng, 0.0, 0.05, FilterMode::High, constant(2500.0), 0.7, strike(0.001, 0.008) * 0.25);
  addMallet(clip, 0.055, midiToHz(kC6), 0.5, 0.10);
  addMallet(clip, 0.115, midiToHz(kG6), 0.45, 0.12);
  return clip;
}

// The level is won: a rising major arpeggio into a ringing chord with a
// low root, and a few random sparkles above it like confetti.
Clip makeComplete() {
  Clip clip("Complete", 1.4);
  Rng rng(seedFor(clip.name()));
  const std::array<int, 4> arpeggio = {kC5, kE5, kG5, kC6};
  for (std::size_t i = 0; i < arpeggio.size(); ++i) {
    addMallet(clip, 0.005 + 0.085 * static_cast<double>(i), midiToHz(arpeggio[i]), 0.55, 0.22);
  }
  const double chordAt = 0.36;
  addMallet(clip, chordAt, midiToHz(kC4), 0.30, 0.32);
  addMallet(clip, chordAt, midiToHz(kC5), 0.35, 0.30);
  addMallet(clip, chordAt, midiToHz(kC6), 0.45, 0.30);
  addMallet(clip, chordAt + 0.01, midiToHz(kE6), 0.38, 0.28);
  addMallet(clip, chordAt + 0.02, midiToHz(kG6), 0.34, 0.26);
  const std::array<int, 3> sparkles = {kC7, kE7, kG7};
  double at = 0.42;
  while (at < 1.0) {
    const auto pick = static_cast<std::size_t>(rng.next() % sparkles.size());
    addMallet(clip, at, midiToHz(sparkles[pick]), 0.10, 0.06);
    at += rng.range(0.07, 0.13);
  }
  return clip;
}

// The next button: a tiny click under a quick two-note chime.
Clip makeNext() {
  Clip clip("next", 0.24);
  Rng rng(seedFor(clip.name()));
  addNoise(clip, rng, 0.0, 0.02, FilterMode::High, constant(3500.0), 0.8, strike(0.0006, 0.004) * 0.5);
  addMallet(clip, 0.004, midiToHz(kA5), 0.6, 0.06);
  addMallet(clip, 0.055, midiToHz(kE6), 0.55, 0.08);
  return clip;
}

// The wheel starts: ratchet ticks that speed up as it gathers pace over a
// rising whirr, then let go; the wheel itself turns on for seconds after.
Clip makeWheelSpin() {
  Clip clip("wheel_spin", 1.2);
  Rng rng(seedFor(clip.name()));
  const Curve tickLevel = [](double t) {
    const double rampIn = 0.6 + 0.4 * std::min(1.0, t / 0.3);
    if (t < 0.85) {
      return rampIn;
    }
    const double u = std::min(1.0, (t - 0.85) / 0.3);
    return rampIn * (0.5 + 0.5 * std::cos(std::numbers::pi * u));
  };
  const std::vector<Partial> pawl = {{1.0, 1.0, 0.0}, {1.63, 0.5, 60.0}, {2.8, 0.25, 120.0}};
  double at = 0.01;
  double interval = 0.10;
  bool high = true;
  while (at < 1.12) {
    const double level = tickLevel(at);
    addTone(clip, at, 0.03, constant(high ? 2400.0 : 2100.0), strike(0.0006, 0.006) * level, pawl);
    addNoise(clip, rng, at, 0.02, FilterMode::Band, constant(4500.0), 1.5, strike(0.0004, 0.003) * (level * 0.6));
    high = !high;
    at += interval;
    interval = std::max(0.032, interval * 0.86);
  }
  addNoise(clip, rng, 0.0, 1.2, FilterMode::Band, glide(250.0, 900.0, 1.0), 3.0, swell(1.2, 0.6) * 0.35);
  return clip;
}

// The disc snaps back: one soft, woody tick.
Clip makeWheelReset() {
  Clip clip("wheel_reset", 0.12);
  Rng rng(seedFor(clip.name()));
  addTone(clip, 0.002, 0.11, approach(1250.0, 1150.0, 0.01), strike(0.0008, 0.014),
          {{1.0, 1.0, 0.0}, {2.4, 0.35, 80.0}});
  addNoise(clip, rng, 0.002, 0.03, FilterMode::Band, constant(2500.0), 1.2, strike(0.0005, 0.004) * 0.4);
  return clip;
}

// A puff of smoke: soft noise that darkens as it spreads, on a little thump.
Clip makeRewardSmoke() {
  Clip clip("reward_smoke", 0.6);
  Rng rng(seedFor(clip.name()));
  addNoise(clip, rng, 0.0, 0.6, FilterMode::Low, glide(3000.0, 350.0, 0.45), 0.8, strike(0.018, 0.11));
  addNoise(clip, rng, 0.0, 0.6, FilterMode::Band, glide(1400.0, 500.0, 0.4), 1.0, strike(0.012, 0.08) * 0.5);
  addTone(clip, 0.0, 0.3, glide(170.0, 90.0, 0.15), strike(0.006, 0.05) * 0.5, {{1.0, 1.0, 0.0}, {2.0, 0.3, 10.0}});
  return clip;
}

// Coins landing: a bright "ka-ching" and a handful of metallic clinks, each
// coin a little different in pitch, thinning out as they settle.
Clip makeRewardCoins() {
  Clip clip("reward_coins", 1.0);
  Rng rng(seedFor(clip.name()));
  addMallet(clip, 0.0, midiToHz(kB5), 0.35, 0.08);
  addMallet(clip, 0.08, midiToHz(kE6), 0.40, 0.25);
  const std::vector<Partial> coin = {{1.0, 1.0, 0.0}, {1.52, 0.55, 8.0}, {2.26, 0.35, 14.0}, {3.07, 0.2, 22.0}};
  const std::array<double, 8> times = {0.01, 0.07, 0.15, 0.21, 0.30, 0.41, 0.55, 0.68};
  const std::array<double, 8> levels = {1.0, 0.8, 0.9, 0.7, 0.75, 0.6, 0.5, 0.4};
  for (std::size_t i = 0; i < times.size(); ++i) {
    const double hz = rng.range(2100.0, 3300.0);
    const double length = clip.seconds() - times[i];
    addTone(clip, times[i], length, constant(hz), strike(0.0005, 0.12) * (0.5 * levels[i]), coin);
    addNoise(clip, rng, times[i], 0.01, FilterMode::High, constant(5000.0), 0.8,
             strike(0.0003, 0.002) * (0.3 * levels[i]));
  }
  return clip;
}

std::vector<ClipRecipe> buildBook() {
  std::vector<ClipRecipe> book;
  for (int variant = 1; variant <= static_cast<int>(kPaintStyles.size()); ++variant) {
    book.push_back({"paint_" + std::to_string(variant), "wet paint stroke, variation " + std::to_string(variant),
                    [variant] { return makePaint(variant); }});
  }
  book.push_back({"zoom_in", "rising whoosh as the level starts", makeZoomIn});
  book.push_back({"Spin_1_wall", "swoosh as the house turns a quarter", makeSpinWall});
  book.push_back({"tool_appear", "pop as the painter appears", makeToolAppear});
  book.push_back({"Complete", "fanfare when the level is complete", makeComplete});
  book.push_back({"next", "button chime", makeNext});
  book.push_back({"wheel_spin", "ratchet as the reward wheel starts", makeWheelSpin});
  book.push_back({"wheel_reset", "tick as the wheel's disc resets", makeWheelReset});
  book.push_back({"reward_smoke", "puff of the reward animation", makeRewardSmoke});
  book.push_back({"reward_coins", "coin jingle of the reward animation", makeRewardCoins});
  return book;
}

}  // namespace

const std::vector<ClipRecipe>& clipBook() {
  static const std::vector<ClipRecipe> book = buildBook();
  return book;
}

}  // namespace synth
