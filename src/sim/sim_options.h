#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/bytes.h"
#include "sim/faults.h"

namespace vorn::sim {

// The most printers one process serves (--count).
inline constexpr int kMostSimPrinters = 256;

// The command line of vorn-printer-sim.
struct SimOptions {
  enum class Action { Serve, Help, Version, ListModels, Manual };

  struct ListenAddress {
    std::string host;
    int port = 0;
    friend bool operator==(const ListenAddress&, const ListenAddress&) = default;
  };

  Action action = Action::Serve;
  std::string model;  // a built-in profile's name; empty for the default
  // The firmware version the printer reports instead of its model's own.
  std::optional<Bytes> firmware;
  // Where to serve TCP: one printer per address.
  std::vector<ListenAddress> listen;
  // With one address, this many printers of the model on it: port 0 gives each
  // a free port, another port the following ports.
  int count = 1;
  bool pty = false;
  std::optional<std::string> journalPath;
  std::optional<std::string> statePath;
  // The folder each printed label is written to as a PNG file.
  std::optional<std::string> printDir;
  // The status block's condition bytes, as the "printer_status" setting keeps them.
  std::optional<std::string> status;
  SimFaults faults;
  std::optional<int> exitAfterIdleSeconds;

  friend bool operator==(const SimOptions&, const SimOptions&) = default;
};

// The arguments after the program name. Nothing, with `error` set, when they
// do not make a command the program can carry out.
std::optional<SimOptions> ParseSimOptions(const std::vector<std::string>& arguments, std::string& error);

// The text of --help.
extern const char* const kSimUsage;

}  // namespace vorn::sim
