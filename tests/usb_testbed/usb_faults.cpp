/*
 * Turns one --fault argument into a count on UsbFaults. The name must match a known fault whole or
 * be followed by "=", and the decimal digits after "=" set the count. pull-after demands a byte
 * count, while the other faults take 1 when no count is given.
 */
#include "usb_testbed/usb_faults.h"

#include <charconv>

namespace vorn::usbtest {

namespace {

// The count after "=", or `fallback` when there is none.
std::optional<std::size_t> countOf(const std::string& text, std::size_t nameLength, std::size_t fallback) {
  // No "=" part: with fallback 1, "hang" gives 1.
  if (text.size() == nameLength) {
    return fallback;
  }
  if (text[nameLength] != '=') {
    return std::nullopt;
  }
  std::size_t count = 0;
  const char* begin = text.data() + nameLength + 1;
  const char* end = text.data() + text.size();
  const auto [last, error] = std::from_chars(begin, end, count);
  // Rejects empty digits ("hang="), trailing text ("hang=3x") and values too large for size_t.
  if (error != std::errc() || last != end || begin == end) {
    return std::nullopt;
  }
  return count;
}

bool startsWith(const std::string& text, const std::string& name) {
  // Needs "=" or the end right after the name, so "stall-inx" does not match "stall-in".
  return text.compare(0, name.size(), name) == 0 && (text.size() == name.size() || text[name.size()] == '=');
}

}  // namespace

bool AddFault(UsbFaults& faults, const std::string& text) {
  struct Counted {
    const char* name;
    int UsbFaults::*count;
  };
  static constexpr Counted kCounted[] = {
      {"stall-in", &UsbFaults::inStalls},
      {"stall-out", &UsbFaults::outStalls},
      {"hang", &UsbFaults::hungReads},
      {"busy", &UsbFaults::busyClaims},
      {"refuse-detach", &UsbFaults::refusedDetaches},
  };
  if (startsWith(text, "pull-after")) {
    const auto bytes = countOf(text, std::string("pull-after").size(), 0);
    // A bare "pull-after" is refused, so its fallback of 0 is never used.
    if (!bytes || text.size() == std::string("pull-after").size()) {
      return false;
    }
    faults.pullAfterBytes = *bytes;
    return true;
  }
  for (const Counted& counted : kCounted) {
    if (startsWith(text, counted.name)) {
      const auto count = countOf(text, std::string(counted.name).size(), 1);
      if (!count) {
        return false;
      }
      faults.*counted.count = static_cast<int>(*count);
      return true;
    }
  }
  return false;
}

}  // namespace vorn::usbtest
