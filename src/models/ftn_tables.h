#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "config/data_files.h"

namespace vorn {

// A function number's answer: whether the model has the function, and the list
// that says so.
struct FtnAnswer {
  bool supported = false;
  std::string list;
};

// The first function-number table: each number stands for a type-list key,
// read when the main window is first shown ("," before that).
class FtnNumberTable {
 public:
  FtnNumberTable();

  void Load(FilesIni& files);
  // Looks the model up in the number's list; an unknown number gives false and
  // the empty text.
  FtnAnswer IsFtnSupported(std::string_view ftnNo, std::string_view prtBasName) const;

 private:
  std::vector<std::pair<std::string, std::string>> rows_;  // number, list
};

// The second function-number table, owned beside the configuration object, and
// the edition consistency check.
class TFTNVar {
 public:
  using TextWindow = std::function<void(const std::string&)>;

  // Builds the table. "FTNNo_btnPrintText_0" takes the type list's
  // "NIsbtnPrintText", except in the mobile edition Mobile_Alpha.
  void Build(FilesIni& files, std::string_view toolType, std::string_view oemCo);

  // Unknown numbers give false and the empty text.
  FtnAnswer IsFtnEnabled(std::string_view ftnNo, std::string_view baseName) const;

  // Only in the edition Mobile_Alpha: reads four type-list keys, keeps them and
  // shows a message for each that differs from what the edition expects.
  void CheckFtnConsistency(FilesIni& files, std::string_view oemCo, const TextWindow& showTextWindow);

  // The four values of the last consistency check, in the order of the check.
  const std::vector<std::string>& checkedValues() const { return checkedValues_; }

 private:
  std::vector<std::pair<std::string, std::string>> rows_;
  std::vector<std::string> checkedValues_;
};

}  // namespace vorn
