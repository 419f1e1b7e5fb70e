#pragma once

#include <string>
#include <string_view>

namespace vorn::demo {

// The USB identity a printer of `model` shows, for the models the main window
// tells apart by their USB identity: the first identity of the line-up under
// which the check keeps the model's name, else the first it accepts at all
// (the check then renames the model, as it would a real printer of that
// identity). Empty for the other models. Demo mode reports its printers as
// attached with these identities, since they stand on network ports and
// would otherwise never pass the check.
std::string DemoUsbIdentity(std::string_view model);

}  // namespace vorn::demo
