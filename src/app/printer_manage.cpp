/*
 * Backs the printer manager dialog: PrinterManageForm holds the values its controls show and
 * decides what each event does, while the free functions supply the list path, the offered models
 * and the port lister. start() must run first; it resets every control and, in modify mode,
 * restores the stored model, port type, port, notes and version in that order, because choosing a
 * model reloads the versions and choosing a port type relists the ports. accept() validates
 * through checkEntryValues, builds the entry and appends or replaces it in the list file.
 * testConnection() validates only the port before trying it.
 */
#include "app/printer_manage.h"

#include "app/connection_check.h"
#include "app/printer_list_actions.h"
#include "core/code_page.h"
#include "core/text_helpers.h"
#include "device/port_list.h"
#include "models/ftn_objects.h"

namespace vorn {
namespace {

// Catalogue text with a "{0}" slot that selectEntryText fills with the name of the choice still
// missing.
constexpr const char* kSelectEntryKey = "Lang_All_00010014_11";
constexpr const char* kVersionLabelKey = "Lang_All_00210372_11";

// Index of the first item equal to `text`; -1 when none is.
int IndexOf(const std::vector<std::string>& items, std::string_view text) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i] == text) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

// The selected item's text; empty when nothing is selected.
std::string ItemAt(const std::vector<std::string>& items, int index) {
  return index >= 0 && static_cast<std::size_t>(index) < items.size() ? items[static_cast<std::size_t>(index)]
                                                                      : std::string();
}

// The stored value selected in a drop-down list. A stored value the list
// does not hold now (a serial adapter that is unplugged, a rate typed into the
// file) is added, so that saving unchanged keeps it instead of silently taking
// the first item.
// Nothing stored selects the first item.
std::string KeepStored(std::vector<std::string>& items, const std::string& stored) {
  // SelectIgnoringCase gives 0 when nothing matches in a non-empty list, so the next line compares
  // the found item again to tell a real match from that fallback.
  const int found = SelectIgnoringCase(items, stored);
  // With items "COM1:" and "COM3:", stored "com3:" selects "COM3:"; stored "COM7:" falls through
  // and is appended and selected; an empty stored value gives the first item, or empty text for an
  // empty list.
  if (stored.empty() || (found >= 0 && AsciiLower(items[static_cast<std::size_t>(found)]) == AsciiLower(stored))) {
    return ItemAt(items, found);
  }
  items.push_back(stored);
  return stored;
}

std::size_t CharacterCount(std::string_view utf8) {
  std::size_t count = 0;
  for (const char byte : utf8) {
    // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), one per encoded
    // character: "é" (C3 A9) counts as 1.
    count += (static_cast<unsigned char>(byte) & 0xC0) != 0x80 ? 1 : 0;
  }
  return count;
}

}  // namespace

PrinterPortLister SystemPrinterPorts(ComPortRegistry& registry) {
  // The lambda holds a reference to `registry`, so the registry must outlive the returned lister.
  return [&registry](const std::string& kind) { return ListPrinterPorts(kind, registry); };
}

std::string PrinterListPath(const App& app) { return app.folders.PrinterListPath; }

std::vector<std::string> OfferedModelNames(const App& app) {
  // Without an edition the list is empty; otherwise the edition chooses the models, given the path
  // of the company printer-list file in FilesDir.
  return app.edition ? app.edition->OfferedModels(app.folders.FilesDir + kCompanyPrinterListFileName)
                     : std::vector<std::string>();
}

PrinterManageForm::PrinterManageForm(PrinterManageContext& context, PrinterManageMode mode, std::size_t index,
                                     PrinterEntry stored)
    : context_(context), mode_(mode), index_(index), stored_(std::move(stored)) {}

bool PrinterManageForm::connectionTestShown() const {
  return !(context_.app.edition && context_.app.edition->hidesConnectionTest());
}

