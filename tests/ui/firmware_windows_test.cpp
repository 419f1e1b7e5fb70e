// The firmware windows in demo mode, driven as an operator would, against an
// in-process virtual printer that checks every packet and section by its own
// reading of the format: the packet updater to the end and stopped halfway,
// the sectioned package download to the end and refused, and the firmware
// button's way to each window and to the external update tool. Pictures of
// each window, in English and Simplified Chinese, are kept under /tmp.
#include <QComboBox>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "core/clock.h"
#include "device/port_string.h"
#include "device/result_codes.h"
#include "firmware/firmware_crc.h"
#include "sim/faults.h"
#include "sim/model_profile.h"
#include "sim/printer_engine.h"
#include "support/sim_transport.h"
#include "support/temp_dir.h"
#include "ui/common/window_clock.h"
#include "ui/demo_program.h"
#include "ui/firmware/down_firmware_sel_type.h"
#include "ui/firmware/form_dfu_alder.h"
#include "ui/firmware/form_gdl.h"

namespace {

using vorn::Bytes;
using vorn::sim::CommandKind;
using vorn::sim::JournalEntry;
using Boxes = vorn::ScriptedMessageBoxes;

// A firmware image or package whose bytes differ from place to place.
Bytes Pattern(std::size_t size, std::uint32_t seed) {
  Bytes bytes(size);
  for (auto& byte : bytes) {
    seed = seed * 1103515245U + 12345U;
    byte = static_cast<std::uint8_t>(seed >> 16);
  }
  return bytes;
}

void PutNumber(Bytes& bytes, std::size_t at, std::uint32_t value) {
  for (std::size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// A package section: its 76-byte header (the first field: the package's
// number of sections) and its data.
Bytes Section(std::uint32_t sections, std::uint32_t size, const std::string& name, std::uint32_t type) {
  Bytes section(76, 0);
  PutNumber(section, 0, sections);
  PutNumber(section, 4, size);
  PutNumber(section, 8, type);
  std::copy(name.begin(), name.end(), section.begin() + 12);
  const std::string version = "V2.07";
  std::copy(version.begin(), version.end(), section.begin() + 44);
  const Bytes data = Pattern(size, size);
  section.insert(section.end(), data.begin(), data.end());
  return section;
}

std::string WriteFile(const vorn::test::TempDir& dir, const std::string& name, const Bytes& bytes) {
  const std::string path = dir.dir() + name;
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return path;
}

vorn::sim::SimFaults Faults(const char* option) {
  vorn::sim::SimFaults faults;
  if (!vorn::sim::AddFault(faults, option)) qFatal("unknown fault %s", option);
  return faults;
}

void RunUntil(const std::function<bool()>& done) {
  QEventLoop loop;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (done()) loop.quit();
  });
  poll.start(5);
  loop.exec();
}

void Click(QWidget* form, const char* button) {
  QTest::mouseClick(form->findChild<QPushButton*>(button), Qt::LeftButton);
}

QString ButtonText(QWidget* form, const char* button) { return form->findChild<QPushButton*>(button)->text(); }

// The desktop program in demo mode with every port carried to one in-process
// virtual printer of `model`, one opener at a time as on a USB port. The
// printer's waits take no time unless the window clock is given.
struct Program {
  explicit Program(const std::string& model, const char* language = "-EN", vorn::sim::SimFaults faults = {},
                   std::unique_ptr<vorn::Clock> clock = std::make_unique<vorn::VirtualClock>())
      : engine(*vorn::sim::FindProfile(model), faults),
        transports(engine),
        demo(language, std::move(clock), &transports) {
    transports.setExclusive(true);
  }

  // Presses `button` and hands the modal window named `dialog` to `handle`.
  bool open(const char* button, const QString& dialog, const std::function<void(QWidget*)>& handle) {
    return vorn::test::HandleModal([this, button] { Click(demo.window.get(), button); }, handle,
                                   [&dialog](QWidget* modal) { return modal->objectName() == dialog; });
  }

