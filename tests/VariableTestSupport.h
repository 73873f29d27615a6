#pragma once
// Shared by the variable tests: requests through the loaded module, every
// text a variable carries, the multi-language format checker, and one row
// of expected attributes with the check that compares a variable with it.
//
//   class MyVariables : public variable_test::VariableRequests {};
//   auto v = request("phys_tag_desc", variable_test::kEnabled);
//   for (const auto& t : variable_test::textsOf(*v)) EXPECT_THAT(formatFaults(t.text), IsEmpty());
//   EXPECT_THAT(variable_test::rowMismatches(*v, row, true), IsEmpty()) << row.name;
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Catalogue.h"
#include "core/WriteEnableCode.h"
#include "host/ReferenceHost.h"
#include "platform/ObjectModel.h"

namespace variable_test {

// The write-enable states a request can be made in.
enum class EnableState { Enabled, Disabled };
constexpr EnableState kEnabled = EnableState::Enabled;
constexpr EnableState kDisabled = EnableState::Disabled;
constexpr std::int32_t kContext = 41;

inline const char* describe(EnableState state) {
  return state == kEnabled ? "enable code set" : "enable code not set";
}

inline std::string hex(std::uint32_t value) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "0x%08X", static_cast<unsigned>(value));
  return buffer;
}

// A text of a variable and where it sits, e.g. "label", "enumerator 3 help",
// "bit 0x00008000 description".
struct PlacedText {
  std::string place;
  std::string text;
};

inline std::vector<PlacedText> textsOf(const CDDVariable& variable) {
  std::vector<PlacedText> texts;
  auto add = [&texts](std::string place, const CStrPP* text) {
    if (text != nullptr) texts.push_back({std::move(place), text->str()});
  };
  add("label", variable.getLabel());
  add("help", variable.getHelp());
  add("unit", variable.getConstantUnit());
  const CDDType* type = variable.getTypeInfo();
  if (type == nullptr) return texts;
  for (const CDDEnumerator& e : type->enumerators().items()) {
    const std::string place = "enumerator " + std::to_string(e.getValue().value_or(-1));
    add(place + " description", e.getDescription());
    add(place + " help", e.getHelp());
  }
  for (const CDDBitEnumerator& b : type->bitEnumerators().items()) {
    const std::string place = "bit " + hex(static_cast<std::uint32_t>(b.getValue()));
    add(place + " description", b.getDescription());
    add(place + " help", b.getHelp());
  }
  return texts;
}

// One language marker of a multi-language text and the blanks before it.
struct LanguageMarker {
  std::string marker;  // "|de|"
  int blanksBefore = 0;
};

struct MultiLanguageText {
  std::vector<LanguageMarker> markers;
  std::vector<std::string> faults;  // what breaks the format, blanks aside
};

// Splits a text at its "|xx|" markers. Faults: an unknown code, codes out of
// the order de, fr, it, es or repeated, a language part that starts with a
// blank, and bytes 0x80 to 0x9F (no letter in Windows-1252 texts).
inline MultiLanguageText parseMultiLanguage(const std::string& text) {
  static constexpr std::string_view kOrder[] = {"|de|", "|fr|", "|it|", "|es|"};
  MultiLanguageText parsed;
  int lastRank = -1;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte >= 0x80 && byte <= 0x9F) {
      parsed.faults.push_back("byte " + hex(byte) + " at " + std::to_string(i));
    }
    const bool isMarker = text[i] == '|' && i + 3 < text.size() && text[i + 3] == '|' &&
                          std::islower(static_cast<unsigned char>(text[i + 1])) &&
                          std::islower(static_cast<unsigned char>(text[i + 2]));
    if (!isMarker) continue;
    const std::string marker = text.substr(i, 4);
    int rank = -1;
    for (int r = 0; r < 4; ++r) {
      if (kOrder[r] == marker) rank = r;
    }
    if (rank < 0) parsed.faults.push_back("unknown marker " + marker);
    if (rank >= 0 && rank <= lastRank) parsed.faults.push_back(marker + " out of order");
    lastRank = rank > lastRank ? rank : lastRank;
    int blanks = 0;
    while (blanks < static_cast<int>(i) && text[i - 1 - blanks] == ' ') ++blanks;
    parsed.markers.push_back({marker, blanks});
    if (i + 4 < text.size() && text[i + 4] == ' ') {
      parsed.faults.push_back("blank after " + marker);
    }
    i += 3;
  }
  return parsed;
}

