#pragma once

#include <optional>
#include <vector>

#include "params/anti_stick_row.h"
#include "params/exit_checks.h"
#include "params/key_codecs.h"
#include "params/key_family.h"
#include "params/key_family_form.h"
#include "params/key_settings.h"

namespace vorn {

// The settings of `T_frmParaSet_Rowan`, read and written through numbered
// key records. The window (or vornctl) shows form(): the lists' items and the
// values by control name; it hands the edited values back to ReplacePrintSetting.
class RowanSettings {
 public:
  // Decides from the model which settings the printer has and fills the
  // lists; nothing is exchanged yet.
  explicit RowanSettings(KeyFamilyContext context);

  // The settings read and written, in the order they are written.
  const std::vector<KeySetting>& settings() const { return settings_; }
  bool has(std::string_view name) const;
  // The Bluetooth page, the code-page row and the heating fine-tune row.
  bool bluetoothPage() const { return bluetooth_; }
  bool codePageRow() const { return codePage_; }
  bool fineTuneRow() const { return fineTune_; }
  const AntiStickRow& antiStick() const { return antiStick_; }
  const RowanSpeedRange& speedRange() const { return speedRange_; }

  const KeyFamilyForm& form() const { return form_; }

  // Showing: the printer object, the port (every non-zero result fails; in
  // debug mode only the message is shown), the speed range and ReadParam.
  [[nodiscard]] KeyReadResult FormShow();
  // Reads every setting into the form, stopping at the first main setting
  // that fails.
  [[nodiscard]] KeyReadResult ReadParam();

  // The first value the printer would not get as it stands: a Bluetooth
  // password of other than 4 characters ("_Err_BTPWD_Len"), a list text
  // that is not an item, a number beyond its field's limits. Nothing when
  // every value is fit to send.
  std::optional<SettingProblem> check(const SettingValues& values) const;
  // Checks the values (a problem with a message is shown), then writes them
  // in order, saves them in the printer and restarts it.
  [[nodiscard]] KeySetResult ReplacePrintSetting(const SettingValues& values);

  // Limits of the stop-position field (millimetres) and its length.
  static constexpr FieldLimits kStopLimits{-10, 10};
  static constexpr int kStopMaxLength = 3;

 private:
  void decideSpeedRange();
  bool readSetting(const KeySetting& setting);
  // Opens the port and reads what waits, into the diagnostic log; false when
  // the port did not open (the channel has shown it).
  bool drainAndLog();

  KeyFamilyContext context_;
  bool bluetooth_ = false;
  bool codePage_ = false;
  bool fineTune_ = false;
  AntiStickRow antiStick_;
  RowanSpeedRange speedRange_;
  std::vector<KeySetting> settings_;
  KeyFamilyForm form_;
};

}  // namespace vorn