  std::string text(const char* key) { return demo.app->ReadLangText(key); }
  const std::vector<Boxes::Shown>& boxes() const { return demo.boxes.shown(); }

  std::vector<JournalEntry> entries(CommandKind kind) const {
    std::vector<JournalEntry> found;
    for (const auto& entry : engine.journal().commands()) {
      if (entry.kind == kind) found.push_back(entry);
    }
    return found;
  }

  // True when the selected printer's port can be opened by someone else: the
  // windows let go of it.
  bool portFree() {
    const auto port = vorn::ParsePortString(demo.app->printer.CurPortString);
    if (!port) return false;
    const std::unique_ptr<vorn::Transport> second = transports.create(*port);
    const bool opened = second->open() == vorn::kPrtOk;
    second->close();
    return opened;
  }

  vorn::sim::PrinterEngine engine;
  vorn::test::SimTransportFactory transports;
  vorn::test::DemoProgram demo;
};

std::string CrcText(const Bytes& bytes) {
  char crc[9];
  std::snprintf(crc, sizeof crc, "%08X", vorn::FirmwareCrc32(bytes));
  return crc;
}

void Grab(QWidget* form, const std::string& name) {
  form->adjustSize();
  QVERIFY(form->grab().save(QString::fromStdString("/tmp/vorn_" + name + ".png")));
}

}  // namespace

class FirmwareWindowsTest : public QObject {
  Q_OBJECT

 private slots:
  // Alder's BIN button: the image goes out in packets to the end, every
  // wait through the window clock as in the desktop program; the printer's
  // CRC of what it put together is the file's, the success box shows, and
  // the port is free again once the window closes.
  void thePacketUpdaterSendsTheWholeImage() {
    Program program("Alder", "-EN", {}, std::make_unique<vorn::ui::WindowClock>());
    QVERIFY(program.demo.window);
    QVERIFY(program.demo.select("Alder"));
    vorn::test::TempDir dir;
    const Bytes image = Pattern(3 * vorn::sim::kSimPacketSize + 100, 11);
    const std::string path = WriteFile(dir, "alder.bin", image);

    QVERIFY(program.open("btnDFU2", "TfrmDFU_Alder", [&](QWidget* form) {
      qobject_cast<vorn::ui::TfrmDFU_Alder*>(form)->chooseFile(QString::fromStdString(path));
      QCOMPARE(ButtonText(form, "btnDownload").toStdString(), program.text("FormDownloadFont_btnDownload"));
      Click(form, "btnDownload");
      QCOMPARE(ButtonText(form, "btnDownload").toStdString(), program.text("FormDownloadFont_btnDownload1"));
      RunUntil([&] { return !program.boxes().empty(); });
      QCOMPARE(program.boxes().size(), std::size_t{1});
      QVERIFY(program.boxes()[0].kind == Boxes::Kind::Information);
      QCOMPARE(program.boxes()[0].text, program.text("_DownloadSuccess"));
      QCOMPARE(ButtonText(form, "btnDownload").toStdString(), program.text("FormDownloadFont_btnDownload"));
      auto* bar = form->findChild<QProgressBar*>("proDLFont");
      QCOMPARE(bar->maximum(), 4);
      QCOMPARE(bar->value(), 4);
      QCOMPARE(form->findChild<QLabel*>("lblProgressInfo")->text(), QString("Sent 13 KB of 13 KB"));
      QVERIFY(!form->findChild<QTimer*>("timSend")->isActive());
      Click(form, "btnClose");
    }));
    const auto images = program.entries(CommandKind::FirmwareImage);
    QCOMPARE(images.size(), std::size_t{1});
    QCOMPARE(images[0].value, CrcText(image));
    QVERIFY(program.engine.packets().image() == image);
    QVERIFY(program.portFree());
  }

