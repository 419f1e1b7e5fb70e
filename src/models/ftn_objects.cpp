/*
 * Builds per-model rule objects that decide which internal model a printer is. CreateFtnObject
 * picks a family subclass by exact listed name, or else the plain base. It resets the fields, then
 * runs four init slots whose overrides fill the rule lists, matchers and targets. MatchUsbRules,
 * MatchPairRules, ExpectedUsbIds and MapByVersion read those fields later. Rule lists hold names
 * wrapped in commas by list(), tested with InList, and a matcher looks for its constant inside a
 * USB identity text. TASetFtnA sets the version flags separately, and FillToolVersions passes them
 * to the shared filler.
 */
#include "models/ftn_objects.h"

#include <functional>

#include "core/text_helpers.h"
#include "models/product_data.h"

namespace vorn {

namespace {

// The reserve covers the two added commas; for example "A" becomes ",A,".
std::string list(std::string_view name) {
  std::string text;
  text.reserve(name.size() + 2);
  text.push_back(',');
  text.append(name);
  text.push_back(',');
  return text;
}

// The internal model of a family's first or second generation.
std::string generation(std::string_view family, char number) {
  // For example, family "X" with '2' gives "X-G2".
  std::string text(family);
  text.append("-G");
  text.push_back(number);
  return text;
}

}  // namespace

bool UsbMatcher::accepts(std::string_view identityText) const {
  // An empty constant would be found in every text, so it is rejected outright; otherwise any
  // occurrence inside identityText counts.
  return !constant.empty() && identityText.find(constant) != std::string_view::npos;
}

namespace {

bool accepts(const std::optional<UsbMatcher>& matcher, std::string_view identityText) {
  // A matcher never set (nullopt) never accepts.
  return matcher && matcher->accepts(identityText);
}

}  // namespace

void TFtnABase::OnModelSelected(std::string_view) {}

void TFtnABase::ResetFtnFields() {
  // A second call does nothing until AllowReset clears the flag; CreateFtnObject calls AllowReset
  // first, so creation always resets.
  if (ResetDone) {
    return;
  }
  // Every field back to its initial value, then the reset is marked done.
  static_cast<TFtnABase&>(*this) = TFtnABase();
  // The assignment replaces only the base part, so a subclass's own members such as family_
  // survive. The flag is set afterwards because the fresh base has it false.
  ResetDone = true;
}

std::pair<bool, std::string> TFtnABase::MapByVersion(std::string_view, std::string_view toolVersion) const {
  if (!HasVersions) {
    return {false, ""};
  }
  // Version "1" maps whenever HasVersions is set, while "2" also needs HasVersion2. For example,
  // HasVersions true, HasVersion2 false and version "2" give (false, "").
  if (toolVersion == "1") {
    return {true, Variant1Model};
  }
  if (toolVersion == "2" && HasVersion2) {
    return {true, Variant2Model};
  }
  return {false, ""};
}

std::string TFtnABase::VersionKind() const {
  // Only the two Fir generation names give a kind; any other selected base name gives "0".
  if (SelectedBaseName == kModelFirFirstGeneration) {
    return "1";
  }
  if (SelectedBaseName == kModelFirSecondGeneration) {
    return "2";
  }
  return "0";
}

void TFtnABase::FillToolVersions(ToolVersionNames& names, TObj_Ult_PrtVerOfToolMg& table,
                                 const TextLookup& commonText) const {
  // Copies this object's version flags into the plain flag set the shared filler takes.
  const ToolVersionFlags flags{
      .hasVersion2 = HasVersion2,
      .hasVersion99 = HasVersion99,
      .version1Pattern = Version1Pattern,
      .version2PatternA = Version2PatternA,
      .version2PatternB = Version2PatternB,
  };
  // The vorn:: qualifier is needed, since the unqualified name would find this member function.
  vorn::FillToolVersions(flags, names, table, commonText);
}

UsbRuleMatch TFtnABase::MatchUsbRules(std::string_view name, std::string_view identityText, bool allowFallback) const {
  // Rule 1 applies when the name is in Rule1List or Rule1ForAll is non-zero, and then only if its
  // matcher accepts. Because it is tried first, a text carrying both identity A and B resolves to
  // rule 1.
  if ((InList(name, Rule1List) || Rule1ForAll != 0) && accepts(Rule1Matcher, identityText)) {
    return {true, Rule1Result, Rule1Identity};
  }
  if (InList(name, Rule2List) || Rule2ForAll) {
    if (accepts(Rule2Matcher, identityText)) {
      return {true, Rule2Result, Rule2Identity};
    }
    // Rule 3 is tried only inside the rule-2 branch, so identity C counts only for names rule 2
    // covers; it reports TargetC and UsbIdC.
    if (accepts(Rule3Matcher, identityText)) {
      return {true, TargetC, UsbIdC};
    }
  }
  // An object without an own name (every plain object) has no fallback.
  if (allowFallback && !OwnName.empty() && name == OwnName) {
    // The fallback matches on the name alone, whatever identityText holds, and reports no
    // identity.
    return {true, FallbackTarget, ""};
  }
  // No match: matched is false, with an empty model and identity.
  return {};
}

std::pair<bool, std::string> TFtnABase::MatchPairRules(std::string_view name, std::string_view identityText) const {
  // This compiled-in list gates every pair rule, so a family's pair fields have no effect unless
  // its name is also in kModelsWithPairRules.
  if (!InList(name, kModelsWithPairRules)) {
    return {false, ""};
  }
  if (InList(name, Pair1List) && accepts(Pair1Matcher, identityText)) {
    return {true, Pair1Result};
  }
  if (InList(name, Pair2List) && accepts(Pair2Matcher, identityText)) {
    return {true, Pair2Result};
  }
  return {false, ""};
}

std::pair<bool, std::string> TFtnABase::ExpectedUsbIds(std::string_view name) const {
  if (!InList(name, ExpectedIdList)) {
    return {false, ""};
  }
  // For example, identities "a" and "b" give "a,b".
  return {true, std::string(ExpectedId1).append(",").append(ExpectedId2)};
}

void TFtnABase::setThreeIdentityRules(std::string_view ruleList, std::string_view idA, std::string_view idB,
                                      std::string_view idC) {
  // The identities are stored first because the matchers and identities below are built from these
  // members. TargetA and TargetB must already be set, because they are copied into the results.
  UsbIdA = idA;
  UsbIdB = idB;
  UsbIdC = idC;
  Rule1List = ruleList;
  Rule1Matcher = UsbMatcher{UsbIdA};
  Rule1Result = TargetA;
  Rule1Identity = UsbIdA;
  Rule2List = ruleList;
  Rule2Matcher = UsbMatcher{UsbIdB};
  Rule2Result = TargetB;
  Rule2Identity = UsbIdB;
  Rule3Matcher = UsbMatcher{UsbIdC};
}

// A family whose listed name stands for two generations "-G1" and "-G2".
class TFtnAGenerations : public TFtnABase {
 public:
  // family_ is a view, so the text it refers to must outlive the object.
  explicit TFtnAGenerations(std::string_view family) : family_(family) {}

