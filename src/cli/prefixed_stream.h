#pragma once

#include <cstdio>
#include <mutex>
#include <string>

namespace vorn::cli {

// A stream whose every line goes to `sink` with `prefix` in front, whole, so
// the lines of printers served at the same time never mix within a line.
// Writers of one sink share its mutex. A line is passed on when it ends; what
// is left without an end comes out when the stream is closed.
class PrefixedStream {
 public:
  PrefixedStream(std::FILE* sink, std::mutex& sinkMutex, std::string prefix);
  ~PrefixedStream();
  PrefixedStream(const PrefixedStream&) = delete;
  PrefixedStream& operator=(const PrefixedStream&) = delete;

  // The stream to write to; nullptr when the system gave none.
  [[nodiscard]] std::FILE* file() const { return file_; }

 private:
  static ssize_t write(void* cookie, const char* bytes, std::size_t size);
  void passLine(const std::string& line);

  std::FILE* sink_;
  std::mutex& sinkMutex_;
  const std::string prefix_;
  std::string pending_;
  std::FILE* file_;
};

}  // namespace vorn::cli
