# The native tests' ctest labels, in one place. ctest reads this after the test list that the
# build discovered (coatwork_tests_TESTS), so a test added to a suite named here takes its
# suite's labels without anything else to do.
#
#   window   opens a window: in the test itself (every one of those comes through
#            rendertest::offscreenWindow, which fails a test run by ctest without this label)
#            or in the game that the test runs
#   slow     takes more than about 5 s on its own
#   browser  runs in headless Chromium (the tests of tests/web, see CMakeLists.txt)
#
# `ctest -LE 'slow|window|browser'` is the quick loop (scripts/test --quick). An entry is a
# suite ("UiDrawGl"; a parameterised suite without its prefix) or a whole test ("Suite.Name").

cmake_policy(VERSION 3.25)

set(coatwork_window_tests
  RenderGlTest RenderSideTest UiDrawGl UiFills UiShader DrawOnChange Multisampling
  HiddenWindow.TheSdlWindowSaysWhenItIsHidden
  Screenshot ScreenshotTarget WindowUnderWindowManager)

set(coatwork_slow_tests
  Screenshot ScreenshotTarget WindowUnderWindowManager
  StoreFaults DataFolderLock)

foreach(test IN LISTS coatwork_tests_TESTS)
  # "Prefix/Suite.Name/Parameter" gives "Suite" and "Suite.Name".
  string(REGEX REPLACE "^([^./]+/)?([^./]+)\\.([^/]+).*$" "\\2" suite "${test}")
  string(REGEX REPLACE "^([^./]+/)?([^./]+\\.[^/]+).*$" "\\2" whole "${test}")
  set(labels "")
  foreach(label window slow)
    if(suite IN_LIST coatwork_${label}_tests OR whole IN_LIST coatwork_${label}_tests)
      list(APPEND labels ${label})
    endif()
  endforeach()
  # The test sees its labels too, so that one which opens a window unlabelled says so.
  string(JOIN "," seen ${labels})
  if(labels)
    set_tests_properties("${test}" PROPERTIES LABELS "${labels}" ENVIRONMENT "COATWORK_TEST_LABELS=${seen}")
  else()
    set_tests_properties("${test}" PROPERTIES ENVIRONMENT "COATWORK_TEST_LABELS=")
  endif()
endforeach()
