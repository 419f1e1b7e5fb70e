/*
 * Parses a vornctl command line and runs the command it names. RunVornctl reads the options in
 * front of the command word from left to right, collecting port strings and settings. It then
 * looks the word up in kCommands and hands that command's run function the words from the command
 * word on. When --json is on, the run is wrapped so each printer's result comes out as one JSON
 * object. When more than one port is named, or any ports file is given, the run is spread over all
 * the printers. The usage text, the single-command help and the manual page are all assembled from
 * the same table, so a command's usage lines live only in its entry.
 */
#include "cli/vornctl.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <string_view>

#include "cli/action_command.h"
#include "cli/autoform_command.h"
#include "cli/capacity_command.h"
#include "cli/console_command.h"
#include "cli/download_command.h"
#include "cli/files_delete_command.h"
#include "cli/files_has_command.h"
#include "cli/files_list_command.h"
#include "cli/files_print_command.h"
#include "cli/firmware_command.h"
#include "cli/hex_input.h"
#include "cli/image_command.h"
#include "cli/json_report.h"
#include "cli/many_printers.h"
#include "cli/models_command.h"
#include "cli/params_command.h"
#include "cli/ports_command.h"
#include "cli/ports_file.h"
#include "cli/print_test_command.h"
#include "cli/protocol_commands.h"
#include "cli/render_command.h"
#include "cli/rfid_command.h"
#include "cli/send_command.h"
#include "cli/status_command.h"
#include "core/file_system.h"
#include "core/man_page.h"

