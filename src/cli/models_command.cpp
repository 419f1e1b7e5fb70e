/*
 * Answers the models and model commands by working out, for each model name, what the main window
 * would choose. ModelData loads the data files once, with the type-list hook and the protocol
 * lists. summary then builds the model's object, runs its selection and derives the command
 * language, the parameter dialog and the shown function buttons. listModels and showModel print
 * these as text lines and put the same facts into the JSON report.
 */
#include "cli/models_command.h"

#include "config/data_files.h"
#include "core/text_helpers.h"
#include "device/protocol_type.h"
#include "models/company_model_list.h"
#include "models/ftn_objects.h"
#include "models/function_buttons.h"
#include "models/parameter_dialog.h"
#include "models/protocol_lists.h"
#include "models/type_list.h"

namespace vorn::cli {

namespace {

// What the main window would decide for a printer listed under `name`.
struct ModelSummary {
  std::string language;
  ParameterDialogChoice dialog;
  std::vector<std::string_view> functions;
};

class ModelData {
 public:
  // files_ is built on ini_, which is declared first and so exists by then; the hook is added
  // before the protocol lists are loaded through files_.
  explicit ModelData(const std::string& filesDir) : files_(ini_, filesDir) {
    files_.addHook(std::make_unique<TypeListHook>());
    protocols_ = ProtocolLists::Load(files_, {});
  }

  ModelSummary summary(const std::string& name) {
    const auto object = CreateFtnObject(name);
    TASetFtnA(false).SetFtnFlags(*object, name);
    object->SelectedListName = name;
    object->SelectedBaseName = name;
    // The button overrides are read below only after OnModelSelected has run on the object.
    object->OnModelSelected(name);
    const ButtonContext buttons{.prtDefName = name,
                                .prtBasName = name,
                                .commandTestOverride = object->CommandTestOverride,
                                .frontLearnOverride = object->FrontLearnOverride};
    return ModelSummary{ProtocolTypeName(ProtocolOfModel(name, protocols_)), ChooseParameterDialog(name, files_),
                        ShownFunctionButtons(buttons, files_)};
  }

  FilesIni& files() { return files_; }

 private:
  IniFiles ini_;
  FilesIni files_;
  ProtocolLists protocols_;
};

std::string joinedPurposes(const std::vector<std::string_view>& buttons) {
  std::string text;
  for (auto button : buttons) {
    // The separator depends on whether text is still empty, so an empty first purpose leaves the
    // second one without a leading comma.
    text.append(text.empty() ? "" : ", ").append(FunctionButtonPurpose(button));
  }
  return text;
}

// A model's name, command language and main-window functions.
JsonValue summaryOf(const std::string& name, const ModelSummary& summary) {
  JsonValue functions = JsonValue::array();
  for (auto button : summary.functions) functions.push(std::string(FunctionButtonPurpose(button)));
  return JsonValue::object().set("name", name).set("language", summary.language).set("functions", std::move(functions));
}

int listModels(VornctlContext& context) {
  const auto models = ReadCompanyModelList(context.filesDir + kCompanyPrinterListFileName);
  // A list with no models is a usage error rather than an empty report.
  if (models.empty()) {
    std::fprintf(context.err, "vornctl: no models in %s%s\n", context.filesDir.c_str(), kCompanyPrinterListFileName);
    return kExitUsage;
  }
  ModelData data(context.filesDir);
  JsonValue listed = JsonValue::array();
  for (const auto& name : models) {
    const ModelSummary s = data.summary(name);
    // The JSON entry carries the dialog family as well as the fields summaryOf gives.
    listed.push(summaryOf(name, s).set("family", std::string(s.dialog.family)));
    std::fprintf(context.out, "%-12s %-5s %-12s %s\n", name.c_str(), s.language.c_str(),
                 std::string(s.dialog.family).c_str(), joinedPurposes(s.functions).c_str());
  }
  context.report.set("models", std::move(listed));
  return kExitOk;
}

int showModel(const std::string& name, VornctlContext& context) {
  ModelData data(context.filesDir);
  const ModelSummary s = data.summary(name);
  std::fprintf(context.out, "model: %s\n", name.c_str());
  std::fprintf(context.out, "language: %s\n", s.language.c_str());
  std::fprintf(context.out, "parameter dialog: %s (%s, rule %d)\n", std::string(s.dialog.dialog).c_str(),
               std::string(s.dialog.family).c_str(), s.dialog.rule);
  std::fprintf(context.out, "functions: %s\n", joinedPurposes(s.functions).c_str());
  // This line stays open while the matching keys are appended, and the newline after the report is
  // built ends it.
  std::fprintf(context.out, "switches:");
  JsonValue switches = JsonValue::array();
  for (auto key : TypeListKeys()) {
    if (InList(name, ReadTypeListKey(data.files(), key))) {
      std::fprintf(context.out, " %s", std::string(key).c_str());
      switches.push(std::string(key));
    }
  }
  // Assignment replaces the whole report, so any member set before this call is dropped.
  context.report = summaryOf(name, s);
  context.report.set("dialog", std::string(s.dialog.dialog));
  context.report.set("family", std::string(s.dialog.family));
  context.report.set("rule", s.dialog.rule);
  context.report.set("switches", std::move(switches));
  std::fprintf(context.out, "\n");
  return kExitOk;
}

}  // namespace

int RunModelsCommand(const std::vector<std::string>& words, VornctlContext& context) {
  // words must hold at least one word, because front is read unchecked; any extra word or an empty
  // name falls through to the usage message.
  if (words.front() == "models" && words.size() == 1) {
    return listModels(context);
  }
  if (words.front() == "model" && words.size() == 2 && !words[1].empty()) {
    return showModel(words[1], context);
  }
  std::fprintf(context.err, "vornctl: usage: vornctl models | vornctl model NAME (see vornctl --help)\n");
  return kExitUsage;
}

}  // namespace vorn::cli
