/*
 * Converts an INI file's bytes to UTF-8 text and back while remembering how the file stored them.
 * DecodeIniText picks the encoding from a byte-order mark, or else by trying UTF-8 and then the
 * ANSI code page, and returns it with the text as an IniTextFormat. EncodeIniText takes such a
 * format, rebuilds the bytes with the same mark, and decodes its own output to refuse any write
 * that would not read back as the given text.
 */
#include "config/ini_text.h"

#include <algorithm>
#include <array>

namespace vorn {
namespace {

constexpr std::array<std::uint8_t, 2> kUtf16LeMark = {0xFF, 0xFE};
constexpr std::array<std::uint8_t, 2> kUtf16BeMark = {0xFE, 0xFF};
constexpr std::array<std::uint8_t, 3> kUtf8Mark = {0xEF, 0xBB, 0xBF};

// Compares only the mark's N leading bytes; input shorter than the mark never matches.
template <std::size_t N>
bool StartsWith(std::span<const std::uint8_t> bytes, const std::array<std::uint8_t, N>& mark) {
  return bytes.size() >= N && std::equal(mark.begin(), mark.end(), bytes.begin());
}

// Shared last step of every decode path: a failed conversion or any NUL in the text makes the
// whole file undecodable.
std::optional<DecodedIniText> Decoded(std::optional<std::string> text, IniEncoding encoding, int ansiCodePage) {
  if (!text || text->find('\0') != std::string::npos) {
    return std::nullopt;
  }
  return DecodedIniText{std::move(*text), IniTextFormat{encoding, ansiCodePage}};
}

}  // namespace

std::optional<DecodedIniText> DecodeIniText(std::span<const std::uint8_t> bytes, int ansiCodePage) {
  if (bytes.size() > kMaxIniFileBytes) {
    return std::nullopt;
  }
  if (StartsWith(bytes, kUtf16LeMark)) {
    return Decoded(Utf16ToUtf8(bytes.subspan(kUtf16LeMark.size()), false), IniEncoding::kUtf16Le, ansiCodePage);
  }
  if (StartsWith(bytes, kUtf16BeMark)) {
    return Decoded(Utf16ToUtf8(bytes.subspan(kUtf16BeMark.size()), true), IniEncoding::kUtf16Be, ansiCodePage);
  }
  if (StartsWith(bytes, kUtf8Mark)) {
    return Decoded(CodePageToText(bytes.subspan(kUtf8Mark.size()), kCodePageUtf8), IniEncoding::kUtf8WithBom,
                   ansiCodePage);
  }
  // Tried before the ANSI code page, so ASCII-only text, and any bytes that happen to form valid
  // UTF-8, are reported as kUtf8.
  if (auto utf8 = CodePageToText(bytes, kCodePageUtf8)) {
    return Decoded(std::move(utf8), IniEncoding::kUtf8, ansiCodePage);
  }
  return Decoded(CodePageToText(bytes, ansiCodePage), IniEncoding::kAnsi, ansiCodePage);
}

std::optional<std::vector<std::uint8_t>> EncodeIniText(std::string_view text, const IniTextFormat& format) {
  std::vector<std::uint8_t> bytes;
  const auto append = [&bytes](std::span<const std::uint8_t> part) {
    bytes.insert(bytes.end(), part.begin(), part.end());
  };
  switch (format.encoding) {
    case IniEncoding::kUtf8:
      append(TextToCodePage(text, kCodePageUtf8));
      break;
    case IniEncoding::kUtf8WithBom:
      append(kUtf8Mark);
      append(TextToCodePage(text, kCodePageUtf8));
      break;
    case IniEncoding::kUtf16Le:
      append(kUtf16LeMark);
      append(Utf8ToUtf16(text, false));
      break;
    case IniEncoding::kUtf16Be:
      append(kUtf16BeMark);
      append(Utf8ToUtf16(text, true));
      break;
    case IniEncoding::kAnsi:
      append(TextToCodePage(text, format.ansiCodePage));
      break;
  }
  // Reading the bytes back is the one check that covers every way they could
  // differ: replaced characters, ANSI bytes that happen to form UTF-8, size.
  const auto readBack = DecodeIniText(bytes, format.ansiCodePage);
  // Only the text is compared, not the detected format, so ASCII-only text written as kAnsi reads
  // back as kUtf8 and is still accepted.
  if (!readBack || readBack->text != text) {
    return std::nullopt;
  }
  return bytes;
}

}  // namespace vorn