  void InitVariants() override {
    // With the base init slot these stay empty; here family "F" gives "F-G1" and "F-G2".
    Variant1Model = generation(family_, '1');
    Variant2Model = generation(family_, '2');
  }

 protected:
  std::string_view family_;
};

// Three USB identities: the two generations and the plain model.
class TFtnAThreeIdentities : public TFtnAGenerations {
 public:
  TFtnAThreeIdentities(std::string_view family, std::string_view idA, std::string_view idB, std::string_view idC)
      : TFtnAGenerations(family), idA_(idA), idB_(idB), idC_(idC) {}

  void InitUsbRules() override {
    // Targets come before setThreeIdentityRules, which copies them into the rule results. The
    // plain family is both target C and the own name, and the first generation is the fallback.
    TargetA = generation(family_, '1');
    TargetB = generation(family_, '2');
    TargetC = family_;
    OwnName = family_;
    FallbackTarget = TargetA;
    setThreeIdentityRules(list(family_), idA_, idB_, idC_);
  }

 private:
  std::string_view idA_, idB_, idC_;
};

class TFtnA_Mahogany : public TFtnAGenerations {
 public:
  TFtnA_Mahogany() : TFtnAGenerations(kModelMahogany) {}

  void InitUsbRules() override {
    // Here targets come from the variants, so InitVariants must run first, as CreateFtnObject
    // ensures. No rule 3 matcher is set, so only identities A and B match.
    UsbIdA = kUsbIdMahoganyG1;
    UsbIdB = kUsbIdMahoganyG2;
    TargetA = Variant1Model;
    TargetB = Variant2Model;
    Rule1List = list(kModelMahogany);
    Rule1Matcher = UsbMatcher{UsbIdA};
    Rule1Result = TargetA;
    Rule1Identity = UsbIdA;
    Rule2List = list(kModelMahogany);
    Rule2Matcher = UsbMatcher{UsbIdB};
    Rule2Result = TargetB;
    Rule2Identity = UsbIdB;
  }
  void InitUsbListRule() override {
    // ExpectedUsbIds answers with these two identities for the Mahogany name.
    ExpectedIdList = list(kModelMahogany);
    ExpectedId1 = UsbIdA;
    ExpectedId2 = UsbIdB;
  }
  void InitUsbPairRules() override {
    // These mirror rules 1 and 2 but return only the model, and they apply only if the name is
    // also in kModelsWithPairRules.
    Pair1List = list(kModelMahogany);
    Pair1Matcher = UsbMatcher{UsbIdA};
    Pair1Result = Variant1Model;
    Pair2List = list(kModelMahogany);
    Pair2Matcher = UsbMatcher{UsbIdB};
    Pair2Result = Variant2Model;
  }
};

class TFtnA_TheSycamore : public TFtnAThreeIdentities {
 public:
  TFtnA_TheSycamore() : TFtnAThreeIdentities(kModelSycamore, kUsbIdSycamoreG1, kUsbIdSycamoreG2, kUsbIdSycamore) {}
};

class TFtnA_TheMagnolia : public TFtnAGenerations {
 public:
  // Only the generation variants are set, with no USB, list or pair rules, so MatchUsbRules finds
  // nothing for this family.
  TFtnA_TheMagnolia() : TFtnAGenerations(kModelMagnolia) {}
};

class TFtnA_TheCedar : public TFtnAThreeIdentities {
 public:
  TFtnA_TheCedar() : TFtnAThreeIdentities(kModelCedar, kUsbIdCedarG1, kUsbIdCedarG2, kUsbIdCedar) {}
};

class TFtnA_TheCedarBT : public TFtnAThreeIdentities {
 public:
  TFtnA_TheCedarBT() : TFtnAThreeIdentities(kModelCedarBt, kUsbIdCedarBtG1, kUsbIdCedarBtG2, kUsbIdCedarBt) {}
};

class TFtnA_TheFir : public TFtnAGenerations {
 public:
  TFtnA_TheFir() : TFtnAGenerations(kModelFir) {}

