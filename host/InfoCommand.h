#pragma once
// ddhost info: load a module and print what its module-information object
// answers, as one JSON document with one key per query.
#include <ostream>
#include <string>

#include "host/Json.h"

class IModuleInformation;

namespace ddhost {

struct InfoOptions {
  std::string module;
};

int runInfo(const InfoOptions& options, std::ostream& out, std::ostream& err);

// Every query in slot order, named as the query; texts in UTF-8 (the two
// paths as fileNameToUtf8 gives them).
// GetStandardItemName over the roles 0-20 and 10000-10010,
// GetCommunicationItemName over 0-5, GetValueForName over the names
// GetNamesWithValues lists, each as an object from argument to answer.
Json moduleInformationJson(IModuleInformation& information);

}  // namespace ddhost