void PrinterManageForm::start() {
  models = context_.modelNames;
  // -1 stands for no model when the context offers none.
  model = models.empty() ? -1 : 0;
  port = PortChoice{};
  serialPorts.clear();
  baudRates.assign(kPrinterBaudRates.begin(), kPrinterBaudRates.end());
  parallelPorts.clear();
  notes.clear();
  // Add mode keeps the first model with its first version and leaves the port as PortChoice's
  // default.
  if (mode_ == PrinterManageMode::kAdd) {
    loadVersions();
  } else {
    const int stored = IndexOf(models, stored_.name);
    // A stored name that is no longer offered keeps the first model (or -1).
    model = stored >= 0 ? stored : model;
    loadVersions();
    const int type = PortTypeIndex(stored_.portType);
    // An unknown stored port type falls back to USB; the ports are listed here, before the stored
    // port is matched against them.
    choosePortType(type >= 0 ? type : kPortTypeUsb);
    const StoredPort parts = SplitStoredPort(stored_.portType, stored_.portString);
    if (port.portType == kPortTypeCom) {
      port.serialPort = KeepStored(serialPorts, parts.portName);
      port.baudRate = KeepStored(baudRates, parts.baudRate);
    } else if (port.portType == kPortTypeLpt) {
      port.parallelPort = KeepStored(parallelPorts, parts.portName);
    } else if (port.portType == kPortTypeNet) {
      port.address = parts.address;
    }
    notes = stored_.notes;
    // A stored version id that is no longer offered leaves the first version that loadVersions
    // chose.
    for (std::size_t i = 0; i < versions.size(); ++i) {
      if (versions[i].first == stored_.version) {
        chooseVersion(static_cast<int>(i));
        break;
      }
    }
  }
  // Cleared last, so a restarted form never reports an earlier write.
  written_ = false;
}

void PrinterManageForm::choosePortType(int portType) {
  port.portType = portType;
  if (portType == kPortTypeCom) {
    serialPorts = listPorts("COM");
    port.serialPort = ItemAt(serialPorts, 0);
    // The rate starts at the last entry of kPrinterBaudRates.
    port.baudRate = kPrinterBaudRates.back();
  } else if (portType == kPortTypeLpt) {
    parallelPorts = listPorts("LPT");
    port.parallelPort = ItemAt(parallelPorts, 0);
  } else if (portType == kPortTypeNet) {
    // The address goes back to the default each time NET is chosen, dropping any typed address.
    port.address = kDefaultPrinterAddress;
  }
}

std::vector<std::string> PrinterManageForm::listPorts(const std::string& kind) {
  PrinterPorts ports = context_.listPorts(kind);
  if (ports.nonePresent) {
    // The box appears on every listing; the names, possibly none, are still returned.
    context_.app.messages.ShowInfoBox(kNoPortsPresent);
  }
  return std::move(ports.names);
}

void PrinterManageForm::chooseModel(int chosen) {
  model = chosen;
  loadVersions();
}

void PrinterManageForm::chooseVersion(int chosen) {
  version = chosen;
  versionDescription.clear();
  if (chosen >= 0 && static_cast<std::size_t>(chosen) < versions.size()) {
    versionDescription = FindToolVersionText(versions[static_cast<std::size_t>(chosen)].second, versionTable_).second;
  }
}

void PrinterManageForm::loadVersions() {
  TFtnA_TheTempA scratch;
  // The chosen model's name (empty when none is chosen) sets the flags on a scratch object, whose
  // FillToolVersions then fills `versions` and versionTable_ with names from the current texts.
  TASetFtnA(context_.app.markers.realMarkerExists()).SetFtnFlags(scratch, ItemAt(models, model));
  App& app = context_.app;
  scratch.FillToolVersions(versions, versionTable_, [&app](std::string_view key) { return app.texts.text(key); });
  // Choosing the first version also refreshes the description; with no versions, version becomes
  // -1 and the description empty.
  chooseVersion(versions.empty() ? -1 : 0);
}

