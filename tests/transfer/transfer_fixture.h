#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/bytes.h"
#include "device/result_codes.h"
#include "device/transport.h"
#include "protocol/channel_fixture.h"
#include "transfer/ack_builder.h"
#include "transfer/frame.h"
#include "transfer/transfer_observer.h"

namespace vorn::test {

// What an acknowledging port does with frame `index`.
struct AckPlan {
  // The 12 bytes it answers, made from the frame; nothing answers nothing.
  std::function<std::optional<Bytes>(const Frame&)> answer = [](const Frame& frame) { return AckFor(frame); };
  // The read that completes the answer reports this result (the bytes still arrive).
  int readResult = kPrtOk;
};

// A port that answers each 1036-byte frame with an acknowledgement by a plan
// per frame index (the default plan for the others), and counts its opens and
// closes; other writes (key questions) are answered with `keyAnswer`.
struct AckingPort {
  std::vector<Frame> frames;
  std::vector<Bytes> otherWrites;
  std::deque<Bytes> pending;
  std::vector<std::pair<std::uint32_t, AckPlan>> plans;
  int pendingReadResult = kPrtOk;
  std::function<Bytes(const Bytes&)> keyAnswer = [](const Bytes&) { return Bytes{}; };
  // Runs at each read, with the number of frames written so far: a test
  // acts there while the sender waits for an acknowledgement.
  std::function<void(std::size_t)> onRead = [](std::size_t) {};
  int writeResult = kPrtOk;
  int opens = 0;
  int closes = 0;
  bool open = false;

  AckPlan planFor(std::uint32_t index) const {
    for (const auto& [at, plan] : plans) {
      if (at == index) {
        return plan;
      }
    }
    return AckPlan{};
  }
};

class AckingTransport : public Transport {
 public:
  explicit AckingTransport(std::shared_ptr<AckingPort> port) : port_(std::move(port)) {}
  // The printer library closes a port by letting its transport go.
  ~AckingTransport() override { close(); }
  int open() override {
    ++port_->opens;
    port_->open = true;
    return kPrtOk;
  }
  void close() override {
    if (port_->open) {
      ++port_->closes;
    }
    port_->open = false;
  }
  int write(std::span<const std::uint8_t> bytes, std::size_t& sent) override {
    sent = 0;
    if (port_->writeResult != kPrtOk) {
      return port_->writeResult;
    }
    sent = bytes.size();
    if (bytes.size() == kFrameSize) {
      Frame frame;
      std::copy(bytes.begin(), bytes.end(), frame.begin());
      port_->frames.push_back(frame);
      const AckPlan plan = port_->planFor(static_cast<std::uint32_t>(port_->frames.size() - 1));
      if (auto answer = plan.answer(frame)) {
        port_->pending.push_back(*answer);
      }
      port_->pendingReadResult = plan.readResult;
    } else {
      port_->otherWrites.emplace_back(bytes.begin(), bytes.end());
      Bytes answer = port_->keyAnswer(port_->otherWrites.back());
      if (!answer.empty()) {
        port_->pending.push_back(answer);
      }
      port_->pendingReadResult = kPrtOk;
    }
    return kPrtOk;
  }
  int read(std::span<std::uint8_t> buffer, std::size_t& received, const ReadTiming&,
           std::optional<std::uint8_t>) override {
    received = 0;
    port_->onRead(port_->frames.size());
    if (port_->pending.empty()) {
      return kPrtOk;
    }
    Bytes& piece = port_->pending.front();
    received = std::min(buffer.size(), piece.size());
    std::copy_n(piece.begin(), received, buffer.begin());
    piece.erase(piece.begin(), piece.begin() + static_cast<std::ptrdiff_t>(received));
    if (piece.empty()) {
      port_->pending.pop_front();
      return port_->pendingReadResult;
    }
    return kPrtOk;
  }
  std::string lastError() const override { return "acking"; }

 private:
  std::shared_ptr<AckingPort> port_;
};

class AckingFactory : public TransportFactory {
 public:
  std::unique_ptr<Transport> create(const PortSpec&) override { return std::make_unique<AckingTransport>(port); }
  std::shared_ptr<AckingPort> port = std::make_shared<AckingPort>();
};

// Answers the key questions a finished transfer asks: each getval whose line
// holds one of the names gets that name's answer and the closing 00 byte.
inline std::function<Bytes(const Bytes&)> KeyAnswers(std::vector<std::pair<std::string, std::string>> answers) {
  return [answers = std::move(answers)](const Bytes& line) {
    const std::string text(line.begin(), line.end());
    for (const auto& [name, answer] : answers) {
      if (text.find("getval \"" + name + "\"") != std::string::npos) {
        Bytes bytes = TextBytes(answer);
        bytes.push_back(0);
        return bytes;
      }
    }
    return Bytes{0};
  };
}

// Everything a sender told its dialog, from whichever thread.
class RecordingObserver : public TransferObserver {
 public:
  void onProgress(const TransferProgress& progress) override {
    std::lock_guard lock(mutex_);
    progress_.push_back(progress);
  }
  void onFailure(const TransferFailure& failure) override {
    std::lock_guard lock(mutex_);
    failures_.push_back(failure);
  }
  void onSuccess(const TransferSuccess& success) override {
    std::lock_guard lock(mutex_);
    successes_.push_back(success);
  }

  std::vector<TransferProgress> progress() const {
    std::lock_guard lock(mutex_);
    return progress_;
  }
  std::vector<TransferFailure> failures() const {
    std::lock_guard lock(mutex_);
    return failures_;
  }
  std::vector<TransferSuccess> successes() const {
    std::lock_guard lock(mutex_);
    return successes_;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<TransferProgress> progress_;
  std::vector<TransferFailure> failures_;
  std::vector<TransferSuccess> successes_;
};

// The channel over an acknowledging port, opened as the announcing dialog leaves it.
struct AckingChannel {
  AckingChannel() {
    parts.selected.CurPortString = "NET,192.0.2.1";
    EXPECT_TRUE(parts.channel.KeyOpenOnce());
  }
  AckingFactory transports;
  AckingPort& port = *transports.port;
  ChannelParts parts{transports};
  KeyChannel& channel = parts.channel;
};

}  // namespace vorn::test
