#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "params/block_members.h"
#include "params/para_dialog_flow.h"
#include "params/settings_engine.h"
#include "protocol/param_block.h"

namespace vorn {

// The settings of a parameter-block dialog, driven by its row of the member
// table: the whole block is read, the settings the dialog shows are decoded
// from their places (`SplitSetting`), put back into the same block
// (`ReplacePrintSetting`) and the whole block is written. Bytes the dialog
// does not show are written back as they were read; nothing is written before
// a block has been read.
class BlockFamily : public SettingsFamily {
 public:
  BlockFamily(const BlockMember& member, const FamilyContext& context);

  std::string_view dialog() const override { return member_.dialog; }
  const BlockMember& member() const { return member_; }

  // Poplar asks the printer for its command language again and exchanges
  // the block in that language.
  void prepare(KeyChannel& channel) override;
  // ReadParamBlock, then SplitSetting. A failed read keeps the defaults, sets
  // `failed` and gives the read's text as the message.
  [[nodiscard]] ReadReport read(KeyChannel& channel, const StatusSink& status) override;
  void change(std::string_view control, std::string value) override;
  // The gap voltage's own exit check; the other fields' as usual.
  FieldExit checkOnExit(const SettingSpec& setting, std::string_view typed) const override;
  // The Ash dialogs check the anti-stick time again whenever a field other
  // than the longest label is left.
  std::vector<std::string> rechecksOnExit(std::string_view control) const override;
  // The dialog's checks (the Bluetooth password where listed, then every
  // value the operator can change against what its bytes can hold: an
  // address part above 255 is refused by name, never cut to its low byte),
  // ReplacePrintSetting on the block read, WriteParamBlock; Elm and Walnut
  // then reset the printer.
  [[nodiscard]] WriteReport write(KeyChannel& channel) override;

  // The block -> the values of the settings exchanged; the controls whose
  // byte fitted no item are added to `outOfList`.
  void SplitSetting(const ParamBlock& block, std::vector<std::string>& outOfList);
  // The values of the settings exchanged -> their bytes in `block`; once a
  // block has been read, a setting shown disabled goes back as it was read.
  void ReplacePrintSetting(ParamBlock& block) const;
  // The block as read; nothing before a read succeeded.
  const std::optional<ParamBlock>& block() const { return block_; }
  // Where a setting lives in the block; nothing for a control of no setting.
  std::optional<BlockSlot> slot(std::string_view control) const;

 private:
  struct Codec {
    BlockSlot slot;
    // What the codec compares bytes with (item texts, or pair ids).
    std::vector<std::string> items;
  };

  void addSetting(std::string_view control);
  void applyModelRules();
  void applyChangeRules();
  bool bluetoothEnabled() const;
  // A value the write refuses: its message and its control.
  struct Refusal {
    ParaMessage message;
    std::string control;
  };
  std::optional<Refusal> checkBeforeWrite() const;

  const BlockMember& member_;
  FamilyContext context_;
  std::map<std::string, Codec, std::less<>> codecs_;
  std::optional<ParamBlock> block_;
  // The values as read: what a setting the dialog shows disabled is written
  // with.
  SettingValues readValues_;
};

// What a block dialog does after a failed read: Spruce keeps its set button
// disabled, the others close.
[[nodiscard]] ReadFailureAction BlockReadFailureAction(std::string_view dialog);

}  // namespace vorn
