// The module's key is written and removed whole: a registration or
// unregistration killed at any of its steps leaves the key as it was or as
// it was to be, the next one clears what the killed one left, and readers
// running beside writers never see a part of the key. The same where the
// file system cannot exchange two names or refuses hard links: a key parked
// by a killed write is put back by the next reader or writer, and nothing
// the key held is lost.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "frame/ModuleTexts.h"
#include "frame/SelfRegistration.h"
#include "frame_test_support.h"
#include "host/RegistryCommands.h"
#include "host/Subcommand.h"
#include "platform/registry/Registry.h"
#include "platform/registry/RegistryStore.h"
#include "registry_test_support.h"

namespace registry_atomic_test {
namespace {

namespace fs = std::filesystem;
using frametest::kDeviceKey;
using frametest::valueAtPathLength;

// No write has anywhere near this many steps.
constexpr int kMostSteps = 300;

int stepsLeft = 0;
void stopAtTheLastStep() {
  if (--stepsLeft == 0) raise(SIGKILL);
}

// Runs work in a child that is killed at the given step of its writes (the
// first is 1); true when it was killed there, false when work ended first.
bool killedAtStep(int step, std::int32_t (*work)()) {
  const pid_t child = fork();
  if (child == 0) {
    stepsLeft = step;
    registryWriteStep = stopAtTheLastStep;
    _exit(frametest::exitStatusOf(work()));
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child) {
    ADD_FAILURE() << "lost the child at step " << step;
    return false;
  }
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return true;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "step " << step;
  return false;
}

enum class KeyState { Absent, Old, Registered, Other };

const char* describe(KeyState state) {
  switch (state) {
    case KeyState::Absent:
      return "absent";
    case KeyState::Old:
      return "as before";
    case KeyState::Registered:
      return "registered";
    case KeyState::Other:
      return "partial or damaged";
  }
  return "?";
}

using registrytest::text;

// An earlier registration of the same device type, by another module.
const std::vector<RegValue> kOldValues = {text("Description", "an older module"),
                                          text("DLLPATH", "/old/module.so")};

std::vector<std::string> describeValues(const std::vector<RegValue>& values) {
  std::vector<std::string> described;
  for (const RegValue& value : values) {
    described.push_back(value.name + "=" + std::string(value.data.begin(), value.data.end()));
  }
  return described;
}

KeyState keyState() {
  CRegKey machine;
  CRegKey key;
  if (regConnectRegistry(RegHive::LocalMachine, machine) != kRegSuccess) return KeyState::Other;
  const RegStatus opened = regOpenKey(machine, kDeviceKey, key);
  if (opened == kRegNotFound) return KeyState::Absent;
  std::vector<RegValue> values;
  if (opened != kRegSuccess || regEnumValues(key, values) != kRegSuccess) return KeyState::Other;
  if (describeValues(values) == describeValues(kOldValues)) return KeyState::Old;
  return values.size() == 5 && values[2].name == "DLLPATH" ? KeyState::Registered : KeyState::Other;
}

// Files a killed write leaves: names with a '.' but the lock.
std::vector<std::string> leftovers(const fs::path& root) {
  std::vector<std::string> found;
  std::error_code ignored;
  for (const auto& entry : fs::recursive_directory_iterator(root, ignored)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with('.') && name != ".lock") found.push_back(entry.path().string());
  }
  return found;
}

// Acts, while it lives, as a file system that answers so (RegistryStore.h);
// 0: as this one does.
class FileSystemAnswers {
 public:
  FileSystemAnswers(int exchange, int hardLinks, int listingsToFail = 0) {
    registryWithoutExchange = exchange;
    registryWithoutHardLinks = hardLinks;
    registryListingsToFail = listingsToFail;
  }
  ~FileSystemAnswers() {
    registryWithoutExchange = 0;
    registryWithoutHardLinks = 0;
    registryListingsToFail = 0;
  }
  FileSystemAnswers(const FileSystemAnswers&) = delete;
  FileSystemAnswers& operator=(const FileSystemAnswers&) = delete;
};

struct KillCase {
  const char* write;
  void (*arrange)();               // the state before the write
  std::int32_t (*work)();          // the write
  std::vector<KeyState> possible;  // after a kill: the state before, or after
  KeyState after;
  int withoutExchange = 0;   // the errno of RENAME_EXCHANGE, as where there is none
  int withoutHardLinks = 0;  // the errno of link(2), as where they are refused
};

constexpr const char* kOldSubkey = "Settings";
// The module's key on disk.
constexpr const char* kKeyFile = "Aquentra M %2F ORV 5x7 %2F PA %2F V2%2E40%2E%2E%2EV2%2E41";

void writeOldKey() {
  CRegKey machine;
  ASSERT_EQ(regConnectRegistry(RegHive::LocalMachine, machine), kRegSuccess);
  ASSERT_EQ(regWriteKey(machine, kDeviceKey, kOldValues), kRegSuccess);
  ASSERT_EQ(regWriteKey(machine, std::string(kDeviceKey) + '\\' + kOldSubkey, kOldValues),
            kRegSuccess);
}

// Whether the old key's subkey is there with its values, as a registration keeps it.
bool oldSubkeyKept() {
  CRegKey machine;
  CRegKey subkey;
  std::vector<RegValue> values;
  return regConnectRegistry(RegHive::LocalMachine, machine) == kRegSuccess &&
         regOpenKey(machine, std::string(kDeviceKey) + '\\' + kOldSubkey, subkey) == kRegSuccess &&
         regEnumValues(subkey, values) == kRegSuccess &&
         describeValues(values) == describeValues(kOldValues);
}

TEST(RegistryAtomic, AWriteKilledAtAnyStepLeavesTheStateBeforeOrAfter) {
  const frametest::TemporaryRegistry registry(frametest::memoryBase());
  const KillCase cases[] = {
      {"first registration",
       [] {},
       registerModule,
       {KeyState::Absent, KeyState::Registered},
       KeyState::Registered},
      {"registration over another",
       writeOldKey,
       registerModule,
       {KeyState::Old, KeyState::Registered},
       KeyState::Registered},
      {"registration over another, without the exchange",
       writeOldKey,
       registerModule,
       {KeyState::Old, KeyState::Registered},
       KeyState::Registered,
       EINVAL},
      {"registration over another, without the exchange (ENOSYS) or hard links",
       writeOldKey,
       registerModule,
       {KeyState::Old, KeyState::Registered},
       KeyState::Registered,
       ENOSYS,
       EXDEV},
      {"unregistration",
       [] { ASSERT_EQ(registerModule(), 0); },
       unregisterModule,
       {KeyState::Registered, KeyState::Absent},
       KeyState::Absent},
  };
  for (const KillCase& c : cases) {
    const FileSystemAnswers answers(c.withoutExchange, c.withoutHardLinks);
    const bool keepsSubkey = c.arrange == writeOldKey;
    int step = 1;
    for (; step <= kMostSteps; ++step) {
      fs::remove_all(registry.root());
      c.arrange();
      const bool killed = killedAtStep(step, c.work);
      const KeyState state = keyState();
      const std::string where = std::string(c.write) + ", step " + std::to_string(step);
      EXPECT_TRUE(std::ranges::find(c.possible, state) != c.possible.end())
          << where << ": the key is " << describe(state);
      if (keepsSubkey) {
        EXPECT_TRUE(oldSubkeyKept()) << where;
      }
      if (!killed) break;
      // The next write of the same kind finishes the work and clears what was left.
      ASSERT_EQ(c.work(), kSelfRegistrationSucceeded) << where;
      EXPECT_EQ(keyState(), c.after) << where;
      EXPECT_EQ(leftovers(registry.root()), std::vector<std::string>{}) << where;
    }
    EXPECT_LE(step, kMostSteps) << c.write << " never ended";
    EXPECT_GT(step, 3) << c.write << ": a write has steps";
    EXPECT_EQ(keyState(), c.after) << c.write << ", not killed";
    if (keepsSubkey) {
      EXPECT_TRUE(oldSubkeyKept()) << c.write;
    }
    EXPECT_EQ(leftovers(registry.root()), std::vector<std::string>{}) << c.write;
  }
}

// A write killed between its two renames, without the exchange, leaves the
// old key parked and its place empty: whoever comes next puts it back,
// before a writer changes it. The same for the key's subkey, which a
// rewrite of the key keeps and which keeps the key from being deleted. A
// parked key that cannot be looked at is left where it is, and the write
// fails.
TEST(RegistryAtomic, AParkedKeyIsPutBackByTheNextReaderOrWriter) {
  const frametest::TemporaryRegistry registry(frametest::memoryBase());
  struct Case {
    const char* next;
    bool subkeyParked;       // else the key itself
    std::int32_t (*work)();  // null: a reader
    std::int32_t result;
    KeyState after;
    int listingsToFail = 0;
  };
  const Case cases[] = {
      {"a reader", false, nullptr, 0, KeyState::Old},
      {"a registration", false, registerModule, kSelfRegistrationSucceeded, KeyState::Registered},
      // Refused: the key it finds back has a subkey.
      {"an unregistration", false, unregisterModule, kSelfRegistrationFailed, KeyState::Old},
      {"a reader, the subkey parked", true, nullptr, 0, KeyState::Old},
      {"a registration, the subkey parked", true, registerModule, kSelfRegistrationSucceeded,
       KeyState::Registered},
      {"an unregistration, the subkey parked", true, unregisterModule, kSelfRegistrationFailed,
       KeyState::Old},
      {"a registration that cannot list the parked keys", false, registerModule,
       kSelfRegistrationFailed, KeyState::Old, 1},
  };
  const fs::path types = registry.deviceTypesDirectory();
  const fs::path key = types / "Aquentra M %2F ORV 5x7 %2F PA %2F V2%2E40%2E%2E%2EV2%2E41";
  for (const Case& c : cases) {
    fs::remove_all(registry.root());
    writeOldKey();
    const fs::path parent = c.subkeyParked ? key : types;
    const fs::path parked = c.subkeyParked ? key / kOldSubkey : key;
    fs::create_directory(parent / ".parked");
    fs::rename(parked, parent / ".parked" / parked.filename());
    if (c.work) {
      const FileSystemAnswers answers(0, 0, c.listingsToFail);
      EXPECT_EQ(c.work(), c.result) << c.next;
    }
    if (c.listingsToFail > 0) {
      EXPECT_TRUE(fs::is_directory(parent / ".parked" / parked.filename())) << c.next;
    }
    EXPECT_EQ(keyState(), c.after) << c.next;
    EXPECT_TRUE(oldSubkeyKept()) << c.next;
    if (c.work && c.listingsToFail == 0) {
      EXPECT_FALSE(fs::exists(parent / ".parked" / parked.filename())) << c.next;
    }
  }
}

// Kills a registration over the old key (without the exchange, as the
// caller's answers say) once it has parked the old key, its place still
// empty; false when no step leaves it so. step, found on the first call (0)
// and kept, is where to kill it; each try starts from the old key.
bool killedWithTheKeyParked(const frametest::TemporaryRegistry& registry, int& step) {
  const fs::path types = registry.deviceTypesDirectory();
  for (int at = step > 0 ? step : 1; at <= kMostSteps; ++at) {
    fs::remove_all(registry.root());
    writeOldKey();
    if (!killedAtStep(at, registerModule)) return false;
    if (fs::is_directory(types / ".parked" / kKeyFile) && !fs::exists(types / kKeyFile)) {
      step = at;
      return true;
    }
  }
  return false;
}

// A write killed between parking the old key and renaming the new one into
// its place, where there is neither the exchange nor hard links: a reader
// that may not put the parked key back (no right to change the registry,
// or no lock, its file private) reads it where it lies, the old key whole,
// as list and info do.
TEST(RegistryAtomic, AReaderThatCannotPutAParkedKeyBackReadsItWhereItLies) {
  const frametest::TemporaryRegistry registry(frametest::memoryBase());
  const fs::path parked = registry.deviceTypesDirectory() / ".parked" / kKeyFile;
  int parkingStep = 0;
  for (const mode_t lockMode : {0644, 0600}) {
    const FileSystemAnswers answers(EINVAL, EXDEV);
    ASSERT_TRUE(killedWithTheKeyParked(registry, parkingStep)) << "no step leaves the key parked";
    ASSERT_EQ(chmod((registry.root() / ".lock").c_str(), lockMode), 0);
    const int read = frametest::runInChild(
        [] {
          std::vector<std::string> problems;
          try {
            const auto list =
                nlohmann::ordered_json::parse(ddhost::registeredDeviceTypes(problems).dump());
            if (!problems.empty() || list.size() != 1) return 1;
            if (list[0]["values"] != nlohmann::ordered_json{{"Description", "an older module"},
                                                            {"DLLPATH", "/old/module.so"}})
              return 2;
            return ddhost::registeredModulePath(std::cerr) == "/old/module.so" ? 0 : 3;
          } catch (const ddhost::UsageError&) {
            return 4;
          }
        },
        true);
    if (read == frametest::kChildSkipped) GTEST_SKIP() << "cannot drop root's rights";
    EXPECT_EQ(read, 0) << "lock file " << std::oct << lockMode
                       << ": 1 not listed, 2 not the old key, 3 not its module, 4 refused";
    if (geteuid() == 0) {
      EXPECT_TRUE(fs::is_directory(parked)) << "put back by a reader without the right to";
    }
    // The next writer puts it back and registers.
    EXPECT_EQ(registerModule(), kSelfRegistrationSucceeded);
    EXPECT_EQ(keyState(), KeyState::Registered);
    EXPECT_TRUE(oldSubkeyKept());
    EXPECT_EQ(leftovers(registry.root()), std::vector<std::string>{});
  }
}

// A reader's child, stopped by its hooks, says so on readerStopped and goes
// on once it reads a byte from readerGoesOn.
int readerStopped = -1;
int readerGoesOn = -1;
void waitForTheWriter() {
  char byte = 0;
  if (write(readerStopped, &byte, 1) != 1 || read(readerGoesOn, &byte, 1) != 1) _exit(100);
}

// Stops at each of the first readerStops value reads (registryBeforeValueRead).
int readerStops = 0;
void stopAtAValueRead() {
  if (readerStops == 0) return;
  --readerStops;
  waitForTheWriter();
}

// Runs reader in a child without root's rights; change runs at each of its
// stops, while it waits. How many stops there were, and the child's status.
struct OvertakenRead {
  int stops = 0;
  int status = -1;
};
OvertakenRead readOvertaken(const std::function<int()>& reader,
                            const std::function<void()>& change) {
  OvertakenRead result;
  int stopped[2];
  int goOn[2];
  if (pipe(stopped) != 0) return result;
  if (pipe(goOn) != 0) {
    close(stopped[0]);
    close(stopped[1]);
    return result;
  }
  const pid_t child = frametest::startChild(
      [&] {
        close(stopped[0]);
        close(goOn[1]);
        readerStopped = stopped[1];
        readerGoesOn = goOn[0];
        return reader();
      },
      true);
  close(stopped[1]);
  close(goOn[0]);
  char byte = 0;
  while (read(stopped[0], &byte, 1) == 1) {
    change();
    ++result.stops;
    if (write(goOn[1], &byte, 1) != 1) break;
  }
  close(stopped[0]);
  close(goOn[1]);
  result.status = frametest::waitForChild(child);
  return result;
}

// A reader that holds no lock (the lock file private to its owner, the keys
// readable) overtaken by a rewrite between listing the key's values and
// reading them, with and without the exchange: it reads the new key whole;
// overtaken at every try, it gives up, saying that the key changed (list
// fails then, naming the key). Never a part of a key.
TEST(RegistryAtomic, AReaderWithoutTheLockOvertakenByARewriteSeesAWholeKeyOrFails) {
  const frametest::TemporaryRegistry registry(frametest::memoryBase());
  struct Case {
    const char* overtaken;
    int withoutExchange;
    int stops;
  };
  constexpr int kEveryRead = 1000;
  const Case cases[] = {{"once", 0, 1},
                        {"once, without the exchange", EINVAL, 1},
                        {"at every try", 0, kEveryRead},
                        {"at every try, without the exchange", EINVAL, kEveryRead}};
  for (const Case& c : cases) {
    fs::remove_all(registry.root());
    writeOldKey();
    ASSERT_EQ(chmod((registry.root() / ".lock").c_str(), 0600), 0);
    // 0 the new key whole; 1 a part of it, or the old key; 2 refused as changed; 3 not opened
    const OvertakenRead read = readOvertaken(
        [&] {
          readerStops = c.stops;
          registryBeforeValueRead = stopAtAValueRead;
          CRegKey machine;
          CRegKey key;
          std::vector<RegValue> values;
          if (regConnectRegistry(RegHive::LocalMachine, machine) != kRegSuccess ||
              regOpenKey(machine, kDeviceKey, key) != kRegSuccess)
            return 3;
          const RegStatus read = regEnumValues(key, values);
          if (read == kRegKeyChanged) return 2;
          return read == kRegSuccess && values.size() == 5 && values[2].name == "DLLPATH" ? 0 : 1;
        },
        [&] {
          const FileSystemAnswers answers(c.withoutExchange, 0);
          EXPECT_EQ(registerModule(), kSelfRegistrationSucceeded) << c.overtaken;
        });
    if (read.status == frametest::kChildSkipped) GTEST_SKIP() << "cannot drop root's rights";
    EXPECT_EQ(read.status, c.stops == kEveryRead ? 2 : 0) << c.overtaken << ": 1 a part of the key";
    EXPECT_GE(read.stops, c.stops == kEveryRead ? 2 : 1) << c.overtaken;
    EXPECT_EQ(keyState(), KeyState::Registered) << c.overtaken;
    EXPECT_EQ(leftovers(registry.root()), std::vector<std::string>{}) << c.overtaken;
  }
}

// Stops at looksToStopAt looks of a read (registryBeforeLook), one after
// the other from the firstStop-th.
int looksSeen = 0;
int firstStop = 0;
int looksToStopAt = 0;
void stopAtALook() {
  ++looksSeen;
  if (looksSeen >= firstStop && looksSeen - firstStop < looksToStopAt) waitForTheWriter();
}

// Whether a writer could take the lock now: no reader holds it.
bool lockIsFree(const fs::path& root) {
  const int fd = open((root / ".lock").c_str(), O_RDONLY | O_CLOEXEC);
  const bool free = fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) == 0;
  if (fd >= 0) close(fd);
  return free;
}

