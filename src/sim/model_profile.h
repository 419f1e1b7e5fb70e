#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/bytes.h"
#include "core/selected_printer.h"
#include "sim/file_storage.h"
#include "sim/key_rules.h"
#include "sim/printer_settings.h"
#include "sim/rfid_unit.h"

namespace vorn::sim {

// How the utility's parameter dialog for the model exchanges settings. Every
// virtual printer answers all three; the family says which one its model's
// dialog uses.
enum class ExchangeFamily { NamedValues, NumericKeys, ParamBlock };

// What a virtual printer impersonates: its model, its command language, its
// firmware version, the printed length it reports and the settings it starts
// with (and returns to on a factory default).
struct ModelProfile {
  std::string name;
  int protocolCode = kProtocolTspl;
  ExchangeFamily family = ExchangeFamily::NamedValues;
  // The version answer: major, minor, build; a fourth byte is the beta number.
  Bytes version;
  // The answer to the printed-length command, in the printer's own unit.
  std::uint32_t printedLength = 0;
  PrinterSettings settings;
  // The values its numbered keys accept (numeric-key models).
  KeyRules keyRules;
  // A named value is kept as soon as it is set, without a save command (the
  // printers of the Maple dialog, which sends none).
  bool keepsValuesAsSet = false;
  // The version of an earlier firmware still found in the field, which the
  // utility serves with another dialog; empty when the model has none.
  Bytes earlierFirmware;
  // Its RAM and flash for downloaded files, and what they hold at first.
  StorageProfile storage;
  // Its RFID unit; nothing for a model without one.
  std::optional<RfidUnitProfile> rfid;
};

// The profiles the virtual printer knows, in listing order.
const std::vector<ModelProfile>& BuiltInProfiles();

// The profile used when no model is asked for.
const ModelProfile& DefaultProfile();

// The built-in profile of that model name, compared without regard to case;
// nullptr when there is none.
const ModelProfile* FindProfile(std::string_view name);

// The profile as a printer with firmware `version` (3 or 4 bytes) presents
// itself: the version answer and the version values follow it.
ModelProfile WithFirmware(ModelProfile profile, const Bytes& version);

// The firmware version of a text "1.2.9" or "1.02.9.1" (each number 0..255);
// nothing when the text is not such a version.
std::optional<Bytes> ParseFirmwareVersion(std::string_view text);

// "ESC", "TSPL", "CPCL", "ZPL", "EPL", or the decimal code. A printer answers
// the protocol question with the utility's own codes (kProtocolEsc ...).
std::string ProtocolName(int code);

// "named-values", "numeric-keys" or "param-block".
std::string FamilyName(ExchangeFamily family);

// The version bytes as text: "1.02.7", with " beta N" for a non-zero fourth byte.
std::string VersionText(const Bytes& version);

}  // namespace vorn::sim
