/*
 * Counts the characters of a UTF-8 name and refuses names that are too long or that hold a space
 * or a character above U+00FF.
 */
#include "params/file_name_check.h"

#include <string>

#include "core/text_helpers.h"

namespace vorn {

namespace {

constexpr std::size_t kLongestFileName = 32;

}  // namespace

std::optional<ParaMessage> CheckStoredFileName(std::string_view name, const TextLookup& langText) {
  std::size_t characters = 0;
  bool plain = true;
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    // Continuation bytes (10xxxxxx) are skipped, so each character counts once: "é" (C3 A9) counts
    // as 1.
    if ((byte & 0xC0) == 0x80) continue;
    ++characters;
    // A lead byte above C3 starts a character above U+00FF.
    if (byte == ' ' || byte > 0xC3) plain = false;
  }
  // Length is tested first, so a name that is both too long and holds a space reports only the
  // length.
  if (characters > kLongestFileName) {
    return ParaMessage{true, ReplaceFirst(langText("_Err_FileNameLength"), "%d", std::to_string(kLongestFileName + 1))};
  }
  if (!plain) return ParaMessage{true, langText("msgASCIIFileName")};
  return std::nullopt;
}

}  // namespace vorn
