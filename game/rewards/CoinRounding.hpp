#pragma once
// The coin balance's arithmetic, in whole cents. The balance is a float (it is stored as one
// under "Coin"), but a float holds neither 0.04 nor 0.08 exactly, and sums of them drift:
// 375 double rewards of 0.08 added as floats end a hair under 30, show "30.00", and a plain
// comparison with 30 says no. So every change is done in whole cents, the result is the float
// nearest to that many cents, and comparisons are made at the cent: what the label shows is
// what the pay-out checks.

#include <cstdint>
#include <string>

namespace game {

class CoinRounding {
 public:
  // The amount in whole cents, halves away from zero; 0 for a value that is not finite.
  static std::int64_t toCents(float amount);
  static float fromCents(std::int64_t cents);
  // The float nearest to the amount's whole cents.
  static float roundToCents(float amount);
  // balance + amount, each taken at the cent.
  static float add(float balance, float amount);
  // balance >= threshold, compared in whole cents.
  static bool atLeast(float balance, float threshold);
  // Fixed point with exactly two decimals, as the "F2" number format writes it: "5.00",
  // "29.99", "-0.50".
  static std::string format(float amount);
};

}  // namespace game