  // A stop halfway ends the sending, shows nothing and frees the port at
  // once; the next press starts again from the first packet and delivers the
  // whole image.
  void aStopHalfwayFreesThePortAndTheNextStartBeginsAgain() {
    Program program("Alder");
    QVERIFY(program.demo.window);
    QVERIFY(program.demo.select("Alder"));
    vorn::test::TempDir dir;
    const Bytes image = Pattern(8 * vorn::sim::kSimPacketSize - 1, 12);
    const std::string path = WriteFile(dir, "alder.bin", image);

    QVERIFY(program.open("btnDFU2", "TfrmDFU_Alder", [&](QWidget* form) {
      qobject_cast<vorn::ui::TfrmDFU_Alder*>(form)->chooseFile(QString::fromStdString(path));
      auto* bar = form->findChild<QProgressBar*>("proDLFont");
      Click(form, "btnDownload");
      RunUntil([&] { return bar->value() >= 4; });
      Grab(form, "dfu_alder_sending_en");
      Click(form, "btnDownload");
      QVERIFY(!form->findChild<QTimer*>("timSend")->isActive());
      QCOMPARE(ButtonText(form, "btnDownload").toStdString(), program.text("FormDownloadFont_btnDownload"));
      const std::uint32_t taken = program.engine.packets().packetsTaken();
      QVERIFY(taken >= 4 && taken < 8);
      QVERIFY(program.boxes().empty());
      QVERIFY(program.portFree());

      Click(form, "btnDownload");
      RunUntil([&] { return !program.boxes().empty(); });
      QCOMPARE(program.boxes().back().text, program.text("_DownloadSuccess"));
      QCOMPARE(bar->value(), 8);
      Click(form, "btnClose");
    }));
    QVERIFY(program.engine.packets().image() == image);
    QCOMPARE(program.entries(CommandKind::FirmwareImage).back().value, CrcText(image));
    QVERIFY(program.portFree());
  }

