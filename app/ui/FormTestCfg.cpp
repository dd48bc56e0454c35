/*
 * Asks for a tool type and OEM pair in a small tabbed dialog that closes itself after about a
 * second. The constructor builds the pages, lets FormCreate clear the results and preselect the
 * defaults, and then starts the timer; a double click in the memo stops it and leaves the dialog
 * open. Only the Change button stores a pair, and ShowEditionConfigDialog reads it once exec has
 * returned.
 */
#include "app/ui/FormTestCfg.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "app/GuardedCall.h"

TfrmTestCfg::TfrmTestCfg(QWidget* parent) : QDialog(parent) {
  setObjectName("config");
  setWindowTitle("config");
  auto* layout = new QVBoxLayout(this);
  pcMain = new QTabWidget(this);
  pcMain->setObjectName("pcMain");
  layout->addWidget(pcMain);

  auto* pageA = new QWidget;
  pageA->setObjectName("tsMemo");
  mmoA = new QPlainTextEdit(pageA);
  mmoA->setObjectName("mmoA");
  mmoA->setReadOnly(true);
  // A scroll area gets its mouse events on the viewport, so a filter on the memo itself would miss
  // the double click.
  mmoA->viewport()->installEventFilter(this);
  (new QVBoxLayout(pageA))->addWidget(mmoA);
  pcMain->addTab(pageA, "Memo");

  auto* pageB = new QWidget;
  pageB->setObjectName("tsEdition");
  cmbToolType = new QComboBox(pageB);
  cmbToolType->setObjectName("cmbToolType");
  cmbToolType->addItem("gemesok");
  cmbOemCo = new QComboBox(pageB);
  cmbOemCo->setObjectName("cmbOemCo");
  cmbOemCo->addItems({"gemesok_gemesok", "gemesok_KOTUGI", "gemesok_dipani", "gemesok_PROJECT",
                      "gemesok_METADO", "gemesok_Mukonur"});
  btnChangeA = new QPushButton("Change", pageB);
  btnChangeA->setObjectName("btnChangeA");
  auto* layoutB = new QVBoxLayout(pageB);
  layoutB->addWidget(cmbToolType);
  layoutB->addWidget(cmbOemCo);
  layoutB->addWidget(btnChangeA);
  layoutB->addStretch();
  pcMain->addTab(pageB, "Edition");

  auto* pageC = new QWidget;
  pageC->setObjectName("tsToolBar");
  cmbToolBar = new QComboBox(pageC);
  cmbToolBar->setObjectName("cmbToolBar");
  cmbToolBar->addItems({"old", "new"});
  auto* layoutC = new QVBoxLayout(pageC);
  layoutC->addWidget(cmbToolBar);
  layoutC->addStretch();
  pcMain->addTab(pageC, "ToolBar");

  auto* buttons = new QHBoxLayout;
  btnOk = new QPushButton("OK", this);
  btnOk->setObjectName("btnOk");
  btnCancel = new QPushButton("Cancel", this);
  btnCancel->setObjectName("btnCancel");
  buttons->addStretch();
  buttons->addWidget(btnOk);
  buttons->addWidget(btnCancel);
  layout->addLayout(buttons);

  tmCloseF = new QTimer(this);
  tmCloseF->setObjectName("tmCloseF");
  tmCloseF->setInterval(1000);

  ConnectGuarded(btnChangeA, &QPushButton::clicked, "frmTestCfg.btnChangeAClick",
                 [this] { btnChangeAClick(); });
  ConnectGuarded(btnOk, &QPushButton::clicked, "frmTestCfg.btnOkClick", [this] { btnOkClick(); });
  ConnectGuarded(btnCancel, &QPushButton::clicked, "frmTestCfg.btnCancelClick", [this] { btnCancelClick(); });
  ConnectGuarded(tmCloseF, &QTimer::timeout, "frmTestCfg.tmCloseFTimer", [this] { tmCloseFTimer(); });
  // Needs the finished combo boxes and tabs, so it cannot move above their creation.
  FormCreate();
  tmCloseF->start();
}

void TfrmTestCfg::FormCreate() {
  // The pair stays empty when the dialog is closed by the timer, OK or Cancel.
  ChosenToolType.clear();
  ChosenOemCo.clear();
  pcMain->setCurrentIndex(0);
  const int oem = cmbOemCo->findText("gemesok_gemesok");
  // findText gives -1 for a missing item, and setting that index would clear the selection.
  if (oem >= 0) cmbOemCo->setCurrentIndex(oem);
  const int tool = cmbToolType->findText("gemesok");
  if (tool >= 0) cmbToolType->setCurrentIndex(tool);
}

void TfrmTestCfg::btnChangeAClick() {
  // Both must be filled, so a pair is never stored by halves; the dialog closes either way.
  if (!cmbToolType->currentText().isEmpty() && !cmbOemCo->currentText().isEmpty()) {
    ChosenToolType = cmbToolType->currentText();
    ChosenOemCo = cmbOemCo->currentText();
  }
  close();
}

void TfrmTestCfg::btnOkClick() {
  close();
}

void TfrmTestCfg::btnCancelClick() {
  close();
}

void TfrmTestCfg::tmCloseFTimer() {
  // The timer repeats and would otherwise fire again while the dialog object lives.
  tmCloseF->stop();
  close();
}

void TfrmTestCfg::mmoADblClick() {
  // Nothing starts the timer again, so the dialog then waits for the user to close it.
  tmCloseF->stop();
}

bool TfrmTestCfg::eventFilter(QObject* watched, QEvent* event) {
  if (watched == mmoA->viewport() && event->type() == QEvent::MouseButtonDblClick) mmoADblClick();
  // The event is passed on, so the memo still handles the double click itself.
  return QDialog::eventFilter(watched, event);
}

std::pair<QString, QString> ShowEditionConfigDialog() {
  TfrmTestCfg dialog;
  dialog.exec();
  // The result of exec is not used: the strings alone tell a choice from none.
  return {dialog.ChosenToolType, dialog.ChosenOemCo};
}
