#pragma once
// What the command line names: registered items, and NAME=VALUE of --set
// and --device with the notice when a value does not fit its variable.
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "host/ReferenceHost.h"
#include "platform/CommonVariant.h"

namespace ddhost {

// The registered item of that name or id (of that kind when given);
// UsageError "WHERE: unknown KIND \"NAME\"" when there is none. `where` names
// the subcommand and option ("dump --item").
const CDDObject& namedItem(const ReferenceHost& host, std::string_view nameOrId,
                           std::optional<enumDDObjectKind> kind, const std::string& where);

struct Assignment {
  std::string variable;  // as the module writes it
  CDDCommonVariant value;
};

// NAME=VALUE of a registered variable; UsageError naming `where` and saying
// why for anything else (see ValueSyntax.h).
Assignment parseAssignment(const ReferenceHost& host, const std::string& where,
                           std::string_view text);

// parseAssignment of each text, in order.
std::vector<Assignment> parseAssignments(const ReferenceHost& host,
                                         const std::vector<std::string>& texts,
                                         const std::string& where);

// Empty when the value fits the type the variable's attributes state in
// that context; else one line naming the variable, its type and what was
// given. The value is passed as given either way: the module must cope with
// whatever a host holds.
std::string typeMismatch(ReferenceHost& host, std::int32_t context, const Assignment& assignment);

// A line "ddhost: WHERE: " + typeMismatch on `err` for each assignment that
// does not fit its variable.
void noteTypeMismatches(ReferenceHost& host, std::int32_t context,
                        const std::vector<Assignment>& assignments, const std::string& where,
                        std::ostream& err);

}  // namespace ddhost
