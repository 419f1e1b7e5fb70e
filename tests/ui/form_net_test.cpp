// The advanced settings panel and the Ethernet settings dialog in demo mode,
// driven as an operator would: the Hornbeam printer selected, the advanced
// settings button, the Ethernet button; the dialog shows what the virtual
// printer holds, a changed value is set, and the next opening shows it.
// Pictures of both windows are kept under /tmp, in English and in Chinese.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <functional>
#include <memory>

#include "ui/common/window_clock.h"
#include "ui/demo_program.h"
#include "ui/main/form_main_label.h"
#include "ui/modal_dialog.h"
#include "ui/params/form_advanced_settings.h"

namespace {

using vorn::test::HandleModal;

// The desktop program in demo mode; the printer is waited for on the window
// clock, as the desktop program does, or blocking.
struct DemoProgram : vorn::test::DemoProgram {
  explicit DemoProgram(const char* languageSwitch, bool windowClock = false)
      : vorn::test::DemoProgram(languageSwitch, windowClock ? std::unique_ptr<vorn::Clock>(new vorn::ui::WindowClock)
                                                            : std::make_unique<vorn::RealClock>()) {}

  QPushButton* advancedButton() const { return window->findChild<QPushButton*>("btnAdvancedSettings"); }
};

QStringList AddressOf(QWidget* dialog, const char* prefix) {
  QStringList fields;
  for (int i = 1; i <= 4; ++i) fields << dialog->findChild<QLineEdit*>(QString("%1%2").arg(prefix).arg(i))->text();
  return fields;
}

// As HandleModal, for the modal window of that name: while a window waits on
// the window clock, the window that opened it is still the active modal one.
bool HandleModalNamed(const QString& name, const std::function<void()>& open,
                      const std::function<void(QWidget*)>& handle) {
  return HandleModal(open, handle, [&name](QWidget* modal) { return modal->objectName() == name; });
}

// Opens the panel from the main window, then the Ethernet dialog from it, and
// hands the dialog to `handle`; the panel goes to `panelSeen` first.
bool OpenEthernetDialog(DemoProgram& program, const std::function<void(QWidget*)>& panelSeen,
                        const std::function<void(QWidget*)>& handle) {
  bool netOpened = false;
  const bool panelOpened = HandleModalNamed(
      "TfrmAdvancedSettings", [&] { QTest::mouseClick(program.advancedButton(), Qt::LeftButton); },
      [&](QWidget* panel) {
        panelSeen(panel);
        auto* ethernet = panel->findChild<QPushButton*>("btnEthernetSetting");
        if (ethernet == nullptr || !ethernet->isVisible()) return;
        netOpened = HandleModalNamed(
            "TFormNet", [&] { QTest::mouseClick(ethernet, Qt::LeftButton); }, handle);
      });
  return panelOpened && netOpened;
}

}  // namespace

class FormNetTest : public QObject {
  Q_OBJECT

 private slots:
  void theEthernetDialogReadsSetsAndShowsTheSetValueNextTime_data() {
    QTest::addColumn<bool>("windowClock");
    QTest::newRow("blocking waits") << false;
    QTest::newRow("window clock") << true;
  }

  void theEthernetDialogReadsSetsAndShowsTheSetValueNextTime() {
    QFETCH(bool, windowClock);
    DemoProgram program("-EN", windowClock);
    QVERIFY(program.window);
    QVERIFY(program.select("Hornbeam"));
    QVERIFY(program.advancedButton()->isVisible());

    QVERIFY(OpenEthernetDialog(
        program,
        [](QWidget* panel) {
          QCOMPARE(panel->objectName(), QString("TfrmAdvancedSettings"));
          QCOMPARE(panel->windowTitle(), QString("Advanced settings"));
          QVERIFY(!panel->findChild<QPushButton*>("btnFactoryParaSet")->isVisible());
          QCOMPARE(panel->findChild<QPushButton*>("btnEthernetSetting")->text(), QString("Ethernet settings"));
          QVERIFY(vorn::test::TextsFit(panel));
          QVERIFY(panel->grab().save("/tmp/vorn_advanced_settings_en.png"));
        },
        [](QWidget* net) {
          QCOMPARE(net->objectName(), QString("TFormNet"));
          auto* dhcp = net->findChild<QComboBox*>("cmbDHCP");
          QCOMPARE(dhcp->currentText(), QString("OFF"));
          QCOMPARE(AddressOf(net, "txtIP"), QStringList({"192", "0", "2", "87"}));
          QCOMPARE(AddressOf(net, "txtSubnet"), QStringList({"255", "255", "255", "0"}));
          QCOMPARE(AddressOf(net, "txtGateway"), QStringList({"192", "0", "2", "254"}));
          QVERIFY(net->findChild<QLineEdit*>("txtIP1")->isEnabled());
          QVERIFY(vorn::test::TextsFit(net));
          QVERIFY(net->grab().save("/tmp/vorn_form_net_en.png"));

          auto* gateway = net->findChild<QLineEdit*>("txtGateway4");
          gateway->selectAll();
          QTest::keyClicks(gateway, "200");
          QTest::mouseClick(net->findChild<QPushButton*>("btnSet"), Qt::LeftButton);
          QVERIFY2(net->isVisible(), "the dialog stays open after setting");
          QTest::mouseClick(net->findChild<QPushButton*>("btnClose"), Qt::LeftButton);
        }));

    QVERIFY(OpenEthernetDialog(
        program, [](QWidget*) {},
        [](QWidget* net) {
          QCOMPARE(AddressOf(net, "txtGateway"), QStringList({"192", "0", "2", "200"}));
          QCOMPARE(AddressOf(net, "txtIP"), QStringList({"192", "0", "2", "87"}));
          QTest::mouseClick(net->findChild<QPushButton*>("btnClose"), Qt::LeftButton);
        }));
    QVERIFY(program.boxes.shown().empty());
  }

