/*
 * Implements ddhost info. It loads a module, gets its information object from the GetInformation
 * export and prints every answer as JSON indented by two. Queries that take an argument are asked
 * over fixed inclusive ranges. GetValueForName is asked for each name in the comma-separated list
 * the module returns from GetNamesWithValues. Module texts go through utf8, and module paths
 * through fileNameToUtf8.
 */
#include "host/InfoCommand.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "frame/IModuleInformation.h"
#include "host/Cp1252.h"
#include "host/ModuleLibrary.h"
#include "host/Subcommand.h"

namespace ddhost {

namespace {

struct ArgumentRange {
  std::int32_t first;
  std::int32_t last;
};
// Both ends are included: 21 roles plus 11 roles give 32 keys.
constexpr ArgumentRange kStandardRoles[] = {{0, 20}, {10000, 10010}};
constexpr ArgumentRange kCommunicationIndexes[] = {{0, 5}};

// Keys are the arguments in decimal, so range {0, 5} gives the keys "0" to "5".
template <typename Query>
Json answersOver(std::span<const ArgumentRange> ranges, Query query) {
  Json answers = Json::object();
  for (const ArgumentRange range : ranges) {
    for (std::int32_t argument = range.first; argument <= range.last; ++argument) {
      answers[std::to_string(argument)] = utf8(query(argument));
    }
  }
  return answers;
}

Json valuesForListedNames(IModuleInformation& information, const CStrPP& listed) {
  Json answers = Json::object();
  const std::string_view names = listed.str();
  std::size_t start = 0;
  // Splits on commas. "a,b" asks for a and then b. A trailing comma adds nothing, because start
  // then equals the size. ",," asks twice for the empty name, and repeated names share one key.
  while (start < names.size()) {
    std::size_t end = names.find(',', start);
    if (end == std::string_view::npos) end = names.size();
    const CStrPP name(std::string(names.substr(start, end - start)).c_str());
    answers[utf8(name)] = utf8(information.GetValueForName(name));
    start = end + 1;
  }
  return answers;
}

void info(const InfoOptions& options, std::ostream& out) {
  const ModuleLibrary library(options.module);
  // Null when the module has no GetInformation export.
  const auto getInformation = reinterpret_cast<GetInformationFn>(library.getInformation());
  if (!getInformation)
    throw ModuleLoadError("module " + quotedArgument(library.path()) +
                          " has no export GetInformation");
  // Destroyed before the library is unloaded.
  const std::unique_ptr<IModuleInformation> information(getInformation());
  out << moduleInformationJson(*information).dump(2) << '\n';
}

}  // namespace

Json moduleInformationJson(IModuleInformation& i) {
  Json standardItems =
      answersOver(kStandardRoles, [&](std::int32_t role) { return i.GetStandardItemName(role); });
  // Read once, so the printed list and the names queried below are the same text.
  const CStrPP namesWithValues = i.GetNamesWithValues();
  return Json::object({
      {"GetFirstNumber", i.GetFirstNumber()},
      {"GetManufacturerId", i.GetManufacturerId()},
      {"GetResourceId", i.GetResourceId()},
      {"GetBitmapId", i.GetBitmapId()},
      {"GetVendorName", utf8(i.GetVendorName())},
      {"GetIdentNumber", i.GetIdentNumber()},
      {"GetIconId", i.GetIconId()},
      {"GetSecondBitmapId", i.GetSecondBitmapId()},
      {"GetDeviceName", utf8(i.GetDeviceName())},
      {"GetDescription", utf8(i.GetDescription())},
      {"GetSecondNumber", i.GetSecondNumber()},
      {"GetHelpFileName", utf8(i.GetHelpFileName())},
      {"GetStandardItemName", std::move(standardItems)},
      {"GetNamesWithValues", utf8(namesWithValues)},
      {"GetValueForName", valuesForListedNames(i, namesWithValues)},
      {"GetCommunicationItemName",
       answersOver(kCommunicationIndexes,
                   [&](std::int32_t index) { return i.GetCommunicationItemName(index); })},
      // The module's own path is the file system's bytes, not a text of the module.
      {"GetModulePathWithoutExtension", fileNameToUtf8(i.GetModulePathWithoutExtension().str())},
      {"GetModulePath", fileNameToUtf8(i.GetModulePath().str())},
      {"GetVersionLabel", utf8(i.GetVersionLabel())},
      {"GetModuleVersion", utf8(i.GetModuleVersion())},
      {"GetSecondVersion", utf8(i.GetSecondVersion())},
      {"GetTechnicalDescription", utf8(i.GetTechnicalDescription())},
      {"GetBuildDate", utf8(i.GetBuildDate())},
  });
}

int runInfo(const InfoOptions& options, std::ostream& out, std::ostream& err) {
  return runReportingFailures([&] { info(options, out); }, err);
}

}  // namespace ddhost
