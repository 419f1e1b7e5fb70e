#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "params/rfid_settings.h"
#include "protocol/key_channel.h"

namespace vorn {

// Fixed waits of the tag operations, all taken in 50 ms steps through the clock.
inline constexpr int kRfidWaitStepMs = 50;
inline constexpr int kRfidReadWaitMs = 1000;
inline constexpr int kRfidWriteWaitMs = 3000;
inline constexpr int kRfidReadPollMs = 5000;
inline constexpr int kRfidVerifyPollMs = 6000;
inline constexpr int kRfidLevelAnswerWaitMs = 50;
inline constexpr int kRfidValueWaitMs = 200;

// The page-description lines some models need around a tag command.
inline constexpr std::string_view kRfidClsLine = "CLS\r\n";
inline constexpr std::string_view kRfidCpclHeaderLine = "! 0 200 200 240 1\r\n";
inline constexpr std::string_view kRfidPrintLine = "PRINT\r\n";

// Which level a write sets: its key, its limits and its range message.
struct RfidLevel {
  std::string_view key;
  int low;
  int high;
  const char* rangeKey;
};
extern const RfidLevel kRfidPowerLevel;
extern const RfidLevel kRfidRssiLevel;

// What a parameter read fills in; an unanswered key leaves its text empty.
struct RfidParameters {
  std::string power;
  std::string rssi;
  std::optional<std::string> version;
};

// The RFID dialog's exchanges with the printer. Each operation opens the key
// channel itself and closes it (destroying the printer object, keeping the
// handle) before it returns, whatever happened; messages are reported as the
// operation reaches them, so the window shows each at once. A failed open has
// been shown by the channel.
class RfidOperations {
 public:
  using Report = std::function<void(const RfidMessage&)>;
  // Takes the data a read brought, before its message is reported.
  using DataSink = std::function<void(const std::string&)>;

  RfidOperations(KeyChannel& channel, std::string_view prtBasName, Report report);

  const RfidModelTraits& traits() const { return traits_; }

  // Reads the tag; the data read when the printer gave it.
  std::optional<std::string> readTag(std::string_view lengthText, const DataSink& showData = {});
  // Writes `data` to the tag without reading it back. Data that is not
  // hexadecimal of even length (IsRfidHexData) is refused before anything is sent.
  void writeTag(std::string_view data);
  // Writes `data` and reads `lengthText` bytes back; the data read back, when
  // the answer held data. The read length is checked first, then the data as
  // for writeTag.
  std::optional<std::string> writeAndVerifyTag(std::string_view lengthText, std::string_view data,
                                               const DataSink& showData = {});
  RfidParameters readParameters();
  // Nothing is sent for a value outside the level's limits.
  void writeLevel(const RfidLevel& level, std::string_view text);
  void calibrate();

 private:
  [[nodiscard]] bool openForTag(const char* failureKey);
  [[nodiscard]] bool sendLine(std::string_view line);
  [[nodiscard]] bool sendTagCommand(const std::string& command);
  [[nodiscard]] bool sendTrailingLines();
  void waitInSteps(int milliseconds);
  Bytes pollAnswer(int limitMs);
  Bytes readOnce(std::size_t capacity);
  void drain();
  void error(const char* key, std::vector<std::string> values = {});
  void info(const char* key);

  KeyChannel& channel_;
  RfidModelTraits traits_;
  Report report_;
};

}  // namespace vorn
