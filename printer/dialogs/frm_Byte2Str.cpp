/*
 * Converts the hexadecimal text of the upper edit into characters in the lower one at a click on
 * the button. The conversion is static and works without a window.
 */
#include "printer/dialogs/frm_Byte2Str.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/GuardedCall.h"
#include "app/mdlFunction.h"

TfrmByte2Str::TfrmByte2Str(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("frmByte2Str"));
  setWindowTitle(QStringLiteral("QZ"));
  resize(554, 290);
  mmoS1 = new QPlainTextEdit(this);
  mmoS1->setObjectName(QStringLiteral("mmoS1"));
  mmoS1->setPlainText(QStringLiteral(
      "21 20 55 54 49 4C 49 54 49 45 53 0D 0A 52 2D 52 45 53 54 5F 42 54 0D 0A 50 52 49 4E 54 0D 0A"));
  S2D = new QPushButton(QStringLiteral("S2D"), this);
  S2D->setObjectName(QStringLiteral("S2D"));
  mmoD1 = new QPlainTextEdit(this);
  mmoD1->setObjectName(QStringLiteral("mmoD1"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(mmoS1);
  layout->addWidget(S2D);
  layout->addWidget(mmoD1);
  ConnectGuarded(S2D, &QPushButton::clicked, "frmByte2Str.S2DClick", [this] { S2DClick(); });
}

void TfrmByte2Str::S2DClick() {
  // Outer line breaks are trimmed because HexTextToChars counts them as digits; a leading one
  // would shift every pair after it.
  mmoD1->setPlainText(HexTextToChars(mmoS1->toPlainText().trimmed()));
}

QString TfrmByte2Str::HexTextToChars(const QString& text) {
  QString result;
  QString pair;
  for (const QChar c : text) {
    // Blanks are skipped even inside a pair: "41" and "4 1" both give "A".
    if (c == QLatin1Char(' ')) continue;
    pair += c;
    if (pair.size() == 2) {
      // The number is used as the character's code, so no code page is applied.
      result += QChar(static_cast<char16_t>(HexToInt(pair)));
      pair.clear();
    }
  }
  return result;
}
