# One CTest test per GoogleTest suite: the program runs once for each suite
# (--gtest_filter=Suite.*) instead of once for each test, and its output
# names every test it ran. Worth it where a start is dear, as in sanitizer
# builds. The suites are listed from the built program when CTest starts.
#
#   dd_add_gtest_suites(unit_tests)
function(dd_add_gtest_suites target)
  set(listing "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake")
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites_include.cmake")
  file(GENERATE OUTPUT "${include_file}" CONTENT
"set(DD_GTEST_TARGET ${target})
set(DD_GTEST_PROGRAM [==[$<TARGET_FILE:${target}>]==])
set(DD_GTEST_LISTING [==[${listing}]==])
set(DD_GTEST_WORKING_DIRECTORY [==[${CMAKE_CURRENT_BINARY_DIR}]==])
include([==[${CMAKE_SOURCE_DIR}/cmake/GTestSuitesList.cmake]==])
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()
