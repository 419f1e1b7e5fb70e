#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "models/tool_versions.h"

namespace vorn {

// True when the identity constant occurs in a device's USB identity text; an
// absent matcher (no constant) accepts nothing.
struct UsbMatcher {
  std::string constant;
  [[nodiscard]] bool accepts(std::string_view identityText) const;
};

// The answer of a USB rule: the model meant and the identity it was known by.
struct UsbRuleMatch {
  bool matched = false;
  std::string model;
  std::string identity;
};

// The model function object of the selected printer: which internal model the
// printer is (tool version, USB identity), which tool versions the printer
// manager offers, and the two button overrides. The base class serves every
// model without a family of its own.
class TFtnABase {
 public:
  virtual ~TFtnABase() = default;

  virtual void InitVariants() {}
  virtual void InitUsbRules() {}
  virtual void InitUsbListRule() {}
  virtual void InitUsbPairRules() {}
  virtual void OnModelSelected(std::string_view modelName);

  // Clears every field unless the reset was done already.
  void ResetFtnFields();
  void AllowReset() { ResetDone = false; }

  // The model of a tool version: version "1" the variant-1 model, "2" the
  // variant-2 model when the model has a version 2; nothing otherwise.
  std::pair<bool, std::string> MapByVersion(std::string_view name, std::string_view toolVersion) const;
  // "1" or "2" for Fir's first or second generation (the selected base name),
  // "0" otherwise.
  std::string VersionKind() const;

  void FillToolVersions(ToolVersionNames& names, TObj_Ult_PrtVerOfToolMg& table, const TextLookup& commonText) const;
  std::string DefaultToolVersion() const { return "0"; }

  // The USB rules (first match wins); `allowFallback`: the last attached device
  // (the fallback needs an own name). A match by rules 1 to 3 is for the caller
  // to record in the USB check result file.
  UsbRuleMatch MatchUsbRules(std::string_view name, std::string_view identityText, bool allowFallback) const;
  std::pair<bool, std::string> MatchPairRules(std::string_view name, std::string_view identityText) const;
  std::pair<bool, std::string> ExpectedUsbIds(std::string_view name) const;

  // Fields, in order.
  bool ResetDone = false;
  std::string UsbIdA, UsbIdB, UsbIdC;
  std::string TargetA, TargetB, TargetC;
  std::string OwnName;
  std::string FallbackTarget;
  std::string Rule1List;
  int Rule1ForAll = 0;
  std::optional<UsbMatcher> Rule1Matcher;
  std::string Rule1Result, Rule1Identity;
  std::string Rule2List;
  bool Rule2ForAll = false;
  std::optional<UsbMatcher> Rule2Matcher;
  std::string Rule2Result, Rule2Identity;
  std::optional<UsbMatcher> Rule3Matcher;
  std::string ExpectedIdList;
  std::string ExpectedId1, ExpectedId2;
  std::string Pair1List;
  std::optional<UsbMatcher> Pair1Matcher;
  std::string Pair1Result;
  std::string Pair2List;
  std::optional<UsbMatcher> Pair2Matcher;
  std::string Pair2Result;
  std::string Variant1Model, Variant2Model;
  bool HasVersions = false;
  bool HasVersion2 = false;
  bool HasVersion99 = false;
  bool Version1Pattern = false;
  bool Version2PatternA = false;
  bool Version2PatternB = false;
  std::string SelectedListName, SelectedBaseName, SelectedModelName;
  int CommandTestOverride = 0;  // 0 none, 1 show, 2 hide
  int FrontLearnOverride = 0;   // 0 none, 1 show, 2 hide

 protected:
  // The three-identity pattern most families share: identity A gives target A,
  // B target B, C target C; rule 1 and rule 2 apply to `ruleList`.
  void setThreeIdentityRules(std::string_view ruleList, std::string_view idA, std::string_view idB,
                             std::string_view idC);
};

// The printer manager's scratch object: nothing of its own.
class TFtnA_TheTempA : public TFtnABase {};

// Makes the rule object of a listed name (a family's class or the plain base
// object) and runs the reset and the init slots in order.
std::unique_ptr<TFtnABase> CreateFtnObject(std::string_view name);

// Sets the version flags of a rule object from the compiled-in lists.
class TASetFtnA {
 public:
  // Version 99 is offered only while the real marker file exists.
  explicit TASetFtnA(bool realMarkerExists) : realMarkerExists_(realMarkerExists) {}

  void SetFtnFlags(TFtnABase& object, std::string_view name) const;
  // The tool's alias table: four names of two models.
  static std::pair<bool, std::string> MapModelAlias(std::string_view name);

 private:
  bool realMarkerExists_;
};

}  // namespace vorn
