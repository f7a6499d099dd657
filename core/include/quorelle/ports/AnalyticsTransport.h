#pragma once

#include <functional>
#include <string>

namespace quorelle {

enum class UploadOutcome {
    delivered,
    // The service refused the batch for good (a malformed request, a wrong key); sending it
    // again cannot help.
    rejected,
    // Offline, timed out or a server fault: worth retrying.
    failed,
};

// Carries one upload body to the analytics service. One upload at a time; `completion` runs
// on the main thread. Destroying the transport abandons an upload without calling it.
class AnalyticsTransport {
  public:
    virtual ~AnalyticsTransport() = default;
    virtual void send(std::string body, std::function<void(UploadOutcome)> completion) = 0;
};

}  // namespace quorelle
