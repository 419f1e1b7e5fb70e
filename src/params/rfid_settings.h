#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vorn {

// The RFID settings dialog's decisions: the tag commands, the checks of what
// the operator typed, how the printer's answers become verdicts, and the log.

inline constexpr int kRfidMaxReadLength = 12;
inline constexpr std::string_view kRfidDefaultReadLength = "12";
// Two characters per byte of tag data.
inline constexpr int kRfidWriteCapacity = 2 * kRfidMaxReadLength;
inline constexpr int kRfidPowerMin = 0;
inline constexpr int kRfidPowerMax = 150;
inline constexpr int kRfidRssiMin = 0;
inline constexpr int kRfidRssiMax = 255;
inline constexpr std::size_t kRfidLogLimit = 1000;
// What the write field holds at first in debug mode.
inline constexpr std::string_view kRfidDebugSample = "ABcd0123000043212222DCBA";

// The message keys of the dialog.
inline constexpr const char* kRfidBadReadLength = "Lang00010001";
inline constexpr const char* kRfidReadFailed = "Lang00010002";
inline constexpr const char* kRfidReadDone = "Lang00010003";
inline constexpr const char* kRfidWriteFailed = "Lang00010004";
inline constexpr const char* kRfidWriteOk = "Lang00010005";
inline constexpr const char* kRfidWriteSent = "Lang00010006";
inline constexpr const char* kRfidInputLength = "Lang00010007";
inline constexpr const char* kRfidSendFailed = "Lang00010008";
inline constexpr const char* kRfidSent = "Lang00010009";
inline constexpr const char* kRfidSentWait = "Lang00010010";
inline constexpr const char* kRfidPowerRange = "Lang00010011";
inline constexpr const char* kRfidRssiRange = "Lang00010012";
inline constexpr const char* kRfidBadHexData = "FormRfidSet_Err_HexData";

// How the model's RFID unit is driven (the five model lists).
struct RfidModelTraits {
  bool sendsCls = true;
  bool cpclHeader = false;
  bool printLine = false;
  bool splitVerify = false;
  bool reportsVersion = false;

  bool operator==(const RfidModelTraits&) const = default;
};
RfidModelTraits RfidTraitsOf(std::string_view prtBasName);

// The values of "rfid_wr": read n bytes, write data, write data and read n
// bytes back.
std::string RfidReadCommand(int length);
std::string RfidWriteCommand(std::string_view data);
std::string RfidWriteVerifyCommand(int length, std::string_view data);

// The read length typed, trimmed: a whole, even number from 1 to 12; nothing
// otherwise.
std::optional<int> CheckRfidReadLength(std::string_view text);
// The data typed for a tag write, which the printer takes as hexadecimal:
// the digits "0"-"9" and "A"-"F" (in either case), two for each byte.
[[nodiscard]] bool IsRfidHexData(std::string_view data);
// A power or RSSI level typed: the trimmed text when it is a whole number
// from `low` to `high`, nothing otherwise.
std::optional<std::string> CheckRfidLevel(std::string_view text, int low, int high);

// The bytes shown beside the write field for `characters` typed: half of
// them, nothing for an odd count (the label is then emptied).
std::optional<std::size_t> RfidInputBytes(std::size_t characters);

// A message of the dialog: its key, its box, and the values of its "%s"
// placeholders in order.
struct RfidMessage {
  bool isError = false;
  const char* key = nullptr;
  std::vector<std::string> values;

  bool operator==(const RfidMessage& other) const;
};
// The message's text: `text` with each "%s" replaced by the next value.
std::string FillRfidMessage(std::string_view text, const std::vector<std::string>& values);

// The answer of a tag read: the data (every byte one character), or nothing
// when the read failed (no answer, "NG" and a 00 byte in any case, exactly
// "error").
std::optional<std::string> EvaluateRfidRead(std::span<const std::uint8_t> answer);
// The message key of a write-only answer.
const char* EvaluateRfidWrite(std::span<const std::uint8_t> answer);
// A write-and-verify answer: the data read back (when the answer held data)
// and the message key.
struct RfidVerifyVerdict {
  std::optional<std::string> dataRead;
  const char* key = nullptr;
};
RfidVerifyVerdict EvaluateRfidVerify(std::span<const std::uint8_t> answer, std::string_view written);
// A power or RSSI write: "ok" in any case after leaving out 00 bytes means
// written, anything else only sent.
const char* EvaluateRfidLevelAnswer(std::span<const std::uint8_t> answer);

// The dialog's log: each tag read adds "NNN:data", numbered from the lines
// already there; a log of more than 1000 lines is emptied first.
class RfidLog {
 public:
  void add(std::string_view data);
  const std::vector<std::string>& lines() const { return lines_; }
  // All lines, each ended by a line feed.
  std::string text() const;

 private:
  std::vector<std::string> lines_;
};

}  // namespace vorn