// What a reader found of the module's key, read as ddhost list and info
// read the device types (their copy of the registry is out of the hooks'
// reach): each listed key opened and its values read, one deleted meanwhile
// passed over.
enum ReadFound { kOnceAndWhole, kGaveUpAsChanged, kNoKey, kKeyTwice, kAPart, kOtherFailure };

int deviceTypesFound() {
  CRegKey machine;
  CRegKey types;
  std::vector<std::string> names;
  RegStatus status = regConnectRegistry(RegHive::LocalMachine, machine);
  if (status == kRegSuccess) status = regOpenKey(machine, kDeviceTypesKey, types);
  if (status == kRegSuccess) status = regEnumKeys(types, names);
  int found = 0;
  for (const std::string& name : names) {
    CRegKey key;
    std::vector<RegValue> values;
    RegStatus read = regOpenKey(types, name, key);
    if (read == kRegSuccess) read = regEnumValues(key, values);
    if (read == kRegNotFound || read == kRegKeyDeleted) continue;
    if (read != kRegSuccess) {
      status = read;
    } else if (describeValues(values) != describeValues(kOldValues) && values.size() != 5) {
      return kAPart;
    }
    ++found;
  }
  if (status == kRegKeyChanged) return kGaveUpAsChanged;
  if (status != kRegSuccess) return kOtherFailure;
  return found == 0 ? kNoKey : found > 1 ? kKeyTwice : kOnceAndWhole;
}