  void InitUsbRules() override {
    // Only the fallback is set and no matchers, so no identity rule matches; the last attached
    // device under this name maps to the first generation.
    OwnName = kModelFir;
    FallbackTarget = kModelFirFirstGeneration;
  }
  // The second generation has no command console; the first has the
  // front-sensor learning whatever the type list says.
  void OnModelSelected(std::string_view) override {
    // A second-generation base name gives kind "2", which hides the command test (2) and leaves
    // front learning unforced (0). The first generation forces front learning shown (1), and any
    // other name clears both.
    const std::string kind = VersionKind();
    CommandTestOverride = kind == "2" ? 2 : 0;
    FrontLearnOverride = kind == "1" ? 1 : 0;
  }
};

// Two generations told apart by USB rules 1 and 2, without identity texts.
class TFtnATwoRules : public TFtnAGenerations {
 public:
  TFtnATwoRules(std::string_view family, std::string_view ownName, std::string_view fallback, std::string_view idG1,
                std::string_view idG2)
      : TFtnAGenerations(family), ownName_(ownName), fallback_(fallback), idG1_(idG1), idG2_(idG2) {}

  void InitUsbRules() override {
    // The rules key on ownName_, which may differ from the family naming the variants. For Phi Fir
    // the family is Fir, so the results are Fir's generations.
    OwnName = ownName_;
    FallbackTarget = fallback_;
    Rule1List = list(ownName_);
    Rule1Matcher = UsbMatcher{std::string(idG1_)};
    Rule1Result = Variant1Model;
    Rule2List = list(ownName_);
    // Rule identities stay empty, so a match reports its model with an empty identity.
    Rule2Matcher = UsbMatcher{std::string(idG2_)};
    Rule2Result = Variant2Model;
  }

