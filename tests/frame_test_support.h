#pragma once
// Shared by the frame and registry tests: a registry of its own for each
// test (never the user's), and work run in a child process (optionally
// without root's rights, so that file permissions hold).
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "frame/SelfRegistration.h"
#include "platform/registry/Registry.h"

namespace frametest {

namespace fs = std::filesystem;

// A temporary directory that DTM_REGISTRY_DIR points into while the object lives.
class TemporaryRegistry {
 public:
  // Below base: the temporary directory, or one where flushing costs nothing
  // for tests that write many times (memoryBase()).
  explicit TemporaryRegistry(const fs::path& base = fs::temp_directory_path()) {
    std::string pattern = (base / "dtm-registry-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    m_directory = pattern;
    // Others may look in: the unprivileged children below.
    fs::permissions(m_directory, fs::perms::owner_all | fs::perms::group_read |
                                     fs::perms::group_exec | fs::perms::others_read |
                                     fs::perms::others_exec);
    if (const char* previous = std::getenv("DTM_REGISTRY_DIR")) m_previous = previous;
    setenv("DTM_REGISTRY_DIR", root().c_str(), 1);
  }
  ~TemporaryRegistry() {
    if (m_previous) {
      setenv("DTM_REGISTRY_DIR", m_previous->c_str(), 1);
    } else {
      unsetenv("DTM_REGISTRY_DIR");
    }
    std::error_code ignored;
    for (const auto& entry : fs::recursive_directory_iterator(m_directory, ignored)) {
      fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
    fs::remove_all(m_directory, ignored);
  }
  TemporaryRegistry(const TemporaryRegistry&) = delete;
  TemporaryRegistry& operator=(const TemporaryRegistry&) = delete;

  // The directory that holds the registry's root (and nothing else, unless a
  // test puts it there).
  const fs::path& directory() const { return m_directory; }
  fs::path root() const { return m_directory / "registry"; }
  fs::path hive() const { return root() / "HKEY_LOCAL_MACHINE"; }
  // Where the module's key lies on disk.
  fs::path deviceTypesDirectory() const {
    return hive() / "SOFTWARE" / "Kestrabuild" / "PB" / "DTMs" / "E15";
  }

  // Points DTM_REGISTRY_DIR elsewhere below directory().
  void pointRootAt(const fs::path& path) const { setenv("DTM_REGISTRY_DIR", path.c_str(), 1); }

 private:
  fs::path m_directory;
  std::optional<std::string> m_previous;
};

// A file system in memory when there is one (shared memory), else the
// temporary directory.
inline fs::path memoryBase() {
  std::error_code error;
  const fs::path shm = "/dev/shm";
  if (fs::is_directory(shm, error) && access(shm.c_str(), W_OK) == 0) return shm;
  return fs::temp_directory_path();
}

constexpr const char* kDeviceName = "Aquentra M / ORV 5x7 / PA / V2.40...V2.41";
constexpr const char* kDeviceKey =
    "SOFTWARE\\Kestrabuild\\PB\\DTMs\\E15\\Aquentra M / ORV 5x7 / PA / V2.40...V2.41";
constexpr int kChildSkipped = 77;

// Starts work in a forked child, whose exit status is work's result (0 to
// 255). Without root's rights when asked: the child then runs as "nobody",
// or exits with kChildSkipped when it cannot.
inline pid_t startChild(const std::function<int()>& work, bool unprivileged = false) {
  const pid_t child = fork();
  if (child == 0) {
    if (unprivileged && geteuid() == 0 &&
        (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0)) {
      _exit(kChildSkipped);
    }
    _exit(work());
  }
  return child;
}

// The child's exit status, or -1 when it did not exit.
inline int waitForChild(pid_t child) {
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

inline int runInChild(const std::function<int()>& work, bool unprivileged = false) {
  return waitForChild(startChild(work, unprivileged));
}

// Children whose work waits behind the gate start it together, once the
// gate opens (when the test has started them all).
class StartGate {
 public:
  StartGate() {
    if (pipe(m_pipe) != 0) throw std::runtime_error("pipe failed");
  }
  ~StartGate() { open(); }
  StartGate(const StartGate&) = delete;
  StartGate& operator=(const StartGate&) = delete;

  // work, for startChild: it runs when the gate opens.
  std::function<int()> behind(std::function<int()> work) const {
    return [readEnd = m_pipe[0], writeEnd = m_pipe[1], work] {
      close(writeEnd);
      char byte;
      while (read(readEnd, &byte, 1) > 0) {
      }
      return work();
    };
  }
  void open() {
    for (int& end : m_pipe) {
      if (end >= 0) close(end);
      end = -1;
    }
  }

 private:
  int m_pipe[2] = {-1, -1};
};

// Subkeys eight deep below the key's directory, each with a value; the
// deepest one's directory.
inline fs::path addDeepSubkeys(const fs::path& key) {
  fs::path subkey = key;
  for (int depth = 1; depth <= 8; ++depth) {
    subkey /= "Level" + std::to_string(depth);
    fs::create_directories(subkey);
    std::ofstream(subkey / "Setting.value") << "1 1\nx";
  }
  return subkey;
}

// A value file at the end of a chain of directories from dir down whose
// path is length bytes long.
inline fs::path valueAtPathLength(fs::path dir, std::size_t length) {
  while (length - dir.string().size() > 1 + NAME_MAX) {
    dir /= std::string(200, 'd');
    fs::create_directory(dir);
  }
  const std::string suffix = ".value";
  const fs::path file =
      dir / (std::string(length - dir.string().size() - 1 - suffix.size(), 'f') + suffix);
  std::ofstream(file) << "1 1\nx";
  return file;
}

// Sets or clears an inode flag (immutable, append-only) of the file at
// path; false where the file system or the process cannot.
inline bool setInodeFlag(const fs::path& path, int flag, bool on) {
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  int flags = 0;
  bool done = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  if (done) {
    flags = on ? flags | flag : flags & ~flag;
    done = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  }
  close(fd);
  return done;
}

// A registration result as an exit status: 0, 1 for the failure code, 2 for anything else.
inline int exitStatusOf(std::int32_t result) {
  if (result == kSelfRegistrationSucceeded) return 0;
  return result == kSelfRegistrationFailed ? 1 : 2;
}

}  // namespace frametest