namespace vorn::cli {

namespace {

// usageText joins this head, the usage lines of each kCommands entry in table order, and the tail,
// so a new command needs no edit here.
constexpr std::string_view kUsageHead =
    "Usage: vornctl [--port PORT]... [--ports-file FILE] [--jobs N] [--json] COMMAND\n"
    "               [ARGUMENTS]\n"
    "\n"
    "Command-line front end of the Vorn Label Utility for scripts and production\n"
    "lines.\n"
    "\n"
    "Commands:\n";

// The "help" lines live here because help is handled by runHelp and not by a kCommands entry;
// --man turns this same text into the manual page.
constexpr std::string_view kUsageTail =
    "  help [COMMAND]\n"
    "              this text, or the usage of one command\n"
    "\n"
    "Options:\n"
    "  --port PORT the printer's port string: USB, COMn,BAUDRATE_b, LPTn,\n"
    "              NET,address or NET,address:port (default USB); repeated, the\n"
    "              command runs on every printer named\n"
    "  --ports-file FILE\n"
    "              run the command on every printer the file names: one port\n"
    "              string a line (# starts a comment), or the desktop program's\n"
    "              printer list\n"
    "  --jobs N    with many printers, serve at most N at once (default: all of\n"
    "              them, up to 8); each output line starts with its port, and a\n"
    "              table of every printer's result ends the run (exit 0 only when\n"
    "              every printer succeeded)\n"
    "  --files DIR the data files folder (default: files/ beside vornctl)\n"
    "  --json      print one JSON object a printer instead of the text, each on\n"
    "              one line: \"port\", \"command\", \"result\" (the exit code),\n"
    "              \"message\" (the error, \"\" on success) and the command's\n"
    "              \"data\" (keys in docs/vornctl-json.md); with many printers\n"
    "              a line each as it finishes and no table; a usage error is\n"
    "              an object too\n"
    "  --help      show this text\n"
    "  --version   show the version\n"
    "  --man       print the manual page (man(7) source) made from this text\n"
    "\n"
    "Exit codes: 0 success, 1 printer error, 2 usage error, 3 (status) a condition\n"
    "that stops printing.\n";

// A command: its word, its lines of the usage text, what runs it with the
// command line from its word on and the printer's port string, the words that
// may follow it to name what it does (space-separated), and whether it reaches
// a printer.
struct Command {
  // Compared exactly, and case-sensitively, with the first word that is not an option.
  std::string_view name;
  // Appended verbatim to the usage text, so every line must end in a newline and keep the column
  // layout of its neighbours.
  std::string_view usage;
  // words[0] is the command word itself, so a subcommand sits at words[1] and its arguments follow
  // it.
  int (*run)(const std::vector<std::string>& words, const std::string& port, VornctlContext& context);
  // Read only by commandWords to name the command in --json output; an empty list means only the
  // command word is named.
  std::string_view subcommands = {};
  // When false, the JSON object is given no port, because RunForJson receives nullopt instead of
  // the port string.
  bool reachesPrinter = true;
};

// Unlike the other entries, RunPorts gets the words without the command word, so "ports add PATH"
// reaches it as {"add", PATH}.
int runPorts(const std::vector<std::string>& words, const std::string& /*port*/, VornctlContext& context) {
  return RunPorts(std::vector<std::string>(words.begin() + 1, words.end()), context);
}

// Declared ahead because kCommands refers to runSend, while its body needs nonNegativeNumber and
// commandUsageError, which are defined after the table.
int runSend(const std::vector<std::string>& words, const std::string& port, VornctlContext& context);

// Both the "models" and the "model" entries point here, with the command word still in words; the
// port is ignored because neither reaches a printer.
int runModels(const std::vector<std::string>& words, const std::string& /*port*/, VornctlContext& context) {
  return RunModelsCommand(words, context);
}

int runImage(const std::vector<std::string>& words, const std::string& /*port*/, VornctlContext& context) {
  return RunImageCommand(words, context);
}

int runRender(const std::vector<std::string>& words, const std::string& /*port*/, VornctlContext& context) {
  return RunRenderCommand(words, context);
}

// The second word chooses the handler, and each handler receives the full words with "files" still
// at words[0].
int runFiles(const std::vector<std::string>& words, const std::string& port, VornctlContext& context) {
  if (words.size() >= 2 && words[1] == "list") {
    return RunFilesList(words, port, context);
  }
  if (words.size() >= 2 && words[1] == "delete") {
    return RunFilesDelete(words, port, context);
  }
  if (words.size() >= 2 && words[1] == "print") {
    return RunFilesPrint(words, port, context);
  }
  if (words.size() >= 2 && words[1] == "has") {
    return RunFilesHas(words, port, context);
  }
  // Reached when "files" stands alone or is followed by an unlisted word such as "rm".
  std::fprintf(context.err, "vornctl: files needs list, delete, print or has (see vornctl --help)\n");
  return kExitUsage;
}

// The element type and count are deduced from the initializers. The order here is the order of the
// usage text, and findCommand takes the first entry whose name matches.
constexpr std::array kCommands = {
    Command{"ports",
            "  ports       list the serial, parallel and USB ports with device and identity\n"
            "  ports add PATH\n"
            "              give a serial device (such as a pseudo-terminal) a COM number\n"
            "              and print the number\n",
            runPorts, "add", false},
    Command{"send",
            "  send HEX... [--read N] [--wait MS]\n"
            "              send bytes (hexadecimal, e.g. 1B 1B 08) through the TSPL\n"
            "              back-end, wait MS milliseconds, read up to N answer bytes and\n"
            "              print them in hexadecimal\n",
            runSend},
    Command{"console",
            "  console HEX... [--read N]\n"
            "  console --text TEXT [--read N]\n"
            "              send a command as the command test console does: hexadecimal\n"
            "              items of any length (0x and commas allowed, 11B gives 1B) or\n"
            "              text, through the ESC back-end; --read N waits 1000 ms and\n"
            "              prints up to N (1 to 256) answer bytes in hexadecimal\n",
            RunConsoleCommand},
    Command{"detect", "  detect      ask the printer its command language; prints code and name\n", RunProtocolCommand},
    Command{"version", "  version     print the printer's firmware version\n", RunProtocolCommand},
    Command{"getval", "  getval KEY  print a named value (key names without quotes: getval dpi)\n", RunProtocolCommand},
    Command{"setval",
            "  setval KEY VALUE [--lower]\n"
            "              set a named value (--lower sends the value in lower case)\n",
            RunProtocolCommand},
    Command{"do",
            "  do ACTION [ARG [ARG2]]\n"
            "              carry out an action, e.g. do reset_printer\n",
            RunProtocolCommand},
    Command{"block",
            "  block read [--out FILE]\n"
            "              read the 256-byte parameter block; a hexadecimal dump, or\n"
            "              the bytes into FILE\n"
            "  block read --decode [--model NAME]\n"
            "              the dump and the settings the printer's parameter dialog\n"
            "              shows, with the offsets of their bytes\n"
            "  block write FILE\n"
            "              write a 256-byte parameter block (its checksum is set)\n",
            RunProtocolCommand, "read write"},
    Command{"getkey",
            "  getkey KEY LEN [--text|--byte|--word]\n"
            "              read numbered key KEY (0-65535): a text of up to LEN bytes,\n"
            "              one byte (LEN 1) or a signed 16-bit word (LEN 2)\n",
            RunProtocolCommand},
    Command{"setkey",
            "  setkey KEY (--byte N | --word N | --text T --len N [--lower])\n"
            "              write numbered key KEY\n",
            RunProtocolCommand},
    Command{"rfid",
            "  rfid read [--length N] [--model NAME]\n"
            "  rfid write DATA [--verify [--length N]] [--model NAME]\n"
            "  rfid power N | rssi N | calibrate [--model NAME]\n"
            "              what the RFID settings window does: read N (2 to 12, even)\n"
            "              bytes of the tag, write DATA (up to 24 of 0-9, A-Z, a-z) and\n"
            "              read it back, set the transmit power (0-150) or RSSI level\n"
            "              (0-255), start the calibration; the model comes from the\n"
            "              printer list or --model\n",
            RunRfidCommand, "read write power rssi calibrate"},
    Command{"params",
            "  params read [--out FILE] [--model NAME]\n"
            "              read every setting of the printer's parameter dialog and\n"
            "              print it (or write it to FILE) as the INI section \"params\"\n"
            "  params write FILE [--if-different] [--model NAME]\n"
            "              check every setting of FILE, then write them to the printer\n"
            "              in the dialog's order; --if-different writes only when a\n"
            "              value differs from the printer's; --model names the model\n"
            "              when the port's printer is not in the printer list\n"
            "  params compare FILE [--model NAME]\n"
            "              check FILE as a write does, read the printer and print each\n"
            "              setting the write would change, \"NAME: OLD -> NEW\"; nothing\n"
            "              is written\n",
            RunParamsCommand, "read write compare"},
    Command{"download",
            "  download font FILE [--storage ram|flash] [--fast]\n"
            "              store a font (as E_NAME in flash, the default, or R_NAME in\n"
            "              RAM) and print the storage's capacity afterwards; a name\n"
            "              the printer cannot store, or a font larger than the room\n"
            "              left, is refused before anything is sent\n"
            "  download fontlib FILE --charset gbk|big5|jis|euc|ascii [--fast]\n"
            "              send a font library for a character set (3060 KB at most);\n"
            "              --fast reads each acknowledgement as soon as it arrives\n"
            "  download image FILE [--scale 1.0|1.5|2.0|2.5|3.0] [--storage ram|flash]\n"
            "                  [--fast] [--model NAME]\n"
            "              store a .bmp, .jpg, .png or .gif image as NAME.GRF: its\n"
            "              one-bit bitmap, checked against the printer's widest image\n"
            "              (sent as a ZPL graphic to Hawthorn and Laurel, the model\n"
            "              from --model or the printer list)\n"
            "  download template|autoform FILE [--language ZPL|DPL|EPL|TSPL]\n"
            "                  [--storage ram|flash] [--fast]\n"
            "              store a template or the auto template as it is, named\n"
            "              NAME.LANGUAGE.prn (ZPL by default)\n",
            RunDownloadCommand, "font fontlib image template autoform"},
    Command{"firmware",
            "  firmware ota FILE [--enter-ota]\n"
            "              switch the printer into its update mode (1D 75 55 AA, or\n"
            "              \"do\" \"enter_ota\" and a reconnection) and send a firmware\n"
            "              image in CRC-protected packets, each acknowledged\n"
            "  firmware package FILE\n"
            "              list a sectioned firmware package, switch the printer with\n"
            "              \"do\" \"dfu\" and send it, waiting up to 101 s for its verdict\n"
            "  firmware mode [--bytes]\n"
            "              switch the printer into its update mode with \"ZZZDFUMODE\"\n"
            "              (or 1D 75 55 AA) for the external update tool\n",
            RunFirmwareCommand, "ota package mode"},
    Command{"files",
            "  files list [fonts|bitmaps|labels|autoform]\n"
            "              list the files stored in the printer, one \"STORAGE NAME\"\n"
            "              line each (STORAGE ram or flash), with the class in front\n"
            "              when no class is given\n"
            "  files delete CLASS NAME [--storage ram|flash]\n"
            "              delete a stored file (flash by default) and wait for the\n"
            "              printer's \"OK\"\n"
            "  files print bitmaps|labels|autoform NAME [--storage ram|flash]\n"
            "              print a stored image, template (flash by default) or the\n"
            "              auto template\n"
            "  files has font|image|template FILE [--storage ram|flash]\n"
            "                  [--language ZPL|DPL|EPL|TSPL]\n"
            "              whether the printer lists FILE under the name a download\n"
            "              stores it as: \"STORAGE NAME: stored\" or \"not stored\"\n",
            runFiles, "list delete print has"},
    Command{"status",
            "  status [--watch]\n"
            "              print the conditions the printer reports, one word a line\n"
            "              (\"ready\" when none); exit 3 when one stops printing;\n"
            "              --watch asks every second and prints each change until one\n"
            "              stops printing\n",
            RunStatusCommand},
    Command{"info",
            "  info [--model NAME]\n"
            "              print what the printer-information window shows: production\n"
            "              date (models that keep one), print length, firmware version\n",
            RunInfoCommand},
    Command{"action",
            "  action selftest|learn|front-learn|module-test|factory-reset [--yes]\n"
            "              [--model NAME]\n"
            "              the main window's quick action: configuration page, label\n"
            "              learning, front sensor learning, print module test, factory\n"
            "              settings; the command is chosen by model and command\n"
            "              language; factory-reset, and a confirmation the printer asks,\n"
            "              need --yes\n",
            RunActionCommand},
    Command{"autoform",
            "  autoform on|off\n"
            "              switch the automatic label mode; the parameters are saved\n"
            "              and the printer restarts\n",
            RunAutoformCommand},
    Command{"print-test",
            "  print-test [--language TSPL|CPCL|ZPL|EPL|TEXT] [--text T] [--code-page CP]\n"
            "              print a test text as a TSPL label of 30 x 30 mm (default), a\n"
            "              CPCL page, a ZPL label, an EPL job or plain text, in code\n"
            "              page CP (the system's ANSI code page by default); a text the\n"
            "              code page cannot hold is refused and nothing is sent\n",
            RunPrintTest},
    Command{"capacity",
            "  capacity [--storage ram|flash]\n"
            "              print the used and remaining capacity of the flash (or RAM):\n"
            "              \"used U, remaining R\"\n",
            RunCapacityCommand},
    Command{"image",
            "  image convert FILE --out OUT.bmp [--scale 1.0|1.5|2.0|2.5|3.0] [--dither]\n"
            "              write the one-bit bitmap a .bmp, .jpg, .png or .gif image\n"
            "              becomes before it is stored (no printer needed)\n",
            runImage, "convert", false},
    Command{"render",
            "  render JOB --language TSPL|ZPL|CPCL|EPL|TEXT --out LABEL.png [--dpi N]\n"
            "                  [--code-page N] [--stored DIR]\n"
            "              draw the labels a job prints (TEXT: plain text) at N dots an\n"
            "              inch (203 by default) as one-bit PNG files, LABEL-2.png and on\n"
            "              for the labels after the first, with a note for every command\n"
            "              not drawn as stated; images printed by name come from DIR (no\n"
            "              printer needed; exit 1 for a job refused or printing nothing)\n",
            runRender,
            {},
            false},
    Command{"models",
            "  models      list the offered models: command language, parameter dialog\n"
            "              and the main-window functions each shows\n",
            runModels,
            {},
            false},
    Command{"model",
            "  model NAME  the same for one model and every type-list switch that\n"
            "              lists it\n",
            runModels,
            {},
            false},
};

// A linear search over the table; nullptr tells the caller the word is not a command.
const Command* findCommand(std::string_view name) {
  const auto found =
      std::find_if(kCommands.begin(), kCommands.end(), [name](const Command& command) { return command.name == name; });
  return found != kCommands.end() ? &*found : nullptr;
}

// Built anew on each call, for --help, bare "help", --man and the no-command case.
std::string usageText() {
  std::string text(kUsageHead);
  for (const Command& command : kCommands) {
    text.append(command.usage);
  }
  return text.append(kUsageTail);
}

// from_chars must consume the whole text, so "12" gives 12, while "12x" fails on the end check and
// "+3" fails because from_chars takes no plus sign. "-3" parses but is refused by value < 0, and a
// value too large for int fails through the error code. "0" is accepted; --jobs refuses zero on
// its own.
std::optional<int> nonNegativeNumber(const std::string& text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 0) {
    return std::nullopt;
  }
  return value;
}

// The command's words as --json names them: its word, and the next when that
// names what it does ("params write").
std::string commandWords(const Command& command, const std::vector<std::string>& words) {
  // Walks the space-separated subcommand list. For "params" with list "read write compare" and
  // words {"params", "write", "f.ini"}, it gives "params write". When words[1] is "--model", which
  // is not in the list, the result stays "params".
  std::string named(command.name);
  if (words.size() < 2) return named;
  const std::string_view list = command.subcommands;
  for (std::size_t start = 0; start < list.size();) {
    // find gives npos for the last item; the min clamps it to the list size, and start then passes
    // the size, which ends the loop.
    const std::size_t end = std::min(list.find(' ', start), list.size());
    if (list.substr(start, end - start) == words[1]) return named.append(" ").append(words[1]);
    start = end + 1;
  }
  return named;
}

std::string usageLine(const std::string& message) { return "vornctl: " + message + " (see vornctl --help)"; }

// A usage error of a command's arguments; --json gives it in the command's object.
int commandUsageError(VornctlContext& context, const std::string& message) {
  // Unlike usageError, this writes no JSON object itself.
  std::fprintf(context.err, "%s\n", usageLine(message).c_str());
  return kExitUsage;
}

// A usage error found before any printer was touched: the message, and with
// --json also its object (no port; the command when it is known).
int usageError(VornctlContext& context, const std::string& message,
               const std::optional<std::string>& command = std::nullopt) {
  // The same line goes to err, and with --json also into the object's message on out, so a script
  // reading only out still sees the failure.
  const std::string line = usageLine(message);
  std::fprintf(context.err, "%s\n", line.c_str());
  if (context.json) {
    // The object has a null port, the command words or null, result kExitUsage, and an empty data
    // object.
    std::fprintf(context.out, "%s\n", JsonLine({std::nullopt, command, kExitUsage, line, JsonValue::object()}).c_str());
  }
  return kExitUsage;
}

// Whether the options in front of the command ask for --json, so that an
// error in them is given as JSON too.
bool asksForJson(const std::vector<std::string>& arguments) {
  // Runs before the main option loop, so a malformed --port or --jobs after --json is still
  // reported as JSON.
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--json") return true;
    if (argument == "--port" || argument == "--ports-file" || argument == "--jobs" || argument == "--files") {
      // Skips the value of an option that takes one, so in "--port --json" the "--json" is a port
      // string and not a request for JSON.
      ++i;
    } else if (argument.rfind("--", 0) != 0) {
      // The first word not starting with "--" ends the scan: a --json placed after the command
      // word, or after "-h", is not seen.
      return false;
    }
  }
  return false;
}

