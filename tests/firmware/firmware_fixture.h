/*
 * Shared helpers for the firmware tests: seeded byte generators build images and sectioned
 * packages, a writer puts them into a temporary directory, a recorder keeps every observer
 * callback, and FirmwareSim wires an in-process virtual printer to the key channel. FirmwareSim's
 * members are built in declaration order. The engine therefore exists before the transport factory
 * that refers to it, and the printer library exists before the key channel that takes it.
 * FaultsFrom turns one fault option into a fault set for FirmwareSim's constructor.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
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
#include "firmware/firmware_observer.h"
#include "models/product_data.h"
#include "protocol/key_channel.h"
#include "sim/faults.h"
#include "sim/model_profile.h"
#include "sim/printer_engine.h"
#include "support/sim_transport.h"
#include "support/temp_dir.h"

namespace vorn::test {

// A firmware image or package whose bytes differ from place to place.
inline Bytes FirmwareBytes(std::size_t size, std::uint8_t seed = 7) {
  // The same size and seed always give the same bytes, since the only state is a linear
  // congruential step started from the seed.
  Bytes bytes(size);
  std::uint32_t state = seed;
  for (auto& byte : bytes) {
    // Unsigned arithmetic wraps modulo 2^32; each byte takes bits 16 to 23 of the state rather
    // than its lowest byte.
    state = state * 1103515245U + 12345U;
    byte = static_cast<std::uint8_t>(state >> 16);
  }
  return bytes;
}

// A package section: a 76-byte header (first field `first`) and its data.
inline Bytes PackageSection(std::uint32_t size, std::string_view name, std::uint32_t first = 0,
                            std::uint32_t type = 1) {
  // Header layout: bytes 0-3 hold `first`, 4-7 the data size and 8-11 `type`, each little-endian;
  // the name starts at byte 12 and the version text at byte 44, and the rest stays zero.
  Bytes section(76, 0);
  for (int i = 0; i < 4; ++i) {
    section[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(first >> (8 * i));
    section[static_cast<std::size_t>(4 + i)] = static_cast<std::uint8_t>(size >> (8 * i));
    section[static_cast<std::size_t>(8 + i)] = static_cast<std::uint8_t>(type >> (8 * i));
  }
  std::copy(name.begin(), name.end(), section.begin() + 12);
  const std::string version = "V1.2";
  std::copy(version.begin(), version.end(), section.begin() + 44);
  // The data is seeded with the low byte of its size, so sections of different sizes carry
  // different data; a size of 0 adds nothing and leaves a bare 76-byte section.
  const Bytes data = FirmwareBytes(size, static_cast<std::uint8_t>(size));
  section.insert(section.end(), data.begin(), data.end());
  return section;
}

inline std::string WriteBytesFile(const TempDir& dir, const std::string& name, const Bytes& bytes) {
  const std::string path = (dir.path() / name).string();
  // The stream is closed when `out` leaves scope before the caller resumes, so the bytes are
  // written out by the time the path is used.
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return path;
}

// Everything a firmware engine told its window.
class FirmwareRecorder : public FirmwareObserver {
 public:
  // Each callback only appends, so tests see the calls in the order the engine made them.
  void onProgress(const TransferProgress& progress) override { progress_.push_back(progress); }
  void onFailure(const FirmwareFailure& failure) override { failures_.push_back(failure); }
  void onSuccess(const FirmwareSuccess& success) override { successes_.push_back(success); }

  std::vector<TransferProgress> progress_;
  std::vector<FirmwareFailure> failures_;
  std::vector<FirmwareSuccess> successes_;
};

// The virtual printer in process, with the key channel the firmware windows use.
struct FirmwareSim {
  // Faults default to none. The port string is set before the printer is created, and a failed
  // creation marks the test failed without stopping it.
  explicit FirmwareSim(sim::SimFaults faults = {}) : engine(sim::DefaultProfile(), faults) {
    selected.CurPortString = "NET,192.0.2.1";
    EXPECT_EQ(printers.TsplCreatePrinter(kSdkDefaultModelName), kPrtOk);
  }

  // Copies the journal's commands of one kind in journal order; the result is empty when none of
  // that kind were sent.
  std::vector<sim::JournalEntry> entries(sim::CommandKind kind) const {
    std::vector<sim::JournalEntry> found;
    for (const auto& entry : engine.journal().commands()) {
      if (entry.kind == kind) found.push_back(entry);
    }
    return found;
  }

  sim::PrinterEngine engine;
  SimTransportFactory transports{engine};
  SelectedPrinter selected;
  VirtualClock clock;
  ScriptedMessageBoxes boxes;
  // Text lookup returns each key unchanged, so tests compare text keys rather than translated
  // text; the second callable always answers false.
  MessageHelpers messages{boxes, [](std::string_view key) { return std::string(key); }, [] { return false; }};
  RunModes modes;
  PrinterLib printers{transports, selected, clock};
  // Declared last because it takes printers, selected, clock, messages and modes, which must
  // already be constructed.
  KeyChannel channel{printers, selected, clock, messages, modes, [](std::string_view key) { return std::string(key); }};
};

inline sim::SimFaults FaultsFrom(const char* option) {
  sim::SimFaults faults;
  // A rejected option fails the current test and names the option, but the fault set is still
  // returned.
  EXPECT_TRUE(sim::AddFault(faults, option)) << option;
  return faults;
}

}  // namespace vorn::test