  void dhcpOnDisablesTheAddressFields() {
    DemoProgram program("-EN");
    QVERIFY(program.window);
    QVERIFY(program.select("Hornbeam"));
    QVERIFY(OpenEthernetDialog(
        program, [](QWidget*) {},
        [](QWidget* net) {
          auto* dhcp = net->findChild<QComboBox*>("cmbDHCP");
          dhcp->setCurrentIndex(0);
          for (const char* name : {"txtIP1", "txtSubnet2", "txtGateway4"}) {
            QVERIFY2(!net->findChild<QLineEdit*>(name)->isEnabled(), name);
          }
          dhcp->setCurrentIndex(1);
          QVERIFY(net->findChild<QLineEdit*>("txtGateway4")->isEnabled());
        }));
  }

  void theChineseWindowsShowTheirWholeTexts() {
    DemoProgram program("-CN");
    QVERIFY(program.window);
    QVERIFY(program.select("Hornbeam"));
    QVERIFY(OpenEthernetDialog(
        program,
        [](QWidget* panel) {
          QCOMPARE(panel->windowTitle(), QString::fromUtf8("高级设置"));
          QVERIFY(vorn::test::TextsFit(panel));
          QVERIFY(panel->grab().save("/tmp/vorn_advanced_settings_cn.png"));
        },
        [](QWidget* net) {
          QCOMPARE(net->windowTitle(), QString::fromUtf8("以太网设置"));
          QCOMPARE(net->findChild<QLabel*>("lblDefautGateway")->text(), QString::fromUtf8("默认网关"));
          QVERIFY(vorn::test::TextsFit(net));
          QVERIFY(net->grab().save("/tmp/vorn_form_net_cn.png"));
        }));

    // In debug mode the panel gets the factory button too, and the dialog
    // keeps its stored layout.
    program.app->modes.DebugMode = true;
    QVERIFY(OpenEthernetDialog(
        program,
        [](QWidget* panel) {
          QVERIFY(panel->findChild<QPushButton*>("btnFactoryParaSet")->isVisible());
          QVERIFY(vorn::test::TextsFit(panel));
          QVERIFY(panel->grab().save("/tmp/vorn_advanced_settings_cn_debug.png"));
        },
        [](QWidget* net) {
          QVERIFY(vorn::test::TextsFit(net));
          QVERIFY(net->grab().save("/tmp/vorn_form_net_cn_debug.png"));
        }));
  }

  void anotherModelInDebugModeOpensThePortAndNothingElse() {
    DemoProgram program("-EN");
    QVERIFY(program.window);
    QVERIFY(program.select("Hawthorn"));
    program.app->modes.DebugMode = true;
    vorn::ui::TfrmAdvancedSettings panel(*program.app, program.window.get());
    QVERIFY(HandleModal([&] { panel.exec(); },
                        [&](QWidget* shown) {
                          QCOMPARE(shown, static_cast<QWidget*>(&panel));
                          QVERIFY(!panel.findChild<QPushButton*>("btnEthernetSetting")->isVisible());
                          auto* factory = panel.findChild<QPushButton*>("btnFactoryParaSet");
                          QVERIFY(factory->isVisible());
                          QCOMPARE(factory->text(), QString("Factory parameters"));
                          QTest::mouseClick(factory, Qt::LeftButton);
                          QCOMPARE(QApplication::activeModalWidget(), static_cast<QWidget*>(&panel));
                        }));
    QVERIFY(program.boxes.shown().empty());
  }
};

QTEST_MAIN(FormNetTest)
#include "form_net_test.moc"
