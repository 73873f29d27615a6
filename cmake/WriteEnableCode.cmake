# The write-enable access code as configured: decimal digits only, from 0 to
# 9998. dd_check_write_enable_code sets <number> to the code without leading
# zeros, so that no compiler can read it as an octal literal, or <error> to
# why the text is refused (then <number> is empty).
function(dd_check_write_enable_code text number error)
  set(${number} "" PARENT_SCOPE)
  set(${error} "" PARENT_SCOPE)
  if(NOT "${text}" MATCHES "^[0-9]+$")
    set(${error} "DD_WRITE_ENABLE_CODE must be decimal digits only (0 to 9998), not \"${text}\""
        PARENT_SCOPE)
    return()
  endif()
  string(REGEX REPLACE "^0+([0-9])" "\\1" digits "${text}")
  # Compared by length first: a long string of digits is no number CMake can hold.
  string(LENGTH "${digits}" length)
  if(length GREATER 4 OR digits GREATER 9998)
    set(${error} "DD_WRITE_ENABLE_CODE must be from 0 to 9998, not ${text}" PARENT_SCOPE)
    return()
  endif()
  set(${number} "${digits}" PARENT_SCOPE)
endfunction()
