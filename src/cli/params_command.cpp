/*
 * Carries out params read, write and compare, and block read --decode, for one printer. parse
 * turns the words into a request, and the model comes from --model or the printer list. ParamsRun
 * holds the data files, the printer session and the model's dialog, which is decided once. Each
 * verb builds a SettingsEngine on a family from ParamsRun. Read asks the printer and prints or
 * stores the settings file; write and compare first check the file, then read the printer, lay the
 * file's values over the printer's and either list the differences or send them.
 */
#include "cli/params_command.h"

#include <cstdio>
#include <memory>
#include <optional>

#include "app/parameter_dispatch.h"
#include "cli/block_dump.h"
#include "cli/listed_model.h"
#include "cli/protocol_session.h"
#include "config/data_files.h"
#include "config/ini_file_access.h"
#include "config/printer_list.h"
#include "core/atomic_file.h"
#include "core/bytes.h"
#include "core/code_page.h"
#include "models/commands_plugin.h"
#include "models/parameter_dialog.h"
#include "models/protocol_lists.h"
#include "models/type_list.h"
#include "params/feature_flags.h"
#include "params/settings_engine.h"
#include "params/settings_file.h"
#include "protocol/firmware_version.h"
#include "protocol/identity.h"
#include "protocol/protocol_detection.h"

namespace vorn::cli {

namespace {

// text() reads this file under the kEnglish section to give a key its text, both for settings
// files and for the decoded block.
constexpr const char* kCatalogueFileName = "UtilityForLabelLanguage.ini";
constexpr const char* kEnglish = "1033";

enum class ParamsVerb { Read, Write, Compare };

struct ParamsRequest {
  ParamsVerb verb = ParamsVerb::Read;
  std::string file;  // --out FILE of a read, the file of a write or compare
  // Set by --model NAME; when empty, the printer list is asked.
  std::string model;
  // A write sends nothing when the printer holds every value of the file.
  bool ifDifferent = false;
};

int usage(VornctlContext& context, const std::string& message) {
  std::fprintf(context.err, "vornctl: %s (see vornctl help params)\n", message.c_str());
  return kExitUsage;
}

std::optional<ParamsRequest> parse(const std::vector<std::string>& words, std::string& error) {
  ParamsRequest request;
  // words[0] is not checked here; the verb must be words[1].
  if (words.size() < 2 || (words[1] != "read" && words[1] != "write" && words[1] != "compare")) {
    error = "params needs read, write or compare";
    return std::nullopt;
  }
  request.verb = words[1] == "read" ? ParamsVerb::Read : words[1] == "write" ? ParamsVerb::Write : ParamsVerb::Compare;
  const bool read = request.verb == ParamsVerb::Read;
  // --model works for every verb, --out only for read and --if-different only for write; write and
  // compare take one bare word as the file, so params write a.ini b.ini fails on 'b.ini', and read
  // takes no bare word at all.
  for (std::size_t i = 2; i < words.size(); ++i) {
    const std::string& word = words[i];
    if (word == "--model" || (word == "--out" && read)) {
      if (i + 1 >= words.size()) {
        error = word + " needs a value";
        return std::nullopt;
      }
      (word == "--model" ? request.model : request.file) = words[++i];
    } else if (word == "--if-different" && request.verb == ParamsVerb::Write) {
      request.ifDifferent = true;
    } else if (!read && request.file.empty() && word.rfind("--", 0) != 0) {
      request.file = word;
    } else {
      error = "params " + words[1] + " does not take '" + word + "'";
      return std::nullopt;
    }
  }
  // For write or compare, a --model or --if-different alone is not enough: the file is required.
  if (!read && request.file.empty()) {
    error = "params " + words[1] + " needs the settings file";
    return std::nullopt;
  }
  return request;
}

std::string problemText(const SettingProblem& problem) {
  switch (problem.kind) {
    case SettingProblemKind::UnknownSetting:
      return "'" + problem.control + "' is not a setting this printer exchanges";
    case SettingProblemKind::NotANumber:
      return problem.control + ": '" + problem.value + "' is not a whole number";
    case SettingProblemKind::OutsideList:
      return problem.control + ": " + problem.value + " is outside the list";
    case SettingProblemKind::OutsideLimits:
      return problem.control + ": " + problem.value + " is beyond the limits";
    case SettingProblemKind::Empty:
      return problem.control + ": a value is needed";
    case SettingProblemKind::NotSendable:
      return problem.control + ": a value may not hold a quote or a line break";
    case SettingProblemKind::TooLong:
      return problem.control + ": '" + problem.value + "' is longer than the field";
  }
  // Reached only for a kind outside the cases above, which gives the control name alone.
  return problem.control;
}

// The family's data and the printer for one run.
class ParamsRun {
 public:
  // Members are built in declaration order, so ini_ exists before files_ uses it; plugin_ is built
  // from an empty text.
  ParamsRun(const std::string& port, const std::string& model, VornctlContext& context)
      : context_(context),
        files_(ini_, context.filesDir),
        plugin_(std::string()),
        session_(port, context),
        model_(model) {
    files_.addHook(std::make_unique<TypeListHook>());
    // The session's selected printer takes the model as both its names.
    session_.selected().PrtDefName = model;
    session_.selected().PrtBasName = model;
  }

