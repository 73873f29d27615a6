# Run by CTest (see GTestSuites.cmake): lists the suites of DD_GTEST_PROGRAM
# into DD_GTEST_LISTING when the program is newer than the listing, and adds
# one test per suite.
if(NOT EXISTS "${DD_GTEST_PROGRAM}")
  add_test("${DD_GTEST_TARGET}_NOT_BUILT" "${DD_GTEST_PROGRAM}")
  return()
endif()

if(NOT EXISTS "${DD_GTEST_LISTING}" OR NOT "${DD_GTEST_LISTING}" IS_NEWER_THAN "${DD_GTEST_PROGRAM}")
  execute_process(COMMAND "${DD_GTEST_PROGRAM}" --gtest_list_tests
                  WORKING_DIRECTORY "${DD_GTEST_WORKING_DIRECTORY}"
                  OUTPUT_VARIABLE listed RESULT_VARIABLE result TIMEOUT 120)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${DD_GTEST_PROGRAM} --gtest_list_tests failed (${result}):\n${listed}")
  endif()
  # A suite is a line that does not start with a blank: "Suite." or
  # "Prefix/Suite/0.  # TypeParam = ...".
  string(REPLACE ";" "\\;" listed "${listed}")
  string(REPLACE "\n" ";" lines "${listed}")
  set(tests "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
      set(suite "${CMAKE_MATCH_1}")
      string(APPEND tests
        "add_test([==[${suite}]==] [==[${DD_GTEST_PROGRAM}]==] [==[--gtest_filter=${suite}.*]==])\n"
        "set_tests_properties([==[${suite}]==] PROPERTIES"
        " WORKING_DIRECTORY [==[${DD_GTEST_WORKING_DIRECTORY}]==])\n")
    endif()
  endforeach()
  file(WRITE "${DD_GTEST_LISTING}" "${tests}")
endif()
include("${DD_GTEST_LISTING}")
