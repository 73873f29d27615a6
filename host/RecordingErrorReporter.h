#pragma once
// The reference host's error reporter: keeps every message, bytes as received.
#include <string>
#include <vector>

#include "host/CallRecorder.h"
#include "platform/HostInterfaces.h"

namespace ddhost {

class RecordingErrorReporter final : public IErrorReporter {
 public:
  explicit RecordingErrorReporter(CallRecorder& recorder) : m_recorder(recorder) {}

  // Recorded first; a message whose call fails is not kept.
  void reportError(const CStrPP& message) override;

  const std::vector<std::string>& messages() const { return m_messages; }
  void clear() { m_messages.clear(); }

 private:
  CallRecorder& m_recorder;
  std::vector<std::string> m_messages;
};

}  // namespace ddhost
