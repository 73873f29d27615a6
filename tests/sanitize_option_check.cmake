# cmake -P: the configure check of DD_SANITIZE on a table of texts.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/SanitizeOption.cmake)

# text, then "accepted" or "refused"
set(cases
  "OFF" "accepted"
  "ON" "accepted"
  "thread" "accepted"
  "on" "accepted"
  "1" "accepted"
  "0" "accepted"
  "TRUE" "accepted"
  "no" "accepted"
  "" "accepted"
  "tsan" "refused"
  "Thread" "refused"
  "address" "refused"
  "asan" "refused"
  " ON" "refused")

set(failures "")
list(LENGTH cases count)
math(EXPR last "${count} - 1")
foreach(i RANGE 0 ${last} 2)
  math(EXPR j "${i} + 1")
  list(GET cases ${i} text)
  list(GET cases ${j} expected)
  dd_check_sanitize_option("${text}" error)
  if(expected STREQUAL "refused" AND error STREQUAL "")
    string(APPEND failures "\n  \"${text}\": accepted")
  elseif(expected STREQUAL "accepted" AND NOT error STREQUAL "")
    string(APPEND failures "\n  \"${text}\": ${error}")
  elseif(NOT error STREQUAL "" AND NOT error MATCHES "OFF .*ON .*thread")
    string(APPEND failures "\n  \"${text}\": the accepted values not listed: ${error}")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "DD_SANITIZE check:${failures}")
endif()
message(STATUS "DD_SANITIZE check: every case holds")
