# cmake -P with -DDD_BENCH=<dd_bench>: dd_bench briefly in each report format
# the README names, printed and written to a file (--benchmark_out); each
# exits 0 and gives Google Benchmark's report alone. Registration runs first;
# the validity sweep after it adds a counter, which a report that fixes its
# columns at the first run must still take.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/case_table.cmake)

# Each format's report, as regular expressions.
set(console "-+\nBenchmark +Time +CPU +Iterations UserCounters...\n-+\nBM_RegisterItems +[^\n]* allocs_per_request=[^\n]*\nBM_ValiditySweep +[^\n]* items=393\n")
set(json "{\n  \"context\": {\n.*\n  \"benchmarks\": \\[\n.*\"name\": \"BM_RegisterItems\",.*\"name\": \"BM_ValiditySweep\",.*\"items\": [^\n]*\n    }\n  \\]\n}\n")
set(csv "name,iterations,[^\n]*,\"allocs_per_request\",\"items\"\n\"BM_RegisterItems\",[^\n]*,\n\"BM_ValiditySweep\",[^\n]*,393\n")
# A file gets the context of the run above a console or CSV report.
set(context "[^\n]*\nRunning [^\n]*\n.*\n")
set(file "=== the file ===\n")

# The flags, then the whole report (stdout, then the file written, if any)
# as a regular expression.
set(cases
  "--benchmark_format=console" "^${console}$"
  "--benchmark_counters_tabular=true"
  "^-+\nBenchmark +Time +CPU +Iterations +allocs_per_request\n-+\nBM_RegisterItems [^\n]*\n-+\nBenchmark +Time +CPU +Iterations +allocs_per_request +items\n-+\nBM_ValiditySweep +[^\n]* +393\n$"
  "--benchmark_format=json" "^${json}$"
  "--benchmark_format=csv" "^${csv}$"
  "--benchmark_out_format=csv" "^${console}${file}${context}${csv}$"
  "--benchmark_format=csv --benchmark_out_format=csv" "^${csv}${file}${context}${csv}$"
  "--benchmark_out_format=json" "^${console}${file}${json}$"
  "--benchmark_format=json --benchmark_out_format=console" "^${json}${file}${context}${console}$")

set(out "${CMAKE_CURRENT_BINARY_DIR}/dd_bench_report_formats.out")
macro(check_report_format)
  separate_arguments(flags UNIX_COMMAND "${text}")
  file(REMOVE "${out}")
  if(text MATCHES "--benchmark_out_format=")
    list(APPEND flags "--benchmark_out=${out}")
  endif()
  execute_process(
    COMMAND "${DD_BENCH}" "--benchmark_filter=^BM_RegisterItems$|^BM_ValiditySweep$"
            --benchmark_min_time=0.001 ${flags}
    RESULT_VARIABLE status OUTPUT_VARIABLE report ERROR_VARIABLE errors)
  if(text MATCHES "--benchmark_out_format=" AND EXISTS "${out}")
    file(READ "${out}" written)
    string(APPEND report "${file}${written}")
  endif()
  if(NOT status EQUAL 0)
    string(APPEND failures "\n  ${text}: exit status ${status}\n${errors}")
  elseif(NOT report MATCHES "${expected}")
    string(APPEND failures "\n  ${text}: not the report expected:\n${report}")
  endif()
endmacro()
dd_check_case_table("dd_bench report formats" check_report_format)
file(REMOVE "${out}")
