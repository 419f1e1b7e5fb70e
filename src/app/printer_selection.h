#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/app.h"
#include "models/ftn_objects.h"

namespace vorn {

// The fields of the selected printer-list line the selection uses.
struct SelectedRow {
  std::string name;
  std::string portType;
  std::string portString;
  std::string version;
};

// What the USB identity check says about a model name.
struct UsbIdentityOutcome {
  // An attached device named the variant: `model` replaces the name.
  bool replaced = false;
  std::string model;
  // The USB identity the check found (empty when none).
  std::string identity;
  // No attached device fits the model: the function must not go on.
  bool mismatch = false;
  std::string message;
};
// The check of `modelName` by the USB rules of the selected printer's model
// function object.
using UsbIdentityCheck = std::function<UsbIdentityOutcome(const TFtnABase& ftnObject, const std::string& modelName)>;

// The USB identity check over the devices attached to this computer, with its
// record under PgmOrCdrDir.
UsbIdentityCheck AttachedDevicesCheck(App& app);

// The model resolution of one selection.
struct ModelResolution {
  std::string prtDefName;
  std::string prtBasName;
  // The hidden expected-VID/PID field.
  std::string expectedUsbIds;
  // The hidden VID/PID field: "VPID:" and the identity found.
  std::string usbIdentityField;
};

// What the main window shows after a selection.
struct SelectionView {
  ModelResolution names;
  std::string sdkModelName;
  // Function buttons to show, by control name, in grid order.
  std::vector<std::string_view> functionButtons;
  bool showDfu = false;
  bool showDfu2 = false;
  bool showMore = false;
  // The printer library's answer to creating the printer object; not zero
  // means the error box was shown.
  int createPrinterResult = 0;
};

// The main window's printer selection: resolves the model of the selected
// line, fixes the names and the port of the selected printer, and decides the
// buttons. It keeps the model function object of the current selection.
class PrinterSelection {
 public:
  PrinterSelection(App& app, UsbIdentityCheck usbCheck);

  // The model resolution of a line; `temporaryVidPid` is the hidden temporary
  // VID/PID field (blank when unused).
  ModelResolution ResolveModelName(const SelectedRow& row, const std::string& temporaryVidPid = "");
  // The selection of a line: names, mapping, feature values, port, buttons,
  // printer object.
  SelectionView RunSelection(const SelectedRow& row, const std::string& temporaryVidPid = "");

  // Before every function: the selection again, then (for models that read
  // their basic information) the USB identity check. True to go on; false with
  // the message to show. `shown`, when given, receives what the window shows
  // after that selection, which may differ from the last click's (another
  // USB device attached since, a changed type list).
  std::pair<bool, std::string> PrepareAction(const SelectedRow& row, const std::string& temporaryVidPid = "",
                                             SelectionView* shown = nullptr);

  const TFtnABase* ftnObject() const { return ftnObject_.get(); }

 private:
  // The printer object of the back-end that speaks the command language.
  PrinterHandle printerHandleFor(int protocolType) const;

  App& app_;
  UsbIdentityCheck usbCheck_;
  std::unique_ptr<TFtnABase> ftnObject_;
};

}  // namespace vorn
