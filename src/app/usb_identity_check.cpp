/*
 * Decides which variant of a checked printer name is attached by walking the enumerated USB
 * identity texts, and records the outcome in an INI file below the program's record folder. For
 * each device in order, CheckUsbIdentity tries the fixed identity rules first and then the model
 * object's own USB rules, stopping at the first match. With no match the result is not ok and
 * carries the mismatch message. UsbCheckRecord gathers keys during the check and writes them in
 * one call after prepare; a failure is logged and returned as recordProblem without changing the
 * check's outcome. The App overload only assembles the context.
 */
#include "app/usb_identity_check.h"

#include <fstream>

#include "app/app.h"
#include "core/file_system.h"
#include "core/text_helpers.h"
#include "core/time_format.h"
#include "device/usb_devices.h"
#include "models/product_data.h"
#include "models/usb_identity.h"

namespace vorn {

namespace {

// Writes the record's keys and remembers the first failure; a record that
// cannot be written never stops the check.
class UsbCheckRecord {
 public:
  // path_ is built from folder_, which works because folder_ is declared first and so initialised
  // first.
  UsbCheckRecord(const UsbIdentityCheckContext& context, std::string_view name)
      : context_(context),
        folder_(context.pgmOrCdrDir + std::string(name) + "/"),
        path_(folder_ + kUsbCheckRecordFileName) {}

  // The folder and an empty file, when missing.
  void prepare() {
    // With an empty base, folder_ would be just the name and "/", a relative folder, so the record
    // is given up instead.
    if (context_.pgmOrCdrDir.empty()) {
      fail("the program has no record folder yet");
      return;
    }
    if (!CreateFolders(folder_)) {
      fail("cannot create the folder " + folder_);
      return;
    }
    // An existing record file is not opened or truncated here; only a missing one is created
    // empty.
    if (!FileExists(path_)) {
      std::ofstream file(path_, std::ios::binary);
      if (!file) {
        fail("cannot create " + path_);
      }
    }
  }

  void write(const char* key, std::string_view value) { values_.emplace_back(key, std::string(value)); }

  // Writes the collected keys in one replacement of the file, so a record is
  // never left half written.
  void commit() {
    // After any failure in prepare, nothing is written, so problem_ keeps that one failure's text;
    // a failed write after a clean prepare becomes the problem instead.
    if (problem_.empty() && !context_.ini.WriteIniValues(path_, kUsbCheckRecordSection, values_)) {
      fail("cannot write " + path_);
    }
  }

  const std::string& problem() const { return problem_; }

 private:
  void fail(const std::string& what) {
    // For example: "USB identity check: cannot create /base/M1/; the check goes on without its
    // record".
    problem_ = std::string("USB identity check: ").append(what).append("; the check goes on without its record");
    if (context_.log) {
      context_.log(problem_);
    }
  }

