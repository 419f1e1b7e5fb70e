/*
 * Converts text between UTF-8 and numbered code pages: UTF-8 and UTF-16 by hand, and every other
 * code page through an iconv descriptor named "CP<n>". Utf8SequenceAt is the one decoder behind
 * validation, cleaning, UTF-16 output and locating where iconv stopped. Outgoing text is first
 * made well-formed, so an EILSEQ from iconv can only mean a character the target lacks; that
 * character is skipped by its UTF-8 length and then replaced or noted before conversion resumes.
 * Incoming bytes get no replacement: any invalid sequence empties the whole result.
 */
#include "core/code_page.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>

namespace vorn {
namespace {

// Read by SystemAnsiCodePage; unset, non-numeric, zero or negative values fall back to GBK.
constexpr const char* kAnsiCodePageVariable = "VORN_ANSI_CODEPAGE";
constexpr char32_t kReplacement = U'?';

// Length of the well-formed UTF-8 sequence starting at `pos` (its code point in
// `codePoint`), or 0 when the bytes there are not one.
std::size_t Utf8SequenceAt(std::string_view text, std::size_t pos, char32_t& codePoint) {
  // Bytes are read as unsigned so lead and continuation tests compare against 0x80 and above
  // rather than negative chars.
  const auto byteAt = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byteAt(pos);
  if (lead < 0x80) {
    codePoint = lead;
    return 1;
  }
  std::size_t length = 0;
  char32_t smallest = 0;
  // Leads 0xC0 and 0xC1 could only start overlong two-byte forms and 0xF5 and above exceed
  // U+10FFFF, so they fall to the else branch together with stray continuation bytes.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    codePoint = lead & 0x1F;
    smallest = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    codePoint = lead & 0x0F;
    smallest = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    codePoint = lead & 0x07;
    smallest = 0x10000;
  } else {
    return 0;
  }
  // Callers always pass pos below the size, so the subtraction cannot wrap; a sequence cut off by
  // the end of the text is invalid.
  if (text.size() - pos < length) {
    return 0;
  }
  for (std::size_t i = 1; i < length; ++i) {
    const unsigned char next = byteAt(pos + i);
    if ((next & 0xC0) != 0x80) {
      return 0;
    }
    // Each continuation adds six bits: E4 B8 AD gives 0x4, then 0x138, then 0x4E2D.
    codePoint = (codePoint << 6) | (next & 0x3F);
  }
  const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
  // The smallest-value test rejects overlong forms such as E0 80 80, which decodes to 0;
  // surrogates and values above U+10FFFF are not characters UTF-8 may carry.
  if (codePoint < smallest || codePoint > 0x10FFFF || surrogate) {
    return 0;
  }
  return length;
}

// Callers pass values already checked to be at most U+10FFFF and not surrogates, so four bytes
// always suffice.
void AppendUtf8(std::string& out, char32_t codePoint) {
  if (codePoint < 0x80) {
    out.push_back(static_cast<char>(codePoint));
  } else if (codePoint < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  } else if (codePoint < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
    out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
    out.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  }
}

// Big endian puts the high byte first: unit 0x4E2D becomes 4E 2D big endian and 2D 4E little
// endian.
void AppendUtf16(std::vector<std::uint8_t>& out, char16_t unit, bool bigEndian) {
  const auto high = static_cast<std::uint8_t>(unit >> 8);
  const auto low = static_cast<std::uint8_t>(unit & 0xFF);
  out.push_back(bigEndian ? high : low);
  out.push_back(bigEndian ? low : high);
}

// The text with every byte that is not part of well-formed UTF-8 replaced by "?".
std::string WithoutInvalidUtf8(std::string_view text) {
  // Well-formed text is copied as it stands, with no byte-by-byte walk.
  if (IsValidUtf8(text)) {
    return std::string(text);
  }
  std::string out;
  out.reserve(text.size());
  for (std::size_t pos = 0; pos < text.size();) {
    char32_t codePoint = 0;
    const std::size_t length = Utf8SequenceAt(text, pos, codePoint);
    // Only one byte is replaced and skipped, so a valid sequence right after a bad byte survives,
    // and each byte of a broken sequence becomes its own "?".
    if (length == 0) {
      out.push_back(static_cast<char>(kReplacement));
      ++pos;
    } else {
      out.append(text.substr(pos, length));
      pos += length;
    }
  }
  return out;
}

std::vector<std::uint8_t> AsBytes(std::string_view text) { return std::vector<std::uint8_t>(text.begin(), text.end()); }

// One iconv conversion descriptor, closed when the object goes away. A
// descriptor keeps shift state, so each conversion makes its own.
class Iconv {
 public:
  // iconv_open returns (iconv_t)-1 on failure, which valid() tests; the target name comes first,
  // as iconv expects.
  Iconv(const std::string& to, const std::string& from) : handle_(iconv_open(to.c_str(), from.c_str())) {}
  ~Iconv() {
    if (valid()) {
      iconv_close(handle_);
    }
  }
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;

  bool valid() const { return handle_ != reinterpret_cast<iconv_t>(-1); }

