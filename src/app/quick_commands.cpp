/*
 * Maps function-button names to quick commands and runs them. QuickCommandRun picks one step per
 * command from the model lists, the plug-in's feature values and the detected protocol, then
 * either writes the prepared bytes or has already sent a key action. It relies on the port that
 * StartQuickAction opened and closes it on every path except after a key action.
 * PrinterInformationAllowed and PrintTextKind decide two other buttons.
 */
#include "app/quick_commands.h"

#include <optional>

#include "core/bytes.h"
#include "core/text_helpers.h"
#include "device/result_codes.h"
#include "models/product_data.h"
#include "models/type_list.h"
#include "models/usb_identity.h"
#include "protocol/fixed_commands.h"
#include "protocol/identity.h"
#include "protocol/key_commands.h"
#include "protocol/key_names.h"

namespace vorn {

namespace {

// The plug-in's function codes the quick actions ask.
constexpr std::string_view kCodeSelfTestPage = "0301000001";
constexpr std::string_view kCodeFactoryDefault = "0304000001";
// The plug-in answers 2 for a model whose configuration page is "SELFTEST".
constexpr int kSelfTestPageAnswer = 2;

// What a button's step came to: bytes for the common end, or a key action
// already sent (the action ends with it).
struct Step {
  // Empty bytes with no key action means nothing is written, but run still closes the port.
  Bytes bytes;
  bool keyActionSent = false;
};

// Each run lives for a single command, so selfTestReported_ starts false every time.
class QuickCommandRun {
 public:
  // printer_ refers to app.printer, so the write result lands in the shared LastPortError.
  QuickCommandRun(App& app, KeyChannel& channel) : app_(app), channel_(channel), printer_(app.printer) {}

  void run(QuickCommand command) {
    std::optional<Step> step;
    switch (command) {
      case QuickCommand::kPrintConfigInfo:
        step = printConfigInfo();
        break;
      case QuickCommand::kStartLearn:
        step = startLearn();
        break;
      case QuickCommand::kFrontLearn:
        step = frontLearn();
        break;
      case QuickCommand::kModelTest:
        step = modelTest();
        break;
      case QuickCommand::kFactorySetting:
        step = factorySetting();
        break;
    }
    // No step: the operator cancelled; the common end closes the port.
    if (step && step->keyActionSent) return;
    // A cancelled step (nullopt) skips the write and goes straight to closing the port.
    if (step && !step->bytes.empty()) {
      printer_.LastPortError = app_.printerLib.TsplWriteData(step->bytes);
      // Failed writes of the other commands and of the first self-test rule stay silent; their
      // result is only left in LastPortError.
      if (command == QuickCommand::kPrintConfigInfo && printer_.LastPortError != kPrtOk && selfTestReported_) {
        app_.messages.ShowErrorBox(app_.texts.text("_Err_OpenPort") + ":" + std::to_string(printer_.LastPortError));
      }
    }
    app_.printerLib.TsplClosePort();
  }

 private:
  std::string list(std::string_view key) { return ReadTypeListKey(app_.files, key); }
  bool listed(std::string_view key) {
    const std::string names = list(key);
    return InList(printer_.PrtDefName, names) || InList(printer_.PrtBasName, names);
  }
  // Both of these helpers look only at the base name.
  bool gdsModel() { return InListTail(printer_.PrtBasName, list("GDS")); }
  bool poplarModel() { return InListTail(printer_.PrtBasName, list("Poplar_ParameterSetting")); }

  // KeyDo's result is discarded. Marking the step as sent makes run return without touching the
  // port.
  Step keyAction(std::string_view action) {
    static_cast<void>(KeyDo(channel_, action));
    return Step{{}, true};
  }
  static Step bytes(std::span<const std::uint8_t> command) {
    return Step{Bytes(command.begin(), command.end()), false};
  }

  // The rules are tried in this order: a plug-in answer of 2 or a listed name gives the self-test
  // bytes; a Rowan or GDS model gives the key action; ESC gives its own command; everything else
  // gives the self-test bytes with failure reporting.
  Step printConfigInfo() {
    if (app_.featureFlags.value(kCodeSelfTestPage) == kSelfTestPageAnswer ||
        InList(printer_.PrtDefName, kNamesWithSelfTestCommand)) {
      return bytes(kCmdSelfTest);
    }
    if (listed("Rowan_PrintSelf") || gdsModel()) return keyAction(kDoConfiggurationPage);
    if (printer_.CurProtocolType == kProtocolEsc) return Step{EscSelfTestCommand(poplarModel()), false};
    selfTestReported_ = true;
    return bytes(kCmdSelfTest);
  }

  Step startLearn() {
    if (listed("Rowan_AutoLearn") || gdsModel()) return keyAction(kDoCalibrateSensor);
    return bytes(kCmdLearn);
  }

