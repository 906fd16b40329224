#pragma once
// Names for the cases of a parameterised test: a case's `what` text with everything but
// letters and digits turned into '_', so gtest accepts it and a failure names the case.

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace testsupport {

inline std::string caseName(const char* what) {
  std::string n = what;
  for (char& ch : n)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return n;
}

// For INSTANTIATE_TEST_SUITE_P, with parameters that have a `what` field.
struct CaseNameOfWhat {
  template <class Param>
  std::string operator()(const ::testing::TestParamInfo<Param>& info) const {
    return caseName(info.param.what);
  }
};

}  // namespace testsupport
