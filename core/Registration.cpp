// Item registration: every item's definition is stored for the object's
// life and a fresh object made from it is handed to the host.
#include "core/AttributeCalculation.h"

// The groups go to the host in the fixed order below, each group in catalogue order. An exception
// from a host call ends the registration early and leaves m_itemsRegistered false, so requests go
// on unserved until a later RegisterItems completes.
void CAttributeCalculation::RegisterItems() {
  // From inside a host callback: the request running on this thread still
  // uses the definitions that a new registration would replace. Refused
  // silently, as only illegal ids are reported.
  if (RequestScope::innermostOf(*this) != nullptr) return;
  // This scope records the registration on the thread, so a RegisterItems made from a host
  // callback during it finds a scope through innermostOf and returns at once. It also holds the
  // host for the whole registration.
  const RequestScope registration(*this);
  // Without a host there is nowhere to hand the items.
  if (registration.host() == nullptr) return;
  // A repeated registration replaces the definitions of the earlier one;
  // until it completes, no request is served.
  m_itemsRegistered = false;
  // Destroys every definition of the earlier registration before any new one is stored;
  // storeDefinition then refills the table by id.
  m_definitions = {};
  RegisterVariableLists();
  RegisterBlocks();
  RegisterConnections();
  RegisterItemArrays();
  RegisterArrays();
  RegisterRecords();
  RegisterVariables();
  RegisterCommands();
  RegisterMenus();
  RegisterMethods();
  RegisterCollections();
  RegisterRelations();
  RegisterResponseCodes();
  RegisterTransactionSets();
  RegisterDependencySets();
  // Set only after the last group has returned; a throw from any group never reaches it.
  m_itemsRegistered = true;
}

// One full pass over the catalogue per kind. Entries without a name are skipped. Since the
// catalogue is indexed by id, a kind's items are created in ascending id: two menus at ids 10 and
// 40 reach CreateMenu as 10, then 40.
void CAttributeCalculation::registerItemsOfKind(enumDDObjectKind kind, Creator creator) {
  for (const CatalogueItem& item : kCatalogue) {
    if (item.name() != nullptr && item.kind == kind) (this->*creator)(CStrPP(item.name()), item.id);
  }
}

void CAttributeCalculation::RegisterVariableLists() {
  registerItemsOfKind(DDKind_VariableList, &CAttributeCalculation::CreateVariableList);
}
void CAttributeCalculation::RegisterBlocks() {
  registerItemsOfKind(DDKind_Block, &CAttributeCalculation::CreateBlock);
}
void CAttributeCalculation::RegisterConnections() {
  registerItemsOfKind(DDKind_Connection, &CAttributeCalculation::CreateConnection);
}
void CAttributeCalculation::RegisterItemArrays() {
  registerItemsOfKind(DDKind_ItemArray, &CAttributeCalculation::CreateItemArray);
}
void CAttributeCalculation::RegisterArrays() {
  registerItemsOfKind(DDKind_Array, &CAttributeCalculation::CreateArray);
}
void CAttributeCalculation::RegisterRecords() {
  registerItemsOfKind(DDKind_Record, &CAttributeCalculation::CreateRecord);
}

// A pass of its own because CreateVariable needs the catalogue's type and class mask besides name
// and id.
void CAttributeCalculation::RegisterVariables() {
  for (const CatalogueItem& item : kCatalogue) {
    if (item.name() != nullptr && item.kind == DDKind_Variable) {
      CreateVariable(CStrPP(item.name()), item.id, item.type, item.classMask);
    }
  }
}

void CAttributeCalculation::RegisterCommands() {
  registerItemsOfKind(DDKind_Command, &CAttributeCalculation::CreateCommand);
}
void CAttributeCalculation::RegisterMenus() {
  registerItemsOfKind(DDKind_Menu, &CAttributeCalculation::CreateMenu);
}
void CAttributeCalculation::RegisterMethods() {
  registerItemsOfKind(DDKind_Method, &CAttributeCalculation::CreateMethod);
}
void CAttributeCalculation::RegisterCollections() {
  registerItemsOfKind(DDKind_Collection, &CAttributeCalculation::CreateCollection);
}

// Both relation kinds, in ascending id across the two.
void CAttributeCalculation::RegisterRelations() {
  // One pass with two tests instead of two registerItemsOfKind calls, so refresh and unit items
  // arrive interleaved by id rather than grouped by kind.
  for (const CatalogueItem& item : kCatalogue) {
    if (item.name() == nullptr) continue;
    if (item.kind == DDKind_Refresh) CreateRefresh(CStrPP(item.name()), item.id);
    if (item.kind == DDKind_Unit) CreateUnit(CStrPP(item.name()), item.id);
  }
}

