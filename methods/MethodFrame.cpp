// The frame every method body runs in, the operations its statements use,
// and the one behaviour of the 70 execute entry points.
#include "methods/MethodFrame.h"

#include <memory>

#include "core/AttributeCalculation.h"

namespace {
// The code the context is given when the statements ended by an abort.
constexpr int kAbortedResult = -2;
}  // namespace

// The text local wins when it is set; otherwise the integer local is read, so one of the two
// pointers must be set.
CDDCommonVariant LocalRef::value() const {
  if (m_text != nullptr) return CDDCommonVariant(m_text->value.c_str());
  return CDDCommonVariant(m_integer->value);
}

// Returns -1 when the host or method is missing or no context is created. Otherwise it returns the
// context's own result, which is read after setAborted(kAbortedResult) when an abort was thrown.
int CAttributeCalculation::runMethod(const MethodRequest& request, MethodStatements statements) {
  if (request.host == nullptr || request.method == nullptr) return -1;
  // Shared by every frame operation for the whole run; each call overwrites it.
  CDDCommonVariant accumulator;
  // Holds the variants handed to the context as locals until the run ends.
  CObjectKeeper keeper;
  // Declared after the keeper so that it is deleted before the keeper's
  // values are released, also when an exception other than an abort leaves.
  const std::unique_ptr<IMethodContext> methodContext(
      request.host->createMethodContext(request.context));
  // Without a context, nothing is begun and the method returns -1.
  if (!methodContext) return -1;
  // Outside the abort handling: what begin raises is no abort.
  methodContext->begin(request.context, request.host, request.method->getcDefinition(),
                       request.number);
  // Only int throws are caught. checkAbort and the two abortWith methods throw 0; any other
  // exception leaves runMethod.
  try {
    MethodFrame frame(*this, *methodContext, keeper, accumulator, request.flag);
    // A null statements pointer runs nothing; the context is still begun and then asked for its
    // result.
    if (statements != nullptr) statements(frame);
  } catch (int) {
    // The context is given -2 after every caught throw, following any abort call the frame has
    // already made.
    methodContext->setAborted(kAbortedResult);
  }
  return methodContext->getResult();
}

