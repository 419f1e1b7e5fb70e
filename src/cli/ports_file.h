#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vorn::cli {

// The printers a ports file names, in file order, or why it names none.
struct PortsFile {
  std::vector<std::string> ports;
  // "line N: REASON" for the first bad line; empty when the file is good.
  std::string error;
};

// Reads a file of one port string a line ("NET,10.0.0.7:9100", "COM3",
// "USB"); blank lines and lines starting with "#" are skipped. A line of the
// desktop program's printer list ("MODEL|TYPE|PORT|NOTES|VERSION") names the
// printer by its port field. A line that is no port string, or a port named
// twice, makes the whole file bad: nothing is to start.
[[nodiscard]] PortsFile ReadPortsFile(const std::string& path);

// The first port named twice in `ports`; nothing when each is named once.
[[nodiscard]] std::optional<std::string> RepeatedPort(const std::vector<std::string>& ports);

}  // namespace vorn::cli
