#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "app/app.h"
#include "app/startup.h"
#include "config/folders.h"
#include "core/man_page.h"
#include "core/marker_files.h"
#include "demo/demo_mode.h"
#include "demo/demo_printers.h"
#include "ui/common/qt_message_boxes.h"
#include "ui/common/window_clock.h"
#include "ui/main/form_main_label.h"

namespace {

constexpr const char* kUsage =
    "Usage: vorn-utility [-CN|-EN|-TW|-JP|-RU|-PT|-ES|-KR] [-SwitchProgrammer] [--demo]\n"
    "\n"
    "Service utility for Vorn thermal label printers: keeps the printer list,\n"
    "reads and sets printer parameters, downloads firmware, files and fonts,\n"
    "sends raw commands and prints test text.\n"
    "\n"
    "  -CN ... -KR          interface language (first argument only)\n"
    "  -SwitchProgrammer    offer the programmer edition's extra models\n"
    "  --demo               try the program without a printer: one virtual printer\n"
    "                       per model on a loopback TCP port, listed in a printer\n"
    "                       list of its own over a scratch copy of files/; your\n"
    "                       printer list and settings are not touched\n"
    "  --screenshot FILE    save a picture of the main window to FILE once it\n"
    "                       is shown, then quit\n"
    "  --quit-when-shown    quit as soon as the main window has been shown\n"
    "                       (start-up timing)\n"
    "  --help               show this text\n"
    "  --version            show the version\n"
    "  --man                print the manual page (man(7) source) made from this text\n"
    "\n"
    "Files: data files beside the program in files/ (installed: in\n"
    "/usr/share/vorn-utility/files/); per-user settings in $LOCALAPPDATA (else\n"
    "$XDG_DATA_HOME, else ~/.local/share)/VornUtility/, where an installed program\n"
    "also keeps its printer list and USB check records; debug markers and logs\n"
    "under $VORN_SYSROOT (else ~/.local/state/vorn-utility).\n";

}  // namespace

int main(int argc, char* argv[]) {
  QString screenshotPath;
  bool quitWhenShown = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--quit-when-shown") == 0) {
      quitWhenShown = true;
    }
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
    if (std::strcmp(argv[i], "--man") == 0) {
      std::fputs(
          vorn::ManPageOf("vorn-utility", "service utility for Vorn thermal label printers", VORN_VERSION, kUsage)
              .c_str(),
          stdout);
      return 0;
    }
  }
  // The demo switch goes last so that a language switch after it is still the first argument.
  const std::vector<std::string> arguments =
      vorn::demo::WithDemoSwitchLast(std::vector<std::string>(argv, argv + argc));

  vorn::AppPaths paths = vorn::AppPaths::FromProcess();
  // Declared before the App so the printers outlive it and the scratch folder
  // goes only after the App has let go of it.
  std::unique_ptr<vorn::demo::DemoPrinters> demoPrinters;
  if (vorn::demo::IsDemoRun(arguments)) {
    std::string error;
    demoPrinters = vorn::demo::DemoPrinters::Start(vorn::Folders::ForExeDir(paths.exeDir).FilesDir, &error);
    if (!demoPrinters) {
      std::fprintf(stderr, "vorn-utility: demo mode cannot start: %s\n", error.c_str());
      return 1;
    }
    // The program and the per-user settings live in the scratch folder; the
    // system root (debug markers and logs) stays the user's. The program-folder
    // marker goes along, so debug mode can be used in the demo as well.
    const std::string exeMarker = vorn::MarkerFiles::For(paths).ExeMarkerFile;
    paths.exeDir = demoPrinters->exeDir();
    paths.localAppData = demoPrinters->localAppDataDir();
    paths.installed = false;
    std::error_code ignored;
    std::filesystem::copy_file(exeMarker, vorn::MarkerFiles::For(paths).ExeMarkerFile, ignored);
  }

  QApplication application(argc, argv);
  QApplication::setApplicationDisplayName("Vorn Label Utility");

  // Every window waits through this clock, so printer waits never freeze them.
  vorn::ui::WindowClock clock;
  vorn::ui::QtMessageBoxes boxes;
  vorn::App app(paths, boxes, clock);
  if (demoPrinters) {
    app.attachedUsbDevices = [identities = demoPrinters->usbIdentities()] { return identities; };
  }
  boxes.setButtonText([&app](const char* key) { return app.constLangV ? app.constLangV->text(key) : std::string(); });
  boxes.setLanguageFont([&app] { return app.texts.font(); });

  vorn::RunStartup(app, arguments);
  vorn::ui::T_frmMain_Label mainWindow(app, arguments);
  mainWindow.show();
  if (quitWhenShown) {
    // Ends once the events of the first showing (painting included) are done.
    QTimer::singleShot(0, &mainWindow, [] { QApplication::exit(0); });
  }
  if (!screenshotPath.isEmpty()) {
    QTimer::singleShot(500, &mainWindow, [&mainWindow, screenshotPath] {
      const bool saved = mainWindow.grab().save(screenshotPath);
      QApplication::exit(saved ? 0 : 1);
    });
  }
  return QApplication::exec();
}
