#pragma once

#include <string>
#include <vector>

namespace vorn {

inline constexpr const char* kCompanyPrinterListFileName = "CompanyPrinterList_Label.txt";

// The model names of a company model list: its non-blank lines in order, each
// kept as written. The file is decoded as the INI files are (a byte-order mark
// for UTF-8 or UTF-16, else well-formed UTF-8, else the system's ANSI code
// page), so a mark never becomes part of the first name. A file that is
// missing or cannot be decoded lists no model.
std::vector<std::string> ReadCompanyModelList(const std::string& path);

}  // namespace vorn
