#pragma once
// The host's object for one run of one method. Items are named by their
// names; every text argument lives only for the call, and prompts and
// options are multi-language texts (README, "For host developers"). The
// order of the operations is part of the contract with hosts: never reorder,
// only append. Calls come on the thread of the ExecuteMethod request.
//
// A run: createMethodContext, begin, the method's statements, setAborted(-2)
// when they ended by an abort, getResult, then the module deletes the
// context. The statements end by an abort when the method aborts itself
// (abortWithMessage, abortWithoutMessage), when isAbortPending answers true
// after a send or dialog and the request's flag is false (the module then
// calls abort(0)), or when an operation throws an int. None of the abort
// calls needs to throw: the module ends the statements itself after them. Any
// other exception passes out of ExecuteMethod, the context deleted; so does
// anything begin, setAborted or getResult throws.
#include <cstdint>

#include "platform/ObjectModel.h"

class IAttributeCalculationHost;

class DD_API IMethodContext {
 public:
  virtual ~IMethodContext() = default;
  // First call of the run: the request's context value and host, the
  // method's definition and ExecuteMethod's `number` unchanged. The result
  // is not used.
  virtual int begin(std::int32_t context, IAttributeCalculationHost* host,
                    const CDDDefinition& method, std::int32_t number) = 0;
  // The method's locals by name and value, before each dialog (the
  // collection may be empty, never null); the context owns it and deletes it.
  virtual void setLocals(CVBCollection* locals) = 0;
  // Last call of the run; its answer is ExecuteMethod's result. The
  // reference host answers 0 after a normal end, else the setAborted code.
  virtual int getResult() = 0;
  // The run ended by an abort; `code` is always -2. Only to be recorded for
  // getResult.
  virtual void setAborted(int code) = 0;
  // Asked after every send and dialog: whether the user or host wants the
  // method stopped. A true answer leads to abort(0) unless the request's
  // flag says to run on.
  virtual bool isAbortPending() = 0;
  // The method stops itself; the host shows `message` to the user.
  virtual void abortWithMessage(const CStrPP& message) = 0;
  // The module stops the method because isAbortPending answered true;
  // `code` is 0. A mark only: the statements end after it returns.
  virtual void abort(int code) = 0;
  // Shows `prompt` until the user confirms. The answer (the reference
  // host's: the user's scripted answer) is not used. `reserved`, here and
  // below, is kept for later use: the module passes 0.
  virtual int acknowledge(const CStrPP& prompt, std::int32_t reserved) = 0;
  // Runs another method by name, as the host runs any (the reference host
  // calls ExecuteMethod of the same object from inside this call). The
  // answer is not used.
  virtual bool callMethod(const CStrPP& method) = 0;
  // Shows `prompt` for `seconds` seconds.
  virtual void delay(int seconds, const CStrPP& prompt, std::int32_t reserved) = 0;
  // Sets the value the context holds for the variable (assignInteger and
  // putIntegerValue too). The answer is not used.
  virtual bool assignFloat(const CStrPP& variable, float value) = 0;
  // Lets the user enter a value for the variable, which the context then
  // holds. The answer (the reference host's: 0) is not used.
  virtual int editDeviceVariable(const CStrPP& prompt, std::int32_t reserved,
                                 const CStrPP& variable) = 0;
  virtual bool assignInteger(const CStrPP& variable, std::int32_t value) = 0;
  // The value the context holds for the variable now: the last one set,
  // entered or brought by a read command. Asked anew at every use.
  virtual std::int32_t getIntegerValue(const CStrPP& variable) = 0;
  virtual bool putIntegerValue(const CStrPP& variable, std::int32_t value) = 0;
  // The method stops itself without a message of its own (it has had one
  // shown, or needs none).
  virtual void abortWithoutMessage() = 0;
  // Marks the end of the action the method runs as (an edit or transfer
  // action). A mark only: the statements may go on after it, and it may
  // come more than once in a run.
  virtual void endAction() = 0;
  // Zero-based position of the user's choice. `options` lists them,
  // separated by "\n" in each language.
  virtual std::int32_t selectFromList(const CStrPP& prompt, std::int32_t reserved,
                                      const CStrPP& options) = 0;
  // Send the command to the device. A read brings the values of its
  // variables into the context, for getIntegerValue; a write sends the
  // values the context holds.
  virtual void sendReadCommand(const CStrPP& command) = 0;
  virtual void sendWriteCommand(const CStrPP& command) = 0;
};
