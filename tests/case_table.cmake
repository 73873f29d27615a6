# The loop of the configure checks run with cmake -P: every pair (text,
# expected) of the list `cases` through the macro named `check`, which sees
# `text` and `expected` and appends what does not hold to `failures`. Ends
# the script with every failure, else says that every case holds.
macro(dd_check_case_table what check)
  set(failures "")
  list(LENGTH cases count)
  math(EXPR last "${count} - 1")
  foreach(i RANGE 0 ${last} 2)
    math(EXPR j "${i} + 1")
    list(GET cases ${i} text)
    list(GET cases ${j} expected)
    cmake_language(CALL ${check})
  endforeach()
  if(failures)
    message(FATAL_ERROR "${what} check:${failures}")
  endif()
  message(STATUS "${what} check: every case holds")
endmacro()