  // Hornbeam's firmware button opens the package download: every section
  // is listed, the package goes out section by section, and the success text
  // carries the restart note (Hornbeam restarts after an update).
  void thePackageDownloadListsEverySectionAndSendsThePackage() {
    Program program("Hornbeam");
    QVERIFY(program.demo.window);
    QVERIFY(program.demo.select("Hornbeam"));
    vorn::test::TempDir dir;
    Bytes package = Section(2, 100, "boot.bin", 1);
    const Bytes second = Section(2, 3000, "main.bin", 2);
    package.insert(package.end(), second.begin(), second.end());
    const std::string path = WriteFile(dir, "hornbeam.pkg", package);

    QVERIFY(program.open("btnDFU", "TfrmGDL", [&](QWidget* form) {
      QVERIFY(form->findChild<QProgressBar*>("proDLFont")->isHidden());
      qobject_cast<vorn::ui::TfrmGDL*>(form)->choosePackage(QString::fromStdString(path));
      auto* list = form->findChild<QTreeWidget*>("lvDetails");
      QCOMPARE(list->topLevelItemCount(), 2);
      const QStringList expected[] = {{"boot.bin", "100", "V2.07", "1"}, {"main.bin", "3000", "V2.07", "2"}};
      for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 4; ++column) {
          QCOMPARE(list->topLevelItem(row)->text(column), expected[row][column]);
        }
      }
      Grab(form, "gdl_listed_en");
      Click(form, "btnDownload");
      QVERIFY(!form->findChild<QProgressBar*>("proDLFont")->isHidden());
      QCOMPARE(ButtonText(form, "btnDownload").toStdString(), program.text("FormDownloadFile_TSPL_btnDownload1"));
      RunUntil([&] { return !program.boxes().empty(); });
      QCOMPARE(program.boxes().size(), std::size_t{1});
      QVERIFY(program.boxes()[0].kind == Boxes::Kind::Information);
      QCOMPARE(program.boxes()[0].text, program.text("_DownloadSuccess") + "\r\n" + program.text("msgRP"));
      QCOMPARE(form->findChild<QLabel*>("lblProgressInfo")->text(), QString("Step 6 of 6"));
      QCOMPARE(ButtonText(form, "btnDownload").toStdString(), program.text("FormDownloadFile_TSPL_btnDownload"));
      Grab(form, "gdl_done_en");
      Click(form, "btnClose");
    }));
    const auto stored = program.entries(CommandKind::PackageStored);
    QCOMPARE(stored.size(), std::size_t{1});
    QCOMPARE(stored[0].value, CrcText(package));
    QVERIFY(program.portFree());
  }

  // A printer that refuses a section header with status 3 gets nothing more;
  // the window shows the checksum text and keeps the cancel caption until it
  // is pressed once.
  void aRefusedSectionShowsItsStatusText() {
    Program program("Hornbeam", "-EN", Faults("section-crc"));
    QVERIFY(program.demo.window);
    QVERIFY(program.demo.select("Hornbeam"));
    vorn::test::TempDir dir;
    const std::string path = WriteFile(dir, "hornbeam.pkg", Section(1, 2500, "main.bin", 2));

    QVERIFY(program.open("btnDFU", "TfrmGDL", [&](QWidget* form) {
      qobject_cast<vorn::ui::TfrmGDL*>(form)->choosePackage(QString::fromStdString(path));
      Click(form, "btnDownload");
      RunUntil([&] { return !program.boxes().empty(); });
      QCOMPARE(program.boxes().size(), std::size_t{1});
      QVERIFY(program.boxes()[0].kind == Boxes::Kind::Error);
      QCOMPARE(program.boxes()[0].text, program.text("FormGDL_err_Crc"));
      QVERIFY(!form->findChild<QTimer*>("timSend")->isActive());
      QCOMPARE(ButtonText(form, "btnDownload").toStdString(), program.text("FormDownloadFile_TSPL_btnDownload1"));
      Click(form, "btnDownload");
      QCOMPARE(ButtonText(form, "btnDownload").toStdString(), program.text("FormDownloadFile_TSPL_btnDownload"));
      QVERIFY(program.portFree());
      Click(form, "btnClose");
    }));
    QVERIFY(program.entries(CommandKind::PackageStored).empty());
    QCOMPARE(program.entries(CommandKind::SectionRefused).size(), std::size_t{1});
  }

  // The firmware button's way for each kind of model: the packet updater,
  // the package download, or the choice dialog first.
  void theFirmwareButtonOpensTheWindowOfTheModel() {
    const struct {
      const char* model;
      const char* window;
    } cases[] = {
        {"Alder", "TfrmDFU_Alder"},
        {"Hornbeam", "TfrmGDL"},
        {"Rowan", "TfrmDownFirmwareSelType"},
    };
    for (const auto& one : cases) {
      Program program(one.model);
      QVERIFY(program.demo.window);
      QVERIFY(program.demo.select(one.model));
      QVERIFY2(program.open("btnDFU", one.window, [](QWidget*) {}), one.model);
      QVERIFY2(program.boxes().empty(), one.model);
    }
  }

  // A printer that answers "bin" to "update_method" gets "BIN 01" preselected
  // and locked; OK opens the packet updater.
  void aReportedMethodIsPreselectedAndLocked() {
    Program program("Rowan");
    program.engine.setValue("update_method", "bin");
    QVERIFY(program.demo.window);
    QVERIFY(program.demo.select("Rowan"));
    bool choiceShown = false;
    const auto choose = [&](QWidget* form) {
      auto* kinds = form->findChild<QComboBox*>("cmbDownFirmwareType");
      QCOMPARE(kinds->currentText().toStdString(), program.text("Lang_All_00010009_12"));
      QVERIFY(!kinds->isEnabled());
      QCOMPARE(form->findChild<QLineEdit*>("edtSupport_DFirmwareType")->text().toStdString(),
               "The printer reports the update method " + program.text("Lang_All_00010009_12") + ".");
      Grab(form, "firmware_sel_type_en");
      Click(form, "btnOk");
    };
    // The packet updater opens once the choice dialog has closed.
    QVERIFY(vorn::test::HandleModal([&] { choiceShown = program.open("btnDFU", "TfrmDownFirmwareSelType", choose); },
                                    [](QWidget*) {},
                                    [](QWidget* modal) { return modal->objectName() == "TfrmDFU_Alder"; }));
    QVERIFY(choiceShown);
    QVERIFY(program.boxes().empty());
  }

  // A printer that does not tell its method leaves the list free: OK with
  // nothing chosen asks for a choice and keeps the dialog open; Cancel ends
  // the flow with nothing opened and nothing sent.
  void anUnreportedMethodLeavesTheChoiceToTheUser() {
    Program program("Rowan");
    QVERIFY(program.demo.window);
    QVERIFY(program.demo.select("Rowan"));
    QVERIFY(program.open("btnDFU", "TfrmDownFirmwareSelType", [&](QWidget* form) {
      auto* kinds = form->findChild<QComboBox*>("cmbDownFirmwareType");
      QVERIFY(kinds->isEnabled());
      QCOMPARE(kinds->currentIndex(), -1);
      QCOMPARE(form->findChild<QLineEdit*>("edtSupport_DFirmwareType")->text().toStdString(),
               program.text("Lang_All_00210029_11"));
      Click(form, "btnOk");
      QVERIFY(form->isVisible());
      QCOMPARE(program.boxes().size(), std::size_t{1});
      QCOMPARE(program.boxes()[0].text, "Please select an entry for \"" + program.text("Lang_All_00210019_11") + "\".");
      Click(form, "btnCancel");
    }));
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QVERIFY(program.engine.updateMode() == vorn::sim::UpdateMode::kNone);
  }

  // Models without a window of their own: the printer is switched into its
  // update mode (Larch) or not (Walnut, which needs no command), and the
  // external update tool starts; the program does not wait for it. Fir shows
  // its update mode by its USB identity; with no printer on USB in its
  // update mode (as on a test machine) it is switched for the tool too.
  void otherModelsStartTheExternalTool() {
    const struct {
      const char* model;
      vorn::sim::UpdateMode mode;
    } cases[] = {
        {"Larch", vorn::sim::UpdateMode::kExternalTool},
        {"Walnut", vorn::sim::UpdateMode::kNone},
        {"Fir", vorn::sim::UpdateMode::kExternalTool},
    };
    for (const auto& one : cases) {
      Program program(one.model);
      QVERIFY(program.demo.window);
      QVERIFY(program.demo.select(one.model));
      vorn::test::TempDir dir;
      const std::string started = dir.dir() + "started";
      const std::string tool = program.demo.demo->exeDir() + "FWUpdate/dfu-update-tool";
      std::filesystem::create_directories(program.demo.demo->exeDir() + "FWUpdate");
      {
        std::ofstream script(tool);
        script << "#!/bin/sh\ntouch '" << started << "'\n";
      }
      std::filesystem::permissions(tool, std::filesystem::perms::owner_all);
      Click(program.demo.window.get(), "btnDFU");
      QVERIFY2(program.boxes().empty(), one.model);
      QVERIFY2(program.engine.updateMode() == one.mode, one.model);
      RunUntil([&] { return std::filesystem::exists(started); });
      QVERIFY(program.portFree());
    }
  }

  // Pictures of the windows in Simplified Chinese.
  void theWindowsInChinese() {
    Program program("Rowan", "-CN");
    QVERIFY(program.demo.window);
    QVERIFY(program.demo.select("Rowan"));
    vorn::ui::TfrmDownFirmwareSelType choice(*program.demo.app, program.demo.window.get());
    choice.showReportedKind("BIN 01", true);
    choice.show();
    Grab(&choice, "firmware_sel_type_cn");
    vorn::ui::TfrmDFU_Alder updater(*program.demo.app, program.demo.window.get());
    updater.show();
    Grab(&updater, "dfu_alder_cn");
    vorn::ui::TfrmGDL package(*program.demo.app, program.demo.window.get());
    vorn::test::TempDir dir;
    Bytes bytes = Section(2, 100, "boot.bin", 1);
    const Bytes second = Section(2, 3000, "main.bin", 2);
    bytes.insert(bytes.end(), second.begin(), second.end());
    package.choosePackage(QString::fromStdString(WriteFile(dir, "p.pkg", bytes)));
    package.show();
    Grab(&package, "gdl_cn");
  }
};

QTEST_MAIN(FirmwareWindowsTest)
#include "firmware_windows_test.moc"
