/*
 * Draws a one-line transfer progress display that rewrites itself with a carriage return, and only
 * when the output is a terminal.
 */
#include "cli/progress_line.h"

#include <unistd.h>

namespace vorn::cli {

ProgressLine::ProgressLine(std::FILE* out, const char* unit)
    : out_(out), unit_(unit), terminal_(isatty(fileno(out)) == 1) {}

void ProgressLine::show(const TransferProgress& progress) {
  if (!terminal_) {
    return;
  }
  std::fprintf(out_, "\r%s %u/%u, %llu KB, %.1f KB/s", unit_, progress.framesSent, progress.frameCount,
               static_cast<unsigned long long>(progress.kilobytesSent), progress.kilobytesPerSecond);
  if (progress.timeLeft) {
    // Milliseconds are rounded up to whole seconds: 1 ms shows as 1 s, and 2001 ms shows as 3 s.
    std::fprintf(out_, ", %lld s left ", static_cast<long long>((progress.timeLeft->count() + 999) / 1000));
  }
  std::fflush(out_);
  shown_ = true;
}

// Writes the closing newline once, so later output starts on a fresh line; if nothing was shown it
// writes nothing.
void ProgressLine::end() {
  if (shown_) {
    std::fputc('\n', out_);
    shown_ = false;
  }
}

}  // namespace vorn::cli
