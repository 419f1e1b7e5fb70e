#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/app.h"
#include "core/clock.h"
#include "core/scripted_message_boxes.h"
#include "support/temp_dir.h"

namespace vorn::test {

// A fresh App over a temporary folder: the program folder, the system root and
// the per-user base each in their own sub-folder, scripted message boxes and a
// virtual clock.
class AppFixture {
 public:
  AppFixture();

  AppPaths paths() const;
  App& app();
  // Starts the program as far as the main window's first showing, as the
  // desktop program does, with `arguments` after the program path.
  App& start(const std::vector<std::string>& arguments = {});

  void createDebugMarker();
  void createExeMarker();
  // The lines of every log file under `base` ("Base_Label_..." or "Base_Mobile_...").
  std::vector<std::string> logLines(const std::string& base) const;

  // The catalogue the program folder starts with: every language of the
  // command-line switches listed, English the default, no texts.
  static constexpr const char* kCatalogue =
      "[LanguageCollect]\nList=2052,1033,1028,1041,1049,1046,1034,1042\n"
      "DefaultLanguageID=1033\nDefaultLanguageName=English\n";
  void writeCatalogue(const std::string& text);
  // Copies the shipped data files into the program folder's files/.
  void copyShippedData();

  TempDir dir;
  // The system language the App sees.
  int systemLanguage = 1033;
  // The printer ports the App opens; the system's when none is set before the
  // App is made.
  TransportFactory* transports = nullptr;
  ScriptedMessageBoxes boxes;
  VirtualClock clock;

 private:
  std::unique_ptr<App> app_;
};

}  // namespace vorn::test