// A reader stopped at each look it takes at the registry (one run each),
// where the file system has no exchange, while the module's key is
// rewritten, or a rewrite is killed once it has parked the old key (and
// the next one ends at the next look): it finds the key once and whole,
// never missing or twice. The same stopped at every look from there on, a
// rewrite at each: then it may also give up, saying that the key changed,
// but never where it holds the lock (its file readable), as a change then
// falls only between its calls.
TEST(RegistryAtomic, AReaderStoppedAtAnyLookFindsARewrittenKeyOnceAndWhole) {
  const frametest::TemporaryRegistry registry(frametest::memoryBase());
  const FileSystemAnswers answers(EINVAL, 0);
  static int parkingStep = 0;
  ASSERT_TRUE(killedWithTheKeyParked(registry, parkingStep)) << "no step leaves the key parked";
  constexpr int kEveryLook = 1 << 20;
  struct Case {
    const char* change;
    int looks;                 // how many looks, one after the other, a change falls before
    void (*make)(int change);  // the change-th (from 0)
    bool lockReadable;
  };
  const auto rewrite = [](int) { EXPECT_EQ(registerModule(), kSelfRegistrationSucceeded); };
  const auto parkOnly = [](int) { EXPECT_TRUE(killedAtStep(parkingStep, registerModule)); };
  const auto parkThenRewrite = [](int change) {
    if (change == 0) {
      EXPECT_TRUE(killedAtStep(parkingStep, registerModule));
    } else {
      EXPECT_EQ(registerModule(), kSelfRegistrationSucceeded);
    }
  };
  const Case cases[] = {
      {"a rewrite", 1, rewrite, false},
      {"a rewrite killed once it parked the key", 1, parkOnly, false},
      {"the key parked, then rewritten at the next look", 2, parkThenRewrite, false},
      {"a rewrite at every look", kEveryLook, rewrite, false},
      // A reader that holds the lock lets no change in: one row stands for all.
      {"a rewrite, the lock held", 1, rewrite, true},
      {"a rewrite at every look, the lock held", kEveryLook, rewrite, true},
  };
  for (const Case& c : cases) {
    int look = 1;
    int stops = 0;  // of the last run that stopped
    for (;; ++look) {
      fs::remove_all(registry.root());
      writeOldKey();
      ASSERT_EQ(chmod((registry.root() / ".lock").c_str(), c.lockReadable ? 0644 : 0600), 0);
      int changes = 0;
      const OvertakenRead read = readOvertaken(
          [&] {
            firstStop = look;
            looksToStopAt = c.looks;
            registryBeforeLook = stopAtALook;
            return deviceTypesFound();
          },
          [&] {
            if (lockIsFree(registry.root())) c.make(changes++);
          });
      if (read.status == frametest::kChildSkipped) GTEST_SKIP() << "cannot drop root's rights";
      if (read.stops == 0) break;  // fewer looks than that
      stops = read.stops;
      const bool mayGiveUp = c.looks == kEveryLook && !c.lockReadable;
      EXPECT_TRUE(read.status == kOnceAndWhole || (mayGiveUp && read.status == kGaveUpAsChanged))
          << c.change << ", look " << look << ": " << read.status
          << " (1 gave up, 2 no key, 3 the key twice, 4 a part, 5 another failure)";
      if (c.looks == kEveryLook) break;
    }
    EXPECT_GT(c.looks == kEveryLook ? stops : look, 10) << c.change << ": too few stops";
  }
}