  // Converts `input` from `consumed` on, appending to `output`, and moves
  // `consumed` past what was converted. Returns 0 when all of it was
  // converted, else the errno that stopped it (EILSEQ: a sequence that cannot
  // be converted starts at `consumed`; EINVAL: the input ends inside one).
  int convert(std::string_view input, std::size_t& consumed, std::string& output) {
    // iconv's interface takes non-const input pointers but never writes through them.
    char* in = const_cast<char*>(input.data()) + consumed;
    // consumed is recomputed from what iconv left, so after EILSEQ it points at the first byte of
    // the offending sequence.
    std::size_t inLeft = input.size() - consumed;
    const int error = run(&in, &inLeft, output);
    consumed = input.size() - inLeft;
    return error;
  }

  // Appends what returns a stateful code page to its initial state.
  int finish(std::string& output) { return run(nullptr, nullptr, output); }

 private:
  // Each pass makes room for at least 64 bytes, or four per remaining input byte; on E2BIG it
  // loops with iconv's advanced pointers so the rest converts into fresh room, and any other
  // result ends the loop.
  int run(char** in, std::size_t* inLeft, std::string& output) {
    while (true) {
      const std::size_t used = output.size();
      // For a finish call inLeft is null, so only the 64-byte minimum applies.
      const std::size_t room = std::max<std::size_t>(64, inLeft == nullptr ? 0 : *inLeft * 4);
      output.resize(used + room);
      char* out = output.data() + used;
      std::size_t outLeft = room;
      const std::size_t result = iconv(handle_, in, inLeft, &out, &outLeft);
      const int error = result == static_cast<std::size_t>(-1) ? errno : 0;
      // Trims the output to what iconv actually wrote before returning or growing it again.
      output.resize(used + room - outLeft);
      if (error != E2BIG) {
        return error;
      }
    }
  }

  iconv_t handle_;
};

// 936 becomes "CP936"; whether iconv knows that name shows only through Iconv::valid.
std::string IconvName(int codePage) { return "CP" + std::to_string(codePage); }

}  // namespace

int SystemAnsiCodePage() {
  const char* configured = std::getenv(kAnsiCodePageVariable);
  if (configured != nullptr) {
    const std::string_view text(configured);
    int codePage = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), codePage);
    // from_chars must reach the end of the text, so "936x" or " 936" is refused and GBK is used
    // instead.
    if (error == std::errc() && end == text.data() + text.size() && codePage > 0) {
      return codePage;
    }
  }
  return kCodePageGbk;
}

bool IsValidUtf8(std::string_view text) {
  for (std::size_t pos = 0; pos < text.size();) {
    // ASCII bytes skip the decoder; every other byte must start a complete, well-formed sequence
    // or the text is rejected.
    if (static_cast<unsigned char>(text[pos]) < 0x80) {
      ++pos;
      continue;
    }
    char32_t codePoint = 0;
    const std::size_t length = Utf8SequenceAt(text, pos, codePoint);
    if (length == 0) {
      return false;
    }
    pos += length;
  }
  return true;
}

std::optional<std::string> Utf16ToUtf8(std::span<const std::uint8_t> bytes, bool bigEndian) {
  if (bytes.size() % 2 != 0) {
    return std::nullopt;
  }
  // Example: bytes 2D 4E read little endian give unit 0x4E2D.
  const auto unitAt = [&](std::size_t i) {
    const std::uint8_t first = bytes[2 * i];
    const std::uint8_t second = bytes[2 * i + 1];
    return static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
  };
  const std::size_t units = bytes.size() / 2;
  std::string out;
  out.reserve(units + units / 2);
  for (std::size_t i = 0; i < units; ++i) {
    const char16_t unit = unitAt(i);
    // A low surrogate with no high surrogate before it is unpaired.
    if (unit >= 0xDC00 && unit <= 0xDFFF) {
      return std::nullopt;
    }
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      // A high surrogate in the last unit has no partner.
      if (i + 1 == units) {
        return std::nullopt;
      }
      const char16_t low = unitAt(++i);
      if (low < 0xDC00 || low > 0xDFFF) {
        return std::nullopt;
      }
      // Pair D83D DE00 gives 0x10000 + ((0x3D << 10) | 0x200) = 0x1F600.
      AppendUtf8(out, 0x10000 + ((static_cast<char32_t>(unit - 0xD800) << 10) | (low - 0xDC00)));
    } else {
      AppendUtf8(out, unit);
    }
  }
  return out;
}

std::vector<std::uint8_t> Utf8ToUtf16(std::string_view utf8Text, bool bigEndian) {
  std::vector<std::uint8_t> out;
  // Two output bytes per input byte is always enough: one to three UTF-8 bytes make one unit, four
  // make two, and each bad byte makes one "?" unit.
  out.reserve(utf8Text.size() * 2);
  for (std::size_t pos = 0; pos < utf8Text.size();) {
    char32_t codePoint = 0;
    const std::size_t length = Utf8SequenceAt(utf8Text, pos, codePoint);
    if (length == 0) {
      codePoint = kReplacement;
    }
    // An invalid byte advances by one, so each bad byte costs exactly one "?" unit.
    pos += std::max<std::size_t>(length, 1);
    // U+1F600 has offset 0xF600, which splits into high 0xD800 + 0x3D and low 0xDC00 + 0x200.
    if (codePoint >= 0x10000) {
      const char32_t offset = codePoint - 0x10000;
      AppendUtf16(out, static_cast<char16_t>(0xD800 + (offset >> 10)), bigEndian);
      AppendUtf16(out, static_cast<char16_t>(0xDC00 + (offset & 0x3FF)), bigEndian);
    } else {
      AppendUtf16(out, static_cast<char16_t>(codePoint), bigEndian);
    }
  }
  return out;
}

