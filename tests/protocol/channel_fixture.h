#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/bytes.h"
#include "core/clock.h"
#include "core/message_helpers.h"
#include "core/run_modes.h"
#include "core/scripted_message_boxes.h"
#include "core/selected_printer.h"
#include "device/printer_lib.h"
#include "device/result_codes.h"
#include "device/transport.h"
#include "models/product_data.h"
#include "protocol/command_builders.h"
#include "protocol/key_channel.h"
#include "sim/model_profile.h"
#include "sim/printer_engine.h"
#include "support/sim_transport.h"

namespace vorn::test {

// What a scripted printer answers, read by read, and what it was sent, write by
// write. An empty piece is a read that finds nothing.
struct PrinterScript {
  std::deque<Bytes> pieces;
  std::vector<Bytes> writes;
  int openResult = kPrtOk;
  int writeResult = kPrtOk;
  int readResult = kPrtOk;
  int opens = 0;
  int reads = 0;

  Bytes written() const {
    Bytes all;
    for (const Bytes& write : writes) {
      AppendBytes(all, write);
    }
    return all;
  }
};

// A transport that plays a PrinterScript: the exact chunking a test needs.
class ScriptedTransport : public Transport {
 public:
  explicit ScriptedTransport(std::shared_ptr<PrinterScript> script) : script_(std::move(script)) {}
  int open() override {
    ++script_->opens;
    return script_->openResult;
  }
  void close() override {}
  int write(std::span<const std::uint8_t> bytes, std::size_t& sent) override {
    sent = 0;
    if (script_->writeResult != kPrtOk) {
      return script_->writeResult;
    }
    script_->writes.emplace_back(bytes.begin(), bytes.end());
    sent = bytes.size();
    return kPrtOk;
  }
  int read(std::span<std::uint8_t> buffer, std::size_t& received, const ReadTiming&,
           std::optional<std::uint8_t>) override {
    received = 0;
    ++script_->reads;
    if (script_->readResult != kPrtOk) {
      return script_->readResult;
    }
    if (script_->pieces.empty()) {
      return kPrtOk;
    }
    Bytes& piece = script_->pieces.front();
    received = std::min(buffer.size(), piece.size());
    std::copy_n(piece.begin(), received, buffer.begin());
    piece.erase(piece.begin(), piece.begin() + static_cast<std::ptrdiff_t>(received));
    if (piece.empty()) {
      script_->pieces.pop_front();
    }
    return kPrtOk;
  }
  std::string lastError() const override { return "scripted"; }

 private:
  std::shared_ptr<PrinterScript> script_;
};

class ScriptedFactory : public TransportFactory {
 public:
  std::unique_ptr<Transport> create(const PortSpec&) override { return std::make_unique<ScriptedTransport>(script); }
  std::shared_ptr<PrinterScript> script = std::make_shared<PrinterScript>();
};

// A key channel over a transport factory, with printer objects on all three
// back-ends. Common texts are their keys, so results read as "_Err_CheckSum".
struct ChannelParts {
  explicit ChannelParts(TransportFactory& transports) : printers(transports, selected, clock) {
    EXPECT_EQ(printers.TsplCreatePrinter(kSdkDefaultModelName), kPrtOk);
    EXPECT_EQ(printers.CpclCreatePrinter(kSdkDefaultModelName), kPrtOk);
    EXPECT_EQ(printers.EscCreatePrinter(kSdkDefaultModelName), kPrtOk);
  }

  std::vector<std::string> errorBoxes() const {
    std::vector<std::string> texts;
    for (const auto& shown : boxes.shown()) {
      texts.push_back(shown.text);
    }
    return texts;
  }

  SelectedPrinter selected;
  VirtualClock clock;
  ScriptedMessageBoxes boxes;
  MessageHelpers messages{boxes, [](std::string_view key) { return std::string(key); }, [] { return false; }};
  RunModes modes;
  PrinterLib printers;
  KeyChannel channel{printers, selected, clock, messages, modes, [](std::string_view key) { return std::string(key); }};
};

// The channel against the virtual printer.
struct SimChannel {
  explicit SimChannel(const sim::ModelProfile& profile = sim::DefaultProfile()) : engine(profile) {}
  sim::PrinterEngine engine;
  SimTransportFactory transports{engine};
  ChannelParts parts{transports};
  KeyChannel& channel = parts.channel;
};

// The channel against a scripted printer.
struct ScriptedChannel {
  explicit ScriptedChannel(std::deque<Bytes> pieces = {}) { transports.script->pieces = std::move(pieces); }
  ScriptedFactory transports;
  PrinterScript& script = *transports.script;
  ChannelParts parts{transports};
  KeyChannel& channel = parts.channel;
};

// The bytes of a text as sent.
inline Bytes B(std::string_view text) { return TextBytes(text); }

// The key prefix followed by a text.
inline Bytes KeyLine(std::string_view text) {
  Bytes line;
  AppendBytes(line, kKeyPrefix);
  AppendBytes(line, TextBytes(text));
  return line;
}

}  // namespace vorn::test
