#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/clock.h"
#include "device/transport.h"

namespace vorn::test {

// One thing that happened on a port, at a time of the clock counted from
// when the watch began: "open", "close", "write WORDS" (a key line as its
// words after the prefix, other text as it is, other bytes as their count)
// and "read N" (the bytes received).
struct PortEvent {
  long long atMs = 0;
  std::string what;

  friend bool operator==(const PortEvent&, const PortEvent&) = default;
  friend void PrintTo(const PortEvent& event, std::ostream* out) { *out << event.atMs << " " << event.what; }
};

// Makes the transports of `inner` and notes on `clock` when each opened,
// wrote, read and closed, so a test can say where a fixed wait stands
// between them. Close is noted also when the printer library lets an open
// transport go.
class TimedTransportFactory : public TransportFactory {
 public:
  explicit TimedTransportFactory(TransportFactory& inner) : inner_(inner) {}

  // Starts (or starts again) the watch: the events so far are dropped and
  // times count from now.
  void watch(const Clock& clock) {
    clock_ = &clock;
    start_ = clock.now();
    events_.clear();
  }
  const std::vector<PortEvent>& events() const { return events_; }

  std::unique_ptr<Transport> create(const PortSpec& port) override {
    return std::make_unique<Timed>(inner_.create(port), *this);
  }

 private:
  class Timed : public Transport {
   public:
    Timed(std::unique_ptr<Transport> inner, TimedTransportFactory& factory)
        : inner_(std::move(inner)), factory_(factory) {}
    ~Timed() override {
      if (open_) factory_.note("close");
    }
    int open() override {
      const int result = inner_->open();
      open_ = true;
      factory_.note("open");
      return result;
    }
    void close() override {
      inner_->close();
      if (open_) factory_.note("close");
      open_ = false;
    }
    int write(std::span<const std::uint8_t> bytes, std::size_t& sent) override {
      factory_.note("write " + describe(bytes));
      return inner_->write(bytes, sent);
    }
    int read(std::span<std::uint8_t> buffer, std::size_t& received, const ReadTiming& timing,
             std::optional<std::uint8_t> endByte) override {
      const int result = inner_->read(buffer, received, timing, endByte);
      factory_.note("read " + std::to_string(received));
      return result;
    }
    std::string lastError() const override { return inner_->lastError(); }

   private:
    static std::string describe(std::span<const std::uint8_t> bytes) {
      std::string text(bytes.begin(), bytes.end());
      constexpr std::string_view kKeyPrefix = "\x1B\x1C& V1 ";
      if (text.starts_with(kKeyPrefix)) text.erase(0, kKeyPrefix.size());
      while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.pop_back();
      for (const char c : text) {
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E) {
          return std::to_string(bytes.size()) + " bytes";
        }
      }
      return text;
    }

    std::unique_ptr<Transport> inner_;
    TimedTransportFactory& factory_;
    bool open_ = false;
  };

  void note(std::string what) {
    const long long at =
        clock_ == nullptr ? 0 : std::chrono::duration_cast<std::chrono::milliseconds>(clock_->now() - start_).count();
    events_.push_back({at, std::move(what)});
  }

  TransportFactory& inner_;
  const Clock* clock_ = nullptr;
  WallTime start_{};
  std::vector<PortEvent> events_;
};

}  // namespace vorn::test
