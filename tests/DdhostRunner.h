#pragma once
// Runs the built ddhost program through popen, in this process's environment
// (so with the test's registry), and collects its exit status, stdout and
// stderr. Every run sends stderr to a file of its own: tests running in
// parallel never read each other's messages.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace ddhosttest {

struct DdhostRun {
  int status =
      -1;  // the exit status; -1 when ddhost did not exit normally, 137 when it was stopped
  std::string out;
  std::string err;
};

inline std::string shellQuoted(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// A file that exists only while the object lives.
class StderrFile {
 public:
  StderrFile() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "ddhost-stderr-XXXXXX").string();
    const int descriptor = mkstemp(pattern.data());
    if (descriptor < 0) return;
    close(descriptor);
    m_path = pattern;
  }
  ~StderrFile() {
    if (!m_path.empty()) unlink(m_path.c_str());
  }
  StderrFile(const StderrFile&) = delete;
  StderrFile& operator=(const StderrFile&) = delete;

  // Empty when no file could be made.
  const std::string& path() const { return m_path; }
  std::string contents() const {
    std::ifstream file(m_path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }

 private:
  std::string m_path;
};

// A FIFO that exists only while the object lives: a module path no loader
// must wait on.
class TemporaryFifo {
 public:
  TemporaryFifo() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ddhost-fifo-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return;
    m_directory = pattern;
    m_path = m_directory + "/module.so";
    if (mkfifo(m_path.c_str(), 0600) != 0) ADD_FAILURE() << "mkfifo failed";
  }
  ~TemporaryFifo() {
    std::error_code ignored;
    if (!m_directory.empty()) std::filesystem::remove_all(m_directory, ignored);
  }
  TemporaryFifo(const TemporaryFifo&) = delete;
  TemporaryFifo& operator=(const TemporaryFifo&) = delete;
  const std::string& path() const { return m_path; }

 private:
  std::string m_directory;
  std::string m_path;
};

// A directory that exists only while the object lives.
class TemporaryDirectory {
 public:
  TemporaryDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ddhost-dir-XXXXXX").string();
    if (mkdtemp(pattern.data())) m_path = pattern;
    if (m_path.empty()) ADD_FAILURE() << "mkdtemp failed";
  }
  ~TemporaryDirectory() {
    std::error_code ignored;
    if (!m_path.empty()) std::filesystem::remove_all(m_path, ignored);
  }
  TemporaryDirectory(const TemporaryDirectory&) = delete;
  TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;
  const std::filesystem::path& path() const { return m_path; }

 private:
  std::filesystem::path m_path;
};

// The repository's README.md; empty when it cannot be read.
inline std::string readmeText() {
  std::ifstream file(DD_README_PATH);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

// An environment variable set while the object lives; then as it was.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const std::string& value) : m_name(name) {
    if (const char* previous = std::getenv(name)) m_previous = previous;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedVariable() {
    if (m_previous) {
      setenv(m_name.c_str(), m_previous->c_str(), 1);
    } else {
      unsetenv(m_name.c_str());
    }
  }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  std::string m_name;
  std::optional<std::string> m_previous;
};

// With stdoutPath, ddhost writes its output there instead (run.out stays
// empty); `program` is the built ddhost unless given; it runs in `directory`,
// or in this process's current directory when that is empty.
inline DdhostRun runDdhost(const std::vector<std::string>& arguments,
                           const std::string& stdoutPath = "",
                           const std::string& program = DDHOST_PATH,
                           const std::string& directory = "") {
  DdhostRun run;
  const StderrFile errFile;
  if (errFile.path().empty()) {
    ADD_FAILURE() << "no temporary file for ddhost's stderr";
    return run;
  }
  // Bounded: a ddhost that waits for ever (on a FIFO, say) fails its test.
  std::string command = directory.empty() ? "" : "cd " + shellQuoted(directory) + " && ";
  command += "timeout -s KILL 120 " + shellQuoted(program);
  for (const std::string& argument : arguments) {
    command += ' ';
    command += shellQuoted(argument);
  }
  command += " 2>";
  command += shellQuoted(errFile.path());
  if (!stdoutPath.empty()) {
    command += " >";
    command += shellQuoted(stdoutPath);
  }
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) {
    ADD_FAILURE() << "popen failed for " << command;
    return run;
  }
  char buffer[4096];
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.out.append(buffer, n);
  const int status = pclose(pipe);
  run.status = status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.err = errFile.contents();
  return run;
}

}  // namespace ddhosttest
