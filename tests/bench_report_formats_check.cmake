# cmake -P with -DDD_BENCH=<dd_bench>: dd_bench briefly in each report format
# the README names; each exits 0 and prints Google Benchmark's report alone.
# Registration runs first; the validity sweep after it adds a counter, which
# a report that fixes its columns at the first run must still take.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/case_table.cmake)

# The flag, then the whole report (stdout) as a regular expression.
set(cases
  "--benchmark_format=console"
  "^-+\nBenchmark +Time +CPU +Iterations UserCounters...\n-+\nBM_RegisterItems +[^\n]* allocs_per_request=[^\n]*\nBM_ValiditySweep +[^\n]* items=393\n$"
  "--benchmark_counters_tabular=true"
  "^-+\nBenchmark +Time +CPU +Iterations +allocs_per_request\n-+\nBM_RegisterItems [^\n]*\n-+\nBenchmark +Time +CPU +Iterations +allocs_per_request +items\n-+\nBM_ValiditySweep +[^\n]* +393\n$"
  "--benchmark_format=json"
  "^{\n  \"context\": {\n.*\n  \"benchmarks\": \\[\n.*\"name\": \"BM_RegisterItems\",.*\"name\": \"BM_ValiditySweep\",.*\"items\": [^\n]*\n    }\n  \\]\n}\n$"
  "--benchmark_format=csv"
  "^name,iterations,[^\n]*,\"allocs_per_request\",\"items\"\n\"BM_RegisterItems\",[^\n]*,\n\"BM_ValiditySweep\",[^\n]*,393\n$")

macro(check_report_format)
  execute_process(
    COMMAND "${DD_BENCH}" "--benchmark_filter=^BM_RegisterItems$|^BM_ValiditySweep$"
            --benchmark_min_time=0.001 "${text}"
    RESULT_VARIABLE status OUTPUT_VARIABLE report ERROR_VARIABLE errors)
  if(NOT status EQUAL 0)
    string(APPEND failures "\n  ${text}: exit status ${status}\n${errors}")
  elseif(NOT report MATCHES "${expected}")
    string(APPEND failures "\n  ${text}: not the report expected:\n${report}")
  endif()
endmacro()
dd_check_case_table("dd_bench report formats" check_report_format)