  // The model's dialog, finished with the printer as the main window does it:
  // a family with a Moss dialog asks the firmware version first. Asked once,
  // so a settings file is checked against the same dialog that is written.
  const std::string& dialog() {
    // The firmware check answers false when the printer object was not created, so the dialog is
    // then chosen without asking the printer.
    if (!dialog_) {
      const auto firmwareAtLeast = [this](std::string_view minimum) {
        return session_.created() == kPrtOk && CheckFirmwareVersion(session_.channel(), minimum);
      };
      dialog_ = DispatchParameterDialog(model_, files_, GetVidPidText(session_.printers()), firmwareAtLeast, "").dialog;
    }
    return *dialog_;
  }

  // A family with the values of a dialog just shown; nothing for a dialog
  // whose family is not reachable here.
  std::unique_ptr<SettingsFamily> family() {
    // Each call builds a new family, and only the dialog is cached, so the families made for the
    // check and for the printer in takeFile start from the same dialog.
    const FamilyContext familyContext{model_,
                                      model_,
                                      [this](std::string_view key) { return ReadTypeListKey(files_, key); },
                                      [this](std::string_view key) { return text(key); },
                                      plugin_,
                                      ComputeFeatureFlags(model_, model_, plugin_),
                                      false,
                                      [this](KeyChannel& channel) { return detectProtocol(channel); }};
    return MakeSettingsFamily(dialog(), familyContext);
  }

  std::string text(std::string_view key) {
    std::string value = ini_.ReadIniValue(context_.filesDir + kCatalogueFileName, kEnglish, key);
    // A key with no text in the catalogue stands for itself.
    return value.empty() ? std::string(key) : value;
  }

  ProtocolSession& session() { return session_; }

  // The printer's command language as the main window detects it.
  int detectProtocol(KeyChannel& channel) {
    // The lambda loads the protocol lists anew each time it runs and gives DetectProtocol the
    // model's listed language.
    return DetectProtocol(channel, files_, [this] { return ProtocolOfModel(model_, ProtocolLists::Load(files_, {})); });
  }

