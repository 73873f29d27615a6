/*
 * Each message is first recorded as a ReportError call carrying its text, then kept byte for byte
 * in messages().
 */
#include "host/RecordingErrorReporter.h"

#include <utility>

namespace ddhost {

void RecordingErrorReporter::reportError(const CStrPP& message) {
  HostCall call(Operation::ReportError);
  call.details().text = message.str();
  m_recorder.record(std::move(call));
  m_messages.push_back(message.str());
}

}  // namespace ddhost
