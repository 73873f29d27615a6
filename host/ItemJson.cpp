/*
 * Turns the items and registration calls a module made into the JSON that ddhost prints. itemJson
 * writes the id, name and kind first. It then tries each typed writer in turn through putAs and
 * stops at the first class the object casts to, so an object of a class with no writer carries
 * only those three keys. The small put helpers leave a key out whenever its attribute is absent: a
 * null pointer, an empty optional, or flags that were never put. A missing key therefore means the
 * attribute was never set, not that it is empty or false. handedOverJson uses the same key
 * vocabulary to describe one recorded registration call.
 */
#include "host/ItemJson.h"

#include <map>

#include "host/Cp1252.h"

namespace ddhost {

namespace {

// A null pointer leaves the key out, while an empty text still gets a key with an empty string.
void putText(Json& out, const char* key, const CStrPP* text) {
  if (text) out[key] = utf8(*text);
}

// Only an optional that holds a value gets a key; the value goes through Json's constructors, so
// an enumeration is written as its number.
template <typename T>
void putOptional(Json& out, const char* key, const std::optional<T>& value) {
  if (value) out[key] = *value;
}

// The flags put true, ascending; no key when no flag was put at all.
void putClassFlags(Json& out, const CDDClassFlags& flags) {
  // anyPut separates flags that were never put from flags that were all put false: the first case
  // gives no "class" key, the second gives "class": [].
  bool anyPut = false;
  Json set = Json::array();
  // Flags are numbered from 0 to kClassFlagCount - 1; getClassInfo returns an empty optional for a
  // flag that was not put.
  for (std::int32_t flag = 0; flag < kClassFlagCount; ++flag) {
    const std::optional<bool> value = flags.getClassInfo(flag);
    anyPut = anyPut || value.has_value();
    // A flag put false counts towards anyPut but is not listed, so flags 1 and 4 put true with
    // flag 2 put false give [1, 4].
    if (value.value_or(false)) set.push_back(flag);
  }
  if (anyPut) out["class"] = std::move(set);
}

// Names come out in the order the vector holds the definitions.
Json names(const std::vector<CDDDefinition>& definitions) {
  Json list = Json::array();
  for (const CDDDefinition& definition : definitions) list.push_back(utf8(definition.getName()));
  return list;
}

// A null list gives no key, while an empty list gives an empty array; only the name of each
// entry's definition is written.
void putActions(Json& out, const char* key, const CDDDefinitionList* list) {
  if (!list) return;
  Json actions = Json::array();
  for (const auto& entry : list->entries()) actions.push_back(utf8(entry.definition.getName()));
  out[key] = std::move(actions);
}

// A null set gives no key, while an empty set gives an empty array.
void putVariableSet(Json& out, const char* key, const CDDVariableDefinitionSet* set) {
  if (set) out[key] = names(set->items());
}

// Values by range number; a range between that was not put is null.
Json byRange(const std::map<std::int32_t, CDDCommonVariant>& values) {
  Json list = Json::array();
  for (const auto& [range, value] : values) {
    // Negative range numbers are dropped. The map yields keys in ascending order and without
    // duplicates, so the padding loop only ever grows the array. For example, ranges 0 and 3 give
    // [v0, null, null, v3]: after v0 the size is 1, then two nulls bring it to 3, and v3 lands at
    // index 3.
    if (range < 0) continue;
    while (list.size() < static_cast<std::size_t>(range)) list.push_back(nullptr);
    list.push_back(variantJson(value));
  }
  return list;
}

Json typeJson(const CDDType& type) {
  // "code" is the only key that is always present; every other key depends on whether its
  // attribute was put.
  Json out = Json::object({{"code", type.getType()}});
  putOptional(out, "size", type.getSize());
  putOptional(out, "scaling", type.getScalingFactor());
  putText(out, "display_format", type.getDisplayFormat());
  putText(out, "edit_format", type.getEditFormat());
  putOptional(out, "max_range_no", type.getMaxRangeNo());
  if (const CDDCommonVariant* value = type.getDefaultValue()) out["default"] = variantJson(*value);
  if (!type.getMinValues().empty()) out["min"] = byRange(type.getMinValues());
  if (!type.getMaxValues().empty()) out["max"] = byRange(type.getMaxValues());
  putOptional(out, "max_enum_index", type.getMaxEnumIndex());
  // The array is written only when the type has enumerators; an enumerator with nothing put
  // becomes {}.
  if (!type.enumerators().items().empty()) {
    Json list = Json::array();
    for (const CDDEnumerator& enumerator : type.enumerators().items()) {
      Json entry = Json::object();
      putOptional(entry, "value", enumerator.getValue());
      putText(entry, "description", enumerator.getDescription());
      putText(entry, "help", enumerator.getHelp());
      list.push_back(std::move(entry));
    }
    out["enumerators"] = std::move(list);
  }
  putOptional(out, "max_bit_enum_index", type.getMaxBitEnumIndex());
  if (!type.bitEnumerators().items().empty()) {
    Json list = Json::array();
    for (const CDDBitEnumerator& bit : type.bitEnumerators().items()) {
      // Unlike an enumerator, a bit enumerator always has "value"; "method" is added only when a
      // method definition is attached to it.
      Json entry = Json::object({{"value", bit.getValue()}});
      putText(entry, "description", bit.getDescription());
      putText(entry, "help", bit.getHelp());
      if (const CDDDefinition* method = bit.getMethod()) entry["method"] = utf8(method->getName());
      list.push_back(std::move(entry));
    }
    out["bit_enumerators"] = std::move(list);
  }
  return out;
}

void putVariable(Json& out, const CDDVariable& variable) {
  putText(out, "label", variable.getLabel());
  putText(out, "help", variable.getHelp());
  putText(out, "unit", variable.getConstantUnit());
  putClassFlags(out, variable.variableClass());
  // Handling is collected in its own object so that "handling" appears only when read or write
  // handling was put.
  Json handling = Json::object();
  putOptional(handling, "read", variable.getHandling(DDHandling_Read));
  putOptional(handling, "write", variable.getHandling(DDHandling_Write));
  if (!handling.empty()) out["handling"] = std::move(handling);
  if (const CDDType* type = variable.getTypeInfo()) out["type"] = typeJson(*type);
  putActions(out, "pre_edit", variable.getPreEditActions());
  putActions(out, "post_edit", variable.getPostEditActions());
}

// Gives one element per data item, so positions match the list; an item whose reference resolves
// to no definition is written as null.
Json dataItemNames(const CDDDataItemList& list) {
  Json items = Json::array();
  for (const auto& entry : list.entries()) {
    const CDDDefinition* variable = entry.item.reference().getDefinition();
    items.push_back(variable ? Json(utf8(variable->getName())) : Json(nullptr));
  }
  return items;
}

void putCommand(Json& out, const CDDCommand& command) {
  if (const CDDBlock* block = command.getBlock()) {
    out["block"] = utf8(block->getcDefinition().getName());
  }
  if (const CDDSlot* slot = command.getSlot()) out["slot"] = slot->getValue();
  if (const CDDIndex* index = command.getIndex()) out["index"] = index->getValue();
  putOptional(out, "operation", command.getOperation());
  if (const CDDTransactionSet* transactions = command.getTransactionSet()) {
    Json list = Json::array();
    for (const CDDTransaction& transaction : transactions->items()) {
      // Each transaction always keeps its number; "request" and "reply" appear only when the
      // transaction has those lists.
      Json entry = Json::object({{"number", transaction.getNumber()}});
      if (const CDDDataItemList* request = transaction.getRequest()) {
        entry["request"] = dataItemNames(*request);
      }
      if (const CDDDataItemList* reply = transaction.getReply()) {
        entry["reply"] = dataItemNames(*reply);
      }
      list.push_back(std::move(entry));
    }
    out["transactions"] = std::move(list);
  }
}

void putMenu(Json& out, const CDDMenu& menu) {
  putOptional(out, "access", menu.getAccess());
  putText(out, "label", menu.getLabel());
  putText(out, "help", menu.getHelp());
  if (const CDDMenuItemList* items = menu.getMenuItems()) {
    Json entries = Json::array();
    for (const auto& entry : items->entries()) {
      // An entry with no read-only qualification put is written as "read_only": false.
      const bool readOnly = entry.item.getQualification(kQualificationReadOnly).value_or(false);
      entries.push_back(Json::object(
          {{"name", utf8(entry.item.getDefinition().getName())}, {"read_only", readOnly}}));
    }
    out["entries"] = std::move(entries);
  }
  putActions(out, "pre_read", menu.getPreReadActions());
  putActions(out, "pre_write", menu.getPreWriteActions());
  putActions(out, "post_write", menu.getPostWriteActions());
}

void putMethod(Json& out, const CDDMethod& method) {
  putText(out, "label", method.getLabel());
  putText(out, "help", method.getHelp());
  putClassFlags(out, method.methodClass());
  putOptional(out, "access", method.getAccess());
  putOptional(out, "validity", method.getValidity());
}

void putBlock(Json& out, const CDDBlock& block) {
  putOptional(out, "type", block.getType());
  putOptional(out, "number", block.getNumber());
  // The block kind is guarded by blockKindPut rather than by an optional, but it follows the same
  // rule: no key unless it was put.
  if (block.blockKindPut()) out["block_kind"] = block.getBlockKind();
}

void putRefresh(Json& out, const CDDRefresh& refresh) {
  putVariableSet(out, "reread", refresh.getReread());
  putVariableSet(out, "changed", refresh.getChanged());
}

void putUnit(Json& out, const CDDUnit& unit) {
  if (const CDDDefinition* variable = unit.getUnit()) out["unit"] = utf8(variable->getName());
  putVariableSet(out, "reread", unit.getReread());
}

// Returns whether the object is a T so that the || chain in itemJson stops after the first writer
// that applies; the order of that chain therefore decides which writer a class derived from two
// listed classes gets.
template <typename T>
bool putAs(Json& out, const CDDObject& object, void (*put)(Json&, const T&)) {
  const auto* typed = dynamic_cast<const T*>(&object);
  if (typed) put(out, *typed);
  return typed != nullptr;
}

}  // namespace

// Any value not listed in the switch falls through to "unknown".
const char* kindName(enumDDObjectKind kind) {
  switch (kind) {
    case DDKind_Variable:
      return "variable";
    case DDKind_Command:
      return "command";
    case DDKind_Menu:
      return "menu";
    case DDKind_EditDisplay:
      return "edit_display";
    case DDKind_Method:
      return "method";
    case DDKind_Refresh:
      return "refresh";
    case DDKind_Unit:
      return "unit";
    case DDKind_WriteAsOne:
      return "write_as_one";
    case DDKind_Array:
      return "array";
    case DDKind_Collection:
      return "collection";
    case DDKind_ItemArray:
      return "item_array";
    case DDKind_Connection:
      return "connection";
    case DDKind_Block:
      return "block";
    case DDKind_Record:
      return "record";
    case DDKind_VariableList:
      return "variable_list";
    case DDKind_ResponseCodes:
      return "response_codes";
  }
  return "unknown";
}

// Text is converted from Windows-1252 with cp1252ToUtf8. Empty, and any kind the switch does not
// list, becomes null.
Json variantJson(const CDDCommonVariant& value) {
  switch (value.getKind()) {
    case VariantKind::Int:
      return Json::object({{"int", value.getInt()}});
    case VariantKind::Double:
      return Json::object({{"float", value.getDouble()}});
    case VariantKind::Bool:
      return Json::object({{"bool", value.getBool()}});
    case VariantKind::Text:
      return Json::object({{"text", cp1252ToUtf8(value.getText())}});
    case VariantKind::Empty:
      break;
  }
  return nullptr;
}

Json itemJson(const CDDObject& object) {
  const CDDDefinition& definition = object.getcDefinition();
  // Id, name and kind are set first, so they lead the object's key order; the attributes of the
  // first matching class follow.
  Json out = Json::object({{"id", definition.getID()},
                           {"name", utf8(definition.getName())},
                           {"kind", kindName(definition.getKind())}});
  (void)(putAs<CDDVariable>(out, object, putVariable) ||
         putAs<CDDCommand>(out, object, putCommand) || putAs<CDDMenu>(out, object, putMenu) ||
         putAs<CDDMethod>(out, object, putMethod) || putAs<CDDBlock>(out, object, putBlock) ||
         putAs<CDDRefresh>(out, object, putRefresh) || putAs<CDDUnit>(out, object, putUnit));
  return out;
}

// The cases are tried in order: object, then reference, then variable. An entry with none of these
// gives only "op".
Json handedOverJson(const HandedOver& entry) {
  Json out = Json::object({{"op", operationName(entry.operation)}});
  if (entry.object) {
    const CDDDefinition& definition = entry.object->getcDefinition();
    out["id"] = definition.getID();
    out["name"] = utf8(definition.getName());
    out["kind"] = kindName(definition.getKind());
    // Only a variable gets extra keys here, and only its type code rather than the full typeJson,
    // plus its class flags.
    if (const auto* variable = dynamic_cast<const CDDVariable*>(entry.object.get())) {
      if (const CDDType* type = variable->getTypeInfo()) out["type"] = type->getType();
      putClassFlags(out, variable->variableClass());
    }
  } else if (entry.reference) {
    // For a request or reply set, the command's name is written together with the names in
    // entry.set.
    out["command"] = utf8(entry.reference->getCommand().getName());
    out["set"] = names(entry.set.items());
  } else if (entry.variable) {
    out["variable"] = utf8(entry.variable->getName());
    out["set"] = names(entry.set.items());
  }
  return out;
}

}  // namespace ddhost
