#pragma once

#include <cstdio>

#include "transfer/transfer_progress.h"

namespace vorn::cli {

// The progress line of a transfer on a terminal, written over itself: "UNIT
// k/N, KB, rate" and the time left when known. Nothing when the output is not
// a terminal.
class ProgressLine {
 public:
  ProgressLine(std::FILE* out, const char* unit);

  void show(const TransferProgress& progress);
  // Ends the line when one was shown.
  void end();

 private:
  std::FILE* out_;
  const char* unit_;
  bool terminal_;
  bool shown_ = false;
};

}  // namespace vorn::cli
