#pragma once
// What a method body says to the host's method context. Every body runs in
// one frame (CAttributeCalculation::runMethod) and speaks only through a
// MethodFrame, so that each body reads like the method it is:
//
//   m.read(ItemId::read_manu_relay_number);             // send, then the abort check
//   if (m.value(ItemId::manu_relay_number) == 0) ...    // asks the context every time
//   result = m.select(prompt, options, {status, result});  // locals, dialog, check
//
// Items go to the context by the name their definition gives at the moment
// of the call. The result of every operation that gives one passes through
// the run's expression accumulator. An abort ends the statements by
// throwing an int, which the frame turns into setAborted(-2).
#include <cstdint>
#include <initializer_list>
#include <string>

#include "core/ItemId.h"
#include "core/ObjectKeeper.h"
#include "platform/MethodContext.h"
#include "platform/ObjectModel.h"

class CAttributeCalculation;

// The method's own locals, named to the context before each dialog. A
// local that no statement has set carries 0 or the empty text.
struct IntegerLocal {
  const char* name;
  std::int32_t value = 0;
};
struct TextLocal {
  const char* name;
  std::string value = {};
};

// One entry of a locals collection: a reference to an integer or text local.
class LocalRef {
 public:
  LocalRef(const IntegerLocal& local) : m_name(local.name), m_integer(&local) {}  // NOLINT
  LocalRef(const TextLocal& local) : m_name(local.name), m_text(&local) {}        // NOLINT
  const char* name() const { return m_name; }
  CDDCommonVariant value() const;

 private:
  const char* m_name;
  const IntegerLocal* m_integer = nullptr;
  const TextLocal* m_text = nullptr;
};
using Locals = std::initializer_list<LocalRef>;

class MethodFrame {
 public:
  MethodFrame(const CAttributeCalculation& calculation, IMethodContext& context,
              CObjectKeeper& keeper, CDDCommonVariant& accumulator, bool flag)
      : m_calculation(calculation),
        m_context(context),
        m_keeper(keeper),
        m_accumulator(accumulator),
        m_flag(flag) {}

  // The variable's current value, asked anew at every call.
  std::int32_t value(ItemId variable);
  // Assignments; the host's answer is taken and not looked at.
  void assign(ItemId variable, std::int32_t value);
  void assignFloat(ItemId variable, float value);
  void put(ItemId variable, std::int32_t value);
  void callMethod(ItemId method);
  void endAction();

  // Communication, each followed by the abort check.
  void read(ItemId command);
  void write(ItemId command);
  void readAll(std::initializer_list<ItemId> commands);

  // Dialogs: the locals collection first, the abort check after.
  void acknowledge(const char* prompt, Locals locals);
  void delay(int seconds, const char* prompt, Locals locals);
  void editDeviceVariable(const char* prompt, ItemId variable, Locals locals);
  std::int32_t select(const char* prompt, const char* options, Locals locals);

  // The method stops itself.
  [[noreturn]] void abortWithMessage(const char* message);
  [[noreturn]] void abortWithoutMessage();

 private:
  CStrPP name(ItemId item) const;
  void handOverLocals(Locals locals);
  // Ends the statements when the host has asked for an abort, unless the
  // execute request's flag says to run on.
  void checkAbort();

  const CAttributeCalculation& m_calculation;
  IMethodContext& m_context;
  CObjectKeeper& m_keeper;
  CDDCommonVariant& m_accumulator;
  bool m_flag;
};

// The statements of one method; null for a method that has none.
using MethodStatements = void (*)(MethodFrame& m);

// The execute request as a body receives it.
struct MethodRequest {
  std::int32_t context;
  CDDObject* method;
  std::int32_t number;
  bool flag;
  IAttributeCalculationHost* host;
};

// The constants a method's attribute function puts.
struct MethodAttributes {
  const char* label;
  const char* help = nullptr;  // no help call when null
  enumDDAccessType access = DDAccess_Online;
  enumDDMethodClass classCode = DDClass_DeviceParameter;
  bool accessFirst = false;  // access put right after the label and help
};

// The statements of the methods whose body is the frame alone.
inline constexpr MethodStatements kNoStatements = nullptr;

// The statements of each method whose list line says it has some, defined
// in the file of its area.
#define STATEMENTS_Statements(item) void MethodStatements_##item(MethodFrame& m);
#define STATEMENTS_NoStatements(item)
#define METHOD(item, statements) STATEMENTS_##statements(item)
#include "methods/Methods.def"
#undef METHOD
#undef STATEMENTS_NoStatements
#undef STATEMENTS_Statements
