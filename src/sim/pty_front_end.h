#pragma once

#include <memory>
#include <string>

#include "core/file_descriptor.h"
#include "sim/front_end.h"

namespace vorn::sim {

// A pseudo-terminal whose other side (/dev/pts/N) a client opens as it would
// a serial printer. The simulator keeps a descriptor of that side open itself:
// the terminal stays in raw mode and the line stays up while clients close
// and reopen it. Answers a client does not read wait in the terminal for the
// next reader.
class PtyFrontEnd : public FrontEnd {
 public:
  // Nothing, with `error` set, when no pseudo-terminal can be had.
  static std::unique_ptr<PtyFrontEnd> open(std::string& error);

  const std::string& path() const { return path_; }

  std::string announcement() const override { return "pty " + path_; }
  [[nodiscard]] int pollFd() const override { return master_.get(); }
  FrontEndEvent onReadable() override;
  [[nodiscard]] bool send(std::span<const std::uint8_t> bytes) override;
  // A terminal line cannot drop one client, so the whole terminal goes: the
  // client's descriptor hangs up and a new terminal (with a new path) takes
  // its place.
  [[nodiscard]] bool hangUp() override;

 private:
  PtyFrontEnd() = default;
  [[nodiscard]] bool create(std::string& error);

  FileDescriptor master_;
  FileDescriptor ownSide_;
  std::string path_;
};

}  // namespace vorn::sim
