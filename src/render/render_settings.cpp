#include "render/render_settings.h"

#include <cmath>

namespace vorn::render {

// lround rounds halves away from zero; 600 dpi gives 23.6, so 24.
int DotsPerMm(int dpi) { return static_cast<int>(std::lround(dpi / 25.4)); }

}  // namespace vorn::render