  // Reads the printer into a family: the questions on the open port, then the
  // family's read. The controls read outside their lists go to `outOfList`.
  std::optional<int> read(SettingsEngine& engine, std::vector<std::string>* outOfList = nullptr) {
    // Returns nothing on success and an exit code otherwise; the printer object must exist and the
    // port must open before the family reads.
    if (session_.created() != kPrtOk) return session_.fail("creating the printer object", session_.created());
    if (!session_.channel().KeyOpen()) return session_.failWithLastError("opening the port");
    // The main window detects the language before it opens a block dialog:
    // the block exchange chooses its command by it.
    if (KeepsParamBlock(engine.family())) session_.selected().CurProtocolType = detectProtocol(session_.channel());
    const ReadReport report = engine.read();
    // outOfList is filled before the opened and failed checks, so it is set even when the read
    // fails.
    if (outOfList != nullptr) *outOfList = report.outOfList;
    if (!report.opened) return session_.failWithLastError("opening the port");
    for (const ParaMessage& message : report.messages)
      std::fprintf(context_.err, "vornctl: %s\n", message.text.c_str());
    for (const std::string& control : report.outOfList) {
      std::fprintf(context_.err, "vornctl: %s: the printer's value is outside the list; the first item is taken\n",
                   control.c_str());
    }
    // Messages and out-of-list notes are printed first, so a failed read still shows what it
    // gathered.
    if (report.failed) return kExitPrinterError;
    return std::nullopt;
  }

