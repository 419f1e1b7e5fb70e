/*
 * Resolves the model name of a selected printer-list line and applies it to the App's selected
 * printer, the commands plug-in, the port device and the printer library. ResolveModelName creates
 * the model function object, then lets an alias, a version mapping, a VID/PID pair rule or the USB
 * identity check replace the name. RunSelection writes the resolved names out, derives the SDK
 * model name, feature flags and shown buttons, and creates the printer object. PrepareAction
 * repeats the whole selection before each function and may add a USB identity check that can stop
 * it. ftnObject_ is replaced on every resolution.
 */
#include "app/printer_selection.h"

#include "app/usb_identity_check.h"
#include "core/text_helpers.h"
#include "device/printer_lib.h"
#include "models/function_buttons.h"
#include "models/product_data.h"

namespace vorn {

namespace {

// An empty string also counts as blank, since find_first_not_of then returns npos.
bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t") == std::string::npos; }

}  // namespace

UsbIdentityCheck AttachedDevicesCheck(App& app) {
  // The lambda keeps a reference to app, so the App must outlive the returned check. Any name that
  // differs from modelName counts as a replacement, and any check that did not succeed counts as a
  // mismatch.
  return [&app](const TFtnABase& ftnObject, const std::string& modelName) {
    const UsbIdentityCheckResult result = CheckUsbIdentity(app, ftnObject, modelName, app.attachedUsbDevices);
    return UsbIdentityOutcome{result.name != modelName, result.name, result.identity, !result.ok, result.message};
  };
}

PrinterSelection::PrinterSelection(App& app, UsbIdentityCheck usbCheck) : app_(app), usbCheck_(std::move(usbCheck)) {}

ModelResolution PrinterSelection::ResolveModelName(const SelectedRow& row, const std::string& temporaryVidPid) {
  // The previous selection's function object is destroyed here, so a pointer from ftnObject()
  // taken earlier no longer holds.
  ftnObject_ = CreateFtnObject(row.name);
  TASetFtnA(app_.markers.realMarkerExists()).SetFtnFlags(*ftnObject_, row.name);

  std::string name = row.name;
  const auto [aliased, alias] = app_.commandsPlugin.PluginTransformName(name);
  // Names in kNamesKeepingOwnName ignore the plug-in's alias.
  if (aliased && !InList(name, kNamesKeepingOwnName)) name = alias;

  ModelResolution resolution;
  resolution.prtDefName = row.name;
  // The expected IDs come from the aliased name, before any version or pair mapping.
  resolution.expectedUsbIds = ftnObject_->ExpectedUsbIds(name).second;

  bool replaced = false;
  // A version mapping takes precedence, and the pair rules are consulted only when it fails and
  // the temporary VID/PID field holds something other than spaces and tabs.
  if (const auto [mapped, model] = ftnObject_->MapByVersion(name, row.version); mapped) {
    name = model;
    replaced = true;
  } else if (!IsBlank(temporaryVidPid)) {
    if (const auto [matched, pairModel] = ftnObject_->MatchPairRules(name, temporaryVidPid); matched) {
      name = pairModel;
      replaced = true;
    }
  }
  std::string identity;
  // The check of attached devices runs only when neither mapping replaced the name, so a mapped
  // model never gets an identity field from it.
  if (!replaced && usbCheck_) {
    const UsbIdentityOutcome outcome = usbCheck_(*ftnObject_, name);
    if (outcome.replaced) name = outcome.model;
    identity = outcome.identity;
  }
  if (!identity.empty()) {
    resolution.usbIdentityField = "VPID:" + identity;
  } else if (app_.markers.debugMarkerExists()) {
    resolution.usbIdentityField = "VPID:";
  }
  // prtDefName is always the line's own name, and prtBasName is the resolved one, except for names
  // in kNamesKeepingRowName.
  resolution.prtBasName = InList(row.name, kNamesKeepingRowName) ? row.name : name;
  return resolution;
}

SelectionView PrinterSelection::RunSelection(const SelectedRow& row, const std::string& temporaryVidPid) {
  SelectionView view;
  view.names = ResolveModelName(row, temporaryVidPid);
  SelectedPrinter& printer = app_.printer;
  // The names must reach the printer, the function object and the plug-in before the permission
  // step that follows them.
  printer.PrtDefName = view.names.prtDefName;
  printer.PrtBasName = view.names.prtBasName;
  ftnObject_->SelectedListName = printer.PrtDefName;
  ftnObject_->SelectedBaseName = printer.PrtBasName;
  ftnObject_->OnModelSelected(printer.PrtDefName);
  app_.commandsPlugin.Cmds_SetPrinterDefName(printer.PrtDefName);
  app_.commandsPlugin.Cmds_SetPrinterBasName(printer.PrtBasName);
  app_.commandsPlugin.Cmds_DoAfterInitPara_SetPermission();

  // Without an edition, the SDK model name stays kSdkDefaultModelName.
  printer.SdkModelName = app_.edition ? app_.edition->MapModelName(printer.PrtBasName, kSdkDefaultModelName, app_.files,
                                                                   &app_.commandsPlugin)
                                      : kSdkDefaultModelName;
  view.sdkModelName = printer.SdkModelName;
  app_.featureFlags = ComputeFeatureFlags(printer.PrtDefName, printer.PrtBasName, app_.commandsPlugin);

  printer.CurPortString = row.portString;
  app_.devNewPrt.setPort(row.portType, row.portString);
  // The type code is read back from devNewPrt after setPort, not from the line's text.
  printer.CurPortType = app_.devNewPrt.portTypeCode;

  const bool debugMode = app_.modes.DebugMode;
  view.functionButtons = ShownFunctionButtons({printer.PrtDefName, printer.PrtBasName, ftnObject_->CommandTestOverride,
                                               ftnObject_->FrontLearnOverride, debugMode},
                                              app_.files);
  view.showDfu = !IsSerialPortString(printer.CurPortString);
  view.showDfu2 = app_.ftnNumbers.IsFtnSupported("FTNNo_DfuBin_Visible", printer.PrtBasName).supported;
  view.showMore = debugMode;

  // The printer object is created with kSdkDefaultModelName, not the mapped name. A non-zero
  // result only shows the error box, and the selection carries on.
  view.createPrinterResult = app_.printerLib.TsplCreatePrinter(kSdkDefaultModelName);
  if (view.createPrinterResult != 0) {
    app_.messages.ShowErrorBox(app_.texts.text("_Err_CreatePrinter") + ":" + std::to_string(view.createPrinterResult));
  }

  app_.devNewPrt.SetProtocol(printer.CurProtocolType);
  // device() may be null, and then the device gets neither names nor a handle.
  if (TDevBasePrt* device = app_.devNewPrt.device()) {
    device->baseModelName = printer.PrtBasName;
    device->sdkModelName = printer.SdkModelName;
    device->setPrinterHandle(printerHandleFor(printer.CurProtocolType));
  }
  return view;
}

PrinterHandle PrinterSelection::printerHandleFor(int protocolType) const {
  // Any protocol other than ESC and CPCL gets the TSPL printer.
  switch (protocolType) {
    case kProtocolEsc:
      return app_.printerLib.EscGetPrinter();
    case kProtocolCpcl:
      return app_.printerLib.CpclGetPrinter();
    default:
      return app_.printerLib.TsplGetPrinter();
  }
}

std::pair<bool, std::string> PrinterSelection::PrepareAction(const SelectedRow& row, const std::string& temporaryVidPid,
                                                             SelectionView* shown) {
  // The full selection runs again, so the app state reflects the line as it is now. The view is
  // moved into `shown` only when one was given.
  SelectionView view = RunSelection(row, temporaryVidPid);
  if (shown != nullptr) *shown = std::move(view);
  const SelectedPrinter& printer = app_.printer;
  // Any one of these conditions skips the identity check and lets the action go on.
  if (InList(printer.PrtDefName, kNamesWithoutUsbCheckBeforeAction) || !app_.ftnVar ||
      !app_.ftnVar->IsFtnEnabled("FTNNo_ReadPrtBasicInfo_0", printer.PrtBasName).supported || !usbCheck_) {
    return {true, ""};
  }
  // This check uses the resolved base name. Only a mismatch stops the action; a replacement found
  // here is ignored.
  const UsbIdentityOutcome outcome = usbCheck_(*ftnObject_, printer.PrtBasName);
  if (outcome.mismatch) return {false, outcome.message};
  return {true, ""};
}

}  // namespace vorn
