#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "core/bytes.h"

namespace vorn::sim {

// What happened on a front end's descriptor.
struct FrontEndEvent {
  enum class Kind {
    Nothing,    // a spurious wake-up
    Connected,  // a client arrived
    Received,   // `bytes` arrived from the client
    Closed,     // the client left
  };
  Kind kind = Kind::Nothing;
  Bytes bytes;
};

// A way for clients to reach the virtual printer, served by one poll loop.
class FrontEnd {
 public:
  virtual ~FrontEnd() = default;

  // Where clients find the printer, as announced on standard output:
  // "listening on HOST:PORT" or "pty /dev/pts/N".
  virtual std::string announcement() const = 0;
  // The descriptor to wait on for the next event.
  [[nodiscard]] virtual int pollFd() const = 0;
  // Handles the descriptor becoming readable (or hung up).
  virtual FrontEndEvent onReadable() = 0;
  // Sends answer bytes to the client; false when the client is gone.
  [[nodiscard]] virtual bool send(std::span<const std::uint8_t> bytes) = 0;
  // Ends the client's connection, as a printer that drops off the line does.
  // False when the front end can no longer serve at all.
  [[nodiscard]] virtual bool hangUp() = 0;
};

}  // namespace vorn::sim
