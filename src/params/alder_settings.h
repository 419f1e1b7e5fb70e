#pragma once

#include <optional>
#include <string>
#include <vector>

#include "params/anti_stick_row.h"
#include "params/exit_checks.h"
#include "params/key_family.h"
#include "params/key_family_form.h"
#include "params/key_settings.h"

namespace vorn {

// The settings of `T_frmParaSet_Alder`, read and written through numbered key
// records. Optional rows (reprint switch, cutter switch, paper type,
// anti-stick, minimum learning length) are active or read-only by model; an
// inactive one is neither read nor written.
class AlderSettings {
 public:
  explicit AlderSettings(KeyFamilyContext context);

  // The settings read and written, in the order they are written.
  const std::vector<KeySetting>& settings() const { return settings_; }
  // Whether the setting is read and written (an optional row is active).
  bool has(std::string_view name) const;
  const AntiStickRow& antiStick() const { return antiStick_; }
  const KeyFamilyForm& form() const { return form_; }

  // The note beside the minimum learning length: its range when active,
  // otherwise "Lang_Pos_00010003_11".
  std::string minLearnLengthNote() const;
  // The stop-position field holds 3 characters for some models, 2 otherwise.
  int stopMaxLength() const;

  // Opens the port (every non-zero result fails) and reads the settings.
  [[nodiscard]] KeyReadResult FormShow();

  // The first value the printer would not get as it stands: a minimum
  // learning length that is not a whole number from 8 to 999 (with its
  // range message), a list text that is not an item, a number beyond its
  // field's limits.
  std::optional<SettingProblem> check(const SettingValues& values) const;
  // Checks, opens the port, writes in order and restarts the printer, which
  // keeps the values as set. After a failed open only that failure is shown.
  [[nodiscard]] KeySetResult btnSetClick(const SettingValues& values);

  static constexpr FieldLimits kStopLimits{-99, 99};
  static constexpr FieldLimits kMinLearnLengthLimits{8, 999};

 private:
  KeyFamilyContext context_;
  AntiStickRow antiStick_;
  std::vector<KeySetting> settings_;
  KeyFamilyForm form_;
};

}  // namespace vorn
