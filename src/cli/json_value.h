#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace vorn::cli {

// A JSON value as vornctl reports it: null, a boolean, a whole or decimal
// number, a text, an array, or an object whose keys keep the order they were
// first set in. Written on one line by text().
class JsonValue {
 public:
  using Array = std::vector<JsonValue>;
  using Members = std::vector<std::pair<std::string, JsonValue>>;

  JsonValue() = default;
  JsonValue(std::nullptr_t) {}
  JsonValue(bool value) : value_(value) {}
  JsonValue(int value) : value_(static_cast<std::int64_t>(value)) {}
  JsonValue(long value) : value_(static_cast<std::int64_t>(value)) {}
  JsonValue(long long value) : value_(static_cast<std::int64_t>(value)) {}
  JsonValue(unsigned value) : value_(static_cast<std::int64_t>(value)) {}
  JsonValue(unsigned long value) : value_(static_cast<std::int64_t>(value)) {}
  JsonValue(unsigned long long value) : value_(static_cast<std::int64_t>(value)) {}
  JsonValue(double value) : value_(value) {}
  JsonValue(std::string value) : value_(std::move(value)) {}
  JsonValue(std::string_view value) : value_(std::string(value)) {}
  JsonValue(const char* value) : value_(std::string(value)) {}

  [[nodiscard]] static JsonValue array() { return JsonValue(Array{}); }
  [[nodiscard]] static JsonValue object() { return JsonValue(Members{}); }

  // Sets the member `key` of an object (a value that is not one becomes an
  // empty object first); a key set again keeps its place.
  JsonValue& set(std::string_view key, JsonValue value);
  // Appends to an array (a value that is not one becomes an empty array first).
  JsonValue& push(JsonValue value);

  [[nodiscard]] bool isObject() const { return std::holds_alternative<Members>(value_); }
  // The members of an object; none for any other value.
  [[nodiscard]] const Members& members() const;

  // The value as JSON text on one line, without spaces.
  [[nodiscard]] std::string text() const;

 private:
  explicit JsonValue(Array value) : value_(std::move(value)) {}
  explicit JsonValue(Members value) : value_(std::move(value)) {}
  void append(std::string& out) const;

  std::variant<std::nullptr_t, bool, std::int64_t, double, std::string, Array, Members> value_;
};

// Bytes as upper-case hexadecimal pairs with one blank between them
// ("1B 1B 08"), as vornctl takes and prints them.
[[nodiscard]] std::string JsonHex(std::span<const std::uint8_t> bytes);

// A printer's answer as a whole number when it is one (digits, perhaps a
// leading minus), else as the text it is.
[[nodiscard]] JsonValue JsonNumberOrText(const std::string& text);

// `text` as a JSON string with its quotes. Valid UTF-8 passes through as it
// is; quotes, backslashes and control characters are escaped (\", \\, \n, \r,
// \t, \b, \f, else \u00XX); a byte that does not belong to a valid UTF-8
// sequence becomes U+FFFD, the replacement character, so the text is always
// valid JSON.
[[nodiscard]] std::string JsonString(std::string_view text);

}  // namespace vorn::cli