  std::optional<Step> frontLearn() {
    const bool confirmed = InList(printer_.PrtBasName, kModelsConfirmingFrontLearn) ||
                           InList(printer_.PrtDefName, kModelsConfirmingFrontLearn) ||
                           app_.featureFlags.frontLearnConfirmValue == 1;
    // A confirmation is asked only for listed models or a feature value of 1. Cancel returns
    // nullopt.
    if (confirmed && !app_.messages.AskOkCancel(ReplaceFirst(app_.texts.text("Lang_All_00210090_11"), "{0}", "\r\n"))) {
      return std::nullopt;
    }
    const auto frontCommandThenRead = [this] {
      static_cast<void>(SendFrontCmd(channel_));
      static_cast<void>(KeyGetVal(channel_, ""));
    };
    if (InList(printer_.PrtDefName, kNamesReadingFrontValue)) {
      static_cast<void>(KeyGetVal(channel_, kValFrontAd));
    } else if (InList(printer_.PrtBasName, kModelsWithFrontCommand)) {
      frontCommandThenRead();
    } else if (InList(printer_.PrtBasName, kModelsWithFrontCommandOffUpdateMode) ||
               InList(printer_.PrtDefName, kModelsWithFrontCommandOffUpdateMode)) {
      // Models in the update-mode list get the front command only when the VID/PID text lacks
      // MakerUsbPrefix; otherwise they read the value directly.
      if (GetVidPidText(app_.printerLib).find(MakerUsbPrefix) == std::string::npos) {
        frontCommandThenRead();
      } else {
        static_cast<void>(KeyGetVal(channel_, kValFrontAd));
      }
    } else {
      static_cast<void>(KeyGetVal(channel_, kValFrontAd));
    }
    // Learning that never reached the printer is not reported as complete.
    if (printer_.LastPortError != kPrtOk) {
      app_.messages.ShowErrorBox(app_.texts.text("_Err_WriteData") + ":" + std::to_string(printer_.LastPortError));
      // Both outcomes return empty bytes, so nothing is written and the port is closed.
      return Step{};
    }
    app_.messages.ShowInfoBox(app_.texts.text("Lang_All_00210379_11"));
    return Step{};
  }

  Step modelTest() {
    // The order is: GDS key action, then the TSPL density test, then the ModelPrintOtherCMD list,
    // then the ESC module test.
    if (gdsModel()) return keyAction(kDoTphTestPage);
    if (printer_.CurProtocolType == kProtocolTspl) return bytes(kCmdDensityTest);
    if (InListTail(printer_.PrtBasName, list("ModelPrintOtherCMD"))) return bytes(kCmdModuleTestOther);
    return bytes(kCmdModuleTestEsc);
  }

  std::optional<Step> factorySetting() {
    if (!app_.messages.AskOkCancel(app_.ReadLangText("FormMain_Label_MSGRestore"))) return std::nullopt;
    // The question comes first, for every model. After confirming, a plug-in value of 1, the Rowan
    // list or GDS sends the key action.
    if (app_.featureFlags.value(kCodeFactoryDefault) == 1 || listed("Rowan_FactorySetting") || gdsModel()) {
      return keyAction(kDoFactoryDefault);
    }
    if (poplarModel() && printer_.CurProtocolType == kProtocolEsc) return bytes(kCmdFactoryResetPoplar);
    // Any model not matched above, TSPL included, gets the ESC reset bytes.
    return bytes(kCmdFactoryResetEsc);
  }

  App& app_;
  KeyChannel& channel_;
  SelectedPrinter& printer_;
  // Only the plain "SELFTEST" of the last rule reports a failed write.
  bool selfTestReported_ = false;
};

}  // namespace

std::optional<QuickCommand> QuickCommandOf(std::string_view buttonName) {
  constexpr std::pair<std::string_view, QuickCommand> kButtons[] = {
      {"btnPrintConfigInfo", QuickCommand::kPrintConfigInfo}, {"btnStartLearn", QuickCommand::kStartLearn},
      {"btnFrontLearn", QuickCommand::kFrontLearn},           {"btnModelTest", QuickCommand::kModelTest},
      {"btnFactorySetting", QuickCommand::kFactorySetting},
  };
  for (const auto& [name, command] : kButtons) {
    // The match is exact and case-sensitive.
    if (name == buttonName) return command;
  }
  return std::nullopt;
}

void RunQuickCommand(App& app, KeyChannel& channel, QuickCommand command) {
  QuickCommandRun(app, channel).run(command);
}

bool PrinterInformationAllowed(App& app) {
  // The port is closed whatever the protocol.
  app.printerLib.TsplClosePort();
  if (app.printer.CurProtocolType != kProtocolEsc) return true;
  app.messages.ShowErrorBox(app.texts.text("_Err_ProtocolFunction"));
  return false;
}

int PrintTextKind(App& app) {
  const SelectedPrinter& printer = app.printer;
  // The default is 3; Form1 takes precedence over the TSPL kind 2.
  int kind = 3;
  if (app.ftnNumbers.IsFtnSupported("FTNNo_btnPrintText_Form1", printer.PrtBasName).supported &&
      !InList(printer.PrtDefName, kNamesWithoutPrintTextForm1)) {
    kind = 1;
  } else if (printer.CurProtocolType == kProtocolTspl) {
    kind = 2;
  }
  const std::string chosen = app.messages.AskDebugValue("Title:Test - PrintType", "PrintType:", std::to_string(kind));
  // Only "1", "2" or "3" overrides the computed kind; subtracting '0' turns "2" into 2. Anything
  // else, such as an empty answer or "4", keeps it.
  return chosen == "1" || chosen == "2" || chosen == "3" ? chosen[0] - '0' : kind;
}

}  // namespace vorn