// A reader without the lock that has too few open files to look again at
// the key it read, at the keys it listed or at where a key it did not find
// might be, says it could not read, never that the key changed.
TEST(RegistryAtomic, AReaderWithoutTheLockShortOfOpenFilesIsNoChange) {
  const frametest::TemporaryRegistry registry(frametest::memoryBase());
  writeOldKey();
  ASSERT_EQ(chmod((registry.root() / ".lock").c_str(), 0600), 0);
  // 0 each limit read the key whole or failed to read; 1 one said it changed.
  const int status = frametest::runInChild(
      [] {
        for (rlim_t limit = 14; limit >= 4; --limit) {
          const rlimit files{limit, limit};
          if (close_range(3, ~0U, 0) != 0 || setrlimit(RLIMIT_NOFILE, &files) != 0) return 2;
          CRegKey machine;
          CRegKey types;
          CRegKey key;
          CRegKey missing;
          std::vector<std::string> names;
          std::vector<RegValue> values;
          if (regConnectRegistry(RegHive::LocalMachine, machine) != kRegSuccess) continue;
          const RegStatus read[] = {
              regOpenKey(machine, kDeviceTypesKey, types), regEnumKeys(types, names),
              regOpenKey(types, frametest::kDeviceName, key), regEnumValues(key, values),
              regOpenKey(types, "Missing", missing)};
          if (std::ranges::find(read, kRegKeyChanged) != std::end(read)) return 1;
        }
        return 0;
      },
      true);
  if (status == frametest::kChildSkipped) GTEST_SKIP() << "cannot drop root's rights";
  EXPECT_EQ(status, 0) << "1: a key that did not change was said to";
}

