#pragma once
// The host's object for one run of one method. Items are named by their
// names; every text argument lives only for the call. The order of the
// operations is part of the contract with hosts: never reorder, only append.
// Calls come on the host's thread; exceptions (an int for an abort
// included) pass back to the method body.
#include <cstdint>

#include "platform/ObjectModel.h"

class IAttributeCalculationHost;

class DD_API IMethodContext {
 public:
  virtual ~IMethodContext() = default;
  virtual int begin(std::int32_t context, IAttributeCalculationHost* host,
                    const CDDDefinition& method, std::int32_t number) = 0;
  virtual void setLocals(CVBCollection* locals) = 0;  // takes the collection over
  virtual int getResult() = 0;
  virtual void setAborted(int code) = 0;
  virtual bool isAbortPending() = 0;
  virtual void abortWithMessage(const CStrPP& message) = 0;
  virtual void abort(int code) = 0;
  virtual int acknowledge(const CStrPP& prompt, std::int32_t reserved) = 0;
  virtual bool callMethod(const CStrPP& method) = 0;
  virtual void delay(int seconds, const CStrPP& prompt, std::int32_t reserved) = 0;
  virtual bool assignFloat(const CStrPP& variable, float value) = 0;
  virtual int editDeviceVariable(const CStrPP& prompt, std::int32_t reserved,
                                 const CStrPP& variable) = 0;
  virtual bool assignInteger(const CStrPP& variable, std::int32_t value) = 0;
  virtual std::int32_t getIntegerValue(const CStrPP& variable) = 0;
  virtual bool putIntegerValue(const CStrPP& variable, std::int32_t value) = 0;
  virtual void abortWithoutMessage() = 0;
  virtual void endAction() = 0;
  // Zero-based position of the choice; options are separated by "\n".
  virtual std::int32_t selectFromList(const CStrPP& prompt, std::int32_t reserved,
                                      const CStrPP& options) = 0;
  virtual void sendReadCommand(const CStrPP& command) = 0;
  virtual void sendWriteCommand(const CStrPP& command) = 0;
};