// Every fault of the format: those of parseMultiLanguage, and any marker
// without exactly two blanks before it, except `threeBlankMarker` (e.g.
// "|es|"), which must have three.
inline std::vector<std::string> formatFaults(const std::string& text,
                                             std::string_view threeBlankMarker = {}) {
  MultiLanguageText parsed = parseMultiLanguage(text);
  for (const LanguageMarker& m : parsed.markers) {
    const int wanted = m.marker == threeBlankMarker ? 3 : 2;
    if (m.blanksBefore != wanted) {
      parsed.faults.push_back(std::to_string(m.blanksBefore) + " blanks before " + m.marker);
    }
  }
  return parsed.faults;
}

// The handling as the house terms name it: "RW", "R", "W", "none" (never
// put) or "cleared" (both flags false).
inline std::string handlingTerm(const CDDVariable& variable) {
  const std::optional<bool> write = variable.getHandling(DDHandling_Write);
  const std::optional<bool> read = variable.getHandling(DDHandling_Read);
  if (!write && !read) return "none";
  const bool w = write.value_or(false);
  const bool r = read.value_or(false);
  if (w && r) return "RW";
  if (r) return "R";
  if (w) return "W";
  return "cleared";
}

inline std::vector<std::int32_t> variableIds() {
  std::vector<std::int32_t> ids;
  for (std::int32_t id = 1; id <= kItemCount; ++id) {
    if (kCatalogue[id].kind == DDKind_Variable) ids.push_back(id);
  }
  return ids;
}

// Expected attributes of one variable. Label and help: "" means the empty
// text, nullptr (help, unit) means never put. Handling: "R", "RW", "W",
// "WE", "none". Limits are compared by kind and value. A row names its
// fields; those it leaves out take the form of a device parameter: class 14,
// writable under the write-enable condition, a label and a help, nothing else.
//
//   {.name = "manu_hold_time", .type = DDType_Unsigned, .size = 2, .unit = "s",
//    .displayFormat = "3u", .editFormat = "3u", .defaultValue = 10, .maxRangeNo = 0,
//    .min = 0, .max = 999}
struct VariableRow {
  const char* name;
  enumDDVariableType type;
  std::optional<std::int32_t> size = std::nullopt;
  std::uint32_t classMask = VariableClass::DeviceParameter;
  const char* handling = "WE";
  bool labelText = true;      // a non-empty label
  const char* help = "text";  // nullptr: none; "": empty; "text": any non-empty help
  const char* unit = nullptr;
  const char* displayFormat = nullptr;  // nullptr: never put
  const char* editFormat = nullptr;
  std::optional<CDDCommonVariant> defaultValue = std::nullopt;
  std::optional<std::int32_t> maxRangeNo = std::nullopt;
  std::optional<CDDCommonVariant> min = std::nullopt;
  std::optional<CDDCommonVariant> max = std::nullopt;
  std::size_t enumeratorCount = 0;                      // enumerators or bit enumerators
  std::optional<std::int32_t> maxIndex = std::nullopt;  // maxEnumIndex or maxBitEnumIndex
};

inline std::string shown(const CDDCommonVariant* v) {
  if (v == nullptr) return "none";
  switch (v->getKind()) {
    case VariantKind::Int:
      return "int " + std::to_string(v->getInt());
    case VariantKind::Double:
      return "double " + std::to_string(v->getDouble());
    case VariantKind::Text:
      return "text \"" + v->getText() + "\"";
    case VariantKind::Bool:
      return v->getBool() ? "true" : "false";
    default:
      return "empty";
  }
}

inline std::string shown(const std::optional<CDDCommonVariant>& v) {
  return shown(v ? &*v : nullptr);
}

