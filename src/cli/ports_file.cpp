/*
 * Reads a ports file line by line and turns each meaningful line into a port string. The whole
 * file is rejected at the first bad or repeated port. A printer-list line is reduced to its port
 * field before the check. RepeatedPort gives the same duplicate check for a list built elsewhere.
 */
#include "cli/ports_file.h"

#include <fstream>
#include <set>

#include "config/printer_list.h"
#include "device/port_string.h"

namespace vorn::cli {

namespace {

// Strips spaces, tabs and carriage returns at both ends; a line made only of those gives an empty
// string, which the caller skips.
std::string Trimmed(const std::string& line) {
  const auto first = line.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  const auto last = line.find_last_not_of(" \t\r");
  return line.substr(first, last - first + 1);
}

}  // namespace

PortsFile ReadPortsFile(const std::string& path) {
  std::ifstream file(path);
  if (!file) return {{}, "cannot read " + path};
  PortsFile result;
  std::set<std::string> named;
  std::string line;
  for (int number = 1; std::getline(file, line); ++number) {
    const std::string text = Trimmed(line);
    if (text.empty() || text.starts_with("#")) continue;
    // Any '|' marks a printer-list line, and only its port field is checked and stored.
    const std::string port = text.find('|') != std::string::npos ? ParsePrinterLine(text).portString : text;
    const std::string where = "line " + std::to_string(number) + ": ";
    if (!ParsePortString(port)) {
      return {{}, where + "'" + port + "' is not a port string (USB, COMn, LPTn or NET,HOST[:PORT])"};
    }
    // Ports are compared as exact text in a set, so the same string written twice is caught.
    if (!named.insert(port).second) return {{}, where + port + " is named twice"};
    result.ports.push_back(port);
  }
  // A readable file that holds only blank or comment lines still fails, with an empty ports list.
  if (result.ports.empty()) result.error = path + " names no printer";
  return result;
}

std::optional<std::string> RepeatedPort(const std::vector<std::string>& ports) {
  std::set<std::string> named;
  for (const std::string& port : ports) {
    if (!named.insert(port).second) return port;
  }
  return std::nullopt;
}

}  // namespace vorn::cli
