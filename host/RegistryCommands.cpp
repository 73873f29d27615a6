#include "host/RegistryCommands.h"

#include <strings.h>

#include <cstdint>
#include <cstring>
#include <iomanip>
#include <memory>
#include <sstream>
#include <string_view>
#include <vector>

#include "frame/IModuleInformation.h"
#include "frame/SelfRegistration.h"
#include "host/Cp1252.h"
#include "host/ModuleLibrary.h"
#include "host/Subcommand.h"
#include "platform/registry/Registry.h"

namespace ddhost {

namespace {

std::string hexCode(std::int32_t code) {
  std::ostringstream text;
  text << "0x" << std::hex << std::setw(8) << std::setfill('0') << static_cast<std::uint32_t>(code);
  return text.str();
}

// The characters of a REG_SZ value, up to its terminating zero.
std::string textOf(const RegValue& value) {
  const auto* bytes = reinterpret_cast<const char*>(value.data.data());
  return std::string(bytes, strnlen(bytes, value.data.size()));
}

bool isModulePath(const std::string& valueName) {
  return strcasecmp(valueName.c_str(), "DLLPATH") == 0;
}

Json valueJson(const RegValue& value) {
  // The path's bytes are the file system's, every other text is the module's.
  if (value.type == REG_SZ) {
    return isModulePath(value.name) ? fileNameToUtf8(textOf(value)) : cp1252ToUtf8(textOf(value));
  }
  if (value.type == REG_DWORD && value.data.size() == sizeof(std::uint32_t)) {
    std::uint32_t number = 0;
    std::memcpy(&number, value.data.data(), sizeof number);
    return number;
  }
  std::ostringstream hex;
  for (const unsigned char byte : value.data) {
    hex << std::hex << std::setw(2) << std::setfill('0') << static_cast<unsigned>(byte);
  }
  return Json::object({{"type", value.type}, {"data", hex.str()}});
}

std::string registryPlace() { return "registry at " + registryRootDirectory(); }

// The registry is the user's to mend (DTM_REGISTRY_DIR, its files).
[[noreturn]] void registryFailed(const std::string& what, RegStatus status) {
  throw UsageError(registryPlace() + ": " + what + " failed: " + regStatusText(status));
}

std::string deviceTypeKey(const std::string& name) {
  return std::string(kDeviceTypesKey) + '\\' + name;
}

struct RegisteredType {
  std::string name;  // as stored, Windows-1252
  std::vector<RegValue> values;
  std::vector<RegDamagedEntry> damaged;
  RegStatus listed = kRegSuccess;  // whether the values could be listed at all
  bool isKey = true;               // false for what stands at a key's name but is none
};

// The lines that say what of the type cannot be read.
void addProblems(const RegisteredType& type, std::vector<std::string>& problems) {
  const std::string key = cp1252ToUtf8(deviceTypeKey(type.name));
  if (type.listed != kRegSuccess) {
    problems.push_back(registryPlace() + ": the values of " + key +
                       " cannot be read: " + regStatusText(type.listed));
  }
  for (const RegDamagedEntry& value : type.damaged) {
    problems.push_back(registryPlace() + ": value " + cp1252ToUtf8(value.name) + " of " + key +
                       " cannot be read: " + regStatusText(value.status));
  }
}

// The first key on the way to path that is not a directory.
std::string firstKeyNotADirectory(const CRegKey& machine, std::string_view path) {
  for (std::size_t end = path.find('\\');; end = path.find('\\', end + 1)) {
    CRegKey key;
    if (end == std::string_view::npos ||
        regOpenKey(machine, path.substr(0, end), key) == kRegNotADirectory)
      return std::string(path.substr(0, end));
  }
}

std::vector<RegisteredType> readRegisteredTypes() {
  CRegKey machine;
  if (const RegStatus status = regConnectRegistry(RegHive::LocalMachine, machine);
      status != kRegSuccess)
    registryFailed("opening", status);
  CRegKey deviceTypes;
  const RegStatus opened = regOpenKey(machine, kDeviceTypesKey, deviceTypes);
  if (opened == kRegNotFound) return {};
  if (opened == kRegNotADirectory)
    registryFailed("opening " + firstKeyNotADirectory(machine, kDeviceTypesKey), opened);
  if (opened != kRegSuccess) registryFailed(std::string("opening ") + kDeviceTypesKey, opened);
  std::vector<std::string> names;
  std::vector<RegDamagedEntry> notKeys;
  if (const RegStatus status = regEnumKeys(deviceTypes, names, notKeys); status != kRegSuccess)
    registryFailed("listing the device types", status);
  std::vector<RegisteredType> types;
  for (std::string& name : names) {
    CRegKey key;
    RegisteredType type{std::move(name), {}, {}, kRegSuccess, true};
    type.listed = regOpenKey(deviceTypes, type.name, key);
    if (type.listed == kRegSuccess) type.listed = regEnumValues(key, type.values, type.damaged);
    // A key deleted meanwhile is simply no longer registered.
    if (type.listed == kRegNotFound || type.listed == kRegKeyDeleted) continue;
    types.push_back(std::move(type));
  }
  // No device types: named with the reason, as keys whose values cannot be read.
  for (RegDamagedEntry& notKey : notKeys) {
    types.push_back({std::move(notKey.name), {}, {}, notKey.status, false});
  }
  return types;
}

// The key the module registers: its device type's below kDeviceTypesKey;
// kDeviceTypesKey itself when the module does not say its device name.
std::string registeredKeyOf(const ModuleLibrary& library) {
  const auto getInformation = reinterpret_cast<GetInformationFn>(library.getInformation());
  if (!getInformation) return kDeviceTypesKey;
  // Destroyed before the library is unloaded.
  const std::unique_ptr<IModuleInformation> information(getInformation());
  return deviceTypeKey(std::string(information->GetDeviceName().str()));
}

// Loads the module and calls one of its registration exports.
void callRegistrationExport(const std::string& module, const char* name, RegChange change,
                            std::ostream& out) {
  const ModuleLibrary library(module);
  // Both exports have the same signature.
  const auto call = reinterpret_cast<DllRegisterServerFn>(library.symbol(name));
  if (!call) throw ModuleLoadError("module " + quotedArgument(module) + " has no export " + name);
  const std::int32_t result = call();
  const std::string place = " (" + registryPlace() + ")";
  if (result != kSelfRegistrationSucceeded) {
    registrationFailed(std::string(name) + " of " + module + " returned " + hexCode(result) + place,
                       result, registeredKeyOf(library), change);
  }
  out << fileNameToUtf8(std::string(name) + " of " + module + ": " + hexCode(result) + place)
      << '\n';
}

}  // namespace

void registrationFailed(const std::string& failed, std::int32_t result, const std::string& key,
                        RegChange change) {
  // The export says only that it failed; the registry layer finds what was
  // in the way, which is the user's to mend.
  if (const std::string problem = regChangeProblem(key, change, kRegisteredValueCount);
      !problem.empty())
    throw UsageError(failed + ": " + problem);
  if (result != kSelfRegistrationFailed) throw std::runtime_error(failed);
  // Gone by now, or never to be seen by looking (a retry given up).
  const char* verb = change == RegChange::Write ? "writing " : "deleting ";
  throw UsageError(failed + ": " + verb + cp1252ToUtf8(key) +
                   " failed, and no cause was found afterwards");
}

Json registeredDeviceTypes(std::vector<std::string>& problems) {
  Json list = Json::array();
  for (const RegisteredType& type : readRegisteredTypes()) {
    addProblems(type, problems);
    if (!type.isKey) continue;
    Json values = Json::object();
    for (const RegValue& value : type.values) values[cp1252ToUtf8(value.name)] = valueJson(value);
    list.push_back(Json::object({{"name", cp1252ToUtf8(type.name)},
                                 {"key", cp1252ToUtf8(deviceTypeKey(type.name))},
                                 {"values", std::move(values)}}));
  }
  return list;
}

std::string registeredModulePath(std::ostream& err) {
  std::vector<RegisteredType> types = readRegisteredTypes();
  // What is no key is no device type: said, and passed over.
  std::erase_if(types, [&](const RegisteredType& type) {
    if (type.isKey) return false;
    err << messageLine(registryPlace() + ": passed over " + cp1252ToUtf8(deviceTypeKey(type.name)) +
                       ", which is no key: " + regStatusText(type.listed));
    return true;
  });
  if (types.empty()) {
    throw UsageError("no module is registered in " + registryRootDirectory() +
                     "; give --module, or run ddhost register --module PATH");
  }
  if (types.size() > 1) {
    std::string names;
    for (const RegisteredType& type : types) {
      names += (names.empty() ? "" : ", ") + quotedArgument(cp1252ToUtf8(type.name));
    }
    throw UsageError("several device types are registered (" + names + "); give --module");
  }
  const RegisteredType& type = types.front();
  for (const RegValue& value : type.values) {
    // The path's bytes are the file system's: passed on unconverted.
    if (value.type == REG_SZ && isModulePath(value.name)) return textOf(value);
  }
  // Why the DLLPATH is not there: the key or the value cannot be read.
  RegisteredType unreadable{type.name, {}, {}, type.listed, true};
  for (const RegDamagedEntry& value : type.damaged) {
    if (isModulePath(value.name)) unreadable.damaged.push_back(value);
  }
  std::vector<std::string> problems;
  addProblems(unreadable, problems);
  if (!problems.empty()) throw UsageError(problems.front() + "; give --module");
  throw UsageError("the registered device type " + cp1252ToUtf8(type.name) +
                   " has no DLLPATH; register its module again");
}

int useRegisteredModuleIfNone(std::string& module, const std::string& subcommand,
                              std::ostream& err) {
  return runReportingFailures(
      [&] {
        if (!module.empty()) return;
        try {
          module = registeredModulePath(err);
        } catch (const UsageError& error) {
          throw UsageError(subcommand + ": " + error.what());
        }
      },
      err);
}

int runRegister(const RegistrationOptions& options, std::ostream& out, std::ostream& err) {
  return runReportingFailures(
      [&] { callRegistrationExport(options.module, "DllRegisterServer", RegChange::Write, out); },
      err);
}

int runUnregister(const RegistrationOptions& options, std::ostream& out, std::ostream& err) {
  return runReportingFailures(
      [&] {
        callRegistrationExport(options.module, "DllUnregisterServer", RegChange::Delete, out);
      },
      err);
}

int runList(std::ostream& out, std::ostream& err) {
  std::vector<std::string> problems;
  const int status =
      runReportingFailures([&] { out << registeredDeviceTypes(problems).dump(2) << '\n'; }, err);
  // What could be read is listed; what could not is said, and makes list fail.
  // Names from the registry may hold control characters: escaped, as in every message.
  for (const std::string& problem : problems) err << messageLine(problem);
  return status == kExitSuccess && !problems.empty() ? kExitBadInput : status;
}

}  // namespace ddhost