// What differs between the variable and its row, in the given state; empty
// when all agrees.
inline std::vector<std::string> rowMismatches(const CDDVariable& v, const VariableRow& row,
                                              EnableState state) {
  std::vector<std::string> out;
  auto expect = [&out](bool ok, const std::string& what) {
    if (!ok) out.push_back(what);
  };
  auto textIs = [](const CStrPP* actual, const char* wanted) {
    if (wanted == nullptr) return actual == nullptr;
    if (actual == nullptr) return false;
    return std::string_view(wanted).empty() ? actual->str().empty() : actual->str() == wanted;
  };
  auto sameValue = [](const CDDCommonVariant* actual, const std::optional<CDDCommonVariant>& w) {
    return w ? actual != nullptr && sameVariant(*actual, *w) : actual == nullptr;
  };
  auto limit = [](const std::map<std::int32_t, CDDCommonVariant>& limits) {
    const auto it = limits.find(0);
    return it == limits.end() ? nullptr : &it->second;
  };
  expect(v.getAttributesAvailable() == true, "attributes not marked available");
  expect(v.getLabel() != nullptr && v.getLabel()->str().empty() != row.labelText,
         row.labelText ? "label missing" : "label not empty");
  const CStrPP* help = v.getHelp();
  const bool helpOk = row.help == nullptr ? help == nullptr
                      : *row.help == '\0' ? help != nullptr && help->str().empty()
                                          : help != nullptr && !help->str().empty();
  expect(helpOk, "help");
  expect(textIs(v.getConstantUnit(), row.unit), "unit");
  expect(v.variableClass().trueMask() == row.classMask,
         "class mask " + hex(v.variableClass().trueMask()));
  std::string handling = row.handling;
  if (handling == "WE") handling = state == kEnabled ? "RW" : "R";
  expect(handlingTerm(v) == handling, "handling " + handlingTerm(v));
  const CDDType* type = v.getTypeInfo();
  if (type == nullptr) {
    out.push_back("no type");
    return out;
  }
  expect(type->getType() == row.type, "type " + std::to_string(type->getType()));
  expect(type->getSize() == row.size, "size " + std::to_string(type->getSize().value_or(-1)));
  const bool numeric =
      row.type == DDType_Float || row.type == DDType_Signed || row.type == DDType_Unsigned;
  expect(numeric ? type->getScalingFactor() == 1.0 : !type->getScalingFactor(), "scaling");
  expect(textIs(type->getDisplayFormat(), row.displayFormat), "display format");
  expect(textIs(type->getEditFormat(), row.editFormat), "edit format");
  expect(sameValue(type->getDefaultValue(), row.defaultValue),
         "default " + shown(type->getDefaultValue()));
  expect(type->getMaxRangeNo() == row.maxRangeNo, "maximum range number");
  expect(sameValue(limit(type->getMinValues()), row.min),
         "minimum " + shown(limit(type->getMinValues())));
  expect(sameValue(limit(type->getMaxValues()), row.max),
         "maximum " + shown(limit(type->getMaxValues())));
  const bool bits = row.type == DDType_BitEnumerated;
  const std::size_t count =
      bits ? type->bitEnumerators().items().size() : type->enumerators().items().size();
  expect(count == row.enumeratorCount, "enumerator count " + std::to_string(count));
  expect((bits ? type->getMaxBitEnumIndex() : type->getMaxEnumIndex()) == row.maxIndex,
         "maximum index");
  expect(bits ? !type->getMaxEnumIndex() : !type->getMaxBitEnumIndex(), "other maximum index");
  return out;
}

// A module loaded into the reference host, and requests on it.
class VariableRequests : public ::testing::Test {
 protected:
  void SetUp() override { m_host.load(DD_MODULE_PATH); }

  void setEnableState(EnableState state, std::int32_t context = kContext) {
    const std::int32_t other = (kWriteEnableCode + 1) % 9999;
    m_host.setValue(context, "manu_alarm_enable_code",
                    CDDCommonVariant(state == kEnabled ? kWriteEnableCode : other));
  }

  // A request on a variable that holds nothing but its definition, so that
  // every attribute seen is the attribute function's own.
  std::unique_ptr<CDDVariable> requestFresh(std::int32_t id, std::int32_t context = kContext) {
    auto variable =
        std::make_unique<CDDVariable>(CDDDefinition(id, kCatalogue[id].name(), DDKind_Variable));
    m_host.calculation().CalculateAttributes1(context, variable.get());
    return variable;
  }

  std::unique_ptr<CDDVariable> request(std::string_view name, EnableState state,
                                       std::int32_t context = kContext) {
    setEnableState(state, context);
    for (std::int32_t id : variableIds()) {
      if (name == kCatalogue[id].name()) return requestFresh(id, context);
    }
    ADD_FAILURE() << "no variable " << name;
    return nullptr;
  }

  // The host calls of one request, described ("getRepository",
  // "getVariableValue manu_alarm_enable_code").
  std::vector<std::string> callsOfRequest(std::string_view name, EnableState state) {
    m_host.clearCalls();
    request(name, state);
    std::vector<std::string> calls;
    for (const ddhost::HostCall& call : m_host.calls()) calls.push_back(call.describe());
    return calls;
  }

  ddhost::ReferenceHost m_host;
};

}  // namespace variable_test
