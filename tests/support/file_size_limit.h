#pragma once

#include <sys/resource.h>

#include <csignal>
#include <cstddef>

namespace vorn::test {

// While it lives, no file of this process may grow beyond `bytes`: a write
// past the limit fails with EFBIG (its signal ignored) instead of growing the
// file. Unlike permission bits this stops root too, so a test of a write that
// fails part way runs on every machine. Each test runs in its own process, so
// the limit reaches no other test.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(std::size_t bytes) : previousSignal_(std::signal(SIGXFSZ, SIG_IGN)) {
    ::getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit limited = previous_;
    limited.rlim_cur = static_cast<rlim_t>(bytes);
    ::setrlimit(RLIMIT_FSIZE, &limited);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previousSignal_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  void (*previousSignal_)(int);
  rlimit previous_{};
};

}  // namespace vorn::test