 private:
  std::string_view ownName_, fallback_, idG1_, idG2_;
};

class TFtnA_ThePhi_Fir : public TFtnATwoRules {
 public:
  TFtnA_ThePhi_Fir() : TFtnATwoRules(kModelFir, kModelPhiFir, kModelFirSecondGeneration, kUsbIdFirG1, kUsbIdFirG2) {}
};

class TFtnA_TheSequoiaBT : public TFtnAThreeIdentities {
 public:
  TFtnA_TheSequoiaBT() : TFtnAThreeIdentities(kModelSequoiaBt, kUsbIdSequoiaBtG1, kUsbIdSequoiaBtG2, kUsbIdSequoiaBt) {}
};

class TFtnA_TheFirBT : public TFtnATwoRules {
 public:
  TFtnA_TheFirBT() : TFtnATwoRules(kModelFirBt, kModelFirBt, "Fir-BT-G1", kUsbIdFirBtG1, kUsbIdFirBtG2) {}
};

class TFtnA_TheSequoia : public TFtnAThreeIdentities {
 public:
  TFtnA_TheSequoia() : TFtnAThreeIdentities(kModelSequoia, kUsbIdSequoiaG1, kUsbIdSequoiaG2, kUsbIdSequoia) {}
};

class TFtnA_TheTamarackD : public TFtnAThreeIdentities {
 public:
  TFtnA_TheTamarackD() : TFtnAThreeIdentities(kModelTamarackD, kUsbIdTamarackDG1, kUsbIdTamarackDG2, kUsbIdTamarackD) {}
};

// Every TamarackX board answers to rule 2, whatever name it is listed under.
class TFtnA_TheTamarackX : public TFtnAThreeIdentities {
 public:
  TFtnA_TheTamarackX() : TFtnAThreeIdentities(kModelTamarackX, kUsbIdTamarackXG1, kUsbIdTamarackXG2, kUsbIdTamarackX) {}

  void InitUsbRules() override {
    // Runs the shared setup, then empties rule 1's name list while Rule1ForAll stays 0. Rule 2,
    // with its rule-3 branch, now applies to every name.
    TFtnAThreeIdentities::InitUsbRules();
    Rule1List.clear();
    Rule2ForAll = true;
  }
};

std::unique_ptr<TFtnABase> CreateFtnObject(std::string_view name) {
  using Factory = std::function<std::unique_ptr<TFtnABase>()>;
  // The search is in order by exact name, and the first match builds its class.
  const std::pair<std::string_view, Factory> families[] = {
      {kModelMahogany, [] { return std::make_unique<TFtnA_Mahogany>(); }},
      {kModelSycamore, [] { return std::make_unique<TFtnA_TheSycamore>(); }},
      {kModelMagnolia, [] { return std::make_unique<TFtnA_TheMagnolia>(); }},
      {kModelCedar, [] { return std::make_unique<TFtnA_TheCedar>(); }},
      {kModelCedarBt, [] { return std::make_unique<TFtnA_TheCedarBT>(); }},
      {kModelFir, [] { return std::make_unique<TFtnA_TheFir>(); }},
      {kModelPhiFir, [] { return std::make_unique<TFtnA_ThePhi_Fir>(); }},
      {kModelSequoiaBt, [] { return std::make_unique<TFtnA_TheSequoiaBT>(); }},
      {kModelFirBt, [] { return std::make_unique<TFtnA_TheFirBT>(); }},
      {kModelSequoia, [] { return std::make_unique<TFtnA_TheSequoia>(); }},
      {kModelTamarackD, [] { return std::make_unique<TFtnA_TheTamarackD>(); }},
      {kModelTamarackX, [] { return std::make_unique<TFtnA_TheTamarackX>(); }},
  };
  std::unique_ptr<TFtnABase> object;
  for (const auto& [family, make] : families) {
    if (name == family) {
      object = make();
      break;
    }
  }
  if (!object) {
    // A name not in the table gets the plain base object, whose empty rules match nothing.
    object = std::make_unique<TFtnABase>();
  }
  // AllowReset is needed because ResetFtnFields is otherwise a one-time step. The slots run in
  // this order because later ones read earlier results; for example, Mahogany's USB rules copy the
  // variant models.
  object->AllowReset();
  object->ResetFtnFields();
  object->InitVariants();
  object->InitUsbRules();
  object->InitUsbListRule();
  object->InitUsbPairRules();
  return object;
}

void TASetFtnA::SetFtnFlags(TFtnABase& object, std::string_view name) const {
  // Each call overwrites every flag except HasVersion99, which keeps its previous value while the
  // real marker file is absent.
  object.HasVersions = InList(name, kModelsWithToolVersions);
  object.HasVersion2 = InList(name, kModelsWithToolVersion2);
  if (realMarkerExists_) {
    object.HasVersion99 = InList(name, kModelsWithToolVersion99);
  }
  object.Version1Pattern = InList(name, kModelsWithVersion1Pattern);
  object.Version2PatternA = InList(name, kModelsWithVersion2PatternA);
  object.Version2PatternB = InList(name, kModelsWithVersion2PatternB);
}

std::pair<bool, std::string> TASetFtnA::MapModelAlias(std::string_view name) {
  // The first exact name match in the alias table wins.
  for (const auto& alias : ToolModelAliases()) {
    if (alias.name == name) {
      return {true, std::string(alias.model)};
    }
  }
  return {false, ""};
}

}  // namespace vorn
