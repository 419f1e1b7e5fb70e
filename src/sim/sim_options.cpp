/*
 * Parses the simulator's command line into SimOptions and holds the usage text shown for --help.
 * ParseSimOptions walks the arguments once: --help, --version and --man end the walk and return
 * options that carry only that action, --list-models and --pty set fields, and every other known
 * option takes the next argument as its value. Each value is checked either by a helper here or by
 * the model, firmware, status and fault parsers. After the walk, rules that span options are
 * checked: exactly one of --listen and --pty when serving, --count with exactly one address, and a
 * port range that ends at or below 65535.
 */
#include "sim/sim_options.h"

#include <charconv>

#include "sim/model_profile.h"
#include "sim/status_block.h"

namespace vorn::sim {

// The options and faults listed here should match what ParseSimOptions and AddFault accept, since
// this is what a user reads.
const char* const kSimUsage =
    "Usage: vorn-printer-sim (--listen HOST:PORT... [--count N] | --pty) [options]\n"
    "       vorn-printer-sim --list-models | --help | --version | --man\n"
    "\n"
    "A virtual Vorn label printer for tests and demonstrations. The first line\n"
    "it prints tells where to reach it: \"listening on HOST:PORT\" or\n"
    "\"pty /dev/pts/N\". It runs until SIGTERM or SIGINT.\n"
    "\n"
    "  --listen HOST:PORT       serve TCP on a loopback address; port 0 picks a free port;\n"
    "                           repeated, one printer of the model on each address\n"
    "  --count N                N printers of the model on the one --listen address\n"
    "                           (port 0: a free port each, else that port and the\n"
    "                           following ones); with many printers each prints its\n"
    "                           \"listening on\" line in turn and --journal FILE and\n"
    "                           --state FILE become FILE.1, FILE.2, ... in that order\n"
    "  --pty                    serve on a new pseudo-terminal\n"
    "  --model NAME             impersonate this model (see --list-models)\n"
    "  --list-models            list the models and exit\n"
    "  --firmware VERSION       report firmware VERSION (e.g. 1.2.9) instead of the\n"
    "                           model's own; --list-models shows an earlier firmware\n"
    "                           some models still run\n"
    "  --journal FILE           append every received byte to FILE\n"
    "  --state FILE             keep the saved settings (named values, numbered keys,\n"
    "                           parameter block) and the stored files' names and sizes\n"
    "                           in FILE across runs; read at the start, rewritten on\n"
    "                           every save, factory default, block write, Ethernet\n"
    "                           setting, stored and deleted file\n"
    "  --print-dir DIR          draw every label the printer prints (the jobs its print\n"
    "                           data holds, stored images and templates printed by\n"
    "                           name) and write it to DIR as job-NNNN-MODEL-DPIdpi.png,\n"
    "                           jobs numbered from 1, a job's second label\n"
    "                           job-NNNN-2-MODEL-DPIdpi.png; with many printers each\n"
    "                           name starts with printer-N- in the order of their\n"
    "                           \"listening on\" lines\n"
    "  --fault FAULT            misbehave on purpose; may be repeated:\n"
    "                             no-answer         answer nothing\n"
    "                             split-answer[=N]  send answers in two parts, 100 ms apart,\n"
    "                                               split in the middle or after N bytes\n"
    "                             short-answer[=N]  cut answers short: drop the last byte,\n"
    "                                               or keep only the first N bytes\n"
    "                             wrong-checksum    parameter block with a wrong checksum\n"
    "                                               (high byte)\n"
    "                             wrong-marker      parameter block with a wrong marker\n"
    "                             delay=MS          answer MS milliseconds late\n"
    "                             disconnect-after=N  drop the connection after N bytes\n"
    "                             ack-status[=N]    refuse file frame N (from 0; default 0)\n"
    "                                               with status 1\n"
    "                             ack-checksum[=N]  acknowledge file frame N with a wrong\n"
    "                                               checksum\n"
    "                             no-ack[=N]        acknowledge no file frame from frame N on\n"
    "                             ota-bad-crc[=N]   refuse firmware packet N (from 0) as a\n"
    "                                               CRC error\n"
    "                             ota-no-ack[=N]    acknowledge no firmware packet from N on\n"
    "                             section-crc[=N]   answer package section N's header with\n"
    "                                               status 3 (checksum error)\n"
    "                             pack-length-zero  answer a packet size of 0\n"
    "                             cover-open-after[=N]  open the cover after N status\n"
    "                                               questions (default 0)\n"
    "                             rfid-no-tag       the RFID unit finds no tag (\"error\")\n"
    "                             rfid-ng           the RFID unit fails on the tag (\"NG\")\n"
    "                             rfid-delay=MS     the RFID unit takes MS milliseconds\n"
    "                                               per tag job (default 400)\n"
    "  --status HHHH            the status block's byte 17 and byte 18 in hexadecimal\n"
    "                           (default 0002: standing by; 0020 adds ribbon end,\n"
    "                           2000 cover open)\n"
    "  --exit-after-idle SECONDS  stop after SECONDS without client activity\n"
    "  --help                   show this text\n"
    "  --version                show the version\n";

namespace {

// The largest port a --listen address, or the last port of a --count range, may reach.
constexpr int kHighestTcpPort = 65535;

// A strict decimal parse of the whole text: "12" gives 12, while "12s", " 12", "+12", "" or a
// value beyond int gives nothing. A leading minus is accepted, so callers refuse negative values
// themselves.
std::optional<int> parseInt(const std::string& text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
    return std::nullopt;
  }
  return value;
}

// Splits at the last colon, so the host may hold colons of its own: "::1:9100" gives host "::1"
// and port 9100. No colon, an empty host (":9100") or an empty port ("localhost:") is refused, and
// the port must lie in 0..65535; the host text is not checked further.
std::optional<SimOptions::ListenAddress> parseListenAddress(const std::string& text) {
  const auto colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0) {
    return std::nullopt;
  }
  const auto port = parseInt(text.substr(colon + 1));
  if (!port || *port < 0 || *port > kHighestTcpPort) {
    return std::nullopt;
  }
  return SimOptions::ListenAddress{text.substr(0, colon), *port};
}

