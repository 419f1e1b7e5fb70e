/*
 * Builds the byte sequences of the text key commands. Each command is the key prefix, a verb ("do
 * ", "getval " or "setval "), a body converted to code page 936, and the line end. The public
 * builders only put the body together, joining names with single spaces and wrapping values in
 * quotes. They check nothing: the IsSendable predicates exist so that callers can refuse unsafe
 * input before building.
 */
#include "protocol/command_builders.h"

#include <string>

#include "core/code_page.h"
#include "core/text_helpers.h"

namespace vorn {

namespace {

// The prefix, the verb and the text after it in code page 936, then CR LF.
Bytes keyCommand(std::string_view verb, const std::string& text) {
  Bytes command;
  // Only the body goes through the code page conversion; the prefix, the verb and the line end are
  // copied as raw bytes.
  AppendBytes(command, kKeyPrefix);
  AppendBytes(command, TextBytes(verb));
  AppendBytes(command, TextToCodePage(text, kCodePageGbk));
  AppendBytes(command, kLineEnd);
  return command;
}

// The quotes are added without escaping, so a quote inside `text` would end the value early;
// callers check values with IsSendableValue first.
std::string quoted(std::string_view text) { return std::string("\"").append(text).append("\""); }

}  // namespace

void AppendBytes(Bytes& out, std::span<const std::uint8_t> bytes) {
  // The reserve is a single growth step; the copy itself stays a plain loop.
  out.reserve(out.size() + bytes.size());
  for (const std::uint8_t byte : bytes) {
    out.push_back(byte);
  }
}

// Quotes are allowed here because names arrive already quoted, for example "\"density\"".
bool IsSendableName(std::string_view name) { return name.find_first_of("\r\n") == std::string_view::npos; }

bool IsSendableValue(std::string_view value) { return value.find_first_of("\r\n\"") == std::string_view::npos; }

Bytes BuildKeyDo(std::string_view action) { return keyCommand("do ", std::string(action)); }

Bytes BuildKeyDoArg(std::string_view action, std::string_view arg) {
  // The action `"print"` with the argument `A` gives the body `"print" "A"`, which is sent after
  // "do ".
  return keyCommand("do ", std::string(action).append(" ").append(quoted(arg)));
}

Bytes BuildKeyDoArgs(std::string_view action, std::string_view first, std::string_view second) {
  return keyCommand("do ", std::string(action).append(" ").append(first).append(" ").append(quoted(second)));
}

Bytes BuildKeyGetVal(std::string_view key) { return keyCommand("getval ", std::string(key)); }

Bytes BuildKeySetVal(std::string_view key, std::string_view value, bool lower) {
  // Only the value is lowered; the key is sent unchanged.
  return keyCommand("setval ", std::string(key).append(" ").append(quoted(lower ? AsciiLower(value) : value)));
}

}  // namespace vorn