// Options may stand anywhere after "send", and every other word is collected as hexadecimal. For
// "send 1B 1B 08 --read 4", the bytes are {1B, 1B, 08} and readCount is 4. A repeated --read or
// --wait keeps the last value.
int runSend(const std::vector<std::string>& arguments, const std::string& port, VornctlContext& context) {
  SendRequest request;
  request.port = port;
  std::vector<std::string> words;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--read" || argument == "--wait") {
      if (i + 1 >= arguments.size()) {
        return commandUsageError(context, argument + " needs a number");
      }
      const auto number = nonNegativeNumber(arguments[++i]);
      if (!number) {
        return commandUsageError(context, argument + " needs a number, not '" + arguments[i] + "'");
      }
      (argument == "--read" ? request.readCount : request.waitMs) = *number;
    } else {
      words.push_back(argument);
    }
  }
  const auto bytes = ParseHexWords(words);
  // Refuses both words that do not parse and a command with no byte words at all, such as "send
  // --read 4".
  if (!bytes || bytes->empty()) {
    return commandUsageError(context, "send needs bytes in hexadecimal, for example: send 1B 1B 08");
  }
  request.bytes = *bytes;
  return RunSend(request, context);
}

// "help": the whole usage text; "help COMMAND": that command's lines.
int runHelp(const std::vector<std::string>& words, VornctlContext& context) {
  // words[0] is "help"; with nothing after it, the whole usage text goes to out.
  if (words.size() == 1) {
    std::fputs(usageText().c_str(), context.out);
    return kExitOk;
  }
  // More than one word after "help" leaves command null, which gives the "help takes one command"
  // error; "help help" is unknown because help has no table entry.
  const Command* command = words.size() == 2 ? findCommand(words[1]) : nullptr;
  if (command == nullptr) {
    return usageError(context, words.size() == 2 ? "no command '" + words[1] + "'" : "help takes one command");
  }
  // The string_view is not null-terminated, so its length is passed to %.*s.
  std::fprintf(context.out, "Usage: vornctl [--port PORT]\n%.*s", static_cast<int>(command->usage.size()),
               command->usage.data());
  return kExitOk;
}

}  // namespace