// Every path below dir, links not followed.
std::vector<std::string> pathsBelow(const fs::path& dir) {
  std::vector<std::string> paths;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) paths.push_back(entry.path());
  std::sort(paths.begin(), paths.end());
  return paths;
}

// A key that holds, put there by hand, a subkey or a directory of the
// registry's own (a name with a point) whose deepest file's path is 4,090
// bytes long: a change that would carry, park or remove it one level
// deeper, past PATH_MAX, is refused before anything is moved, with and
// without the exchange, and the reason names the file. Once it is gone,
// register and unregister work.
TEST(RegistryAtomic, AKeyHoldingPathsNearTheLimitIsRefusedBeforeAnythingMoves) {
  const frametest::TemporaryRegistry registry(frametest::memoryBase());
  const fs::path key = registry.deviceTypesDirectory() / kKeyFile;
  struct Case {
    const char* holds;
    const char* first;  // the chain's first directory
    int withoutExchange;
  };
  const Case cases[] = {{"a subkey", "Deep", 0},
                        {"a subkey, without the exchange", "Deep", EINVAL},
                        {"a directory of its own", "conf.d", 0},
                        {"a directory of its own, without the exchange", "conf.d", EINVAL}};
  for (const Case& c : cases) {
    fs::remove_all(registry.root());
    CRegKey machine;
    ASSERT_EQ(regConnectRegistry(RegHive::LocalMachine, machine), kRegSuccess);
    ASSERT_EQ(regWriteKey(machine, kDeviceKey, kOldValues), kRegSuccess);
    fs::create_directory(key / c.first);
    const fs::path deepest = valueAtPathLength(key / c.first, 4090);
    const std::vector<std::string> before = pathsBelow(registry.root());
    const FileSystemAnswers answers(c.withoutExchange, 0);
    const std::string tooLong = "cannot move " + deepest.string() + ": File name too long";
    EXPECT_EQ(registerModule(), kSelfRegistrationFailed) << c.holds;
    EXPECT_EQ(regChangeProblem(kDeviceKey), tooLong) << c.holds;
    EXPECT_EQ(unregisterModule(), kSelfRegistrationFailed) << c.holds;
    const bool subkey = c.first == std::string("Deep");
    EXPECT_EQ(regChangeProblem(kDeviceKey, RegChange::Delete).ends_with("File name too long"),
              !subkey)
        << c.holds << ": a key with subkeys is not deleted in any case";
    EXPECT_EQ(pathsBelow(registry.root()), before) << c.holds << ": something was moved";

    fs::remove_all(key / c.first);
    EXPECT_EQ(registerModule(), kSelfRegistrationSucceeded) << c.holds;
    EXPECT_EQ(keyState(), KeyState::Registered) << c.holds;
    EXPECT_EQ(unregisterModule(), kSelfRegistrationSucceeded) << c.holds;
    EXPECT_EQ(keyState(), KeyState::Absent) << c.holds;
    EXPECT_EQ(leftovers(registry.root()), std::vector<std::string>{}) << c.holds;
  }
}

// A rewrite of a key with subkeys eight deep holds no more than
// kMostChangeDescriptors open at once, in every mode of the file system;
// with fewer to be had, it fails and the reason-finder names the limit.
TEST(RegistryAtomic, AChangeNeedsAFewOpenFilesAtAnyDepth) {
  const frametest::TemporaryRegistry registry(frametest::memoryBase());
  struct Case {
    int withoutExchange;
    int withoutHardLinks;
  };
  const Case cases[] = {{0, 0}, {EINVAL, 0}, {0, EXDEV}, {ENOSYS, EPERM}};
  constexpr rlim_t kStandardStreams = 3;
  for (const Case& c : cases) {
    fs::remove_all(registry.root());
    writeOldKey();
    const fs::path deepest = frametest::addDeepSubkeys(registry.deviceTypesDirectory() / kKeyFile);
    for (rlim_t limit = kStandardStreams + kMostChangeDescriptors; limit > kStandardStreams;
         --limit) {
      // 0 registered, 1 refused and the limit named, 2 refused and not named.
      const int status = frametest::runInChild([&] {
        const FileSystemAnswers answers(c.withoutExchange, c.withoutHardLinks);
        const rlimit files{limit, limit};
        if (close_range(kStandardStreams, ~0U, 0) != 0 || setrlimit(RLIMIT_NOFILE, &files) != 0)
          return 3;
        if (registerModule() == kSelfRegistrationSucceeded) return 0;
        return regChangeProblem(kDeviceKey).ends_with(": Too many open files") ? 1 : 2;
      });
      const std::string what = "exchange " + std::to_string(c.withoutExchange) + ", links " +
                               std::to_string(c.withoutHardLinks) + ", limit " +
                               std::to_string(limit);
      if (limit == kStandardStreams + kMostChangeDescriptors) {
        EXPECT_EQ(status, 0) << what;
      } else {
        EXPECT_TRUE(status == 0 || status == 1) << what << ": " << status;
      }
    }
    EXPECT_TRUE(fs::is_regular_file(deepest / "Setting.value"));
    EXPECT_EQ(keyState(), KeyState::Registered);
    EXPECT_EQ(leftovers(registry.root()), std::vector<std::string>{});
  }
}

