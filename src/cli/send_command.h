#pragma once

#include <string>

#include "cli/vornctl.h"
#include "core/bytes.h"

namespace vorn::cli {

struct SendRequest {
  std::string port;
  Bytes bytes;
  int readCount = 0;
  int waitMs = 0;
};

// Sends raw bytes through the TSPL back-end and prints the answer in
// hexadecimal; the port is closed on every path.
[[nodiscard]] int RunSend(const SendRequest& request, VornctlContext& context);

}  // namespace vorn::cli