 private:
  VornctlContext& context_;
  IniFiles ini_;
  FilesIni files_;
  // Not loaded: vornctl answers every function code as unsupported, so the
  // settings that only the plug-in enables are left out.
  CommandsPlugin plugin_;
  ProtocolSession session_;
  std::string model_;
  std::optional<std::string> dialog_;
};

// The settings of the family's table, in its order, with their values as the
// settings file holds them; only those in `only` when it is given.
JsonValue settingsOf(const SettingsFamily& family, const SettingValues* only = nullptr) {
  JsonValue settings = JsonValue::object();
  for (const SettingSpec& setting : family.settings()) {
    // Settings the printer does not exchange are never reported.
    if (!setting.exchanged) continue;
    if (only == nullptr) {
      settings.set(setting.control, family.values().text(setting.control));
    } else if (only->has(setting.control)) {
      settings.set(setting.control, only->text(setting.control));
    }
  }
  return settings;
}

int runRead(const ParamsRequest& request, ParamsRun& run, VornctlContext& context) {
  SettingsEngine engine(run.family(), run.session().channel());
  if (const auto failed = run.read(engine)) return *failed;
  // The report is filled before the file is written, so it holds the settings even when writing
  // fails.
  context.report.set("settings", settingsOf(engine.family()));
  // file is JSON null when the text goes to the output stream.
  context.report.set("file", request.file.empty() ? JsonValue() : JsonValue(request.file));
  const auto text = SettingsFileText(engine.family(), true);
  if (!text) {
    std::fprintf(context.err, "vornctl: a value the printer gave cannot be stored in the file\n");
    return kExitPrinterError;
  }
  if (request.file.empty()) {
    std::fputs(text->c_str(), context.out);
    return kExitOk;
  }
  // On failure, the errno from the write result is printed and the exit code marks a printer
  // error.
  const auto written = WriteFileAtomically(request.file, TextBytes(*text));
  if (!written.ok()) {
    std::fprintf(context.err, "vornctl: %s: cannot write the file (errno %d)\n", request.file.c_str(), written.error);
    return kExitPrinterError;
  }
  return kExitOk;
}

struct Difference {
  std::string control;
  std::string printer;
  std::string file;
};

// The settings whose value a write would change, in the family's order:
// what the printer holds (`printer`, as read) against what the family holds
// now (the file's values and whatever their change rules set).
std::vector<Difference> differencesOf(const SettingValues& printer, const SettingsFamily& family) {
  std::vector<Difference> differences;
  for (const SettingSpec& setting : family.settings()) {
    if (!setting.exchanged) continue;
    // Values are compared as text, so any difference in how a value is written counts as a change.
    const std::string& held = printer.text(setting.control);
    const std::string& wanted = family.values().text(setting.control);
    if (held != wanted) differences.push_back({setting.control, held, wanted});
  }
  return differences;
}

// Prints "CONTROL: PRINTER -> FILE" for each difference and reports them as
// "differences": control -> {"printer", "file"}.
void reportDifferences(const std::vector<Difference>& differences, VornctlContext& context) {
  JsonValue reported = JsonValue::object();
  for (const Difference& difference : differences) {
    std::fprintf(context.out, "%s: %s -> %s\n", difference.control.c_str(), difference.printer.c_str(),
                 difference.file.c_str());
    // Each control maps to an object holding both values; a control at 3 on the printer and 5 in
    // the file gives {"printer":"3","file":"5"}.
    reported.set(difference.control,
                 JsonValue::object().set("printer", difference.printer).set("file", difference.file));
  }
  context.report.set("differences", std::move(reported));
}

// The file checked whole against a fresh family, then the printer read into
// `engine` (its values kept in `printerValues`) and the file's values taken
// over them. Nothing is sent.
std::optional<int> takeFile(const ParamsRequest& request, ParamsRun& run, SettingsEngine& engine,
                            SettingValues& fileValues, SettingValues& printerValues, VornctlContext& context) {
  // A file that cannot be read or parsed is a usage error, raised before any printer contact.
  SettingsFileRead file = ReadSettingsFile(request.file, [&run](std::string_view key) { return run.text(key); });
  if (file.error) {
    std::fprintf(context.err, "vornctl: %s\n", file.error->text.c_str());
    return kExitUsage;
  }
  // Every key is checked before the printer is asked anything.
  SettingsEngine check(run.family(), run.session().channel());
  if (const auto problem = check.assignAll(file.values)) {
    std::fprintf(context.err, "vornctl: %s: %s\n", request.file.c_str(), problemText(*problem).c_str());
    return kExitUsage;
  }
  if (const auto failed = run.read(engine)) return *failed;
  // The printer's values are copied before the file's values are assigned, so they stay as read
  // for the differences and for the disabled check.
  printerValues = engine.family().values();
  // The values are assigned again now that the family holds the printer's lists, so a value that
  // passed in the fresh family can still fail here.
  if (const auto problem = engine.assignAll(file.values)) {
    std::fprintf(context.err, "vornctl: %s: %s (with the printer's lists)\n", request.file.c_str(),
                 problemText(*problem).c_str());
    return kExitUsage;
  }
  if (const auto disabled = ChangedDisabledSetting(engine.family(), printerValues, file.values)) {
    std::fprintf(context.err,
                 "vornctl: %s: %s: the file changes a setting the printer keeps as it is with the file's other "
                 "values (the dialog shows it disabled); give it the value the printer holds, '%s'\n",
                 request.file.c_str(), disabled->c_str(), printerValues.text(*disabled).c_str());
    return kExitUsage;
  }
  // fileValues is set only after every check has passed.
  fileValues = std::move(file.values);
  context.report.set("file", request.file);
  return std::nullopt;
}

int runCompare(const ParamsRequest& request, ParamsRun& run, VornctlContext& context) {
  SettingsEngine engine(run.family(), run.session().channel());
  SettingValues fileValues;
  SettingValues printerValues;
  if (const auto failed = takeFile(request, run, engine, fileValues, printerValues, context)) return *failed;
  const std::vector<Difference> differences = differencesOf(printerValues, engine.family());
  reportDifferences(differences, context);
  // count is the number of settings that differ; 0 means the file matches the printer.
  context.report.set("count", differences.size());
  return kExitOk;
}

int runWrite(const ParamsRequest& request, ParamsRun& run, VornctlContext& context) {
  SettingsEngine engine(run.family(), run.session().channel());
  SettingValues fileValues;
  SettingValues printerValues;
  if (const auto failed = takeFile(request, run, engine, fileValues, printerValues, context)) return *failed;
  // With --if-different and no differences, the command ends with written false and sends nothing;
  // otherwise written is true until the write's outcome says otherwise.
  if (request.ifDifferent) {
    const std::vector<Difference> differences = differencesOf(printerValues, engine.family());
    const bool same = differences.empty();
    reportDifferences(differences, context);
    context.report.set("written", !same);
    if (same) {
      std::fprintf(context.out, "the printer holds every setting of %s; nothing written\n", request.file.c_str());
      return kExitOk;
    }
  }
  const WriteReport report = engine.write();
  if (report.outcome == WriteOutcome::Sent) {
    JsonValue written = settingsOf(engine.family(), &fileValues);
    // count is the number of exchanged settings the file names, not the size of the whole table.
    const std::size_t count = written.members().size();
    context.report.set("settings", std::move(written));
    context.report.set("count", count);
  } else if (request.ifDifferent) {
    // A write that was not sent sets written back to false, in the place it already holds.
    context.report.set("written", false);
  }
  // Messages are printed for every outcome, after the report is filled.
  for (const ParaMessage& message : report.messages) std::fprintf(context.err, "vornctl: %s\n", message.text.c_str());
  switch (report.outcome) {
    case WriteOutcome::Sent:
      return kExitOk;
    case WriteOutcome::Refused:
      return kExitUsage;
    case WriteOutcome::OpenFailed:
      // A port that would not open is reported with the session's last error.
      return run.session().failWithLastError("opening the port");
    case WriteOutcome::Failed:
      return kExitPrinterError;
  }
  return kExitPrinterError;
}

}  // namespace

int RunBlockDecode(const std::vector<std::string>& words, const std::string& port, VornctlContext& context) {
  std::string model;
  for (std::size_t i = 2; i < words.size(); ++i) {
    // A --model with no word after it falls to the next branch and is a usage error; --decode
    // itself is skipped.
    if (words[i] == "--model" && i + 1 < words.size()) {
      model = words[++i];
    } else if (words[i] != "--decode") {
      return usage(context, "block read --decode takes only --model NAME");
    }
  }
  if (model.empty()) model = ListedModel(context, port);
  if (model.empty()) {
    return usage(context, "the printer on " + port + " is not in the printer list; name its model with --model");
  }
  ParamsRun run(port, model, context);
  std::unique_ptr<SettingsFamily> family = run.family();
  // The family is made once here, checked, then moved into the engine, so no second family is
  // built for this run.
  if (!KeepsParamBlock(*family)) {
    return usage(context, model + " uses " + run.dialog() + ", which keeps no parameter block");
  }
  SettingsEngine engine(std::move(family), run.session().channel());
  std::vector<std::string> outOfList;
  // Controls read outside their lists are collected and passed on to PrintDecodedBlock.
  if (const auto failed = run.read(engine, &outOfList)) return *failed;
  context.report.set("model", model);
  PrintDecodedBlock(
      engine.family(), outOfList, [&run](std::string_view key) { return run.text(key); }, context);
  return kExitOk;
}

int RunParamsCommand(const std::vector<std::string>& words, const std::string& port, VornctlContext& context) {
  std::string error;
  const auto request = parse(words, error);
  if (!request) return usage(context, error);
  const std::string model = request->model.empty() ? ListedModel(context, port) : request->model;
  if (model.empty()) {
    return usage(context, "the printer on " + port + " is not in the printer list; name its model with --model");
  }
  // The model goes into the report before the printer is asked anything, so a later failure still
  // names it.
  context.report.set("model", model);
  ParamsRun run(port, model, context);
  // A null family means vornctl does not handle this dialog's settings; the family made here is
  // then discarded, and each verb builds its own.
  if (!run.family()) {
    return usage(context, model + " uses " + run.dialog() + ", whose settings vornctl cannot read or write yet");
  }
  switch (request->verb) {
    case ParamsVerb::Read:
      return runRead(*request, run, context);
    case ParamsVerb::Write:
      return runWrite(*request, run, context);
    case ParamsVerb::Compare:
      return runCompare(*request, run, context);
  }
  // Reached only for a verb outside the enum.
  return kExitUsage;
}

}  // namespace vorn::cli
