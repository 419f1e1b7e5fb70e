#include "core/man_page.h"

namespace vorn {

namespace {

// A help line as troff shows it: backslashes escaped, and a line that would
// start a request (a leading "." or "'") protected by a zero-width character.
std::string TroffLine(std::string_view line) {
  std::string out;
  if (line.starts_with('.') || line.starts_with('\'')) out = "\\&";
  for (const char c : line) {
    if (c == '\\') {
      out += "\\e";
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

std::string ManPageOf(std::string_view program, std::string_view summary, std::string_view version,
                      std::string_view helpText) {
  std::string page = ".TH " + std::string(program) + " 1 \"\" \"" + std::string(program) + " " + std::string(version) +
                     "\" \"Vorn Label Utility\"\n";
  page += ".SH NAME\n" + std::string(program) + " \\- " + TroffLine(summary) + "\n";
  page += ".SH DESCRIPTION\n.nf\n";
  std::size_t start = 0;
  while (start < helpText.size()) {
    const std::size_t end = helpText.find('\n', start);
    const std::string_view line = helpText.substr(start, end == std::string_view::npos ? end : end - start);
    page += TroffLine(line) + "\n";
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  page += ".fi\n";
  return page;
}

}  // namespace vorn
