/*
 * Builds the program's message box and runs it modally for one request. Prepare() sets text, size
 * and mode, LayoutControls() places everything by hand from the current size and Mode, and
 * resizeEvent() keeps the form above its minimum. ExecFormMsgBox() ties these together and turns
 * Result into the answer.
 */
#include "app/ui/mdlFormMsgBox.h"

#include <QApplication>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>

#include "app/GuardedCall.h"
#include "app/LangSeam.h"

namespace {
constexpr int kPanelHeight = 41;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 25;
constexpr int kButtonTop = 8;
constexpr int kButtonGap = 64;
}  // namespace

TfrmFormMsgBox::TfrmFormMsgBox(QWidget* owner) : QDialog(owner) {
  setObjectName("frmFormMsgBox");
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  mmoInfo = new QPlainTextEdit(this);
  mmoInfo->setObjectName("mmoInfo");
  mmoInfo->setReadOnly(true);
  mmoInfo->setFrameShape(QFrame::NoFrame);
  QPalette pal = mmoInfo->palette();
  // The read-only memo takes the dialog's button colour as its background, so the text looks
  // printed on the form.
  pal.setColor(QPalette::Base, palette().color(QPalette::Button));
  mmoInfo->setPalette(pal);
  pnlBottom = new QWidget(this);
  pnlBottom->setObjectName("pnlBottom");
  btnOk = new QPushButton(pnlBottom);
  btnOk->setObjectName("btnOk");
  btnOk->setDefault(true);
  btnCancel = new QPushButton(pnlBottom);
  btnCancel->setObjectName("btnCancel");
  btnOk->resize(kButtonWidth, kButtonHeight);
  btnCancel->resize(kButtonWidth, kButtonHeight);
  ConnectGuarded(btnOk, &QPushButton::clicked, "frmFormMsgBox.btnOkClick", [this] {
    Result = true;
    accept();
  });
  ConnectGuarded(btnCancel, &QPushButton::clicked, "frmFormMsgBox.btnCancelClick", [this] { reject(); });
  ApplyLanguage();
  resize(390, 150);
  LayoutControls();
}

void TfrmFormMsgBox::ApplyLanguage() {
  setWindowTitle(LangText("_MSG_Title_Message"));
  btnOk->setText(LangText("_OK"));
  btnCancel->setText(LangText("_Cancel"));
}

void TfrmFormMsgBox::Prepare(const QString& text, int mode, int height, int width) {
  mmoInfo->setPlainText(text);
  // A size counts only when both values are positive; otherwise the present size and minimum stay.
  if (height > 0 && width > 0) {
    MinHeight = height;
    MinWidth = width;
    resize(width, height);
  }
  Mode = mode;
  btnOk->setVisible(true);
  btnCancel->setVisible(Mode == 3);
  LayoutControls();
}

void TfrmFormMsgBox::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // The constructor's width of 390 is below the default MinWidth of 396, so an unsized box is
  // widened here.
  if (width() < MinWidth || height() < MinHeight) {
    resize(std::max(width(), MinWidth), std::max(height(), MinHeight));
    return;  // the resize above comes back here
  }
  LayoutControls();
}

void TfrmFormMsgBox::LayoutControls() {
  const int w = width();
  const int h = height();
  mmoInfo->setGeometry(0, 0, w, std::max(0, h - kPanelHeight));
  pnlBottom->setGeometry(0, std::max(0, h - kPanelHeight), w, kPanelHeight);
  if (Mode == 3) {
    // Centres the pair: at width 396 left is (396 - 75 - 75 - 64) / 2 = 91 and Cancel starts at 91
    // + 75 + 64 = 230.
    const int left = (w - btnOk->width() - btnCancel->width() - kButtonGap) / 2;
    btnOk->move(left, kButtonTop);
    btnCancel->move(left + btnOk->width() + kButtonGap, kButtonTop);
  } else {
    btnOk->move((w - btnOk->width()) / 2, kButtonTop);
  }
}

BoxAnswer ExecFormMsgBox(const BoxRequest& request) {
  QWidget* owner =
      QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::activeWindow();
  TfrmFormMsgBox form(owner);
  form.Prepare(request.text, request.mode, request.height, request.width);
  if (!request.title.isEmpty()) form.setWindowTitle(request.title);
  form.exec();
  BoxAnswer a;
  // Only OK sets Result, so closing the window counts as Cancel, even when no Cancel button is
  // shown.
  a.button = form.Result ? BoxOk : BoxCancel;
  return a;
}

