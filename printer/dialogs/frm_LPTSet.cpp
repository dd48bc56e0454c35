/*
 * Lets the user pick a parallel port and makes its name the current port descriptor. Each show
 * loads the icon and texts and selects the port in use. OK stores the choice in the shared port
 * state through portdialog and closes the dialog; Cancel closes it without storing anything.
 */
#include "printer/dialogs/frm_LPTSet.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

#include "app/GuardedCall.h"
#include "app/LangRoutines.h"
#include "app/ui/LangWidgets.h"
#include "printer/dialogs/PortDialogs.h"
#include "printer/mdlPort.h"
#include "printer/PortOwner.h"

TfrmLPTSet::TfrmLPTSet(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("frmLPTSet"));
  portdialog::SetDialogStyle(this);
  cbbLPT = new QComboBox(this);
  cbbLPT->setObjectName(QStringLiteral("cbbLPT"));
  cbbLPT->addItems({"LPT1", "LPT2", "LPT3", "LPT4"});
  btnOK = new QPushButton(this);
  btnOK->setObjectName(QStringLiteral("btnOK"));
  btnOK->setDefault(true);
  btnCancel = new QPushButton(this);
  btnCancel->setObjectName(QStringLiteral("btnCancel"));
  auto* buttons = new QHBoxLayout();
  buttons->addStretch();
  buttons->addWidget(btnOK);
  buttons->addWidget(btnCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(cbbLPT);
  layout->addLayout(buttons);
  // Ties the dialog to its layout's size hint, so it grows by itself when InitLanguage sets longer
  // texts.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  ConnectGuarded(btnOK, &QPushButton::clicked, "frmLPTSet.btnOKClick", [this] { btnOKClick(); });
  ConnectGuarded(btnCancel, &QPushButton::clicked, "frmLPTSet.btnCancelClick", [this] { reject(); });
}

void TfrmLPTSet::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  Guarded("frmLPTSet.FormShow", [this] {
    portdialog::LoadIcon(this);
    InitLanguage();
    TakePortInUse();
    ApplyLanguageFont(this);
  });
}

void TfrmLPTSet::TakePortInUse() {
  // The parallel port in use is what the dialog shows; with another kind in use it starts on LPT1.
  const int inUse = cbbLPT->findText(gCurrentPortText.get().trimmed());
  // findText wants the exact text and gives -1 for a descriptor of another kind, such as
  // "COM1,9600"; index 0 is LPT1.
  cbbLPT->setCurrentIndex(inUse >= 0 ? inUse : 0);
}

void TfrmLPTSet::InitLanguage() {
  setWindowTitle(LangFileText(QStringLiteral("FormLPT_Caption")));
  btnOK->setText(LangFileText(QStringLiteral("FormCOM_btnOK")));
  btnCancel->setText(LangFileText(QStringLiteral("FormCOM_btnCancel")));
}

void TfrmLPTSet::btnOKClick() {
  // A new descriptor under a running operation would send its next open elsewhere.
  if (RefuseWhenPrinterBusy()) return;
  // A refusal returns before this line, so the dialog stays open and no port state has changed.
  const QString descriptor = cbbLPT->currentText().trimmed();
  gLastLptPortText = descriptor;
  portdialog::StoreAndSave(descriptor, LastPortPrefix);
  // Comes after the store, so that the open which finds the flag reset also finds the new
  // descriptor.
  portdialog::ResetOpenFlag();
  accept();
}
