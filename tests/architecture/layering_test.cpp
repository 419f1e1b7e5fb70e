/*
 * Checks the include layering of the real source tree and, row by row, how LayerViolations judges
 * one include line. The parameterised test writes a single file holding a single line into a fresh
 * temporary tree and expects a violation exactly when the row says so. The rows cover Qt headers,
 * ranked layers, sibling layers and the special rules for sim, demo, image and render.
 */
#include <gtest/gtest.h>

#include "architecture/layering.h"
#include "support/temp_dir.h"

namespace vorn::test {
namespace {

// VORN_SOURCE_DIR must be defined when the test is built; every violation goes on its own line in
// the failure message, so one run lists them all.
TEST(Layering, SourceTreeKeepsItsLayers) {
  const auto violations = LayerViolations(std::filesystem::path(VORN_SOURCE_DIR) / "src");
  std::string report;
  for (const auto& violation : violations) {
    report += violation + "\n";
  }
  EXPECT_TRUE(violations.empty()) << report;
}

// One include line in a file whose first path component names its layer, and whether that line
// must be reported.
struct IncludeCase {
  const char* file;
  const char* line;
  bool violates;
  // Prints a failing row as "file: line" instead of the struct's bytes.
  friend void PrintTo(const IncludeCase& c, std::ostream* out) { *out << c.file << ": " << c.line; }
};

class LayeringRule : public ::testing::TestWithParam<IncludeCase> {};

// A new TempDir per row means the scan sees only this one file, so any violation comes from this
// line alone.
TEST_P(LayeringRule, JudgesOneInclude) {
  const IncludeCase& c = GetParam();
  TempDir tree;
  WriteFile(tree / c.file, std::string(c.line) + "\n");
  EXPECT_EQ(!LayerViolations(tree.path()).empty(), c.violates) << c.file << " with " << c.line;
}

// Traced rows: params and diag share a rank, so a sibling include fails because the target's rank
// is not lower. Sim may see render but not image, and transfer may not see image, since only app,
// cli, ui and main may. Demo is open to main and ui only. "<vector>" is ignored because it has no
// slash and uses angle brackets. The last row shows that spaces around "#" still make a directive.
INSTANTIATE_TEST_SUITE_P(Cases, LayeringRule,
                         ::testing::Values(IncludeCase{"core/a.cpp", "#include <QString>", true},
                                           IncludeCase{"app/a.cpp", "#include <QtWidgets/QWidget>", true},
                                           IncludeCase{"ui/a.cpp", "#include <QWidget>", false},
                                           IncludeCase{"main/a.cpp", "#include <QApplication>", false},
                                           IncludeCase{"core/a.h", "#include \"config/ini_file_access.h\"", true},
                                           IncludeCase{"config/a.h", "#include \"core/bytes.h\"", false},
                                           IncludeCase{"device/a.cpp", "#include \"protocol/key_channel.h\"", true},
                                           IncludeCase{"params/a.cpp", "#include \"diag/status.h\"", true},
                                           IncludeCase{"app/a.cpp", "#include \"params/block.h\"", false},
                                           IncludeCase{"cli/a.cpp", "#include \"ui/main/x.h\"", true},
                                           IncludeCase{"sim/a.cpp", "#include \"protocol/key_channel.h\"", true},
                                           IncludeCase{"sim/a.cpp", "#include \"core/bytes.h\"", false},
                                           IncludeCase{"sim/a.cpp", "#include \"render/label_png.h\"", false},
                                           IncludeCase{"sim/a.cpp", "#include \"image/mono_bmp.h\"", true},
                                           IncludeCase{"demo/a.cpp", "#include \"sim/tcp_front_end.h\"", false},
                                           IncludeCase{"demo/a.cpp", "#include \"models/oem_class.h\"", false},
                                           IncludeCase{"demo/a.cpp", "#include \"device/tcp_transport.h\"", true},
                                           IncludeCase{"demo/a.cpp", "#include \"app/app.h\"", true},
                                           IncludeCase{"demo/a.cpp", "#include <QString>", true},
                                           IncludeCase{"main/a.cpp", "#include \"demo/demo_printers.h\"", false},
                                           IncludeCase{"ui/a.cpp", "#include \"demo/demo_mode.h\"", false},
                                           IncludeCase{"app/a.cpp", "#include \"demo/demo_mode.h\"", true},
                                           IncludeCase{"cli/a.cpp", "#include \"demo/demo_mode.h\"", true},
                                           IncludeCase{"sim/a.cpp", "#include \"demo/demo_mode.h\"", true},
                                           IncludeCase{"image/a.cpp", "#include \"core/bytes.h\"", false},
                                           IncludeCase{"image/a.cpp", "#include \"config/folders.h\"", true},
                                           IncludeCase{"app/a.cpp", "#include \"image/mono_bmp.h\"", false},
                                           IncludeCase{"cli/a.cpp", "#include \"image/mono_bmp.h\"", false},
                                           IncludeCase{"transfer/a.cpp", "#include \"image/mono_bmp.h\"", true},
                                           IncludeCase{"core/a.cpp", "#include \"image/mono_bmp.h\"", true},
                                           IncludeCase{"render/a.cpp", "#include \"image/mono_bmp.h\"", false},
                                           IncludeCase{"render/a.cpp", "#include \"config/folders.h\"", true},
                                           IncludeCase{"render/a.cpp", "#include \"app/app.h\"", true},
                                           IncludeCase{"cli/a.cpp", "#include \"render/label_image.h\"", false},
                                           IncludeCase{"app/a.cpp", "#include \"render/label_image.h\"", false},
                                           IncludeCase{"diag/a.cpp", "#include \"render/label_image.h\"", true},
                                           IncludeCase{"image/a.cpp", "#include \"render/label_image.h\"", true},
                                           IncludeCase{"core/a.cpp", "#include <vector>", false},
                                           IncludeCase{"core/a.cpp", "  #  include \"app/app.h\"", true}));

}  // namespace
}  // namespace vorn::test
