// Reads arbitrary bytes as the parameter block of every block dialog: the
// first byte picks the dialog and, counted in whole rounds of the member
// table, whether the model is a plain one or one with every option (Bluetooth,
// Hazel's and Walnut's command-language rows, speeds up to 6); the next 256
// bytes are the block (missing bytes are 0). Decoding never fails; encoding
// the decoded settings back changes no byte outside the places of the
// settings the dialog exchanges; a second decode and encode of that result
// changes nothing.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_require.h"
#include "models/commands_plugin.h"
#include "models/text_lookup.h"
#include "params/block_codec.h"
#include "params/block_family.h"
#include "params/block_members.h"
#include "params/feature_flags.h"

using vorn::fuzz::Require;

namespace {

// A model of the compiled-in list that offers Hazel's two command languages.
constexpr std::string_view kModelWithOptions = "Hornbeam";

std::string TypeListWithOptions(std::string_view key) {
  for (const std::string_view listing :
       {"SpruceWithBT", "Walnut_ParameterSetting_WithBT", "Walnut_ParameterSetting_WithProtocol", "IPS6"}) {
    if (key == listing) return ",Hornbeam,";
  }
  return {};
}

vorn::FeatureFlags FlagsWithOptions() {
  vorn::FeatureFlags flags;
  for (std::size_t i = 0; i < vorn::kFeatureFunctionCodes.size(); ++i) {
    if (vorn::kFeatureFunctionCodes[i] == "0142030002") flags.values[i] = 1;
  }
  return flags;
}

// What the dialog decodes and encodes of `block`, through a fresh family.
vorn::ParamBlock PassThrough(const vorn::BlockMember& member, const vorn::FamilyContext& context,
                             const vorn::ParamBlock& block, std::set<std::size_t>* exchanged) {
  vorn::BlockFamily family(member, context);
  std::vector<std::string> outOfList;
  family.SplitSetting(block, outOfList);
  vorn::ParamBlock written = block;
  family.ReplacePrintSetting(written);
  if (exchanged != nullptr) {
    for (const vorn::SettingSpec& setting : family.settings()) {
      if (!setting.exchanged) continue;
      if (const auto slot = family.slot(setting.control)) {
        const std::size_t bytes = vorn::BlockBytesOf(slot->encoding, slot->place);
        for (std::size_t at = slot->place.at; at < slot->place.at + bytes; ++at) exchanged->insert(at);
      }
    }
  }
  return written;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::vector<vorn::BlockMember>& members = vorn::BlockMembers();
  const vorn::BlockMember& member = members[data[0] % members.size()];
  vorn::ParamBlock block{};
  std::copy_n(data + 1, std::min(size - 1, block.size()), block.begin());

  const bool withOptions = (data[0] / members.size()) % 2 == 1;
  const std::string model(withOptions ? kModelWithOptions : member.dialog);

  static vorn::CommandsPlugin plugin("/nonexistent/");
  const vorn::FamilyContext context{
      model,
      model,
      withOptions ? vorn::TextLookup(TypeListWithOptions) : [](std::string_view) { return std::string(); },
      [](std::string_view key) { return std::string(key); },
      plugin,
      withOptions ? FlagsWithOptions() : vorn::FeatureFlags{},
      false,
      {}};
  std::set<std::size_t> exchanged;
  const vorn::ParamBlock once = PassThrough(member, context, block, &exchanged);
  for (std::size_t at = 0; at < block.size(); ++at) {
    if (!exchanged.contains(at)) Require(once[at] == block[at]);
  }
  Require(PassThrough(member, context, once, nullptr) == once);
  return 0;
}
