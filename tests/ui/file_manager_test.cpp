// The file manager in demo mode, driven as an operator would, against an
// in-process virtual printer whose journal shows what arrived: images as
// records (Hornbeam) and as ZPL graphics (Hawthorn), templates and the auto
// template, the lists, print and delete, the preview before sending, and the
// Oak file manager's print position. Pictures of the preview are kept under
// /tmp.
#include <QComboBox>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>
#include <functional>
#include <memory>

#include "app/stored_files.h"
#include "sim/model_profile.h"
#include "sim/printer_engine.h"
#include "support/image_writers.h"
#include "support/sim_transport.h"
#include "support/temp_dir.h"
#include "ui/common/window_clock.h"
#include "ui/demo_program.h"
#include "ui/transfer/form_dlfile.h"

namespace {

using vorn::sim::CommandKind;
using vorn::sim::JournalEntry;

// The desktop program in demo mode with every port carried to one in-process
// virtual printer of `model`.
struct Program {
  // The members are built in their declaration order, engine, transports, demo, and this list
  // depends on it: the transport factory is handed the engine, and the demo program is handed the
  // factory, so every port the program opens reaches this one virtual printer.
  explicit Program(const std::string& model)
      : engine(*vorn::sim::FindProfile(model)),
        transports(engine),
        demo("-EN", std::make_unique<vorn::ui::WindowClock>(), &transports) {}

  // Presses "File management" and hands the file manager to `handle`.
  bool open(const QString& dialog, const std::function<void(QWidget*)>& handle) {
    // Three callables go to HandleModal: one presses "Button2" on the main window, one is the
    // caller's handler, and one picks the modal window whose object name equals `dialog`. The
    // picker holds `dialog` by reference, so it must not be kept past this call. Callers wrap the
    // result in QVERIFY.
    return vorn::test::HandleModal(
        [this] { QTest::mouseClick(demo.window->findChild<QPushButton*>("Button2"), Qt::LeftButton); }, handle,
        [&dialog](QWidget* modal) { return modal->objectName() == dialog; });
  }

  // Tests compare shown texts against these language entries rather than English literals, so a
  // check keeps passing whatever wording the tables hold for "-EN".
  std::string text(const char* key) { return demo.app->ReadLangText(key); }

  // The journal's entries of these kinds, from `from` on.
  std::vector<JournalEntry> entries(std::initializer_list<CommandKind> kinds, std::size_t from = 0) const {
    // The journal is read as it stands at the call, and the kept entries stay in journal order. A
    // `from` at or past the end gives an empty list.
    std::vector<JournalEntry> found;
    const auto& commands = engine.journal().commands();
    for (std::size_t at = from; at < commands.size(); ++at) {
      // An entry is kept when its kind is any one of `kinds`. For example, {DownloadAnnounced,
      // FileStored} returns the announcement and the stored record together, in the order they
      // arrived.
      if (std::find(kinds.begin(), kinds.end(), commands[at].kind) != kinds.end()) found.push_back(commands[at]);
    }
    return found;
  }
  // Tests take this count as a mark before an action, then pass it as `from` to see only what that
  // action sent, or compare it afterwards to show that nothing was sent.
  std::size_t journalSize() const { return engine.journal().commands().size(); }

  vorn::sim::PrinterEngine engine;
  vorn::test::SimTransportFactory transports;
  vorn::test::DemoProgram demo;
};

// Runs a nested event loop so queued transfers and timers can proceed. `done` is tested only on
// each 10 ms tick, never before the first one, and there is no time limit: the loop returns only
// once `done` gives true.
void RunUntil(const std::function<bool()>& done) {
  QEventLoop loop;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (done()) loop.quit();
  });
  poll.start(10);
  loop.exec();
}

// Each row becomes column 0 and column 1 joined by a space, so a stored image reads as storage
// then name, for example "RAM logo.GRF".
QStringList Rows(QTreeWidget* list) {
  QStringList rows;
  for (int at = 0; at < list->topLevelItemCount(); ++at) {
    rows << list->topLevelItem(at)->text(0) + " " + list->topLevelItem(at)->text(1);
  }
  return rows;
}

