/*
 * Implements the test module's attribute calculation. RegisterItems turns each row of kItems into
 * a definition kept in m_definitions and a bare registered object, then adds the read command's
 * request and reply sets and the dependency sets. The host later hands objects back through
 * calculate, which dispatches on the definition ID to a fill function and marks the attributes
 * available; unknown IDs come back untouched. test_level's label and validity and test_method's
 * run all read test_mode through the repository on each call. RegisterItems must run before any
 * other call, since definition() dereferences the stored definitions. The validity checks and
 * ExecuteMethod accept only their own IDs, stay silent for negative ones and report any other ID.
 */
#include "TestAttributeCalculation.h"

#include <utility>

namespace testmodule {

namespace {

// Put in front of every message reportIllegal sends; ExecuteMethod writes the same prefix
// literally in its own message.
constexpr const char* kPrefix = ":   0,  0 : ";

// One row per item, enough to build its definition and a bare object before any attributes are
// calculated; only newObject's variable path reads type and classMask.
struct ItemData {
  std::int32_t id;
  enumDDObjectKind kind;
  const char* name;
  enumDDVariableType type;  // variables only
  std::uint32_t classMask;  // variables only
};

// In registration order: block, variables, command, menu, method, relation.
constexpr ItemData kItems[] = {
    {kBlock, DDKind_Block, "test_block", DDType_Float, 0},
    {kMode, DDKind_Variable, "test_mode", DDType_Enumerated, classMask(DDClass_DeviceParameter)},
    {kLevel, DDKind_Variable, "test_level", DDType_Float,
     classMask(DDClass_Dynamic, DDClass_DeviceParameter)},
    {kReadLevel, DDKind_Command, "read_test_level", DDType_Float, 0},
    {kMenu, DDKind_Menu, "test_menu", DDType_Float, 0},
    {kMethod, DDKind_Method, "test_method", DDType_Float, 0},
    {kRefresh, DDKind_Refresh, "test_refresh", DDType_Float, 0},
};

std::unique_ptr<CDDObject> newObject(const ItemData& item, const CDDDefinition& definition) {
  switch (item.kind) {
    case DDKind_Block:
      return std::make_unique<CDDBlock>(definition, DDBlockKind_Physical);
    case DDKind_Command:
      return std::make_unique<CDDCommand>(definition);
    case DDKind_Menu:
      return std::make_unique<CDDMenu>(definition);
    case DDKind_Method:
      return std::make_unique<CDDMethod>(definition);
    case DDKind_Refresh:
      return std::make_unique<CDDRefresh>(definition);
    default:
      break;
  }
  // Any kind not handled above, here the two variables, falls through to a variable whose type and
  // class flags come from its row.
  auto variable = std::make_unique<CDDVariable>(definition);
  variable->setTypeInfo(std::make_unique<CDDType>(item.type).release());
  // Bit n of classMask becomes class flag n, and every flag below kClassFlagCount is written, so
  // clear bits are stored as false: a mask of 5 sets flags 0 and 2 true and all others false.
  for (std::int32_t flag = 0; flag < kClassFlagCount; ++flag) {
    variable->getClass()->putClassInfo(flag, (item.classMask >> flag) & 1u);
  }
  return variable;
}

}  // namespace

void TestAttributeCalculation::RegisterItems() {
  for (const ItemData& item : kItems) {
    // The definition is created before its object because newObject takes it by reference; slot 0
    // of m_definitions stays empty since item IDs start at 1.
    m_definitions[item.id] = std::make_unique<CDDDefinition>(item.id, item.name, item.kind);
    registerObject(newObject(item, *m_definitions[item.id]));
  }
  // Both builders look up definitions through definition(), so they can run only after the loop
  // has filled every slot.
  registerTransactionSets();
  registerDependencySets();
}

void TestAttributeCalculation::registerObject(std::unique_ptr<CDDObject> object) {
  m_pHost->getRepository()->addObject(object.get());
}

void TestAttributeCalculation::registerTransactionSets() {
  // Transaction 0 of read_test_level has an empty request and a reply of test_mode and test_level,
  // the same transaction that fillReadLevel builds.
  const auto reference = std::make_unique<CDDTransactionRef>(0, definition(kReadLevel));
  const auto request = std::make_unique<CDDDefinitionSet>();
  const auto reply = std::make_unique<CDDDefinitionSet>();
  reply->Insert(definition(kMode));
  reply->Insert(definition(kLevel));
  m_pHost->getRepository()->putRequestSet(reference.get(), request.get());
  m_pHost->getRepository()->putReplySet(reference.get(), reply.get());
}

void TestAttributeCalculation::registerDependencySets() {
  IItemRepository* repository = m_pHost->getRepository();
  const auto modeSet = std::make_unique<CDDDefinitionSet>();
  // test_mode's set names test_level, whose label and validity read the mode; test_level itself
  // depends on nothing, so it gets an empty set.
  modeSet->Insert(definition(kLevel));
  repository->putDependencySet(definition(kMode), modeSet.get());
  const auto levelSet = std::make_unique<CDDDefinitionSet>();
  repository->putDependencySet(definition(kLevel), levelSet.get());
}

std::int32_t TestAttributeCalculation::currentValue(std::int32_t context, std::int32_t id) {
  // The repository returns a variant that is owned here and freed on return; its value is read as
  // an integer, so for test_mode it is 0 or 1.
  const std::unique_ptr<CDDCommonVariant> value(
      m_pHost->getRepository()->getVariableValue(context, definition(id)));
  return value->getInt();
}

CDDObject* TestAttributeCalculation::calculate(std::int32_t context, CDDObject* object) {
  switch (object->getcDefinition().getID()) {
    case kBlock:
      // A reference dynamic_cast throws std::bad_cast when an object's kind does not match its ID,
      // and attributes are then never marked available.
      fillBlock(dynamic_cast<CDDBlock&>(*object));
      break;
    case kMode:
      fillMode(dynamic_cast<CDDVariable&>(*object));
      break;
    case kLevel:
      fillLevel(context, dynamic_cast<CDDVariable&>(*object));
      break;
    case kReadLevel:
      fillReadLevel(context, dynamic_cast<CDDCommand&>(*object));
      break;
    case kMenu:
      fillMenu(dynamic_cast<CDDMenu&>(*object));
      break;
    case kMethod:
      fillMethod(context, dynamic_cast<CDDMethod&>(*object));
      break;
    case kRefresh:
      fillRefresh(dynamic_cast<CDDRefresh&>(*object));
      break;
    default:
      return object;
  }
  object->putAttributesAvailable(true);
  return object;
}

void TestAttributeCalculation::fillBlock(CDDBlock& block) {
  block.putType(0);
  block.putNumber(1);
  block.putBlockKind(DDBlockKind_Physical);
}

void TestAttributeCalculation::fillMode(CDDVariable& variable) {
  variable.putLabel("Mode");
  variable.putHelp("Operating mode  |de|Betriebsart");
  variable.getClass()->putClassInfo(DDClass_DeviceParameter, true);
  auto type = std::make_unique<CDDType>(DDType_Enumerated);
  type->putSize(1);
  type->putMaxEnumIndex(0);
  type->putDefaultValue(CDDCommonVariant(std::int32_t{0}));
  const char* descriptions[] = {"Off", "On"};
  // Values 0 Off and 1 On are the ones that fillLevel, CalculateVariableValidity and runMethod
  // compare the mode against.
  for (std::int32_t value = 0; value < 2; ++value) {
    CDDEnumerator enumerator;
    enumerator.putValue(value);
    enumerator.putDescription(descriptions[value]);
    enumerator.putHelp("");
    type->getEnumeratorSet()->Add(enumerator);
  }
  variable.setTypeInfo(type.release());
  variable.putHandling(DDHandling_Write, true);
  variable.putHandling(DDHandling_Read, true);
}

void TestAttributeCalculation::fillLevel(std::int32_t context, CDDVariable& variable) {
  // The mode is read anew on every calculation, so the label follows changes between requests: 1
  // gives the label with unit signs, 0 or any other value the short one.
  const bool on = currentValue(context, kMode) == 1;
  // Windows-1252 bytes: 0xFC is u-umlaut, 0xB0 the degree sign, 0x80 the euro sign.
  variable.putLabel(on ? "F\xFCllstand \xB0"
                         "C \x80"
                       : "F\xFCllstand");
  variable.putConstantUnit(
      "\xB0"
      "C");
  variable.getClass()->putClassInfo(DDClass_Dynamic, true);
  variable.getClass()->putClassInfo(DDClass_DeviceParameter, true);
  auto type = std::make_unique<CDDType>(DDType_Float);
  type->putScalingFactor(1.0);
  type->putDisplayFormat("%G");
  type->putMaxRangeNo(0);
  // A single range, index 0, running from 0.0 to 100.0.
  type->putMinValues(0, CDDCommonVariant(0.0));
  type->putMaxValues(0, CDDCommonVariant(100.0));
  variable.setTypeInfo(type.release());
  variable.putHandling(DDHandling_Read, true);
  variable.setPreEditActions(methodList().release());
}

void TestAttributeCalculation::fillReadLevel(std::int32_t context, CDDCommand& command) {
  const std::unique_ptr<CDDObject> block(
      m_pHost->getRepository()->getObject(context, definition(kBlock)));
  // Throws std::bad_cast if the repository's object for kBlock is not a block.
  command.putBlock(dynamic_cast<const CDDBlock&>(*block));
  command.putOperation(DDOperation_Read);
  auto reply = std::make_unique<CDDDataItemList>();
  // Reply items in the order mode then level, each referring to its variable by definition.
  for (const std::int32_t id : {kMode, kLevel}) {
    CDDDataItem item;
    item.putKind(0);
    item.getReference()->putDefinition(definition(id));
    reply->Add(item, -1, -1);
  }
  CDDTransaction transaction(0);
  transaction.setRequest(std::make_unique<CDDDataItemList>().release());
  transaction.setReply(reply.release());
  auto transactions = std::make_unique<CDDTransactionSet>();
  transactions->Insert(transaction);
  command.setTransactionSet(transactions.release());
}

void TestAttributeCalculation::fillMenu(CDDMenu& menu) {
  menu.putAccess(DDAccess_Online);
  menu.putLabel("Test menu");
  auto items = std::make_unique<CDDMenuItemList>();
  CDDMenuItem mode(definition(kMode));
  // test_mode is shown read-only in the menu, while test_level is added without any qualification.
  mode.putQualification(kQualificationReadOnly, true);
  items->Add(mode, -1, -1);
  items->Add(CDDMenuItem(definition(kLevel)), -1, -1);
  menu.setMenuItems(items.release());
  menu.setPreReadActions(methodList().release());
}

void TestAttributeCalculation::fillMethod(std::int32_t context, CDDMethod& method) {
  method.putLabel("Test method");
  method.getClass()->putClassInfo(DDClass_Flag2, true);
  method.putAccess(DDAccess_Offline);
  // Uses the same check the host calls, which for kMethod answers true without reporting anything.
  method.putValidity(CalculateMethodValidity(context, &method));
}

void TestAttributeCalculation::fillRefresh(CDDRefresh& refresh) {
  auto reread = std::make_unique<CDDVariableDefinitionSet>();
  // When test_mode changes, test_level is to be read again.
  reread->Insert(definition(kLevel));
  refresh.setReread(reread.release());
  auto changed = std::make_unique<CDDVariableDefinitionSet>();
  changed->Insert(definition(kMode));
  refresh.setChanged(changed.release());
}

std::unique_ptr<CDDDefinitionList> TestAttributeCalculation::methodList() const {
  auto list = std::make_unique<CDDDefinitionList>();
  list->Add(definition(kMethod), -1, -1);
  return list;
}

// The message is kPrefix, then text, then the item's name; it returns false so that validity
// checks can return its result directly.
bool TestAttributeCalculation::reportIllegal(const char* text, const CDDObject& object) {
  CStrPP message(kPrefix);
  message.AddStr(text);
  message.AddStr(object.getcDefinition().getName());
  m_pHost->getErrorReporter()->reportError(message);
  return false;
}

bool TestAttributeCalculation::CalculateVariableValidity(std::int32_t context, CDDObject* object) {
  switch (object->getcDefinition().getID()) {
    case kMode:
      return true;
    case kLevel:
      // Valid whenever the mode reads non-zero; the mode is read on every call and nothing is
      // cached.
      return currentValue(context, kMode) != 0;
    default:
      break;
  }
  // Negative IDs are invalid without a report, while any other unknown ID, 0 included, is reported
  // and invalid.
  if (object->getcDefinition().getID() < 0) return false;
  return reportIllegal("illegal object ID (calculate Variable validity) for object ", *object);
}

bool TestAttributeCalculation::CalculateMethodValidity(std::int32_t, CDDObject* object) {
  if (object->getcDefinition().getID() == kMethod) return true;
  if (object->getcDefinition().getID() < 0) return false;
  return reportIllegal("illegal object ID (calculate Method validity) for object ", *object);
}

bool TestAttributeCalculation::CalculateMenuValidity(std::int32_t, CDDObject* object) {
  if (object->getcDefinition().getID() == kMenu) return true;
  if (object->getcDefinition().getID() < 0) return false;
  return reportIllegal("illegal object ID (calculate Menu validity) for object ", *object);
}

int TestAttributeCalculation::ExecuteMethod(std::int32_t context, CDDObject* method,
                                            std::int32_t number, bool flag) {
  const std::int32_t id = method->getcDefinition().getID();
  if (id < 0) return -1;
  if (id != kMethod) {
    m_pHost->getErrorReporter()->reportError(CStrPP(":   0,  0 : illegal method ID (execute)"));
    return -1;
  }
  // The context is owned here, so it is destroyed on every exit, including exceptions other than
  // int that leave runMethod.
  const std::unique_ptr<IMethodContext> run(m_pHost->createMethodContext(context));
  run->begin(context, m_pHost, method->getcDefinition(), number);
  try {
    runMethod(*run, flag);
  } catch (int) {
    run->setAborted(-2);
  }
  return run->getResult();
}

// Reads the level when the mode is on, asks for an acknowledgement, and
// stops when the host asks for an abort after either (unless `flag`).
void TestAttributeCalculation::runMethod(IMethodContext& context, bool flag) {
  // Aborts only when the host has an abort pending and flag is false; the throw skips every later
  // step of runMethod.
  const auto checkAbort = [&] {
    if (context.isAbortPending() && !flag) {
      context.abort(0);
      throw 0;
    }
  };
  // The read command is sent only when the mode reads exactly 1, so the first abort check is
  // skipped when the mode is off.
  if (context.getIntegerValue(definition(kMode).getName()) == 1) {
    context.sendReadCommand(definition(kReadLevel).getName());
    checkAbort();
  }
  auto locals = std::make_unique<CVBCollection>();
  locals->Add("status", CDDCommonVariant(std::int32_t{0}));
  context.setLocals(locals.release());
  context.acknowledge("Level read  |de|F\xFCllstand gelesen", 0);
  checkAbort();
  // Reached only when neither abort check threw, so an aborted run leaves the mode unchanged.
  context.assignInteger(definition(kMode).getName(), 0);
}

}  // namespace testmodule
