#include "architecture/layering.h"

#include <fstream>
#include <map>
#include <optional>
#include <set>

namespace vorn::test {

namespace {

// Layers from the bottom up; a file may include its own layer and lower ranks.
// Layers of equal rank are siblings and may not include each other.
const std::map<std::string, int>& layerRanks() {
  static const std::map<std::string, int> ranks = {
      {"core", 0},     {"config", 1}, {"lang", 2},     {"models", 3}, {"device", 4}, {"protocol", 5}, {"params", 6},
      {"transfer", 6}, {"diag", 6},   {"firmware", 7}, {"app", 8},    {"cli", 9},    {"ui", 9},       {"main", 10},
  };
  return ranks;
}

// The virtual printer reads the wire format on its own: it sees core/, and
// render/ to draw what it prints.
const std::set<std::string> kSimMayInclude = {"core", "render", "sim"};

// Demo mode serves virtual printers over a copy of the data files: it sees the
// virtual printer and the layers up to the product data, and only the desktop
// program sees it, so nothing the utility decides can depend on it.
const std::set<std::string> kDemoMayInclude = {"core", "config", "lang", "models", "sim"};
const std::set<std::string> kMayIncludeDemo = {"main", "ui"};

// Image conversion stands on core/ alone, and the layers that start a download
// (the main-window logic, the command line, the windows) use it.
const std::set<std::string> kImageMayInclude = {"core"};
const std::set<std::string> kMayIncludeImage = {"app", "cli", "ui", "main"};

// Rendering stands on image conversion and core/; the layers that show or
// write what a job prints use it.
const std::set<std::string> kRenderMayInclude = {"core", "image"};
const std::set<std::string> kMayIncludeRender = {"app", "cli", "ui", "main"};

bool mayInclude(const std::string& from, const std::string& to) {
  if (from == to) {
    return true;
  }
  if (from == "sim") {
    return kSimMayInclude.contains(to);
  }
  if (from == "demo") {
    return kDemoMayInclude.contains(to);
  }
  if (to == "demo") {
    return kMayIncludeDemo.contains(from);
  }
  if (to == "sim") {
    return false;
  }
  if (from == "render") {
    return kRenderMayInclude.contains(to);
  }
  if (to == "render") {
    return kMayIncludeRender.contains(from);
  }
  if (from == "image") {
    return kImageMayInclude.contains(to);
  }
  if (to == "image") {
    return kMayIncludeImage.contains(from);
  }
  const auto& ranks = layerRanks();
  const auto fromRank = ranks.find(from);
  const auto toRank = ranks.find(to);
  if (fromRank == ranks.end() || toRank == ranks.end()) {
    return false;
  }
  return toRank->second < fromRank->second;
}

bool mayUseQt(const std::string& layer) { return layer == "ui" || layer == "main"; }

// Qt's headers: <QWidget>, <QtWidgets/QWidget>, <QtCore>.
bool isQtHeader(const std::string& header) {
  return header.size() > 1 && header[0] == 'Q' && ((header[1] >= 'A' && header[1] <= 'Z') || header.starts_with("Qt"));
}

struct IncludeLine {
  char opening;  // '<' or '"'
  std::string header;
};

// The header of an include directive ("  #  include <x>"), if the line is one.
std::optional<IncludeLine> includeOf(const std::string& line) {
  std::size_t at = line.find_first_not_of(" \t");
  if (at == std::string::npos || line[at] != '#') {
    return std::nullopt;
  }
  at = line.find_first_not_of(" \t", at + 1);
  if (at == std::string::npos || line.compare(at, 7, "include") != 0) {
    return std::nullopt;
  }
  at = line.find_first_not_of(" \t", at + 7);
  if (at == std::string::npos || (line[at] != '<' && line[at] != '"')) {
    return std::nullopt;
  }
  const char closing = line[at] == '<' ? '>' : '"';
  const std::size_t end = line.find(closing, at + 1);
  if (end == std::string::npos) {
    return std::nullopt;
  }
  return IncludeLine{line[at], line.substr(at + 1, end - at - 1)};
}

}  // namespace

std::vector<std::string> LayerViolations(const std::filesystem::path& sourceRoot) {
  std::vector<std::string> violations;

  for (const auto& entry : std::filesystem::recursive_directory_iterator(sourceRoot)) {
    const auto extension = entry.path().extension();
    if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) {
      continue;
    }
    const auto relative = std::filesystem::relative(entry.path(), sourceRoot);
    const std::string layer = relative.begin()->string();
    std::ifstream source(entry.path());
    std::string line;
    while (std::getline(source, line)) {
      const auto include = includeOf(line);
      if (!include) {
        continue;
      }
      const std::string& included = include->header;
      if (isQtHeader(included)) {
        if (!mayUseQt(layer)) {
          violations.push_back(relative.string() + ": includes Qt header " + included);
        }
        continue;
      }
      const auto slash = included.find('/');
      if (include->opening != '"' || slash == std::string::npos) {
        continue;
      }
      const std::string target = included.substr(0, slash);
      if (layerRanks().contains(target) || target == "sim" || target == "demo" || target == "image" ||
          target == "render") {
        if (!mayInclude(layer, target)) {
          violations.push_back(relative.string() + ": includes higher layer " + included);
        }
      }
    }
  }
  return violations;
}

}  // namespace vorn::test
