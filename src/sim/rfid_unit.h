#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/bytes.h"
#include "sim/faults.h"

namespace vorn::sim {

// What a model's RFID unit is like.
struct RfidUnitProfile {
  // The unit carries out a job's tag commands when the label is printed
  // ("PRINT"), answering once for the job; otherwise each command at once.
  bool runsOnPrint = false;
  // What "rfid_version" answers.
  std::string version;
  // The data on the tag at first, two characters per byte.
  std::string tag;
};

// The RFID unit of the model, nothing for a model without one.
std::optional<RfidUnitProfile> RfidUnitOf(std::string_view model);

// The time a tag job takes unless the "rfid-delay" fault sets another.
inline constexpr int kRfidOperationMs = 400;
// The transmit power and RSSI levels the unit takes.
inline constexpr int kRfidPowerHighest = 150;
inline constexpr int kRfidRssiHighest = 255;

// The tag reader and writer of an RFID printer. Tag commands are the values of
// "rfid_wr": "r,h,2,1,N" reads N bytes (2N characters), "w,h,2,1,DATA" writes,
// "s,h,2,1,N,DATA" writes and reads N bytes back. A read answers the data
// without a closing byte, a write "ok" 00 "ok" 00. With no tag every command
// answers "error"; a tag that fails answers "NG" 00 "NG" 00 to a write and "NG"
// 00 otherwise. A command the unit cannot parse answers "NG" 00.
class RfidUnit {
 public:
  explicit RfidUnit(RfidUnitProfile profile);

  // "do" "rfid_print": a new job starts; commands kept from an earlier one
  // that never printed are dropped.
  void startJob();
  // A tag command; the answer when the unit carries it out now.
  std::optional<Bytes> command(std::string_view value, const SimFaults& faults);
  // The label is printed: the answer of the job's last command, when the unit
  // kept a job for it.
  std::optional<Bytes> print(const SimFaults& faults);
  void calibrate() { ++calibrations_; }

  const std::string& tag() const { return tag_; }
  int calibrations() const { return calibrations_; }
  const std::string& version() const { return profile_.version; }
  bool runsOnPrint() const { return profile_.runsOnPrint; }

 private:
  Bytes carryOut(std::string_view value, const SimFaults& faults);

  RfidUnitProfile profile_;
  std::string tag_;
  std::vector<std::string> job_;
  int calibrations_ = 0;
};

// The time a tag job takes under the faults.
int RfidOperationMs(const SimFaults& faults);

}  // namespace vorn::sim