std::vector<std::uint8_t> TextToCodePage(std::string_view utf8Text, int codePage) {
  // UTF-16 skips the cleaning step because Utf8ToUtf16 replaces invalid bytes itself.
  if (codePage == kCodePageUtf16Le || codePage == kCodePageUtf16Be) {
    return Utf8ToUtf16(utf8Text, codePage == kCodePageUtf16Be);
  }
  const std::string text = WithoutInvalidUtf8(utf8Text);
  if (codePage == kCodePageUtf8) {
    return AsBytes(text);
  }
  Iconv converter(IconvName(codePage), "UTF-8");
  if (!converter.valid()) {
    // A code page iconv cannot open leaves the cleaned UTF-8 bytes unchanged.
    return AsBytes(text);
  }
  std::string out;
  std::size_t consumed = 0;
  // The text is well-formed here, so iconv stops only at characters the code
  // page cannot hold; each of them becomes one "?" and conversion goes on.
  while (converter.convert(text, consumed, out) == EILSEQ) {
    char32_t codePoint = 0;
    // Skips the whole UTF-8 sequence of the character iconv refused; the max keeps the loop moving
    // even when decoding yields 0.
    consumed += std::max<std::size_t>(Utf8SequenceAt(text, consumed, codePoint), 1);
    std::size_t replacementConsumed = 0;
    // The "?" goes through the converter so a stateful code page stays in step; if the code page
    // cannot take it, a raw "?" is appended instead.
    if (converter.convert("?", replacementConsumed, out) != 0) {
      out.push_back('?');
    }
  }
  // Appends any sequence needed to return a stateful code page to its initial state before the
  // bytes are handed back.
  converter.finish(out);
  return AsBytes(out);
}

std::string UnencodableCharacters(std::string_view utf8Text, int codePage) {
  std::string missing;
  // A character already in the list is not added again, which keeps first-occurrence order.
  const auto note = [&](std::string_view character) {
    if (missing.find(character) == std::string::npos) missing.append(character);
  };
  std::string text;
  // Invalid bytes are noted as U+FFFD and dropped, so iconv sees only well-formed text and stops
  // only at characters the code page lacks.
  for (std::size_t pos = 0; pos < utf8Text.size();) {
    char32_t codePoint = 0;
    const std::size_t length = Utf8SequenceAt(utf8Text, pos, codePoint);
    if (length == 0) {
      note("\xEF\xBF\xBD");
      ++pos;
    } else {
      text.append(utf8Text.substr(pos, length));
      pos += length;
    }
  }
  // These encodings hold every character, so only the U+FFFD entry can be reported.
  if (codePage == kCodePageUtf8 || codePage == kCodePageUtf16Le || codePage == kCodePageUtf16Be) {
    return missing;
  }
  Iconv converter(IconvName(codePage), "UTF-8");
  if (!converter.valid()) {
    return missing;
  }
  std::string out;
  std::size_t consumed = 0;
  // Unlike TextToCodePage, nothing is written in place of the refused character; its bytes are
  // noted and skipped, and the converted output itself is never returned.
  while (converter.convert(text, consumed, out) == EILSEQ) {
    char32_t codePoint = 0;
    const std::size_t length = std::max<std::size_t>(Utf8SequenceAt(text, consumed, codePoint), 1);
    note(std::string_view(text).substr(consumed, length));
    consumed += length;
  }
  return missing;
}

std::optional<std::string> CodePageToText(std::span<const std::uint8_t> bytes, int codePage) {
  if (codePage == kCodePageUtf16Le || codePage == kCodePageUtf16Be) {
    return Utf16ToUtf8(bytes, codePage == kCodePageUtf16Be);
  }
  // The bytes are viewed as chars in place, with no copy, for iconv and the UTF-8 check.
  const std::string_view input(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  const auto asUtf8 = [&]() -> std::optional<std::string> {
    if (!IsValidUtf8(input)) {
      return std::nullopt;
    }
    return std::string(input);
  };
  if (codePage == kCodePageUtf8) {
    return asUtf8();
  }
  Iconv converter("UTF-8", IconvName(codePage));
  if (!converter.valid()) {
    return asUtf8();
  }
  std::string out;
  std::size_t consumed = 0;
  // Any stop fails the whole conversion, whether EILSEQ or EINVAL for a multibyte sequence cut off
  // at the end; finish must also succeed.
  if (converter.convert(input, consumed, out) != 0 || converter.finish(out) != 0) {
    return std::nullopt;
  }
  return out;
}

}  // namespace vorn