// Only options listed here take the following argument, and any option not handled before this
// check is unknown. --exit-after-idle is handled by the final else branch, so a new value option
// needs both an entry here and its own branch before that else.
bool takesValue(const std::string& option) {
  return option == "--listen" || option == "--count" || option == "--model" || option == "--journal" ||
         option == "--state" || option == "--status" || option == "--fault" || option == "--exit-after-idle" ||
         option == "--firmware" || option == "--print-dir";
}

}  // namespace

std::optional<SimOptions> ParseSimOptions(const std::vector<std::string>& arguments, std::string& error) {
  SimOptions options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& option = arguments[i];
    // Earlier arguments have already been checked, so an error before this option still wins;
    // arguments after it are never looked at.
    if (option == "--help" || option == "--version" || option == "--man") {
      SimOptions only;
      only.action = option == "--help"      ? SimOptions::Action::Help
                    : option == "--version" ? SimOptions::Action::Version
                                            : SimOptions::Action::Manual;
      return only;
    }
    // Parsing goes on after --list-models, so later options are still checked; the --listen/--pty
    // rule below applies only to the Serve action, so it does not hold this one back.
    if (option == "--list-models") {
      options.action = SimOptions::Action::ListModels;
      continue;
    }
    if (option == "--pty") {
      options.pty = true;
      continue;
    }
    if (!takesValue(option)) {
      error = "unknown option " + option;
      return std::nullopt;
    }
    if (i + 1 == arguments.size()) {
      error = option + " needs a value";
      return std::nullopt;
    }
    // The value is taken even when it looks like an option: "--model --pty" looks up a model named
    // "--pty".
    const std::string& value = arguments[++i];
    if (option == "--listen") {
      const auto address = parseListenAddress(value);
      if (!address) {
        error = "--listen needs HOST:PORT, not " + value;
        return std::nullopt;
      }
      // Each repeat appends an address, one printer per address.
      options.listen.push_back(*address);
    } else if (option == "--count") {
      const auto count = parseInt(value);
      if (!count || *count < 1 || *count > kMostSimPrinters) {
        error = "--count needs a number of printers from 1 to " + std::to_string(kMostSimPrinters) + ", not " + value;
        return std::nullopt;
      }
      // A repeated --count keeps the last value.
      options.count = *count;
    } else if (option == "--model") {
      const ModelProfile* profile = FindProfile(value);
      if (profile == nullptr) {
        error = "unknown model " + value + " (see --list-models)";
        return std::nullopt;
      }
      // options.model gets the profile's own name, not the text typed, whatever spelling
      // FindProfile matched.
      options.model = profile->name;
    } else if (option == "--firmware") {
      options.firmware = ParseFirmwareVersion(value);
      if (!options.firmware) {
        error = "--firmware needs a version such as 1.2.9, not " + value;
        return std::nullopt;
      }
    } else if (option == "--status") {
      if (!IsStatusSetting(value)) {
        error = "--status needs four hexadecimal digits (byte 17, byte 18), not " + value;
        return std::nullopt;
      }
      // Stored as the given text once IsStatusSetting accepts it; a later --status replaces it.
      options.status = value;
    } else if (option == "--journal") {
      options.journalPath = value;
    } else if (option == "--state") {
      options.statePath = value;
    } else if (option == "--print-dir") {
      options.printDir = value;
    } else if (option == "--fault") {
      // Each --fault goes to AddFault, which returns false for text it does not know.
      if (!AddFault(options.faults, value)) {
        error = "unknown fault " + value;
        return std::nullopt;
      }
    } else {
      // takesValue leaves --exit-after-idle as the only option that reaches this branch; zero or a
      // negative number of seconds is refused.
      options.exitAfterIdleSeconds = parseInt(value);
      if (!options.exitAfterIdleSeconds || *options.exitAfterIdleSeconds <= 0) {
        error = "--exit-after-idle needs a number of seconds, not " + value;
        return std::nullopt;
      }
    }
  }
  // The comparison is true both when neither option is given (empty list, pty false) and when both
  // are (addresses present, pty true); pty tells which message fits.
  if (options.action == SimOptions::Action::Serve && options.listen.empty() != options.pty) {
    error = options.pty ? "--listen and --pty exclude each other" : "choose --listen HOST:PORT or --pty";
    return std::nullopt;
  }
  // With --count 1, any number of --listen addresses is fine; above 1, exactly one is needed.
  if (options.count > 1 && options.listen.size() != 1) {
    error = "--count needs exactly one --listen HOST:PORT";
    return std::nullopt;
  }
  // Port 0 picks a free port for each printer, so only a fixed port needs room: 65530 with --count
  // 6 ends at 65535 and passes, while --count 7 would reach 65536 and is refused.
  if (options.count > 1 && options.listen.front().port != 0 &&
      options.listen.front().port + options.count - 1 > kHighestTcpPort) {
    error = "--count runs past port " + std::to_string(kHighestTcpPort);
    return std::nullopt;
  }
  return options;
}

}  // namespace vorn::sim
