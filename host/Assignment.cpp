/*
 * Turns NAME=VALUE arguments into assignments to registered variables and notes values that do not
 * fit their variable's type. parseAssignment splits the text, resolves the name through namedItem
 * and reads the value with parseValue. Each refusal is thrown as a UsageError that names `where`.
 * typeMismatch later asks the host for the variable's attributes in one context and checks the
 * value against the stated type with fits. A mismatch only produces a line on err, and the
 * assignment is still used.
 */
#include "host/Assignment.h"

#include <cstdio>
#include <memory>
#include <string_view>

#include "host/Cp1252.h"
#include "host/ItemJson.h"
#include "host/Subcommand.h"
#include "host/ValueSyntax.h"

namespace ddhost {

namespace {

// "1 byte", "2 bytes".
std::string counted(std::int64_t count, const char* noun) {
  return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

// The type in words: "unsigned integer of 1 byte", "text of 32 characters".
std::string typeWords(const CDDType& type) {
  // These defaults remain for a type value the switch does not list: the text then reads "type of
  // N bytes".
  const char* kind = "type";
  const char* unit = "byte";
  switch (type.getType()) {
    case DDType_Float:
      return "float";
    case DDType_Signed:
      kind = "signed integer";
      break;
    case DDType_Unsigned:
      kind = "unsigned integer";
      break;
    case DDType_Enumerated:
      kind = "enumeration";
      break;
    case DDType_BitEnumerated:
      kind = "bit enumeration";
      break;
    case DDType_Text:
      kind = "text";
      unit = "character";
      break;
  }
  const std::optional<std::int32_t> size = type.getSize();
  // With no stated size the kind stands alone, for example "signed integer".
  if (!size) return kind;
  return std::string(kind) + " of " + counted(*size, unit);
}

std::string givenWords(const CDDCommonVariant& value) {
  switch (value.getKind()) {
    case VariantKind::Int:
      return "the integer " + std::to_string(value.getInt());
    case VariantKind::Double: {
      // %.17g prints enough digits for the double to read back unchanged. 2457.0 prints as "2457",
      // which has no '.', 'e' or 'n' (as in "nan" or "inf"), so ".0" is appended. "1e+20" is left
      // as it is.
      char text[32];
      std::snprintf(text, sizeof text, "%.17g", value.getDouble());
      // A float that prints like an integer keeps its point: 2457.0.
      const bool integral = std::string_view(text).find_first_of(".en") == std::string_view::npos;
      return std::string("the float ") + text + (integral ? ".0" : "");
    }
    case VariantKind::Bool:
      return value.getBool() ? "true" : "false";
    case VariantKind::Text:
      return "a text of " + counted(static_cast<std::int64_t>(value.getText().size()), "character");
    case VariantKind::Empty:
      break;
  }
  return "no value";
}

// Whether an integer fits `size` bytes, signed or not (any size when none is
// stated). Sizes of 4 or more hold any 32-bit integer: an unsigned value of
// 2^31 or more (a bit enumerator's top bit) can only be given as its
// negative two's complement.
bool integerFits(std::int32_t value, std::int32_t size, bool isSigned) {
  if (size >= 4) return true;
  // This is reached only for sizes 1 to 3, or for no size, so a negative value never fits an
  // unsigned type there.
  if (!isSigned && value < 0) return false;
  // Size 0 stands for "no size stated", since fits maps a missing size to 0.
  if (size <= 0) return true;
  // For size 1 the span is 256: signed values must lie in -128..127 and unsigned ones in 0..255.
  // For size 2 the bounds are -32768..32767 and 0..65535.
  const std::int64_t span = std::int64_t{1} << (8 * size);
  return isSigned ? value >= -span / 2 && value < span / 2 : value < span;
}

bool fits(const CDDType& type, const CDDCommonVariant& value) {
  const std::int32_t size = type.getSize().value_or(0);
  switch (type.getType()) {
    case DDType_Float:
      // An integer given for a float variable counts as a mismatch, because only a Double fits.
      return value.getKind() == VariantKind::Double;
    case DDType_Signed:
      return value.getKind() == VariantKind::Int && integerFits(value.getInt(), size, true);
    case DDType_Unsigned:
    case DDType_Enumerated:
    case DDType_BitEnumerated:
      return value.getKind() == VariantKind::Int && integerFits(value.getInt(), size, false);
    case DDType_Text:
      // The length is the count of the text's bytes as stored.
      return value.getKind() == VariantKind::Text &&
             (size <= 0 || value.getText().size() <= static_cast<std::size_t>(size));
  }
  // A type value the switch does not list is treated as fitting, so no notice is written.
  return true;
}

}  // namespace

const CDDObject& namedItem(const ReferenceHost& host, std::string_view nameOrId,
                           std::optional<enumDDObjectKind> kind, const std::string& where) {
  // Names on the command line are UTF-8, the module's are Windows-1252.
  const std::optional<std::string> bytes = utf8ToCp1252(nameOrId);
  // A name that has no Windows-1252 form cannot be registered, so it is reported as unknown.
  const CDDObject* item = bytes ? host.findItem(*bytes) : nullptr;
  // An item of the wrong kind gets the same message as an item that does not exist.
  if (!item || (kind && item->getcDefinition().getKind() != *kind)) {
    throw UsageError(where + ": unknown " + (kind ? kindName(*kind) : "item") + " " +
                     quotedArgument(nameOrId));
  }
  return *item;
}

Assignment parseAssignment(const ReferenceHost& host, const std::string& where,
                           std::string_view text) {
  // The split is at the first '=', so the value itself may contain '='. Both "=5" and a text with
  // no '=' are refused.
  const std::size_t equals = text.find('=');
  if (equals == std::string_view::npos || equals == 0) {
    throw UsageError(where + ": needs NAME=VALUE, not " + quotedArgument(text));
  }
  const std::string_view name = text.substr(0, equals);
  const CDDObject& variable = namedItem(host, name, DDKind_Variable, where);
  const std::string_view valueText = text.substr(equals + 1);
  const std::optional<CDDCommonVariant> value = parseValue(valueText);
  if (!value) {
    const std::string given = quotedArgument(valueText) + " for " + quotedArgument(name);
    // A number too large for its syntax gets the range message rather than "malformed".
    if (const char* range = exceededRange(valueText)) {
      throw UsageError(where + ": " + outOfRange(given, range));
    }
    throw UsageError(where + ": malformed value " + given + ": " + valueRefusal(valueText));
  }
  // The module's own name is stored, not the argument, so an assignment given by id still carries
  // the variable's name.
  return {variable.getcDefinition().getName().str(), *value};
}

std::string typeMismatch(ReferenceHost& host, std::int32_t context, const Assignment& assignment) {
  // The attributes are calculated in that context, so the type checked may differ from one context
  // to another.
  const std::unique_ptr<CDDObject> object = host.calculateAttributes(context, assignment.variable);
  const auto* variable = dynamic_cast<const CDDVariable*>(object.get());
  const CDDType* type = variable ? variable->getTypeInfo() : nullptr;
  // When no variable or no type information comes back, there is nothing to compare, and no notice
  // is written.
  if (!type || fits(*type, assignment.value)) return {};
  return cp1252ToUtf8(assignment.variable) + " (" + typeWords(*type) + ") given " +
         givenWords(assignment.value) + ", passed as given";
}

std::vector<Assignment> parseAssignments(const ReferenceHost& host,
                                         const std::vector<std::string>& texts,
                                         const std::string& where) {
  std::vector<Assignment> assignments;
  assignments.reserve(texts.size());
  // The first text that is refused throws, and the texts after it are not parsed.
  for (const std::string& text : texts) assignments.push_back(parseAssignment(host, where, text));
  return assignments;
}

void noteTypeMismatches(ReferenceHost& host, std::int32_t context,
                        const std::vector<Assignment>& assignments, const std::string& where,
                        std::ostream& err) {
  for (const Assignment& assignment : assignments) {
    // Each assignment costs one attribute calculation on the host, and those calls are recorded
    // like any other.
    const std::string mismatch = typeMismatch(host, context, assignment);
    if (!mismatch.empty()) err << messageLine(where + ": " + mismatch);
  }
}

}  // namespace ddhost