void Click(QWidget* form, const char* button) {
  QTest::mouseClick(form->findChild<QPushButton*>(button), Qt::LeftButton);
}

// The match is exact and case-sensitive on column 1, the file name, and exactly one row must
// match.
void SelectRow(QTreeWidget* list, const QString& name) {
  const QList<QTreeWidgetItem*> rows = list->findItems(name, Qt::MatchExactly | Qt::MatchCaseSensitive, 1);
  QVERIFY(rows.size() == 1);
  list->setCurrentItem(rows.front());
}

// A 20 × 10 image: black bars on white, which the printer gets as 3 bytes a row.
std::string BarsPng() {
  // Every dot starts white (255). A column's stripe is (column / 4), and even stripes turn black,
  // so columns 0–3, 8–11 and 16–19 are black. That makes 20 dots a row, which packs into 3 bytes.
  std::vector<std::uint8_t> grey(20 * 10, 255);
  for (std::size_t at = 0; at < grey.size(); ++at) {
    if ((at % 20) / 4 % 2 == 0) grey[at] = 0;
  }
  const auto png = vorn::test::PngFile(20, 10, 1, grey);
  return std::string(png.begin(), png.end());
}

std::string GreyPng(std::uint32_t width, std::uint32_t height) {
  // Widening `width` to std::size_t before multiplying keeps width × height from overflowing 32
  // bits. Every dot is 0, so the image is all black.
  const auto png = vorn::test::PngFile(width, height, 1, std::vector<std::uint8_t>(std::size_t{width} * height, 0));
  return std::string(png.begin(), png.end());
}

}  // namespace

// Each slot builds its own Program, so the journal and the list of shown boxes start empty for
// every test.
class FileManagerTest : public QObject {
  Q_OBJECT

