// Reads arbitrary bytes as an INI file of the program and checks what must hold
// for any file: lookups answer, an unchanged text stores back to the same
// bytes, and setting a value changes that value and nothing else.

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

#include "config/ini_document.h"
#include "config/ini_text.h"
#include "fuzz_require.h"

namespace {

// The names the starting corpus uses, so lookups and edits meet existing sections
// and keys (in other letter cases too) as well as missing ones.
constexpr std::string_view kSections[] = {"1033", "2052", "Main", "printer", ""};
constexpr std::string_view kKeys[] = {"FormMain_btnSet", "key", "KEY", "Port", "="};
constexpr std::string_view kValues[] = {"", "plain", " blanks ", "\"quoted\"", "'", "打印机"};

bool SameName(std::string_view left, std::string_view right) {
  return std::equal(left.begin(), left.end(), right.begin(), right.end(),
                    [](unsigned char a, unsigned char b) { return std::tolower(a) == std::tolower(b); });
}

}  // namespace

using vorn::fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  const auto decoded = vorn::DecodeIniText(bytes, vorn::kCodePageGbk);
  if (!decoded) {
    return 0;
  }
  const auto stored = vorn::EncodeIniText(decoded->text, decoded->format);
  Require(stored && std::equal(stored->begin(), stored->end(), bytes.begin(), bytes.end()));

  const vorn::IniDocument document(decoded->text);
  const std::string_view newValue = kValues[size % std::size(kValues)];
  for (const std::string_view section : kSections) {
    for (const std::string_view key : kKeys) {
      Require(!document.hasKey(section, key) || document.hasKeyIgnoreCase(section, key));
      Require(document.hasKeyIgnoreCase(section, key) || document.value(section, key).empty());

      const auto edited = document.withValue(section, key, newValue);
      Require(edited.has_value() == (key != "="));
      if (!edited) {
        continue;
      }
      const vorn::IniDocument reread(*edited);
      Require(reread.value(section, key) == newValue);
      Require(reread.hasKey(section, key) || document.hasKeyIgnoreCase(section, key));
      for (const std::string_view otherSection : kSections) {
        for (const std::string_view otherKey : kKeys) {
          const bool same = SameName(otherSection, section) && SameName(otherKey, key);
          Require(same || reread.value(otherSection, otherKey) == document.value(otherSection, otherKey));
        }
      }
      const auto editedBytes = vorn::EncodeIniText(*edited, decoded->format);
      Require(editedBytes.has_value() || decoded->format.encoding == vorn::IniEncoding::kAnsi);
    }
  }
  return 0;
}
