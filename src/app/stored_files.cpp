/*
 * Key-channel helpers for the printer's stored files: the storage prefix, capacity query and
 * formatting, polling after a delete, the download and delete commands, and the answer to an
 * announced download.
 */
#include "app/stored_files.h"

#include "core/text_helpers.h"
#include "protocol/key_commands.h"
#include "protocol/key_names.h"
#include "transfer/announcement.h"
#include "transfer/stored_files.h"

namespace vorn {

namespace {

// Between the polls after a delete, and how many there are at most.
constexpr int kDeletePollGapMs = 50;
constexpr int kDeletePolls = 11;

// The separator goes before each digit whose count of remaining digits is a multiple of three. For
// example, 1234567 with "," puts it at indexes 1 and 4, giving "1,234,567".
std::string grouped(long long value, std::string_view separator) {
  const std::string digits = std::to_string(value < 0 ? -value : value);
  std::string text = value < 0 ? "-" : "";
  for (std::size_t at = 0; at < digits.size(); ++at) {
    if (at > 0 && (digits.size() - at) % 3 == 0) text += separator;
    text += digits[at];
  }
  return text;
}

}  // namespace

// Any value other than kStorageRam gets "E_".
std::string StorageNamePrefix(int storage) { return storage == kStorageRam ? "R_" : "E_"; }

std::optional<StorageCapacity> QueryCapacity(KeyChannel& channel, int storage) {
  // A failed hold returns nothing before any key is asked.
  if (!channel.holdTsplPort()) return std::nullopt;
  const CapacityKeys keys = CapacityKeysOf(storage == kStorageRam);
  // Used is asked before remaining, and ParseCapacity takes them in that order.
  const std::string used = KeyGetVal(channel, keys.used);
  return ParseCapacity(used, KeyGetVal(channel, keys.remaining));
}

std::string CapacityText(std::string_view pattern, const StorageCapacity& capacity, std::string_view groupSeparator) {
  std::string text = ReplaceFirst(std::string(pattern), "{0}", grouped(capacity.remaining, groupSeparator));
  return ReplaceFirst(std::move(text), "{1}", grouped(capacity.used, groupSeparator));
}

bool AwaitDeleteDone(KeyChannel& channel) {
  for (int poll = 0; poll < kDeletePolls; ++poll) {
    // The sleep comes before each read, so a delete waits at most 11 × 50 = 550 ms.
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
  int result = 0;
  const bool ready = AwaitAnnouncementOk(channel.printers(), channel.clock(), result);
  // The result is stored even when the answer is not "OK".
  channel.selected().LastPortError = result;
  return ready;
}

}  // namespace vorn
