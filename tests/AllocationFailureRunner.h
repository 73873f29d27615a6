#pragma once
// Runs a built program (ddhost, or a test's own) with one allocation failing:
// the allocation-failure library (tests/allocationfailure) preloaded, the
// n-th allocation counted from main (or from the program's mark) failing. Several runs go at a
// time, each with its own files for stdout, stderr and the library's report, in this process's
// environment (so with the test's registry).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "DdhostRunner.h"

extern char** environ;

namespace ddhosttest {

struct AllocationFailureRun {
  std::int64_t failAt = 0;  // the allocation that failed; 0: none was to fail
  // With an allocation to fail: whether the run made it (and it failed).
  // Without: the allocations the run made.
  bool reached = false;
  std::int64_t made = 0;
  int status = -1;  // the exit status; -1 when the program was ended by a signal
  int signal = 0;   // the signal that ended it
  std::string out;
  std::string err;
};

namespace detail {

inline std::string fileContents(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

struct Child {
  pid_t pid = -1;
  std::size_t index = 0;
  std::chrono::steady_clock::time_point started;
};

}  // namespace detail

// Runs `program arguments` once for each entry of `failAt` (0: no allocation
// fails), up to `parallel` at a time, with `variables` (NAME=VALUE) added to
// the environment; the results in the order of `failAt`. A run still going
// after two minutes is killed (SIGKILL).
inline std::vector<AllocationFailureRun> runProgramWithAllocationFailures(
    const std::string& program, const std::vector<std::string>& arguments,
    const std::vector<std::int64_t>& failAt, const std::vector<std::string>& variables = {},
    int parallel = 4) {
  std::vector<AllocationFailureRun> runs(failAt.size());
  const TemporaryDirectory directory;
  const auto file = [&](const char* kind, std::size_t index) {
    return (directory.path() / (kind + std::to_string(index))).string();
  };
  std::vector<std::string> argv = {program};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  std::vector<char*> argvPointers;
  for (std::string& argument : argv) argvPointers.push_back(argument.data());
  argvPointers.push_back(nullptr);
  std::vector<std::string> environment;
  // Under AddressSanitizer the library comes before the sanitizer's runtime
  // and passes each allocation on to it, which the runtime must be told to allow.
  std::string sanitizerOptions = "ASAN_OPTIONS=verify_asan_link_order=0";
  for (char** variable = environ; *variable != nullptr; ++variable) {
    const std::string text = *variable;
    if (text.starts_with("ASAN_OPTIONS=")) {
      sanitizerOptions = text + ":verify_asan_link_order=0";
    } else if (!text.starts_with("LD_PRELOAD=") && !text.starts_with("DD_FAIL_ALLOCATION=") &&
               !text.starts_with("DD_ALLOCATION_REPORT=") &&
               !text.starts_with("DD_COUNT_FROM_MARK=")) {
      environment.push_back(text);
    }
  }
  environment.insert(environment.end(), variables.begin(), variables.end());
  environment.push_back(sanitizerOptions);
  environment.push_back(std::string("LD_PRELOAD=") + DD_ALLOCATION_FAILURE_PATH);

  const auto start = [&](std::size_t index) {
    std::vector<std::string> runEnvironment = environment;
    runEnvironment.push_back("DD_FAIL_ALLOCATION=" + std::to_string(failAt[index]));
    runEnvironment.push_back("DD_ALLOCATION_REPORT=" + file("report", index));
    std::vector<char*> pointers;
    for (std::string& variable : runEnvironment) pointers.push_back(variable.data());
    pointers.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, file("out", index).c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, file("err", index).c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    detail::Child child;
    child.index = index;
    child.started = std::chrono::steady_clock::now();
    if (posix_spawn(&child.pid, argvPointers[0], &actions, nullptr, argvPointers.data(),
                    pointers.data()) != 0) {
      ADD_FAILURE() << "posix_spawn failed for allocation " << failAt[index];
      child.pid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    return child;
  };
  const auto collect = [&](std::size_t index, int waitStatus) {
    AllocationFailureRun& run = runs[index];
    run.failAt = failAt[index];
    if (WIFEXITED(waitStatus)) run.status = WEXITSTATUS(waitStatus);
    if (WIFSIGNALED(waitStatus)) run.signal = WTERMSIG(waitStatus);
    run.out = detail::fileContents(file("out", index));
    run.err = detail::fileContents(file("err", index));
    std::istringstream report(detail::fileContents(file("report", index)));
    std::string what;
    std::int64_t count = 0;
    report >> what >> count;
    run.reached = what == "failed" && count == run.failAt;
    if (what == "made") run.made = count;
    for (const char* kind : {"out", "err", "report"}) unlink(file(kind, index).c_str());
  };

  std::vector<detail::Child> children;
  std::size_t next = 0;
  while (next < failAt.size() || !children.empty()) {
    while (next < failAt.size() && children.size() < static_cast<std::size_t>(parallel)) {
      detail::Child child = start(next++);
      if (child.pid > 0) children.push_back(child);
    }
    bool anyEnded = false;
    for (auto child = children.begin(); child != children.end();) {
      int waitStatus = 0;
      if (waitpid(child->pid, &waitStatus, WNOHANG) == child->pid) {
        collect(child->index, waitStatus);
        child = children.erase(child);
        anyEnded = true;
        continue;
      }
      if (std::chrono::steady_clock::now() - child->started > std::chrono::minutes(2)) {
        kill(child->pid, SIGKILL);
      }
      ++child;
    }
    if (!anyEnded) {
      const timespec pause{0, 200000};  // 0.2 ms
      nanosleep(&pause, nullptr);
    }
  }
  return runs;
}

// The same for `ddhost arguments`.
inline std::vector<AllocationFailureRun> runWithAllocationFailures(
    const std::vector<std::string>& arguments, const std::vector<std::int64_t>& failAt,
    int parallel = 4) {
  return runProgramWithAllocationFailures(DDHOST_PATH, arguments, failAt, {}, parallel);
}

}  // namespace ddhosttest
