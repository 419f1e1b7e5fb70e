#include "demo/demo_usb.h"

#include <memory>
#include <optional>

#include "core/text_helpers.h"
#include "models/ftn_objects.h"
#include "models/product_data.h"
#include "models/usb_identity.h"

namespace vorn::demo {

namespace {

// The name the identity check gives `model` for a device of `identity`;
// nothing when the device does not fit the model.
std::optional<std::string> resolvedName(std::string_view model, std::string_view identity, const TFtnABase& ftn) {
  if (const UsbIdentityRule* rule = MatchingUsbIdentityRule(model, identity)) {
    return std::string(rule->model.empty() ? model : rule->model);
  }
  if (const UsbRuleMatch match = ftn.MatchUsbRules(model, identity, false); match.matched) return match.model;
  return std::nullopt;
}

}  // namespace

std::string DemoUsbIdentity(std::string_view model) {
  if (!InList(model, kModelsWithUsbIdentityCheck)) return {};
  const std::unique_ptr<TFtnABase> ftn = CreateFtnObject(model);
  std::string accepted;
  for (std::string_view identity : kLineUpUsbIdentities) {
    const std::optional<std::string> name = resolvedName(model, identity, *ftn);
    if (!name) continue;
    if (*name == model) return std::string(identity);
    if (accepted.empty()) accepted = identity;
  }
  return accepted;
}

}  // namespace vorn::demo
