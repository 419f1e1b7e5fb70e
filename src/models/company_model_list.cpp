/*
 * Splits a decoded text file into its non-blank lines in file order, keeping each line's text as
 * is; a read or decode failure gives an empty list.
 */
#include "models/company_model_list.h"

#include <string_view>

#include "config/ini_text.h"
#include "core/bytes.h"
#include "core/code_page.h"

namespace vorn {

std::vector<std::string> ReadCompanyModelList(const std::string& path) {
  std::vector<std::string> models;
  const auto bytes = ReadFileBytes(path);
  const auto decoded = bytes ? DecodeIniText(*bytes, SystemAnsiCodePage()) : std::nullopt;
  if (!decoded) {
    return models;
  }
  std::string_view text = decoded->text;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // Handles CRLF endings by removing one trailing '\r'.
    if (line.ends_with('\r')) {
      line.remove_suffix(1);
    }
    if (line.find_first_not_of(" \t\v\f") != std::string_view::npos) {
      models.emplace_back(line);
    }
    // On the last line end is npos, so the rest is consumed and the loop ends.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
  return models;
}

}  // namespace vorn