 private slots:
  // Hornbeam takes an image as its record through the framed transfer; the
  // storage choice decides the prefix and the capacity names.
  void anImageIsStoredAsARecordAndListedPrintedAndDeleted() {
    Program program("Hornbeam");
    QVERIFY(program.demo.window);
    QVERIFY(program.demo.select("Hornbeam"));
    vorn::test::TempDir dir;
    vorn::test::WriteFile(dir / "logo.png", BarsPng());

    QVERIFY(program.open("TfrmDLFile", [&](QWidget* form) {
      auto* dialog = qobject_cast<vorn::ui::TfrmDLFile*>(form);
      // For Hornbeam, reading all templates is disabled; the Hawthorn test below expects the same
      // button enabled.
      QVERIFY(!form->findChild<QPushButton*>("btnGetAllTmp")->isEnabled());
      QVERIFY(!form->findChild<QLabel*>("lblSpace_File")->text().isEmpty());
      QVERIFY(dialog->chooseFile(QString::fromStdString(dir.dir() + "logo.png")));
      // The preview reports BarsPng's own size, and the empty width check that follows means the
      // image fits.
      QCOMPARE(form->findChild<QLabel*>("lblPreviewSize")->text(), QString("20 × 10 dots"));
      QVERIFY(form->findChild<QLabel*>("lblWidthCheck")->text().isEmpty());
      QVERIFY(form->grab().save("/tmp/vorn_file_manager_preview.png"));

      // RAM: capacity with the "_ram" names, then the image list.
      const std::size_t before = program.journalSize();
      // Changing the storage choice makes the dialog query the printer. Reading from `before`
      // leaves out any queries made while the dialog opened.
      form->findChild<QComboBox*>("ComboBox1")->setCurrentIndex(vorn::kStorageRam);
      std::vector<std::string> asked;
      for (const auto& entry : program.entries({CommandKind::GetVal}, before)) asked.push_back(entry.name);
      QCOMPARE(asked, (std::vector<std::string>{"use_capacity_ram", "remain_capacity_ram", "bitmaps"}));

      Click(form, "btnDLFile");
      // The transfer finishes through the event loop, so the test waits for the result box before
      // reading the journal.
      RunUntil([&] { return !program.demo.boxes.shown().empty(); });
      QCOMPARE(program.demo.boxes.shown().back().text, program.text("_DownloadSuccess"));
      // No start index is given, so this is the whole journal: exactly one announcement followed
      // by one stored file.
      const auto stored = program.entries({CommandKind::DownloadAnnounced, CommandKind::FileStored});
      QCOMPARE(stored.size(), std::size_t{2});
      QCOMPARE(stored[0].name, std::string("bitmaps"));
      // The RAM choice gives the stored name the "R_" prefix. The list shows the name without it
      // and the storage in its own column.
      QCOMPARE(stored[0].value, std::string("R_logo.GRF"));
      // 3 bytes a row, 2 row groups of 8 rows: 4 + 48 bytes.
      QCOMPARE(stored[1].size, std::optional<std::uint64_t>(52));
      auto* images = form->findChild<QTreeWidget*>("lvFonts");
      QVERIFY(Rows(images).contains("RAM logo.GRF"));

      // The row is selected again before each action rather than relying on an earlier selection.
      SelectRow(images, "logo.GRF");
      Click(form, "btnPrintImage");
      const auto printed = program.entries({CommandKind::FilePrinted});
      QCOMPARE(printed.size(), std::size_t{1});
      // Printing names the list and the bare file name, while deleting on the line further down
      // uses the prefixed stored name.
      QCOMPARE(printed[0].name + " " + printed[0].value, std::string("bitmaps logo.GRF"));

      SelectRow(images, "logo.GRF");
      Click(form, "btnDelCurImage");
      const auto deleted = program.entries({CommandKind::FileDeleted});
      QCOMPARE(deleted.size(), std::size_t{1});
      QCOMPARE(deleted[0].value, std::string("R_logo.GRF"));
      QVERIFY(!Rows(images).contains("RAM logo.GRF"));

      // Without a selected row: "msgsi", nothing sent.
      const std::size_t quiet = program.journalSize();
      images->setCurrentItem(nullptr);
      Click(form, "btnPrintImage");
      QCOMPARE(program.demo.boxes.shown().back().text, program.text("msgsi"));
      QCOMPARE(program.journalSize(), quiet);
    }));
  }

  // An empty template is announced, sends no frame and completes at once.
  void anEmptyTemplateCompletesAtOnce() {
    Program program("Hornbeam");
    QVERIFY(program.demo.select("Hornbeam"));
    vorn::test::TempDir dir;
    vorn::test::WriteFile(dir / "a.prn", "");

    QVERIFY(program.open("TfrmDLFile", [&](QWidget* form) {
      // File type 1 is a template, and format choice 3 adds ".tspl" to the stored name, as
      // "E_a.tspl.prn" below shows.
      form->findChild<QComboBox*>("cmbFileType")->setCurrentIndex(1);
      form->findChild<QComboBox*>("cmbPPL")->setCurrentIndex(3);
      QVERIFY(qobject_cast<vorn::ui::TfrmDLFile*>(form)->chooseFile(QString::fromStdString(dir.dir() + "a.prn")));
      Click(form, "btnDLFile");
      RunUntil([&] { return !program.demo.boxes.shown().empty(); });
      QCOMPARE(program.demo.boxes.shown().back().text, program.text("_DownloadSuccess"));
    }));
    // Read after the dialog has closed: one announcement and no accepted frame, because the file
    // has no bytes to send.
    const auto announced = program.entries({CommandKind::DownloadAnnounced, CommandKind::FrameAccepted});
    QCOMPARE(announced.size(), std::size_t{1});
    QCOMPARE(announced[0].value, std::string("E_a.tspl.prn"));
  }

