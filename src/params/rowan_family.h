#pragma once

#include <memory>

#include "params/key_codecs.h"
#include "params/key_record_family.h"

namespace vorn {

// The settings of `T_frmParaSet_Rowan`: Bluetooth page, paper type, density,
// speed, stop position, heating fine-tune, anti-stick and code page, as
// numbered key records. Every "getkey" carries KeyRecordMode; of the
// "setkey"s only anti-stick and the code page do.
class RowanFamily : public KeyRecordFamily {
 public:
  explicit RowanFamily(const FamilyContext& context);

  // The Bluetooth page, the code-page row and the heating fine-tune row.
  bool bluetoothPage() const { return exchanged("txtBTName"); }
  bool codePageRow() const { return exchanged("cmbCodepage"); }
  bool fineTuneRow() const { return exchanged("cmbFinetuneHeatingTime"); }
  // The anti-stick list can be set (otherwise it only shows).
  bool antiStickSettable() const { return exchanged("cmbReleasePaper"); }
  const RowanSpeedRange& speedRange() const { return speedRange_; }
  // The stop-position field holds at most 3 characters.
  static constexpr int kStopMaxLength = 3;

  // Showing: the printer object, the port (every non-zero result fails; in
  // debug mode only the message is shown), the speed range, then ReadParam.
  [[nodiscard]] ReadReport read(KeyChannel& channel, const StatusSink& status) override;
  // Opens the port, drains it and reads every setting.
  [[nodiscard]] ReadReport ReadParam(KeyChannel& channel);
  // The Bluetooth password check and the values' checks, then the records in
  // order, "save_param_zone", a drain and "reset_printer".
  [[nodiscard]] WriteReport write(KeyChannel& channel) override;

 private:
  // When the model lists leave the maximum open and the printer can tell,
  // asks it for its range on a port of its own and takes a sound answer.
  void askSpeedRange(KeyChannel& channel);

  RowanSpeedRange speedRange_;
};

}  // namespace vorn
