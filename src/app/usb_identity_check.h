#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "config/ini_file_access.h"
#include "core/clock.h"
#include "core/diagnostic_log.h"
#include "models/ftn_objects.h"

namespace vorn {

class App;

// The record of every USB identity check: PgmOrCdrDir + checked name + "/" +
// this file, one section with the keys below.
inline constexpr const char* kUsbCheckRecordFileName = "UsbVidPidCheck_Res.ini";
inline constexpr const char* kUsbCheckRecordSection = "Section_PgmOrCdr__PrtName_UsbVidPidCheck_Res";
inline constexpr const char* kUsbCheckKeyStr = "Key_PgmOrCdr__PrtName_UsbVidPidCheck_Res__Str";
inline constexpr const char* kUsbCheckKeyNo = "Key_PgmOrCdr__PrtName_UsbVidPidCheck_Res__No";
inline constexpr const char* kUsbCheckKeyPrtName = "Key_PgmOrCdr__PrtName_UsbVidPidCheck_Res__PrtName";
inline constexpr const char* kUsbCheckKeyVpid1 = "Key_PgmOrCdr__PrtName_UsbVidPidCheck_Res__Vpid1";
inline constexpr const char* kUsbCheckKeyVpid2 = "Key_PgmOrCdr__PrtName_UsbVidPidCheck_Res__Vpid2";
inline constexpr const char* kUsbCheckKeyTime = "Key_PgmOrCdr__PrtName_UsbVidPidCheck_Res__Time";
// The record's identity when no attached device fits (the trailing blank belongs to it).
inline constexpr const char* kUsbCheckNoMatchText = "ERROR:PVID does not match this Printer! ";
// The common text the caller shows when no attached device fits.
inline constexpr const char* kUsbCheckMismatchTextKey = "Lang_All_00210272_11";

// The identity texts ("VID_xxxx&PID_yyyy") of the attached USB devices, in
// enumeration order.
using UsbIdentityLister = std::function<std::vector<std::string>()>;

// The port layer's enumeration of the attached USB devices.
std::vector<std::string> AttachedUsbIdentities();

// What the check needs from the running program.
struct UsbIdentityCheckContext {
  IniFiles& ini;
  // Ends with "/"; the record goes to a folder of the checked name below it.
  std::string pgmOrCdrDir;
  // The model function object of the selected printer (its USB rules).
  const TFtnABase& ftnObject;
  const Clock& clock;
  // Asked only for a checked name.
  UsbIdentityLister listDevices;
  // The text returned when no attached device fits.
  std::string mismatchMessage;
  // Told when the record cannot be written; may be empty.
  std::function<void(const std::string&)> log;
};

struct [[nodiscard]] UsbIdentityCheckResult {
  // False when no attached device fits: the caller refuses to go on and shows `message`.
  bool ok = true;
  // The resolved model name, or the checked name unchanged.
  std::string name;
  bool matched = false;
  std::string message;
  // The identity text of the rule that matched (for the VID/PID field after
  // "VPID:"); empty when none was found.
  std::string identity;
  // Empty when the record was written; otherwise why it is missing or incomplete.
  std::string recordProblem;
};

// Decides which variant of `name` is attached by the USB identities of the
// attached devices, and records what it found. A name outside the checked
// models is left as it is: no enumeration, no record.
UsbIdentityCheckResult CheckUsbIdentity(std::string_view name, const UsbIdentityCheckContext& context);

// The same over the running program: its INI engine, PgmOrCdrDir, clock,
// common texts and diagnostic log.
UsbIdentityCheckResult CheckUsbIdentity(App& app, const TFtnABase& ftnObject, std::string_view name,
                                        UsbIdentityLister listDevices);

// The Spruce family's parameter dialog by the printer's USB identity: an
// identity with the maker's update-mode prefix (MakerUsbPrefix) is a Spruce on
// the Rowan board, which takes the Rowan dialog.
[[nodiscard]] bool SpruceTakesRowanDialog(std::string_view printerVidPid);

}  // namespace vorn
