/*
 * Takes key channel text apart by blanks and double quotes. ParseKeyLine splits off a verb, a name
 * and the rest, and ArgumentWords splits that rest into words. Both rely on skipBlanks and
 * takeWord shortening the view they are handed.
 */
#include "sim/key_line.h"

namespace vorn::sim {

namespace {

std::string_view skipBlanks(std::string_view text) {
  // Only spaces count as blanks; text that holds nothing but spaces becomes empty.
  const auto first = text.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string_view{} : text.substr(first);
}

// Splits off the leading word: a quoted word ends at its closing quote, any
// other at the next blank.
std::string_view takeWord(std::string_view& text, bool quoted) {
  const std::size_t from = quoted ? 1 : 0;
  const auto end = text.find(quoted ? '"' : ' ', from);
  const std::string_view word = text.substr(from, end == std::string_view::npos ? text.npos : end - from);
  // A quoted word also drops its closing quote; a quoted word without one takes all the rest, so
  // `"abc` gives abc and leaves nothing.
  text = end == std::string_view::npos ? std::string_view{} : text.substr(end + (quoted ? 1 : 0));
  return word;
}

}  // namespace

KeyLine ParseKeyLine(std::string_view body) {
  KeyLine line;
  std::string_view rest = skipBlanks(body);
  line.verb = takeWord(rest, false);
  rest = skipBlanks(rest);
  // The verb is never read as quoted, but the name may be: `setval "speed" 5` gives verb setval,
  // name speed and arguments 5.
  line.name = takeWord(rest, !rest.empty() && rest.front() == '"');
  line.arguments = skipBlanks(rest);
  return line;
}

std::vector<std::string> ArgumentWords(std::string_view arguments) {
  std::vector<std::string> words;
  std::string_view rest = skipBlanks(arguments);
  while (!rest.empty()) {
    words.emplace_back(takeWord(rest, rest.front() == '"'));
    rest = skipBlanks(rest);
  }
  return words;
}

std::string Unquoted(std::string_view text) {
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
    text = text.substr(1, text.size() - 2);
  }
  return std::string(text);
}

}  // namespace vorn::sim