// An option's error returns at once, so an earlier bad option wins over a later --help. Likewise
// --help, --version and --man return before any later option is checked.
int RunVornctl(const std::vector<std::string>& arguments, VornctlContext& context) {
  // OR-ed so a caller that already set json keeps it.
  context.json = context.json || asksForJson(arguments);
  std::vector<std::string> ports;
  bool portsFromFile = false;
  int jobs = 0;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--help" || argument == "-h") {
      std::fputs(usageText().c_str(), context.out);
      return kExitOk;
    }
    if (argument == "--version") {
      std::fprintf(context.out, "vornctl %s\n", VORN_VERSION);
      return kExitOk;
    }
    if (argument == "--man") {
      std::fputs(
          ManPageOf("vornctl", "command-line front end of the Vorn Label Utility", VORN_VERSION, usageText()).c_str(),
          context.out);
      return kExitOk;
    }
    // Each --port adds a printer; a port named twice is refused later, once the command word is
    // found.
    if (argument == "--port") {
      if (i + 1 >= arguments.size()) {
        return usageError(context, "--port needs a port string");
      }
      ports.push_back(arguments[++i]);
      continue;
    }
    if (argument == "--ports-file") {
      if (i + 1 >= arguments.size()) {
        return usageError(context, "--ports-file needs a file");
      }
      // A file that cannot be used stops the run before any printer is touched. Its ports are
      // appended after any --port ports, in the file's order.
      const PortsFile file = ReadPortsFile(arguments[++i]);
      if (!file.error.empty()) {
        return usageError(context, arguments[i] + ": " + file.error + "; nothing was started");
      }
      ports.insert(ports.end(), file.ports.begin(), file.ports.end());
      // Sends even a file naming one printer through the many-printers path, so the result table
      // or per-printer JSON lines still appear.
      portsFromFile = true;
      continue;
    }
    if (argument == "--jobs") {
      // The value is read before i is advanced, and a missing, malformed or negative value all
      // give the same error as zero.
      const auto number = i + 1 < arguments.size() ? nonNegativeNumber(arguments[i + 1]) : std::nullopt;
      if (!number || *number == 0) {
        return usageError(context, "--jobs needs a number of printers above 0");
      }
      // Zero stays the "not given" value, leaving the default count to RunOnManyPrinters.
      jobs = *number;
      ++i;
      continue;
    }
    if (argument == "--json") {
      // Already applied by asksForJson before this loop.
      continue;
    }
    if (argument == "--files") {
      if (i + 1 >= arguments.size()) {
        return usageError(context, "--files needs a folder");
      }
      // The cleared path makes the printer list come from the new folder, as VornctlContext
      // documents for an empty printerListPath.
      context.filesDir = WithTrailingSlash(arguments[++i]);
      context.printerListPath.clear();
      continue;
    }
    // Everything from the command word on belongs to the command, so an option such as --port
    // written after the command word reaches the command's own parser instead.
    const std::vector<std::string> words(arguments.begin() + static_cast<std::ptrdiff_t>(i), arguments.end());
    // Checked before the table lookup, because help has no entry in kCommands.
    if (argument == "help") {
      return runHelp(words, context);
    }
    if (const Command* command = findCommand(argument)) {
      const std::string named = commandWords(*command, words);
      // Checked only once a command is known, so the JSON object can name the command.
      if (const auto repeated = RepeatedPort(ports)) {
        return usageError(context, "the port " + *repeated + " is named twice; nothing was started", named);
      }
      // words is captured by reference; it stays alive because every call of run happens before
      // this function returns. The command uses the context it is handed, not necessarily
      // `context`.
      PrinterRun run = [command, &words](const std::string& port, VornctlContext& own) {
        return command->run(words, port, own);
      };
      if (context.json) {
        // The inner run is copied into the new lambda before the assignment, so the wrapper calls
        // the plain run and not itself.
        run = [run, named, command](const std::string& port, VornctlContext& own) {
          return RunForJson(command->reachesPrinter ? std::optional(port) : std::nullopt, named, run, own);
        };
      }
      // One port, or none, runs right here in this context; with none the port is "USB".
      if (ports.size() > 1 || portsFromFile) {
        return RunOnManyPrinters({ports, jobs, words}, run, context);
      }
      return run(ports.empty() ? std::string("USB") : ports.front(), context);
    }
    // Also reached by an unrecognised option such as "--foo", which is reported as an unknown
    // command.
    return usageError(context, "unknown command '" + argument + "'");
  }
  // The loop ended without a command word: under --json this gives an error object, otherwise the
  // full usage text goes to err with exit code 2.
  if (context.json) return usageError(context, "a command is needed");
  std::fputs(usageText().c_str(), context.err);
  return kExitUsage;
}

}  // namespace vorn::cli