// Where the file system has no exchange of two names, or refuses hard
// links, however it says so, a registration over another keeps what the
// key held: its subkey and a value that is a link (as a link, not followed).
TEST(RegistryAtomic, WithoutTheExchangeOrHardLinksAKeyIsRewrittenWhole) {
  const frametest::TemporaryRegistry registry(frametest::memoryBase());
  struct Case {
    int withoutExchange;
    int withoutHardLinks;
  };
  const Case cases[] = {{EINVAL, 0}, {ENOSYS, 0}, {EOPNOTSUPP, 0}, {0, EPERM},
                        {0, EXDEV},  {0, EMLINK}, {ENOSYS, EPERM}};
  const fs::path key = registry.deviceTypesDirectory() /
                       "Aquentra M %2F ORV 5x7 %2F PA %2F V2%2E40%2E%2E%2EV2%2E41" / kOldSubkey;
  for (const Case& c : cases) {
    const std::string what = "exchange " + std::to_string(c.withoutExchange) + ", links " +
                             std::to_string(c.withoutHardLinks);
    fs::remove_all(registry.root());
    writeOldKey();
    fs::create_symlink("/nowhere", key / "Link.value");
    const FileSystemAnswers answers(c.withoutExchange, c.withoutHardLinks);
    EXPECT_EQ(registerModule(), kSelfRegistrationSucceeded) << what;
    EXPECT_EQ(keyState(), KeyState::Registered) << what;
    EXPECT_EQ(fs::read_symlink(key / "Link.value"), "/nowhere") << what;
    fs::remove(key / "Link.value");
    EXPECT_TRUE(oldSubkeyKept()) << what;
    EXPECT_EQ(leftovers(registry.root()), std::vector<std::string>{}) << what;
  }
}

// A directory that a link to a folder outside the registry replaces once
// its first entry has been removed, linked or copied.
struct Swap {
  std::string directory;  // the end of its path
  fs::path outside;
  fs::path movedTo;
  bool done = false;
};
Swap* swap = nullptr;

void swapForALink(const std::string& directory) {
  if (swap->done || !directory.ends_with(swap->directory)) return;
  fs::rename(directory, swap->movedTo);
  fs::create_directory_symlink(swap->outside, directory);
  swap->done = true;
}

// Every file below dir, links not followed, with its contents.
std::map<std::string, std::string> filesBelow(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(dir)) {
    if (!entry.is_symlink() && entry.is_regular_file()) {
      std::ifstream in(entry.path());
      files[fs::relative(entry.path(), dir).string()] =
          std::string(std::istreambuf_iterator<char>(in), {});
    }
  }
  return files;
}

// The registry works on the directories it opened, whatever takes their
// place meanwhile: nothing outside is removed, and nothing of it is linked
// or copied into a key.
TEST(RegistryAtomic, ADirectoryReplacedByALinkMeanwhileIsNeverFollowed) {
  const frametest::TemporaryRegistry registry(frametest::memoryBase());
  const std::string key = "Aquentra M %2F ORV 5x7 %2F PA %2F V2%2E40%2E%2E%2EV2%2E41";
  struct Case {
    const char* step;
    std::string directory;
    std::function<void()> arrange;
    std::int32_t (*work)();
    KeyState after;
    int withoutExchange = 0;
    int withoutHardLinks = 0;
  };
  const Case cases[] = {
      {"linking the old key's subkey", key + "/Settings", writeOldKey, registerModule,
       KeyState::Registered},
      {"removing the old key's subkey", ".key-aside/Settings", writeOldKey, registerModule,
       KeyState::Registered},
      {"linking, without the exchange", key + "/Settings", writeOldKey, registerModule,
       KeyState::Registered, EINVAL},
      {"removing the parked key's subkey", ".parked/" + key + "/Settings", writeOldKey,
       registerModule, KeyState::Registered, EINVAL},
      {"copying the old key's subkey", key + "/Settings", writeOldKey, registerModule,
       KeyState::Registered, 0, EPERM},
      {"copying, without the exchange", key + "/Settings", writeOldKey, registerModule,
       KeyState::Registered, ENOSYS, EXDEV},
      {"removing a leftover when unregistering", ".deleted/x",
       [&] {
         ASSERT_EQ(registerModule(), 0);
         const fs::path deleted = registry.deviceTypesDirectory() / ".deleted";
         fs::create_directories(deleted / "x");
         for (const char* name : {"1.value", "2.value", "3.value"}) {
           std::ofstream(deleted / "x" / name) << "1 1\nx";
         }
       },
       unregisterModule, KeyState::Absent},
  };
  const fs::path outside = registry.directory() / "outside";
  for (const Case& c : cases) {
    fs::remove_all(registry.root());
    fs::remove_all(registry.directory() / "moved");
    fs::remove_all(outside);
    fs::create_directories(outside / "below");
    for (const char* name : {"Description.value", "DLLPATH.value", "below/Other.value"}) {
      std::ofstream(outside / name) << "1 8\noutside";
    }
    const std::map<std::string, std::string> before = filesBelow(outside);
    c.arrange();
    Swap swapping{"/" + c.directory, outside, registry.directory() / "moved"};
    swap = &swapping;
    registryAfterFirstEntry = swapForALink;
    {
      const FileSystemAnswers answers(c.withoutExchange, c.withoutHardLinks);
      EXPECT_EQ(c.work(), kSelfRegistrationSucceeded) << c.step;
    }
    registryAfterFirstEntry = nullptr;
    EXPECT_TRUE(swapping.done) << c.step << ": never got there";
    EXPECT_EQ(filesBelow(outside), before) << c.step;
    for (const auto& [file, contents] : filesBelow(registry.root())) {
      EXPECT_NE(contents, "1 8\noutside") << c.step << ": " << file;
    }
    EXPECT_EQ(keyState(), c.after) << c.step;
    if (c.after == KeyState::Registered) {
      EXPECT_TRUE(oldSubkeyKept()) << c.step;
    }
    EXPECT_EQ(leftovers(registry.root()), std::vector<std::string>{}) << c.step;
  }
}

