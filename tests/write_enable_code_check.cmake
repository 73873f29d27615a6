# cmake -P: the configure check of DD_WRITE_ENABLE_CODE on a table of texts.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/WriteEnableCode.cmake)

# text, then the number it becomes, or "refused"
set(cases
  "2457" "2457"
  "0" "0"
  "0000" "0"
  "9998" "9998"
  "0777" "777"
  "0999" "999"
  "00009998" "9998"
  "9999" "refused"
  "12345" "refused"
  "99999999999999999999999" "refused"
  "" "refused"
  "-1" "refused"
  "+5" "refused"
  "0x10" "refused"
  "1e3" "refused"
  " 12" "refused"
  "12 " "refused"
  "1.0" "refused")

set(failures "")
list(LENGTH cases count)
math(EXPR last "${count} - 1")
foreach(i RANGE 0 ${last} 2)
  math(EXPR j "${i} + 1")
  list(GET cases ${i} text)
  list(GET cases ${j} expected)
  dd_check_write_enable_code("${text}" number error)
  if(expected STREQUAL "refused")
    if(error STREQUAL "" OR NOT number STREQUAL "")
      string(APPEND failures "\n  \"${text}\": accepted as ${number}")
    endif()
  elseif(NOT error STREQUAL "" OR NOT number STREQUAL expected)
    string(APPEND failures "\n  \"${text}\": ${number}${error}, expected ${expected}")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "DD_WRITE_ENABLE_CODE check:${failures}")
endif()
message(STATUS "DD_WRITE_ENABLE_CODE check: every case holds")
