/*
 * Builds a fixed-size, frameless window that stays on top, filled by one raised label;
 * SetWaitingText() can be called again after a language change to refresh title and label
 * together.
 */
#include "app/ui/mdlFormWaiting.h"

#include <QLabel>

#include "app/LangSeam.h"

TfrmWaiting::TfrmWaiting(QWidget* owner)
    : QWidget(owner, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName("frmWaiting");
  setCursor(Qt::WaitCursor);
  setFixedSize(170, 40);
  pnlA = new QLabel(this);
  pnlA->setObjectName("pnlA");
  pnlA->setAlignment(Qt::AlignCenter);
  pnlA->setFrameStyle(QFrame::Panel | QFrame::Raised);
  pnlA->setGeometry(0, 0, 170, 40);
  SetWaitingText();
}

void TfrmWaiting::SetWaitingText() {
  const QString text = LangText("Lang_Word_Waiting");
  setWindowTitle(text);
  pnlA->setText(text);
}
