#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "models/choice_pairs.h"
#include "models/code_page_languages.h"
#include "params/named_value_rules.h"
#include "params/settings_engine.h"

namespace vorn {

// What the two named-value dialogs (Oak and Maple) share: their settings
// table, the reading of one answer into a control, the sending of one control,
// and the change rules. Each dialog's own order of reading and writing is in
// its subclass.
class NamedValueFamily : public SettingsFamily {
 public:
  enum class Variant { Oak, Maple };

  // Kept from the read: the command language and code page the printer
  // reported (to select the code page again when the operator returns to that
  // language) and the name of the cover-close setting.
  const std::string& protocolWord() const { return protocolWord_; }
  const std::string& codePage() const { return codePage_; }
  const std::string& coverCloseName() const { return coverCloseName_; }

  void change(std::string_view control, std::string value) override;
  // The address fields follow the loaded DHCP choice.
  void loaded() override { applyDhcpRule(); }

 protected:
  NamedValueFamily(Variant variant, const FamilyContext& context);

  bool modelInTypeList(std::string_view key) const;
  // Read and written for the printer at hand.
  bool exchanged(std::string_view control) const { return find(control)->exchanged; }
  const FamilyContext& context() const { return context_; }
  std::string text(std::string_view key) const { return context_.langText(key); }

  // Reading: the answer to "getval" for `name`.
  std::string ask(KeyChannel& channel, std::string_view name) const;
  // A word answer selects the item of its table; a word outside the table is
  // noted as out of the list.
  void takeWord(std::string_view control, std::string_view answer, const WordTable& table);
  // An answer selects the first item equal to it without regard to case, or
  // item 0 (noted as out of the list unless the answer is empty).
  void takeListText(std::string_view control, std::string_view answer);
  // An address answer fills its four fields; one that does not split into
  // four leaves them as they are.
  void takeAddress(std::string_view fieldPrefix, std::string_view answer);
  // "stickers_times": the value's option; no value gives the read message.
  void takeAntiStick(std::string_view answer, ReadReport& report);
  // The protocol answer selects its item by the word shown for it
  // (`shownWord`: "tsc" may be shown as "tspl"), or item 0; it is noted as
  // out of the list only when the item taken is neither that word nor the
  // printer's own (`printerWord`). The code-page list follows the selected
  // item's text (`tsplItemText` gives the TSPL list, "ZPL" the ZPL list,
  // anything else the EPL list).
  void takeProtocol(std::string_view printerWord, std::string_view shownWord, std::string_view tsplItemText);
  // The code-page answer selects the item whose code, lowered, equals it.
  void takeCodePage(std::string_view answer);
  // The "version" answer names the cover-close setting (g5).
  void takeVersion(std::string_view version);
  // The density list: "0".."15" (TSPL) or "0".."30" (ZPL, EPL), item `selected` selected.
  static constexpr int kTsplDensityTop = 15;
  static constexpr int kOtherDensityTop = 30;
  void fillDensity(int highest, int selected);
  void fillCodePages(CodePageLanguage language);
  void setItems(std::string_view control, std::vector<std::string> items);
  void noteOutOfList(std::string_view control);
  // The report's status and out-of-list controls at the end of a read.
  void finishRead(ReadReport& report, bool withStatus);

  // Writing, on the open port: the value in lower case, or as typed.
  void sendLower(KeyChannel& channel, std::string_view name, std::string_view value) const;
  void sendAsTyped(KeyChannel& channel, std::string_view name, std::string_view value) const;
  // The word of a list or radio group's selected item.
  std::string wordOf(std::string_view control, const WordTable& table) const;
  // The text of a list's selected item.
  std::string itemText(std::string_view control) const;
  // The address of four fields; nothing when one is empty.
  std::optional<std::string> address(std::string_view fieldPrefix) const;
  // "stickers_times" with the selected option's value; a failed write gives
  // the optional-setting message.
  void sendAntiStick(KeyChannel& channel, WriteReport& report) const;
  // The settings both dialogs send last, in this order: sensor, cover close
  // (in the dialog's words), print mode, tear-off and, where the model has
  // it, anti-stick.
  void sendLastSettings(KeyChannel& channel, const WordTable& coverCloseWords, WriteReport& report) const;
  // The write refused before anything is sent, naming the field: the
  // Bluetooth password (when the dialog sends one), then every field the
  // printer could take as a command of its own. Nothing when every check passes.
  std::optional<WriteReport> refusalBeforeWrite() const;

  std::string protocolWord_;
  std::string codePage_;
  std::string coverCloseName_;

 private:
  void buildTable();
  bool passwordFits() const;
  void applyDhcpRule();
  void applyProtocolRule(int index);

  Variant variant_;
  FamilyContext context_;
  PairList antiStickPairs_;
  std::vector<std::string> outOfList_;
};

// The address fields of each address setting, by field prefix.
inline constexpr std::array<std::string_view, 3> kAddressPrefixes{"txtIP", "txtSubnet", "txtGateway"};
// The control of one address field: prefix and 1 to 4.
std::string AddressField(std::string_view prefix, int number);

std::unique_ptr<SettingsFamily> MakeOakFamily(const FamilyContext& context);
std::unique_ptr<SettingsFamily> MakeMapleFamily(const FamilyContext& context);

}  // namespace vorn
