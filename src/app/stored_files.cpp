#include "app/stored_files.h"

#include <charconv>

#include "core/bytes.h"
#include "protocol/key_commands.h"
#include "protocol/key_names.h"

namespace vorn {

namespace {

// Between the polls after a delete, and how many there are at most.
constexpr int kDeletePollGapMs = 50;
constexpr int kDeletePolls = 11;
// The printer's answer to an announced download.
constexpr int kReadyWaitMs = 100;
constexpr int kReadyReadTries = 2;
constexpr std::size_t kReadyLength = 2;

std::optional<std::int64_t> wholeNumber(std::string_view text) {
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string grouped(std::int64_t value, std::string_view separator) {
  const std::string digits = std::to_string(value < 0 ? -value : value);
  std::string text = value < 0 ? "-" : "";
  for (std::size_t at = 0; at < digits.size(); ++at) {
    if (at > 0 && (digits.size() - at) % 3 == 0) text += separator;
    text += digits[at];
  }
  return text;
}

std::string replaceFirst(std::string text, std::string_view placeholder, std::string_view value) {
  const std::size_t at = text.find(placeholder);
  if (at != std::string::npos) text.replace(at, placeholder.size(), value);
  return text;
}

}  // namespace

std::vector<StoredFile> ParseStoredFileList(std::string_view answer) {
  std::vector<StoredFile> files;
  while (!answer.empty()) {
    const std::size_t comma = answer.find(',');
    const std::string_view entry = answer.substr(0, comma);
    if (!entry.empty()) {
      files.push_back({entry.front() == 'R' ? kStorageRam : kStorageFlash,
                       std::string(entry.size() > 2 ? entry.substr(2) : std::string_view())});
    }
    if (comma == std::string_view::npos) break;
    answer.remove_prefix(comma + 1);
  }
  return files;
}

std::string StorageNamePrefix(int storage) { return storage == kStorageRam ? "R_" : "E_"; }

std::optional<StorageCapacity> QueryCapacity(KeyChannel& channel, int storage) {
  if (!channel.holdTsplPort()) return std::nullopt;
  const bool ram = storage == kStorageRam;
  const std::string used = KeyGetVal(channel, ram ? kValUseCapacityRam : kValUseCapacity);
  const std::string remaining = KeyGetVal(channel, ram ? kValRemainCapacityRam : kValRemainCapacity);
  const auto usedNumber = wholeNumber(used);
  const auto remainingNumber = wholeNumber(remaining);
  if (!usedNumber || !remainingNumber) return std::nullopt;
  return StorageCapacity{*usedNumber, *remainingNumber};
}

std::string CapacityText(std::string_view pattern, const StorageCapacity& capacity, std::string_view groupSeparator) {
  std::string text = replaceFirst(std::string(pattern), "{0}", grouped(capacity.remaining, groupSeparator));
  return replaceFirst(std::move(text), "{1}", grouped(capacity.used, groupSeparator));
}

bool AwaitDeleteDone(KeyChannel& channel) {
  for (int poll = 0; poll < kDeletePolls; ++poll) {
    channel.clock().sleepMs(kDeletePollGapMs);
    if (KeyGetVal(channel, "") == "OK") return true;
  }
  return false;
}

bool SendKeyDownload(KeyChannel& channel, std::string_view fileClass, std::string_view storedName) {
  return KeyDoArgs(channel, kDoDownload, fileClass, storedName);
}

bool SendDelete(KeyChannel& channel, std::string_view fileClass, std::string_view storedName) {
  return KeyDoArgs(channel, kDoDelete, fileClass, storedName);
}

bool ReadDownloadReady(KeyChannel& channel) {
  channel.clock().sleepMs(kReadyWaitMs);
  Bytes answer;
  std::size_t count = 0;
  channel.selected().LastPortError =
      channel.printers().TsplReadDataRetry(answer, kReadyLength, count, kReadyWaitMs, kReadyReadTries);
  return count == kReadyLength && answer.size() >= kReadyLength && answer[0] == 'O' && answer[1] == 'K';
}

}  // namespace vorn
