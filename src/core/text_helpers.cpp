/*
 * Plain substring tests over model lists and message texts, with case folded for ASCII letters
 * only. IsValidIPv4 combines the dot count with inet_pton.
 */
#include "core/text_helpers.h"

#include <arpa/inet.h>

#include <algorithm>

namespace vorn {

namespace {

char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool InList(std::string_view name, std::string_view list) {
  std::string needle;
  needle.reserve(name.size() + 2);
  // Example: name "A1" searches for ",A1,", so ",A10,B," does not match but ",A1,B," does.
  needle.append(",").append(name).append(",");
  return list.find(needle) != std::string_view::npos;
}

bool InListTail(std::string_view name, std::string_view list) {
  std::string needle(name);
  needle.push_back(',');
  return list.find(needle) != std::string_view::npos;
}

int CountOccurrences(std::string_view part, std::string_view text) {
  if (part.empty()) {
    return 0;
  }
  const std::string foldedPart = AsciiLower(part);
  const std::string foldedText = AsciiLower(text);
  int count = 0;
  // Resuming after the whole match keeps counts non-overlapping: "aa" in "AAAA" gives 2, not 3.
  for (std::size_t at = foldedText.find(foldedPart); at != std::string::npos;
       at = foldedText.find(foldedPart, at + foldedPart.size())) {
    ++count;
  }
  return count;
}

bool IsValidIPv4(std::string_view text) {
  if (CountOccurrences(".", text) != 3) {
    return false;
  }
  // A text that fails the dot count never reaches inet_pton; the copy gives it the zero-terminated
  // string it needs.
  const std::string address(text);
  in_addr parsed{};
  return inet_pton(AF_INET, address.c_str(), &parsed) == 1;
}

std::string ReplaceFirst(std::string text, std::string_view part, std::string_view value) {
  // An empty part would match at position 0, so it is treated as not occurring.
  const std::size_t at = part.empty() ? std::string::npos : text.find(part);
  if (at != std::string::npos) {
    text.replace(at, part.size(), value);
  }
  return text;
}

std::string AsciiLower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(), lowerAscii);
  return lower;
}

}  // namespace vorn
