#pragma once
// The small borderless "please wait" window.
#include <QWidget>

class QLabel;

class TfrmWaiting : public QWidget {
  Q_OBJECT
 public:
  explicit TfrmWaiting(QWidget* owner = nullptr);
  QLabel* pnlA = nullptr;  // the panel that fills the window and carries the text
  // Caption and panel text from the language text "Lang_Word_Waiting".
  void SetWaitingText();
};