  // Hawthorn: the image travels as a ZPL graphic and prints as a ZPL label;
  // templates and the auto template have their sections.
  void hawthornSendsGraphicsTemplatesAndTheAutoTemplate() {
    Program program("Hawthorn");
    QVERIFY(program.demo.select("Hawthorn"));
    vorn::test::TempDir dir;
    vorn::test::WriteFile(dir / "logo.png", BarsPng());
    vorn::test::WriteFile(dir / "tag.prn", "^XA^FO10,10^FDtag^FS^XZ");
    vorn::test::WriteFile(dir / "auto.prn", "^XA^FO10,10^FDauto^FS^XZ");

    QVERIFY(program.open("TfrmDLFile", [&](QWidget* form) {
      auto* dialog = qobject_cast<vorn::ui::TfrmDLFile*>(form);
      QVERIFY(form->findChild<QPushButton*>("btnGetAllTmp")->isEnabled());
      QVERIFY(dialog->chooseFile(QString::fromStdString(dir.dir() + "logo.png")));
      Click(form, "btnDLFile");
      // No wait is needed here, since the graphic path has already shown its box when the click
      // returns.
      QCOMPARE(program.demo.boxes.shown().back().text, program.text("_DownloadSuccess"));
      const auto graphics = program.entries({CommandKind::GraphicStored});
      QCOMPARE(graphics.size(), std::size_t{1});
      QCOMPARE(graphics[0].value, std::string("logo.GRF"));
      // 3 bytes a row × 10 rows gives 30, with no rounding to row groups as in the record
      // transfer.
      QCOMPARE(graphics[0].size, std::optional<std::uint64_t>(30));
      // After the total and bytes-a-row fields comes the first row in hex. Each of its three bytes
      // covers 4 black dots and then 4 white ones (the third has 4 padding bits), so each is F0.
      const std::string header = "~DGE:logo.GRF,30,3,F0 F0 F0 ";
      QCOMPARE(std::string(graphics[0].raw.begin(), graphics[0].raw.begin() + header.size()), header);
      auto* images = form->findChild<QTreeWidget*>("lvFonts");
      QVERIFY(Rows(images).contains("Flash logo.GRF"));

      SelectRow(images, "logo.GRF");
      const std::size_t beforePrint = program.journalSize();
      Click(form, "btnPrintImage");
      // Counting only from `beforePrint` shows that printing sent exactly one label, a whole ZPL
      // format that recalls the stored graphic by name.
      const auto label = program.entries({CommandKind::Data}, beforePrint);
      QCOMPARE(label.size(), std::size_t{1});
      QCOMPARE(QString::fromStdString(std::string(label[0].raw.begin(), label[0].raw.end())),
               QString("^XA^PW576^LL220^POI^FO100,100^XGE:logo.GRF^FS^XZ"));

      // A template with TSPL chosen is stored as NAME.tspl.prn.
      form->findChild<QComboBox*>("cmbFileType")->setCurrentIndex(1);
      // Changing the file type clears the path chosen before.
      QVERIFY(form->findChild<QLineEdit*>("txtFilePath")->text().isEmpty());
      form->findChild<QComboBox*>("cmbPPL")->setCurrentIndex(3);
      QVERIFY(dialog->chooseFile(QString::fromStdString(dir.dir() + "tag.prn")));
      Click(form, "btnDLFile");
      // Boxes build up across the test: the image's success was the first, so two boxes means this
      // template's box has arrived.
      RunUntil([&] { return program.demo.boxes.shown().size() == 2; });
      QCOMPARE(program.demo.boxes.shown().back().text, program.text("_DownloadSuccess"));
      Click(form, "btnGetAllTmp");
      auto* templates = form->findChild<QTreeWidget*>("ListView1");
      // Listed without the "E_" prefix, while printing and deleting send "E_tag.tspl.prn".
      QCOMPARE(Rows(templates), QStringList{"Flash tag.tspl.prn"});
      SelectRow(templates, "tag.tspl.prn");
      Click(form, "btnPrintTmp");
      QCOMPARE(program.entries({CommandKind::FilePrinted}).back().value, std::string("E_tag.tspl.prn"));
      SelectRow(templates, "tag.tspl.prn");
      Click(form, "btnDelCurTmp");
      QCOMPARE(program.entries({CommandKind::FileDeleted}).back().value, std::string("E_tag.tspl.prn"));
      QCOMPARE(templates->topLevelItemCount(), 0);

      // The auto template: stored, read, switched on, printed, deleted.
      form->findChild<QComboBox*>("cmbFileType")->setCurrentIndex(2);
      // File type 2 is the auto template. With format choice 0 it is printed and deleted as
      // "E_auto.zpl.prn", although the list shows "E_auto.prn".
      form->findChild<QComboBox*>("cmbPPL")->setCurrentIndex(0);
      QVERIFY(dialog->chooseFile(QString::fromStdString(dir.dir() + "auto.prn")));
      Click(form, "btnDLFile");
      RunUntil([&] { return program.demo.boxes.shown().size() == 3; });
      Click(form, "btnGetAutoTmp");
      auto* autoList = form->findChild<QListWidget*>("lsbAutoTmp");
      QCOMPARE(autoList->count(), 1);
      QCOMPARE(autoList->item(0)->text(), QString("E_auto.prn"));
      auto* switchButton = form->findChild<QPushButton*>("btnSwitchAutoform");
      QCOMPARE(switchButton->text(), QString::fromStdString(program.text("FormDLFile_btnSwitchAutoform1")));
      const std::size_t beforeSwitch = program.journalSize();
      Click(form, "btnSwitchAutoform");
      QCOMPARE(switchButton->text(), QString::fromStdString(program.text("FormDLFile_btnSwitchAutoform2")));
      const auto switched = program.entries({CommandKind::SetVal, CommandKind::Do}, beforeSwitch);
      // Switching sends three commands in this order: the switch value, then save_param, then
      // reset_printer.
      QCOMPARE(switched.size(), std::size_t{3});
      QCOMPARE(switched[0].name + "=" + switched[0].value, std::string("autoform_switch=on"));
      QCOMPARE(switched[1].name, std::string("save_param"));
      QCOMPARE(switched[2].name, std::string("reset_printer"));

      autoList->setCurrentRow(0);
      Click(form, "btnPrintAutoTmp");
      QCOMPARE(program.entries({CommandKind::FilePrinted}).back().value, std::string("E_auto.zpl.prn"));
      autoList->setCurrentRow(0);
      Click(form, "btnDeleteAutoTmp");
      QCOMPARE(program.entries({CommandKind::FileDeleted}).back().value, std::string("E_auto.zpl.prn"));
      QCOMPARE(autoList->count(), 0);
    }));
  }