  const UsbIdentityCheckContext& context_;
  std::string folder_;
  std::string path_;
  std::string problem_;
  std::vector<std::pair<std::string, std::string>> values_;
};

// The record's text for a rule's identity and model.
std::string identityWithModel(std::string_view identity, std::string_view model) {
  // For example, "VID_aaaa&PID_bbbb" with model "M2" gives "VID_aaaa&PID_bbbb ,PrtName:M2".
  return std::string(identity).append(" ,PrtName:").append(model);
}

}  // namespace

std::vector<std::string> AttachedUsbIdentities() {
  std::vector<std::string> identities;
  // Devices are asked by index from 0 to count − 1; a count of zero or below gives an empty list.
  const int count = DevInfo_UsbDevCount();
  for (int index = 0; index < count; ++index) {
    identities.push_back(DevInfo_UsbDevInfo_VidPid(index));
  }
  return identities;
}

UsbIdentityCheckResult CheckUsbIdentity(std::string_view name, const UsbIdentityCheckContext& context) {
  UsbIdentityCheckResult result;
  result.name = name;
  // Such a name returns ok, unmatched and unchanged, before any enumeration or record.
  if (!InList(name, kModelsWithUsbIdentityCheck)) {
    return result;
  }

  UsbCheckRecord record(context, name);
  record.prepare();
  const std::vector<std::string> devices = context.listDevices();
  // The loop ends at the first match of either kind, since the condition tests result.matched.
  for (std::size_t index = 0; index < devices.size() && !result.matched; ++index) {
    const std::string& identityText = devices[index];
    // A fixed rule wins over the model object's rules for the same device. A rule with an empty
    // model keeps the checked name but still reports its identity.
    if (const UsbIdentityRule* rule = MatchingUsbIdentityRule(name, identityText)) {
      result.matched = true;
      if (!rule->model.empty()) {
        result.name = rule->model;
      }
      result.identity = rule->identity;
      record.write(kUsbCheckKeyStr, rule->recordModelName ? identityWithModel(rule->identity, rule->model)
                                                          : std::string(rule->identity));
      record.write(kUsbCheckKeyNo, "1");
      break;
    }
    // Tells MatchUsbRules that this is the final identity text; with an empty list it is never
    // called.
    const bool lastDevice = index + 1 == devices.size();
    const UsbRuleMatch match = context.ftnObject.MatchUsbRules(name, identityText, lastDevice);
    if (match.matched) {
      result.matched = true;
      result.name = match.model;
      // The fallback confirms the model without an identity; the record still
      // says that this check passed, so an earlier failure is not left standing.
      result.identity = match.identity;
      record.write(kUsbCheckKeyStr, match.identity);
      record.write(kUsbCheckKeyNo, "1");
    }
  }

  if (!result.matched) {
    result.ok = false;
    result.message = context.mismatchMessage;
    record.write(kUsbCheckKeyStr, kUsbCheckNoMatchText);
    record.write(kUsbCheckKeyNo, "0");
  }
  // This key is the checked name, not the resolved one, matching the folder the record is in.
  record.write(kUsbCheckKeyPrtName, name);
  // Every rule that lists the name at pair place 1 or 2 adds an entry, whether or not it matched.
  // A second rule at the same place adds another entry under the same key.
  for (const auto& rule : UsbIdentityRules()) {
    if (InList(name, rule.models) && (rule.pairPlace == 1 || rule.pairPlace == 2)) {
      // A rule that confirms the variant without renaming it stands for the name itself.
      const std::string_view model = rule.model.empty() ? name : rule.model;
      record.write(rule.pairPlace == 1 ? kUsbCheckKeyVpid1 : kUsbCheckKeyVpid2,
                   identityWithModel(rule.identity, model));
    }
  }
  record.write(kUsbCheckKeyTime, FormatStartTime(context.clock.now()));
  record.commit();
  // Empty when prepare and commit both succeeded.
  result.recordProblem = record.problem();
  return result;
}

UsbIdentityCheckResult CheckUsbIdentity(App& app, const TFtnABase& ftnObject, std::string_view name,
                                        UsbIdentityLister listDevices) {
  // The log lambda captures app by reference; the context lives only for this call, which it does
  // not outlive.
  const UsbIdentityCheckContext context{
      .ini = app.ini,
      .pgmOrCdrDir = app.PgmOrCdrDir,
      .ftnObject = ftnObject,
      .clock = app.clock,
      .listDevices = std::move(listDevices),
      .mismatchMessage = app.texts.text(kUsbCheckMismatchTextKey),
      .log = [&app](const std::string& line) { app.log.DebugLog(line); },
  };
  return CheckUsbIdentity(name, context);
}

bool SpruceTakesRowanDialog(std::string_view printerVidPid) {
  // A plain substring test: the prefix anywhere in the identity text makes it true.
  return printerVidPid.find(MakerUsbPrefix) != std::string_view::npos;
}

}  // namespace vorn
