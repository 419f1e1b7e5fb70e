#pragma once

#include <span>
#include <string_view>

namespace vorn {

// Which marker file lets an edition offer its extra models.
enum class EditionMarker { None, Real, Debug };

// One reseller edition (product data). Model lists are model list texts;
// aliases are ",name=model,name=model," (model names hold no comma and no "=").
struct EditionData {
  std::string_view toolType;
  std::string_view oemCo;
  std::string_view className;
  std::string_view ownVersion;  // empty: the catalogue's version
  int captionMode;              // 1 branded, 0 plain
  std::string_view brandCaption;
  std::string_view captionSuffixKey;  // common text after the caption
  std::string_view titleTextKey;      // common text replacing the catalogue's title
  int modelListSource;
  std::string_view models;
  EditionMarker marker;
  std::string_view markerModels;      // offered only while the marker file exists
  std::string_view programmerModels;  // offered only with the programmer switch
  int aliasMode;
  std::string_view aliases;
  int protocolMode;
  std::string_view tsplModels;
  std::string_view escModels;
  std::string_view cpclModels;
  std::string_view zplModels;
  std::string_view languages;  // ",2052,1033,": the language row is shown
  bool hideConnectionTest;
  std::string_view identifier;
  std::string_view folderCode;
};

// The editions in the order CreateEdition tests them. The default edition is
// not a row: it stands between the last but one row and the last.
std::span<const EditionData> EditionTable();

}  // namespace vorn