  // The width check shows with the preview, before anything is sent: an
  // image no printer takes is refused without a question; one that only a
  // 300 dpi printer takes asks the printer's resolution, once a showing.
  void thePreviewChecksTheWidthBeforeSending() {
    Program program("Hornbeam");
    QVERIFY(program.demo.select("Hornbeam"));
    vorn::test::TempDir dir;
    // 1300 dots are too wide for every printer. 1000 dots fit only at 300 dpi, so the mid image
    // makes the dialog ask the printer's resolution.
    vorn::test::WriteFile(dir / "wide.png", GreyPng(1300, 2));
    vorn::test::WriteFile(dir / "mid.png", GreyPng(1000, 2));
    // Only the first 40 bytes of a valid PNG are kept, so decoding it fails.
    vorn::test::WriteFile(dir / "broken.png", BarsPng().substr(0, 40));

    QVERIFY(program.open("TfrmDLFile", [&](QWidget* form) {
      auto* dialog = qobject_cast<vorn::ui::TfrmDLFile*>(form);
      auto* check = form->findChild<QLabel*>("lblWidthCheck");
      const std::size_t before = program.journalSize();
      QVERIFY(dialog->chooseFile(QString::fromStdString(dir.dir() + "wide.png")));
      QCOMPARE(check->text(), QString::fromStdString(program.text("_E_ITW")));
      // The journal is unchanged, so the refusal came without any question to the printer.
      QCOMPARE(program.journalSize(), before);

      // Hornbeam prints 300 dpi: 1000 dots fit; its answer is kept for the next image.
      QVERIFY(dialog->chooseFile(QString::fromStdString(dir.dir() + "mid.png")));
      QVERIFY(check->text().isEmpty());
      QVERIFY(dialog->chooseFile(QString::fromStdString(dir.dir() + "mid.png")));
      const auto asked = program.entries({CommandKind::GetVal}, before);
      // The mid image was chosen twice, yet "dpi" was asked once: the second showing used the
      // answer it already had.
      QCOMPARE(asked.size(), std::size_t{1});
      QCOMPARE(asked[0].name, std::string("dpi"));

      QVERIFY(dialog->chooseFile(QString::fromStdString(dir.dir() + "broken.png")));
      QVERIFY(check->text().startsWith(QString::fromStdString(program.text("_Err_ImageToBitmap"))));
      QVERIFY(check->text().contains("broken.png"));

      // Sending it anyway: the same refusal, nothing announced.
      Click(form, "btnDLFile");
      QVERIFY(program.demo.boxes.shown().back().text.starts_with(program.text("_Err_ImageToBitmap")));
      QVERIFY(program.entries({CommandKind::DownloadAnnounced}).empty());
      // After the refusal the button shows its normal download caption again, so the dialog is not
      // left in a sending state.
      QCOMPARE(form->findChild<QPushButton*>("btnDLFile")->text(), QString::fromStdString(program.text("msgDL")));
    }));
  }