// Each entry point hands the request and the host on to its body, and each
// body runs the frame with the method's statements.
#define STATEMENTS_Statements(item) &MethodStatements_##item
#define STATEMENTS_NoStatements(item) kNoStatements
// Each METHOD line expands to ExecuteMethod_<item>, which adds the host from host(), and
// MethodBody_<item>, which builds the request in the field order context, method, number, flag,
// host.
#define METHOD(item, statements)                                                            \
  int CAttributeCalculation::ExecuteMethod_##item(std::int32_t context, CDDObject* method,  \
                                                  std::int32_t number, bool flag) {         \
    return MethodBody_##item(context, method, number, flag, host());                       \
  }                                                                                         \
  int CAttributeCalculation::MethodBody_##item(std::int32_t context, CDDObject* method,     \
                                               std::int32_t number, bool flag,              \
                                               IAttributeCalculationHost* host) {           \
    return runMethod({context, method, number, flag, host}, STATEMENTS_##statements(item)); \
  }
#include "methods/Methods.def"
#undef METHOD
#undef STATEMENTS_NoStatements
#undef STATEMENTS_Statements

// Every frame operation addresses the context by the item's definition name, which is looked up
// here on each call.
CStrPP MethodFrame::name(ItemId item) const { return m_calculation.definitionOf(item).getName(); }

// A pending abort is acted on only when m_flag is false. The context is then aborted with 0, and
// the throw ends the statements, to be caught in runMethod.
void MethodFrame::checkAbort() {
  if (m_context.isAbortPending() && !m_flag) {
    m_context.abort(0);
    throw 0;
  }
}

// Goes through the accumulator, so every call asks the context again and leaves the answer in
// m_accumulator.
std::int32_t MethodFrame::value(ItemId variable) {
  m_accumulator = CDDCommonVariant(m_context.getIntegerValue(name(variable)));
  return m_accumulator.getInt();
}

void MethodFrame::assign(ItemId variable, std::int32_t value) {
  m_accumulator = CDDCommonVariant(m_context.assignInteger(name(variable), value));
  (void)m_accumulator.getBool();
}

void MethodFrame::assignFloat(ItemId variable, float value) {
  m_accumulator = CDDCommonVariant(m_context.assignFloat(name(variable), value));
  (void)m_accumulator.getBool();
}

// Uses putIntegerValue, unlike assign, which uses assignInteger.
void MethodFrame::put(ItemId variable, std::int32_t value) {
  m_accumulator = CDDCommonVariant(m_context.putIntegerValue(name(variable), value));
  (void)m_accumulator.getBool();
}

// Unlike read and write, no abort check follows this call.
void MethodFrame::callMethod(ItemId method) {
  m_accumulator = CDDCommonVariant(m_context.callMethod(name(method)));
  (void)m_accumulator.getBool();
}

void MethodFrame::endAction() { m_context.endAction(); }

// The abort check follows the command, so a pending abort stops the method before the next
// statement.
void MethodFrame::read(ItemId command) {
  m_context.sendReadCommand(name(command));
  checkAbort();
}

void MethodFrame::write(ItemId command) {
  m_context.sendWriteCommand(name(command));
  checkAbort();
}

// Stops at the first read that finds an abort pending, because read throws.
void MethodFrame::readAll(std::initializer_list<ItemId> commands) {
  for (const ItemId command : commands) read(command);
}

// Each local's value is copied into a new variant that the keeper holds for the whole run, and the
// collection is given those copies.
void MethodFrame::handOverLocals(Locals locals) {
  auto collection = std::make_unique<CVBCollection>();
  for (const LocalRef& local : locals) {
    const CDDCommonVariant* value = m_keeper.keep(new CDDCommonVariant(local.value()));
    collection->Add(CStrPP(local.name()), *value);
  }
  // From here on the collection is the context's.
  m_context.setLocals(collection.release());
}

// The locals are handed over before the context's acknowledge call.
void MethodFrame::acknowledge(const char* prompt, Locals locals) {
  handOverLocals(locals);
  m_accumulator = CDDCommonVariant(m_context.acknowledge(CStrPP(prompt), 0));
  checkAbort();
  (void)m_accumulator.getInt();
}

void MethodFrame::delay(int seconds, const char* prompt, Locals locals) {
  handOverLocals(locals);
  m_context.delay(seconds, CStrPP(prompt), 0);
  checkAbort();
}

void MethodFrame::editDeviceVariable(const char* prompt, ItemId variable, Locals locals) {
  handOverLocals(locals);
  m_accumulator = CDDCommonVariant(m_context.editDeviceVariable(CStrPP(prompt), 0, name(variable)));
  checkAbort();
  (void)m_accumulator.getInt();
}

// Returns the context's answer, converted from long to the 32-bit result.
std::int32_t MethodFrame::select(const char* prompt, const char* options, Locals locals) {
  handOverLocals(locals);
  m_accumulator = CDDCommonVariant(m_context.selectFromList(CStrPP(prompt), 0, CStrPP(options)));
  checkAbort();
  return m_accumulator.getLong();
}

// Throws without consulting m_flag, so unlike checkAbort this always ends the statements.
void MethodFrame::abortWithMessage(const char* message) {
  m_context.abortWithMessage(CStrPP(message));
  throw 0;
}

void MethodFrame::abortWithoutMessage() {
  m_context.abortWithoutMessage();
  throw 0;
}

// Objects that are not a CDDMethod come back unchanged. For methods, the access is put before or
// after the class info depending on accessFirst, and validity is computed last.
CDDObject* CAttributeCalculation::putMethodAttributes(std::int32_t context, CDDObject* object,
                                                      const MethodAttributes& attributes) {
  auto* method = dynamic_cast<CDDMethod*>(object);
  if (method == nullptr) return object;
  method->putLabel(attributes.label);
  // A null help leaves the method's help untouched.
  if (attributes.help != nullptr) method->putHelp(attributes.help);
  if (attributes.accessFirst) method->putAccess(attributes.access);
  // The class info is cleared before the new class code is put.
  clearMethodClassInfo(method->getClass());
  method->getClass()->putClassInfo(attributes.classCode, true);
  if (!attributes.accessFirst) method->putAccess(attributes.access);
  method->putValidity(CalculateMethodValidity(context, object));
  object->putAttributesAvailable(true);
  return object;
}
