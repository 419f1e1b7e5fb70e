#pragma once

#include <string>

#include "params/key_record_family.h"

namespace vorn {

// The settings of `T_frmParaSet_Alder`: density, speed, baud rate, buzzer,
// backlight and stop position, and the optional reprint switch, paper type,
// cutter switch, anti-stick and minimum learning length, as numbered key
// records. An optional row the model lacks only shows (its list disabled)
// and is neither read nor written. The printer keeps the values as they are
// set; the write ends with "reset_printer".
class AlderFamily : public KeyRecordFamily {
 public:
  explicit AlderFamily(const FamilyContext& context);

  // The note beside the minimum learning length: its range when the row is
  // active, otherwise "Lang_Pos_00010003_11".
  std::string minLearnLengthNote() const;
  // The stop-position field holds 3 characters for some models, 2 otherwise.
  int stopMaxLength() const;

  // Opens the port (every non-zero result fails) and reads the settings.
  [[nodiscard]] ReadReport read(KeyChannel& channel, const StatusSink& status) override;
  // The minimum learning length must be a whole number from 8 to 999 (its
  // range message otherwise, and nothing is sent); then the records in order
  // and "reset_printer". After a failed open only that failure is shown:
  // nothing was sent, so nothing is restarted and nothing claims it was.
  [[nodiscard]] WriteReport write(KeyChannel& channel) override;
};

}  // namespace vorn
