#pragma once
// The module-information object as the host sees it: who the module is,
// which device it describes, where it lies and which items play the host's
// standard roles. The slot order is part of the contract with hosts: never
// reorder, only append.
//
// Every text comes back by value as a new CStrPP that the caller owns (a
// copy: changing it changes nothing in the module). Numbers are constants.
// No query changes anything or fails, none calls the host, and any number of
// objects may be queried on any threads. The host owns the object from
// GetInformation on and destroys it through slot 0.
#include <cstdint>

#include "platform/StrPP.h"

class IModuleInformation {
 public:
  virtual ~IModuleInformation() = default;                          // slot 0
  virtual std::int32_t GetFirstNumber() = 0;                        // 1
  virtual std::int32_t GetManufacturerId() = 0;                     // 2
  virtual std::int32_t GetResourceId() = 0;                         // 3
  virtual std::int32_t GetBitmapId() = 0;                           // 4
  virtual CStrPP GetVendorName() = 0;                               // 5
  virtual std::int32_t GetIdentNumber() = 0;                        // 6
  virtual std::int32_t GetIconId() = 0;                             // 7
  virtual std::int32_t GetSecondBitmapId() = 0;                     // 8
  virtual CStrPP GetDeviceName() = 0;                               // 9
  virtual CStrPP GetDescription() = 0;                              // 10
  virtual std::int32_t GetSecondNumber() = 0;                       // 11
  virtual CStrPP GetHelpFileName() = 0;                             // 12
  virtual CStrPP GetStandardItemName(std::int32_t role) = 0;        // 13: "" for other roles
  virtual CStrPP GetNamesWithValues() = 0;                          // 14: comma-separated
  virtual CStrPP GetValueForName(const CStrPP& name) = 0;           // 15: "" for other names
  virtual CStrPP GetCommunicationItemName(std::int32_t index) = 0;  // 16: "" for other indexes
  virtual CStrPP GetModulePathWithoutExtension() = 0;               // 17
  virtual CStrPP GetModulePath() = 0;                               // 18
  virtual CStrPP GetVersionLabel() = 0;                             // 19
  virtual CStrPP GetModuleVersion() = 0;                            // 20
  virtual CStrPP GetSecondVersion() = 0;                            // 21
  virtual CStrPP GetTechnicalDescription() = 0;                     // 22
  virtual CStrPP GetBuildDate() = 0;                                // 23
};

// Signatures of the frame's exports, looked up by name with dlsym.
// GetInformation: a new object, owned by the caller. DllRegisterServer /
// DllUnregisterServer: 0, or kSelfRegistrationFailed (frame/SelfRegistration.h).
// Only the allocator's failure passes out of any of them.
extern "C" {
using GetInformationFn = IModuleInformation* (*)();
using DllRegisterServerFn = std::int32_t (*)();
using DllUnregisterServerFn = std::int32_t (*)();
}