  // The Oak file manager prints an image at the position typed.
  void theOakFileManagerPrintsAtItsPosition() {
    // Juniper's file management opens the "TfrmDLFile_Oak" window, which the cast below still
    // reaches as a TfrmDLFile.
    Program program("Juniper");
    QVERIFY(program.demo.select("Juniper"));
    vorn::test::TempDir dir;
    vorn::test::WriteFile(dir / "logo.png", BarsPng());

    QVERIFY(program.open("TfrmDLFile_Oak", [&](QWidget* form) {
      auto* dialog = qobject_cast<vorn::ui::TfrmDLFile*>(form);
      QVERIFY(!form->findChild<QPushButton*>("btnGetAutoTmp")->isEnabled());
      QVERIFY(dialog->chooseFile(QString::fromStdString(dir.dir() + "logo.png")));
      Click(form, "btnDLFile");
      RunUntil([&] { return !program.demo.boxes.shown().empty(); });
      QCOMPARE(program.demo.boxes.shown().back().text, program.text("_DownloadSuccess"));
      auto* position = form->findChild<QLineEdit*>("edtPrintImagePosition");
      // The position field starts at "0" before it is edited.
      QCOMPARE(position->text(), QString("0"));
      position->setText("12");
      SelectRow(form->findChild<QTreeWidget*>("lvFonts"), "logo.GRF");
      const std::size_t before = program.journalSize();
      Click(form, "btnPrintImage");
      // The typed position reaches the printer as "pic_start_pos" before the print command, both
      // in the same journal order.
      const auto printed = program.entries({CommandKind::SetVal, CommandKind::FilePrinted}, before);
      QCOMPARE(printed.size(), std::size_t{2});
      QCOMPARE(printed[0].name + "=" + printed[0].value, std::string("pic_start_pos=12"));
      QCOMPARE(printed[1].name + " " + printed[1].value, std::string("bitmaps logo.GRF"));
      QVERIFY(form->grab().save("/tmp/vorn_file_manager_oak.png"));
    }));
  }
};

// Creates the application and runs each private slot of FileManagerTest in turn.
QTEST_MAIN(FileManagerTest)
#include "file_manager_test.moc"
