#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/startup.h"
#include "core/clock.h"
#include "ui/common/qt_message_boxes.h"
#include "ui/main/form_main_label.h"

namespace {

constexpr const char* kUsage =
    "Usage: vorn-utility [-CN|-EN|-TW|-JP|-RU|-PT|-ES|-KR] [-SwitchProgrammer]\n"
    "\n"
    "Service utility for Vorn thermal label printers: keeps the printer list,\n"
    "reads and sets printer parameters, downloads firmware, files and fonts,\n"
    "sends raw commands and prints test text.\n"
    "\n"
    "  -CN ... -KR          interface language (first argument only)\n"
    "  -SwitchProgrammer    offer the programmer edition's extra models\n"
    "  --screenshot FILE    save a picture of the main window to FILE once it\n"
    "                       is shown, then quit\n"
    "  --help               show this text\n"
    "  --version            show the version\n"
    "\n"
    "Files: data files beside the program in files/; per-user settings in\n"
    "$LOCALAPPDATA (else $XDG_DATA_HOME, else ~/.local/share)/VornUtility/;\n"
    "debug markers and logs under $VORN_SYSROOT (else ~/.local/state/vorn-utility).\n";

}  // namespace

int main(int argc, char* argv[]) {
  QString screenshotPath;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--screenshot") == 0 && i + 1 < argc) {
      screenshotPath = QString::fromLocal8Bit(argv[i + 1]);
    }
    if (std::strcmp(argv[i], "--help") == 0) {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("vorn-utility %s\n", VORN_VERSION);
      return 0;
    }
  }
  const std::vector<std::string> arguments(argv, argv + argc);

  QApplication application(argc, argv);
  QApplication::setApplicationDisplayName("Vorn Label Utility");

  vorn::RealClock clock;
  vorn::ui::QtMessageBoxes boxes;
  vorn::App app(vorn::AppPaths::FromProcess(), boxes, clock);
  boxes.setButtonText([&app](const char* key) { return app.constLangV ? app.constLangV->ReadConstText(key) : ""; });

  vorn::RunStartup(app, arguments);
  vorn::ui::T_frmMain_Label mainWindow(app, arguments);
  mainWindow.show();
  if (!screenshotPath.isEmpty()) {
    QTimer::singleShot(500, &mainWindow, [&mainWindow, screenshotPath] {
      const bool saved = mainWindow.grab().save(screenshotPath);
      QApplication::exit(saved ? 0 : 1);
    });
  }
  return QApplication::exec();
}
