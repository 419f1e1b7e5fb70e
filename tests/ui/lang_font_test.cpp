/*
 * Checks ApplyLangFont on a window holding a label and a button: the given family and point size
 * reach the window and both children. A font with no name and no size leaves the window's own
 * point size in place.
 */
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "ui/common/lang_font.h"

class LangFontTest : public QObject {
  Q_OBJECT

 private slots:
  void labelsAndButtonsTakeTheLanguageFont() {
    QWidget window;
    auto* label = new QLabel("打印机列表", &window);
    auto* button = new QPushButton("退出", &window);
    // The label is shrunk to 4 by 4 first, so the width check below shows it was resized to fit
    // its text.
    label->resize(4, 4);
    vorn::ui::ApplyLangFont(window, {"WenQuanYi Micro Hei", 14, 134});
    QCOMPARE(window.font().pointSize(), 14);
    QCOMPARE(label->font().pointSize(), 14);
    QCOMPARE(button->font().pointSize(), 14);
    QCOMPARE(label->font().family(), QString("WenQuanYi Micro Hei"));
    // Labels size themselves to their text.
    QVERIFY(label->width() > 4);
  }

  void sizeThatIsNoNumberKeepsTheWindowsSize() {
    QWidget window;
    QFont font = window.font();
    font.setPointSize(11);
    window.setFont(font);
    auto* button = new QPushButton("OK", &window);
    vorn::ui::ApplyLangFont(window, {"", std::nullopt, std::nullopt});
    QCOMPARE(window.font().pointSize(), 11);
    QCOMPARE(button->font().pointSize(), 11);
  }
};

QTEST_MAIN(LangFontTest)
#include "lang_font_test.moc"
