#pragma once
// A developer window that turns a text of hexadecimal byte pairs into the characters they code.
#include <QWidget>

class QPlainTextEdit;
class QPushButton;

class TfrmByte2Str : public QWidget {
  Q_OBJECT
 public:
  explicit TfrmByte2Str(QWidget* parent = nullptr);

  // Blanks are skipped; every other character fills a pair, and a full pair read as a hexadecimal
  // number becomes one character. An odd last digit is dropped. A pair that is not hexadecimal
  // (a line break counts as a digit) raises EConvertError.
  static QString HexTextToChars(const QString& text);

  QPlainTextEdit* mmoS1 = nullptr;
  QPlainTextEdit* mmoD1 = nullptr;
  QPushButton* S2D = nullptr;

 private:
  void S2DClick();
};
