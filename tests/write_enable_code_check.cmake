# cmake -P: the configure check of DD_WRITE_ENABLE_CODE on a table of texts.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/case_table.cmake)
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

macro(check_write_enable_code_case)
  dd_check_write_enable_code("${text}" number error)
  if(expected STREQUAL "refused")
    if(error STREQUAL "" OR NOT number STREQUAL "")
      string(APPEND failures "\n  \"${text}\": accepted as ${number}")
    endif()
  elseif(NOT error STREQUAL "" OR NOT number STREQUAL expected)
    string(APPEND failures "\n  \"${text}\": ${number}${error}, expected ${expected}")
  endif()
endmacro()
dd_check_case_table(DD_WRITE_ENABLE_CODE check_write_enable_code_case)
