// A thread's first request in a host that holds many thread keys: the C
// library then allocates room for the thread's values as the module records
// the request. Memory that runs out there, or anywhere else in the request,
// fails that request with std::bad_alloc and never ends the host; the
// thread's record stays as it was, so its next request answers in full.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <numeric>
#include <string>
#include <vector>

#include "AllocationFailureRunner.h"

namespace frame_first_request_test {
namespace {

TEST(FrameFirstRequest, EachFailingAllocationFailsThatRequestAlone) {
  const std::vector<std::string> arguments = {DD_MODULE_PATH};
  // The count covers the thread's first request alone (tests/firstrequest).
  const std::vector<std::string> countFromMark = {"DD_COUNT_FROM_MARK=1"};
  const ddhosttest::AllocationFailureRun clean =
      ddhosttest::runProgramWithAllocationFailures(DD_FIRST_REQUEST_PATH, arguments, {0},
                                                   countFromMark)
          .front();
  ASSERT_EQ(clean.status, 0) << clean.err;
  ASSERT_GT(clean.made, 0) << "the allocation-failure library reported nothing";
  const std::string answer = clean.out.substr(0, clean.out.find('\n') + 1);
  ASSERT_EQ(clean.out, answer + answer);
  std::vector<std::int64_t> failAt(clean.made);
  std::iota(failAt.begin(), failAt.end(), 1);
  for (const ddhosttest::AllocationFailureRun& run : ddhosttest::runProgramWithAllocationFailures(
           DD_FIRST_REQUEST_PATH, arguments, failAt, countFromMark)) {
    const std::string what =
        "allocation " + std::to_string(run.failAt) + " of " + std::to_string(clean.made) + ": ";
    EXPECT_TRUE(run.reached) << what << "not made";
    ASSERT_EQ(run.signal, 0) << what << strsignal(run.signal) << ", " << run.err;
    EXPECT_EQ(run.status, 0) << what << run.err;
    EXPECT_EQ(run.out, "out of memory\n" + answer) << what << "the requests answered otherwise";
  }
}

}  // namespace
}  // namespace frame_first_request_test
