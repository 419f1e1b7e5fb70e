// Reads arbitrary bytes as the parameter block of every block dialog: the
// first byte picks the dialog, the next 256 are the block (missing bytes are
// 0). Decoding never fails; encoding the decoded settings back changes no
// byte outside the places of the settings the dialog exchanges; a second
// decode and encode of that result changes nothing.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_require.h"
#include "models/commands_plugin.h"
#include "params/block_codec.h"
#include "params/block_family.h"
#include "params/block_members.h"

using vorn::fuzz::Require;

namespace {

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

  static vorn::CommandsPlugin plugin("/nonexistent/");
  const vorn::FamilyContext context{std::string(member.dialog),
                                    std::string(member.dialog),
                                    [](std::string_view) { return std::string(); },
                                    [](std::string_view key) { return std::string(key); },
                                    plugin,
                                    vorn::FeatureFlags{},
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
