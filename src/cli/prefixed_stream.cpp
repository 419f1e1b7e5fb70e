/*
 * Wraps a FILE sink in a glibc cookie stream. Its write callback gathers bytes into pending_ and
 * hands each finished line, with the prefix in front, to the sink under the shared mutex. The FILE
 * is line-buffered, so the callback gets data at each newline.
 */
#include "cli/prefixed_stream.h"

namespace vorn::cli {

PrefixedStream::PrefixedStream(std::FILE* sink, std::mutex& sinkMutex, std::string prefix)
    : sink_(sink), sinkMutex_(sinkMutex), prefix_(std::move(prefix)) {
  cookie_io_functions_t functions{};
  functions.write = &PrefixedStream::write;
  file_ = ::fopencookie(this, "w", functions);
  if (file_ != nullptr) static_cast<void>(std::setvbuf(file_, nullptr, _IOLBF, BUFSIZ));
}

PrefixedStream::~PrefixedStream() {
  if (file_ != nullptr) std::fclose(file_);
  // fclose runs first so any buffered bytes reach write and join pending_ before the unterminated
  // rest is printed.
  if (!pending_.empty()) passLine(pending_);
}

ssize_t PrefixedStream::write(void* cookie, const char* bytes, std::size_t size) {
  auto* stream = static_cast<PrefixedStream*>(cookie);
  for (std::size_t i = 0; i < size; ++i) {
    const char c = bytes[i];
    if (c == '\n') {
      stream->passLine(stream->pending_);
      stream->pending_.clear();
    } else if (c != '\r') {
      stream->pending_.push_back(c);
    }
  }
  return static_cast<ssize_t>(size);
}

void PrefixedStream::passLine(const std::string& line) {
  const std::lock_guard<std::mutex> lock(sinkMutex_);
  std::fprintf(sink_, "%s%s\n", prefix_.c_str(), line.c_str());
  std::fflush(sink_);
}

}  // namespace vorn::cli