// A rewrite keeps what the key's entries are: the mode of each directory
// and file, and where the process may set it, the owner; a value written
// again keeps the old one's. The same where the file system has no exchange
// or refuses hard links (then the other values are copies), and as the
// registry's owner without root's rights.
TEST(RegistryAtomic, ARewriteKeepsModesAndOwners) {
  const frametest::TemporaryRegistry registry(frametest::memoryBase());
  const fs::path key = registry.deviceTypesDirectory() / kKeyFile;
  struct Entry {
    fs::path path;
    mode_t mode;
    uid_t owner;  // as root; without root's rights, the registry's owner
  };
  const Entry entries[] = {
      {key, 0700, 0},
      {key / kOldSubkey, 0750, 65534},
      {key / kOldSubkey / "Description.value", 0600, 65534},
      {key / "DLLPATH.value", 0640, 65534},  // written again
      {key / "Pipe", 0620, 65534},           // made anew where links are refused
  };
  struct Case {
    int withoutExchange;
    int withoutHardLinks;
    bool unprivileged;
  };
  const Case cases[] = {{0, 0, false},          {EINVAL, 0, false}, {0, EPERM, false},
                        {ENOSYS, EXDEV, false}, {0, EPERM, true},   {EINVAL, 0, true}};
  // Owners are given away by root only; without root's rights the registry
  // and all in it stay the process's own.
  const uid_t registryOwner = geteuid() == 0 ? 65534 : geteuid();
  for (const Case& c : cases) {
    if (!c.unprivileged && geteuid() != 0) continue;
    const std::string what = "exchange " + std::to_string(c.withoutExchange) + ", links " +
                             std::to_string(c.withoutHardLinks) +
                             (c.unprivileged ? ", unprivileged" : "");
    fs::remove_all(registry.root());
    writeOldKey();
    ASSERT_EQ(mkfifo((key / "Pipe").c_str(), 0600), 0);
    if (c.unprivileged && geteuid() == 0) {
      ASSERT_EQ(lchown(registry.root().c_str(), 65534, 65534), 0);
      for (const auto& entry : fs::recursive_directory_iterator(registry.root())) {
        ASSERT_EQ(lchown(entry.path().c_str(), 65534, 65534), 0);
      }
    }
    for (const Entry& entry : entries) {
      if (!c.unprivileged) {
        ASSERT_EQ(lchown(entry.path.c_str(), entry.owner, entry.owner), 0);
      }
      ASSERT_EQ(chmod(entry.path.c_str(), entry.mode), 0);
    }
    const FileSystemAnswers answers(c.withoutExchange, c.withoutHardLinks);
    const int status = frametest::runInChild(
        [] {
          umask(022);  // which would take the group's write from what is made anew
          return frametest::exitStatusOf(registerModule());
        },
        c.unprivileged);
    if (status == frametest::kChildSkipped) GTEST_SKIP() << "cannot drop root's rights";
    ASSERT_EQ(status, 0) << what;
    EXPECT_EQ(keyState(), KeyState::Registered) << what;
    EXPECT_TRUE(oldSubkeyKept()) << what;
    for (const Entry& entry : entries) {
      struct stat info {};
      ASSERT_EQ(lstat(entry.path.c_str(), &info), 0) << what << ": " << entry.path;
      EXPECT_EQ(info.st_mode & 07777, entry.mode) << what << ": " << entry.path;
      EXPECT_EQ(info.st_uid, c.unprivileged ? registryOwner : entry.owner)
          << what << ": " << entry.path;
    }
  }
}

// Links put at the store's own leftover names while a write runs (at each
// of its steps, as another process might) are removed as links, never
// followed; a write that still cannot go on names what is in the way. Once
// they stop, the next write clears them.
TEST(RegistryAtomic, LinksAtLeftoverNamesMeanwhileAreClearedOrNamed) {
  const frametest::TemporaryRegistry registry(frametest::memoryBase());
  static fs::path types;
  static fs::path outside;
  types = registry.deviceTypesDirectory();
  outside = registry.directory() / "outside";
  fs::create_directories(outside);
  std::ofstream(outside / "kept") << "outside";
  struct Case {
    const char* write;
    std::int32_t (*work)();
    RegChange change;
    int withoutExchange;
  };
  const Case cases[] = {
      {"registration", registerModule, RegChange::Write, 0},
      {"registration without the exchange", registerModule, RegChange::Write, EINVAL},
      {"unregistration", unregisterModule, RegChange::Delete, 0},
  };
  for (const Case& c : cases) {
    fs::remove_all(registry.root());
    writeOldKey();
    fs::remove_all(types / kKeyFile / kOldSubkey);  // else it is not deleted
    const int status = frametest::runInChild([&] {
      const FileSystemAnswers answers(c.withoutExchange, 0);
      registryWriteStep = [] {
        std::error_code ignored;
        for (const char* name : {".write-aside", ".key-aside", ".deleted", ".parked"}) {
          fs::create_directory_symlink(outside, types / name, ignored);
        }
      };
      const std::int32_t result = c.work();
      registryWriteStep = nullptr;
      if (result == kSelfRegistrationSucceeded) return 0;
      return regChangeProblem(kDeviceKey, c.change).empty() ? 1 : 0;
    });
    EXPECT_EQ(status, 0) << c.write << ": failed, naming nothing";
    EXPECT_EQ(fs::directory_entry(outside / "kept").file_size(), 7u) << c.write;
    const FileSystemAnswers answers(c.withoutExchange, 0);
    EXPECT_EQ(c.work(), kSelfRegistrationSucceeded) << c.write;
    EXPECT_EQ(leftovers(registry.root()), std::vector<std::string>{}) << c.write;
  }
}

