# The sanitizer choice as configured. dd_check_sanitize_option sets <error>
# to why the text is refused, else to "". Accepted: "thread", and ON or OFF
# written as CMake writes booleans (on, 1, TRUE, no, ...; empty is OFF).
# Any other text would read as ON and build with ASan+UBSan unasked.
function(dd_check_sanitize_option text error)
  set(${error} "" PARENT_SCOPE)
  string(TOLOWER "${text}" lower)
  if("${text}" STREQUAL "thread" OR lower MATCHES "^(on|yes|true|y|1|off|no|false|n|0|)$")
    return()
  endif()
  set(${error} "DD_SANITIZE=\"${text}\" is not known. Accepted values: OFF (no sanitizer), \
ON (AddressSanitizer and UndefinedBehaviorSanitizer), thread (ThreadSanitizer, the module and \
its threading tests only)." PARENT_SCOPE)
endfunction()
