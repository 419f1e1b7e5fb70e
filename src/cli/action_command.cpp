/*
 * Implements vornctl's "action" and "info" commands on top of AppSession. Each parses its words
 * with ParseOptions, opens a session that selects and prepares the printer, makes a key channel
 * and runs the quick-action start step before anything else. Action then runs the chosen quick
 * command; info reads the printer information and writes it to the report and the output. Finish
 * turns the recorded boxes and LastPortError into the exit code, and Stopped handles steps the
 * window would end at. Option errors return kExitUsage before any session is made.
 */
#include "cli/action_command.h"

#include <cstdio>
#include <optional>
#include <utility>

#include "app/printer_channel.h"
#include "app/printer_information.h"
#include "app/quick_action.h"
#include "app/quick_commands.h"
#include "cli/app_session.h"

namespace vorn::cli {

namespace {

struct ActionOptions {
  std::string action;
  std::string model;
  bool yes = false;
};

// Word 0 is the command itself and is skipped. The action is the first word without "--". A second
// such word, an unknown option or a --model without a value rejects the whole line; a repeated
// --model keeps the last value.
std::optional<ActionOptions> ParseOptions(const std::vector<std::string>& words, bool takesAction) {
  ActionOptions options;
  for (std::size_t i = 1; i < words.size(); ++i) {
    if (words[i] == "--yes") {
      options.yes = true;
    } else if (words[i] == "--model" && i + 1 < words.size()) {
      options.model = words[++i];
    } else if (takesAction && options.action.empty() && !words[i].starts_with("--")) {
      options.action = words[i];
    } else {
      return std::nullopt;
    }
  }
  // The action must be present exactly when takesAction is true: "action --yes" ends here with
  // nullopt, while "info selftest" was already rejected in the loop.
  if (takesAction == options.action.empty()) return std::nullopt;
  return options;
}

// The quick action of an action word; the main window's button names it.
std::optional<QuickCommand> QuickCommandOfWord(const std::string& word) {
  // A word not listed gives nullopt, which leads to the usage message.
  constexpr std::pair<const char*, QuickCommand> kWords[] = {
      {"selftest", QuickCommand::kPrintConfigInfo},     {"learn", QuickCommand::kStartLearn},
      {"front-learn", QuickCommand::kFrontLearn},       {"module-test", QuickCommand::kModelTest},
      {"factory-reset", QuickCommand::kFactorySetting},
  };
  for (const auto& [name, command] : kWords) {
    if (word == name) return command;
  }
  return std::nullopt;
}

int usageError(VornctlContext& context, const char* message) {
  std::fprintf(context.err, "vornctl: %s (see vornctl help action)\n", message);
  return kExitUsage;
}

// The end of a run: the boxes shown, and the exit code they and the last
// port result give.
int Finish(AppSession& session, VornctlContext& context, const char* what) {
  session.printBoxes();
  // An error box outranks the port result: the run fails even when LastPortError is 0.
  if (session.errorShown()) return kExitPrinterError;
  const int result = session.app().printer.LastPortError;
  // With no error box, a nonzero last result still fails, naming the port and `what`, e.g.
  // "vornctl: <port>: learn failed with result 3".
  if (result != 0) {
    std::fprintf(context.err, "vornctl: %s: %s failed with result %d\n", session.app().printer.CurPortString.c_str(),
                 what, result);
    return kExitPrinterError;
  }
  return kExitOk;
}

// A step the window would end the function at (it has shown why): exit 1.
int Stopped(AppSession& session) {
  session.printBoxes();
  return kExitPrinterError;
}

}  // namespace

int RunActionCommand(const std::vector<std::string>& words, const std::string& port, VornctlContext& context) {
  const std::optional<ActionOptions> options = ParseOptions(words, true);
  // A failed parse also leaves the command empty, so both cases share the single usage message.
  const std::optional<QuickCommand> command = options ? QuickCommandOfWord(options->action) : std::nullopt;
  if (!command) {
    return usageError(context,
                      "action takes one of selftest, learn, front-learn, module-test, factory-reset, and --yes "
                      "and --model NAME");
  }
  // This is checked before the session is made, so without --yes a factory reset never reaches the
  // printer.
  if (*command == QuickCommand::kFactorySetting && !options->yes) {
    return usageError(context, "factory-reset restores every setting of the printer; confirm it with --yes");
  }
  // The action is set in the report before any printer step, so it is there even when one fails.
  context.report.set("action", options->action);
  // --yes also makes the session answer the window's questions "yes".
  AppSession session(context, options->yes);
  if (!session.select(port, options->model)) return kExitPrinterError;
  const std::unique_ptr<KeyChannel> channel = MakeKeyChannel(session.app());
  // A refused start has already shown its reason in a box, which Stopped prints.
  if (!StartQuickAction(session.app(), *channel).proceed) return Stopped(session);
  RunQuickCommand(session.app(), *channel, *command);
  // Without --yes, an asked question counts as refused: the boxes are printed and the run exits as
  // a usage error so the operator can repeat it with --yes.
  if (session.questionRefused()) {
    session.printBoxes();
    return usageError(context, "the printer asks for a confirmation first; nothing was sent; repeat with --yes");
  }
  return Finish(session, context, options->action.c_str());
}

int RunInfoCommand(const std::vector<std::string>& words, const std::string& port, VornctlContext& context) {
  const std::optional<ActionOptions> options = ParseOptions(words, false);
  if (!options) return usageError(context, "info takes only --model NAME");
  AppSession session(context, false);
  if (!session.select(port, options->model)) return kExitPrinterError;
  const std::unique_ptr<KeyChannel> channel = MakeKeyChannel(session.app());
  // PrinterInformationAllowed is asked only after the start step proceeded, because of
  // short-circuit evaluation.
  if (!StartQuickAction(session.app(), *channel).proceed || !PrinterInformationAllowed(session.app())) {
    return Stopped(session);
  }
  // withDate decides both whether the date is read and whether the report gets the date or an
  // empty JsonValue.
  const bool withDate = ShowsProduceDate(session.app());
  const std::optional<PrinterInformation> information = ReadPrinterInformation(session.app(), *channel, withDate);
  // A failed read ends like a stopped step, with its boxes printed.
  if (!information) return Stopped(session);
  context.report.set("production_date", withDate ? JsonValue(information->produceDate) : JsonValue());
  context.report.set("print_length", information->printLength);
  context.report.set("firmware", information->firmwareVersion);
  if (withDate) std::fprintf(context.out, "production date: %s\n", information->produceDate.c_str());
  std::fprintf(context.out, "print length: %s\nfirmware: %s\n", information->printLength.c_str(),
               information->firmwareVersion.c_str());
  return Finish(session, context, "reading the information");
}

}  // namespace vorn::cli
