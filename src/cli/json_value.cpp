/*
 * Builds JSON values in memory and writes them as one-line JSON text. A JsonValue holds one
 * variant alternative; set and push turn any other value into an empty object or array before
 * adding, and text walks the tree depth first through append. Every string and every object key
 * passes through JsonString, which checks each position with validSequenceLength, copies valid
 * multi-byte sequences, escapes single bytes through appendEscaped and replaces the rest. JsonHex
 * and JsonNumberOrText shape printer data for these values.
 */
#include "cli/json_value.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "core/bytes.h"

namespace vorn::cli {

namespace {

constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

// The length of the valid UTF-8 sequence at the start of `text`, or 0 when
// its first byte starts none: no overlong forms, no surrogates, nothing above
// U+10FFFF.
std::size_t validSequenceLength(std::string_view text) {
  const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  // These bounds apply to the second byte only, and the lead byte narrows them: E0 needs A0..BF
  // (no overlong three-byte forms), ED needs 80..9F (no surrogates), F0 needs 90..BF and F4 needs
  // 80..8F (nothing above U+10FFFF).
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text counts as invalid, so only its lead byte is replaced
  // and the caller resumes on the next byte.
  if (text.size() < length) return 0;
  if (byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
  }
  return length;
}

void appendEscaped(std::string& out, char c) {
  switch (c) {
    case '"':
      out.append("\\\"");
      return;
    case '\\':
      out.append("\\\\");
      return;
    case '\n':
      out.append("\\n");
      return;
    case '\r':
      out.append("\\r");
      return;
    case '\t':
      out.append("\\t");
      return;
    case '\b':
      out.append("\\b");
      return;
    case '\f':
      out.append("\\f");
      return;
    default:
      break;
  }
  const auto code = static_cast<unsigned char>(c);
  if (code < 0x20 || code == 0x7F) {
    char escaped[8];
    std::snprintf(escaped, sizeof escaped, "\\u%04x", code);
    out.append(escaped);
  } else {
    out.push_back(c);
  }
}

void appendNumber(std::string& out, double value) {
  // JSON has no infinity or NaN.
  if (!std::isfinite(value)) {
    out.append("null");
    return;
  }
  char text[32];
  // 17 significant digits read back as the same double, so 0.1 is written 0.10000000000000001; a
  // whole value such as 2.0 is written 2, without a point.
  std::snprintf(text, sizeof text, "%.17g", value);
  out.append(text);
}

}  // namespace

JsonValue& JsonValue::set(std::string_view key, JsonValue value) {
  if (!isObject()) value_ = Members{};
  auto& members = std::get<Members>(value_);
  // A linear search keeps insertion order; a repeated key overwrites its value in place instead of
  // adding a second member.
  for (auto& member : members) {
    if (member.first == key) {
      member.second = std::move(value);
      return *this;
    }
  }
  members.emplace_back(std::string(key), std::move(value));
  return *this;
}

JsonValue& JsonValue::push(JsonValue value) {
  if (!std::holds_alternative<Array>(value_)) value_ = Array{};
  std::get<Array>(value_).push_back(std::move(value));
  return *this;
}

const JsonValue::Members& JsonValue::members() const {
  static const Members kNone;
  return isObject() ? std::get<Members>(value_) : kNone;
}

std::string JsonValue::text() const {
  std::string out;
  append(out);
  return out;
}

void JsonValue::append(std::string& out) const {
  if (std::holds_alternative<std::nullptr_t>(value_)) {
    out.append("null");
  } else if (const bool* flag = std::get_if<bool>(&value_)) {
    out.append(*flag ? "true" : "false");
  } else if (const std::int64_t* whole = std::get_if<std::int64_t>(&value_)) {
    out.append(std::to_string(*whole));
  } else if (const double* number = std::get_if<double>(&value_)) {
    appendNumber(out, *number);
  } else if (const std::string* text = std::get_if<std::string>(&value_)) {
    out.append(JsonString(*text));
  } else if (const Array* items = std::get_if<Array>(&value_)) {
    out.push_back('[');
    for (std::size_t i = 0; i < items->size(); ++i) {
      if (i > 0) out.push_back(',');
      (*items)[i].append(out);
    }
    out.push_back(']');
  } else {
    const Members& all = std::get<Members>(value_);
    out.push_back('{');
    for (std::size_t i = 0; i < all.size(); ++i) {
      if (i > 0) out.push_back(',');
      out.append(JsonString(all[i].first)).push_back(':');
      all[i].second.append(out);
    }
    out.push_back('}');
  }
}

std::string JsonHex(std::span<const std::uint8_t> bytes) {
  std::string hex = BytesToHex(bytes);
  // The final character of BytesToHex's text is dropped; an empty input stays empty, and pop_back
  // is skipped.
  if (!hex.empty()) hex.pop_back();
  return hex;
}

JsonValue JsonNumberOrText(const std::string& text) {
  long long number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // All three checks must hold: "-12" becomes the number -12, while "", "12 ", "+12" and anything
  // beyond long long stay text.
  if (!text.empty() && error == std::errc() && end == text.data() + text.size()) return JsonValue(number);
  return JsonValue(text);
}

std::string JsonString(std::string_view text) {
  std::string out = "\"";
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = validSequenceLength(text.substr(i));
    if (length == 0) {
      // Only the offending byte is skipped: for C3 followed by 'A', C3 is replaced and 'A' is
      // written on the next step.
      out.append(kReplacementCharacter);
      ++i;
    } else if (length == 1) {
      appendEscaped(out, text[i]);
      ++i;
    } else {
      out.append(text.substr(i, length));
      i += length;
    }
  }
  out.push_back('"');
  return out;
}

}  // namespace vorn::cli