// A change whose retries give up, on links that keep appearing at a
// leftover name or on a subkey swapped for a link between its check and its
// use, fails and leaves the key as it was, and ddhost says that it failed
// (status 2), with no cause to be seen once they stop.
TEST(RegistryAtomic, AChangeWhoseRetriesGiveUpIsARegistryFailure) {
  const frametest::TemporaryRegistry registry(frametest::memoryBase());
  static fs::path types;
  static fs::path outside;
  types = registry.deviceTypesDirectory();
  outside = registry.directory() / "outside";
  const fs::path outer = types / kKeyFile / "Outer";
  struct Case {
    const char* change;
    std::int32_t (*work)();
    RegChange kind;
    void (*plant)();                             // at every step of the change
    void (*swap)(const std::string& directory);  // once a directory's first entry is done
    const char* failed;
  };
  const Case cases[] = {
      {"unregistration, links at leftover names", unregisterModule, RegChange::Delete,
       [] {
         std::error_code ignored;
         fs::create_directory_symlink(outside, types / ".deleted", ignored);
       },
       nullptr, "deleting "},
      {"registration, a subkey swapped for a link", registerModule, RegChange::Write, nullptr,
       [](const std::string& directory) {
         if (directory != (types / kKeyFile / "Outer").string()) return;
         std::error_code ignored;
         fs::rename(directory, outside / "moved", ignored);
         fs::create_directory_symlink(outside, directory, ignored);
       },
       "writing "},
  };
  for (const Case& c : cases) {
    fs::remove_all(registry.root());
    fs::remove_all(outside);
    fs::create_directories(outside);
    writeOldKey();
    fs::remove_all(types / kKeyFile / kOldSubkey);  // else it is not deleted
    if (c.swap) {
      for (const char* name : {"A", "B"}) {
        fs::create_directories(outer / name);
        std::ofstream(outer / name / "Setting.value") << "1 1\nx";
      }
    }
    const std::string expected = "ddhost: the export failed: " + std::string(c.failed) +
                                 kDeviceKey + " failed, and no cause was found afterwards\n";
    const int status = frametest::runInChild([&] {
      registryWriteStep = c.plant;
      registryAfterFirstEntry = c.swap;
      const std::int32_t result = c.work();
      registryWriteStep = nullptr;
      registryAfterFirstEntry = nullptr;
      if (result == kSelfRegistrationSucceeded) return 1;
      // They stop before anybody looks.
      for (const char* name : {".write-aside", ".key-aside", ".deleted", ".parked"}) {
        if (fs::is_symlink(types / name)) fs::remove(types / name);
      }
      std::ostringstream err;
      const int exitStatus = ddhost::runReportingFailures(
          [&] { ddhost::registrationFailed("the export failed", result, kDeviceKey, c.kind); },
          err);
      return exitStatus == 2 && err.str() == expected ? 0 : 2;
    });
    EXPECT_EQ(status, 0) << c.change << ": 1 succeeded, 2 another answer than \"" << expected
                         << "\": " << regChangeProblem(kDeviceKey, c.kind);
    EXPECT_EQ(keyState(), KeyState::Old) << c.change;
    EXPECT_EQ(leftovers(registry.root()), std::vector<std::string>{}) << c.change;
    EXPECT_TRUE(fs::is_empty(outside) || fs::is_directory(outside / "moved")) << c.change;
  }
}

// Writers registering and unregistering, readers listing as ddhost list
// does, all at once: every read finds the key whole or not at all. The
// same for readers that hold no lock (the lock file private to its owner,
// the readers another user), which may also give up on a key, or on the
// list of keys, that keeps changing, saying so.
TEST(RegistryAtomic, ConcurrentWritersAndReadersSeeWholeKeysOnly) {
  const frametest::TemporaryRegistry registry(frametest::memoryBase());
  constexpr int kWritesEach = 25;
  constexpr int kMostReads = 20000;
  const fs::path done = registry.directory() / "writers-done";
  const std::string place = "registry at " + registry.root().string();
  const std::string changed =
      place + ": the values of " + kDeviceKey + " cannot be read: it changed while being read";
  const std::string listChanged =
      place + ": listing the device types failed: it changed while being read";
  const auto writer = [](std::int32_t (*write)()) {
    return [write] {
      for (int i = 0; i < kWritesEach; ++i) {
        if (write() != kSelfRegistrationSucceeded) return 1;
      }
      return 0;
    };
  };
  // 0: only whole keys seen; 1: a partial key; 2: the registry failed.
  const auto reader = [&] {
    for (int i = 0; i < kMostReads && !fs::exists(done); ++i) {
      try {
        std::vector<std::string> problems;
        const auto list =
            nlohmann::ordered_json::parse(ddhost::registeredDeviceTypes(problems).dump());
        if (problems == std::vector<std::string>{changed}) continue;
        if (!problems.empty()) return 1;
        for (const auto& type : list) {
          if (type["values"].size() != 5) return 1;
        }
      } catch (const ddhost::UsageError& error) {
        if (error.what() == listChanged) continue;
        return 2;
      }
    }
    return 0;
  };
  for (const bool locked : {true, false}) {
    fs::remove_all(registry.root());
    fs::remove(done);
    fs::create_directories(registry.root());
    std::ofstream(registry.root() / ".lock").close();
    ASSERT_EQ(chmod((registry.root() / ".lock").c_str(), locked ? 0644 : 0600), 0);
    frametest::StartGate gate;
    std::vector<pid_t> writers;
    for (std::int32_t (*write)() :
         {registerModule, unregisterModule, registerModule, unregisterModule}) {
      writers.push_back(frametest::startChild(gate.behind(writer(write))));
    }
    std::vector<pid_t> readers;
    for (int i = 0; i < 3; ++i)
      readers.push_back(frametest::startChild(gate.behind(reader), !locked));
    gate.open();
    for (const pid_t child : writers) EXPECT_EQ(frametest::waitForChild(child), 0) << "writer";
    std::ofstream(done) << "done";
    for (const pid_t child : readers) {
      const int status = frametest::waitForChild(child);
      if (status == frametest::kChildSkipped) GTEST_SKIP() << "cannot drop root's rights";
      EXPECT_EQ(status, 0) << (locked ? "" : "without the lock, ") << "reader: 1 saw a partial key";
    }
    EXPECT_EQ(leftovers(registry.root()), std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace registry_atomic_test
