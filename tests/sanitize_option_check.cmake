# cmake -P: the configure check of DD_SANITIZE on a table of texts.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/case_table.cmake)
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

macro(check_sanitize_case)
  dd_check_sanitize_option("${text}" error)
  if(expected STREQUAL "refused" AND error STREQUAL "")
    string(APPEND failures "\n  \"${text}\": accepted")
  elseif(expected STREQUAL "accepted" AND NOT error STREQUAL "")
    string(APPEND failures "\n  \"${text}\": ${error}")
  elseif(NOT error STREQUAL "" AND NOT error MATCHES "OFF .*ON .*thread")
    string(APPEND failures "\n  \"${text}\": the accepted values not listed: ${error}")
  endif()
endmacro()
dd_check_case_table(DD_SANITIZE check_sanitize_case)