std::string PrinterManageForm::selectEntryText(const std::string& what) const {
  return ReplaceFirst(context_.app.texts.text(kSelectEntryKey), "{0}", what);
}

std::optional<std::string> PrinterManageForm::checkPort() const {
  App& app = context_.app;
  if (port.portType == kPortTypeCom && port.serialPort.empty()) {
    return selectEntryText(app.ReadLangText("FormPrinterManage_lblSerial"));
  }
  if (port.portType == kPortTypeLpt && port.parallelPort.empty()) {
    return selectEntryText(app.ReadLangText("FormPrinterManage_lblParallelList"));
  }
  if (port.portType == kPortTypeNet && !IsStorablePrinterAddress(port.address)) {
    return ReplaceFirst(app.ReadLangText("FormPrinterManage_InvalidAddress"), "{0}", port.address);
  }
  return std::nullopt;
}

std::optional<std::string> PrinterManageForm::checkEntryValues() const {
  App& app = context_.app;
  // Checked in this order: version, model, port, then notes; only the first refusal is returned.
  if (version < 0 || static_cast<std::size_t>(version) >= versions.size()) {
    return selectEntryText(app.texts.text(kVersionLabelKey));
  }
  if (model < 0 || static_cast<std::size_t>(model) >= models.size()) {
    return selectEntryText(app.ReadLangText("FormPrinterManage_lblPrinterName"));
  }
  if (auto refused = checkPort()) {
    return refused;
  }
  if (notes.find('|') != std::string::npos) {
    return app.ReadLangText("FormPrinterManage_NotesSeparator");
  }
  // The limit counts characters, not bytes, so notes of kMaxPrinterNotesChars accented letters
  // pass although they are longer in bytes.
  if (CharacterCount(notes) > kMaxPrinterNotesChars) {
    return ReplaceFirst(app.ReadLangText("FormPrinterManage_NotesTooLong"), "{0}",
                        std::to_string(kMaxPrinterNotesChars));
  }
  // Last, the notes must be representable in the code page the save calls are given.
  if (!IsStorablePrinterField(notes, SystemAnsiCodePage())) {
    return app.ReadLangText("FormPrinterManage_NotesNotStorable");
  }
  return std::nullopt;
}

PrinterEntry PrinterManageForm::buildEntry() const {
  // Relies on checkEntryValues having passed, so `model` and `version` index their lists; the
  // fields are name, port type, port string, notes and version id.
  return {ItemAt(models, model), kPrinterPortTypes[static_cast<std::size_t>(port.portType)], ComposePortString(port),
          notes, versions[static_cast<std::size_t>(version)].first};
}

bool PrinterManageForm::accept() {
  App& app = context_.app;
  if (const auto refused = checkEntryValues()) {
    app.messages.ShowInfoBox(*refused);
    return false;
  }
  const PrinterEntry entry = buildEntry();
  const std::string path = PrinterListPath(app);
  const int codePage = SystemAnsiCodePage();
  // Add appends; modify replaces the entry at index_, counted as the constructor describes.
  const PrinterListStatus status = mode_ == PrinterManageMode::kAdd
                                       ? AppendPrinterEntry(path, entry, codePage)
                                       : ReplacePrinterEntry(path, index_, entry, codePage);
  if (!status.ok()) {
    app.messages.ShowErrorBox(PrinterListFaultMessage(app, kPrinterListSaveErrorKey, path, status));
    return false;
  }
  // The result is recorded only after the file write succeeded, so a failed OK leaves the flag and
  // the entry unchanged.
  entry_ = entry;
  written_ = true;
  return true;
}

void PrinterManageForm::testConnection() {
  App& app = context_.app;
  if (const auto refused = checkPort()) {
    app.messages.ShowInfoBox(*refused);
    return;
  }
  // The port string comes straight from the current controls, not from a saved entry; notes and
  // version are not checked for a test.
  ReportConnectionTest(TestPortConnection(context_.printers, app.printer, ComposePortString(port)), app);
}

}  // namespace vorn