void CAttributeCalculation::RegisterResponseCodes() {
  registerItemsOfKind(DDKind_ResponseCodes, &CAttributeCalculation::CreateResponseCodes);
}

// A second store for the same id replaces the first. The returned reference stays valid until that
// entry is replaced or the next registration clears the table.
const CDDDefinition& CAttributeCalculation::storeDefinition(std::int32_t id, const CStrPP& name,
                                                            enumDDObjectKind kind) {
  m_definitions[id] = std::make_unique<CDDDefinition>(id, name, kind);
  return *m_definitions[id];
}

// With a null repository the object is only destroyed: the host receives nothing, but the
// definition already stored stays.
void CAttributeCalculation::handOver(std::unique_ptr<CDDObject> object) {
  // The host copies the object; ours goes when the call returns or throws.
  if (IItemRepository* items = repository()) items->addObject(object.get());
}

// The definition is stored before the object is built from it, so it is kept even when the
// hand-over fails.
template <typename Object>
void CAttributeCalculation::createItem(const CStrPP& name, std::int32_t id, enumDDObjectKind kind) {
  handOver(std::make_unique<Object>(storeDefinition(id, name, kind)));
}

void CAttributeCalculation::CreateVariableList(CStrPP name, std::int32_t id) {
  createItem<CDDVariableList>(name, id, DDKind_VariableList);
}

// The same as createItem except that every block is built as a physical block.
void CAttributeCalculation::CreateBlock(CStrPP name, std::int32_t id) {
  const CDDDefinition& definition = storeDefinition(id, name, DDKind_Block);
  handOver(std::make_unique<CDDBlock>(definition, DDBlockKind_Physical));
}

void CAttributeCalculation::CreateConnection(CStrPP name, std::int32_t id) {
  createItem<CDDConnection>(name, id, DDKind_Connection);
}
void CAttributeCalculation::CreateItemArray(CStrPP name, std::int32_t id) {
  createItem<CDDItemArray>(name, id, DDKind_ItemArray);
}
void CAttributeCalculation::CreateArray(CStrPP name, std::int32_t id) {
  createItem<CDDArray>(name, id, DDKind_Array);
}
void CAttributeCalculation::CreateRecord(CStrPP name, std::int32_t id) {
  createItem<CDDRecord>(name, id, DDKind_Record);
}

// The type information is attached before the class flags are set.
void CAttributeCalculation::CreateVariable(CStrPP name, std::int32_t id, enumDDVariableType type,
                                           std::uint32_t classMask) {
  auto variable = std::make_unique<CDDVariable>(storeDefinition(id, name, DDKind_Variable));
  variable->setTypeInfo(std::make_unique<CDDType>(type));
  // All nineteen flags, the clear ones explicitly.
  for (std::int32_t flag = 0; flag < kClassFlagCount; ++flag) {
    // Flag n is bit n of the mask: a classMask of 5 (binary 101) sets flags 0 and 2 and clears
    // flag 1 and every higher flag up to kClassFlagCount.
    variable->getClass()->putClassInfo(flag, ((classMask >> flag) & 1u) != 0);
  }
  handOver(std::move(variable));
}

void CAttributeCalculation::CreateCommand(CStrPP name, std::int32_t id) {
  createItem<CDDCommand>(name, id, DDKind_Command);
}
void CAttributeCalculation::CreateMenu(CStrPP name, std::int32_t id) {
  createItem<CDDMenu>(name, id, DDKind_Menu);
}
void CAttributeCalculation::CreateMethod(CStrPP name, std::int32_t id) {
  createItem<CDDMethod>(name, id, DDKind_Method);
}
void CAttributeCalculation::CreateCollection(CStrPP name, std::int32_t id) {
  createItem<CDDCollection>(name, id, DDKind_Collection);
}
void CAttributeCalculation::CreateRefresh(CStrPP name, std::int32_t id) {
  createItem<CDDRefresh>(name, id, DDKind_Refresh);
}
void CAttributeCalculation::CreateUnit(CStrPP name, std::int32_t id) {
  createItem<CDDUnit>(name, id, DDKind_Unit);
}
void CAttributeCalculation::CreateResponseCodes(CStrPP name, std::int32_t id) {
  createItem<CDDResponseCodes>(name, id, DDKind_ResponseCodes);
}
void CAttributeCalculation::CreateEditDisplay(CStrPP name, std::int32_t id) {
  createItem<CDDEditDisplay>(name, id, DDKind_EditDisplay);
}
void CAttributeCalculation::CreateWriteAsOne(CStrPP name, std::int32_t id) {
  createItem<CDDWriteAsOne>(name, id, DDKind_WriteAsOne);
}
