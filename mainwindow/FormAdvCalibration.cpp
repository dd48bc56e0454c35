/*
 * Writes a paper length and a gap length to the printer from a small dialog. The constructor
 * builds the controls with placeholder captions, and each show event runs FormShow, which fetches
 * the texts again. A click on the button opens a port session, writes the paper length and then
 * the gap length, and closes the port. The dialog accepts itself when both writes come back as
 * kCmdWritten; otherwise it stays open with the typed values.
 */
#include "mainwindow/FormAdvCalibration.h"

#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <exception>

#include "app/BoxSink.h"
#include "app/GuardedCall.h"
#include "app/LangRoutines.h"
#include "mainwindow/TestDialogParts.h"
#include "mainwindow/frm_SetTool.h"
#include "printer/PortOwner.h"
#include "printer/mdlPort.h"
#include "printer/mdlTextCmd.h"

namespace {

QLabel* AddLabel(QWidget* parent, const char* name, const QString& text, int left, int top, int width) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setGeometry(left, top, width, 20);
  return label;
}

QLineEdit* AddEdit(QWidget* parent, const char* name, int left, int top) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setGeometry(left, top, 90, 22);
  testdlg::InstallNumberKeyFilter(edit, false);
  return edit;
}

}  // namespace

TForm3::TForm3(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("Form3"));
  resize(330, 150);
  Label18 = AddLabel(this, "Label18", QStringLiteral("Label18"), 12, 20, 150);
  Edit6 = AddEdit(this, "Edit6", 170, 18);
  Label20 = AddLabel(this, "Label20", QString(), 266, 20, 40);
  Label19 = AddLabel(this, "Label19", QStringLiteral("Label19"), 12, 56, 150);
  Edit7 = AddEdit(this, "Edit7", 170, 54);
  Label21 = AddLabel(this, "Label21", QString(), 266, 56, 40);
  btnSet = new QPushButton(QStringLiteral("btnSet"), this);
  btnSet->setObjectName(QStringLiteral("btnSet"));
  btnSet->setGeometry(120, 100, 90, 30);
  ConnectGuarded(btnSet, &QPushButton::clicked, "Form3.btnSetClick", [this] { btnSetClick(); });
}

void TForm3::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  Guarded("Form3.FormShow", [this] { FormShow(); });
}

void TForm3::FormShow() {
  // The folder and the relative path are joined without a separator, so gAppDir has to end in one.
  setWindowIcon(QIcon(gAppDir + QStringLiteral("icon/icon16.ico")));
  setWindowTitle(LangFileText(QStringLiteral("btnAC")));
  Label18->setText(LangFileText(QStringLiteral("FormAdvC_lblC_PaperHeight")));
  Label19->setText(LangFileText(QStringLiteral("FormAdvC_lblC_Gap")));
  btnSet->setText(LangFileText(QStringLiteral("btnSet")));
  // The unit in the word the parameter page uses for it.
  const QString mm = LangFileText(QStringLiteral("rdoMM"));
  for (QLabel* unit : {Label20, Label21}) unit->setText(mm);
  for (QLineEdit* edit : {Edit6, Edit7}) edit->setToolTip(QStringLiteral("0 -- 108 ") + mm);
}

void TForm3::btnSetClick() {
  try {
    TPortSession port;
    if (!port) return;
    // The values go as typed: the range is a hint for the user, the printer holds its own limits.
    const int paper = SetValLower(QByteArray(kCmd_calibration_paper_len), Edit6->text());
    // The gap length goes out only after the paper length was written. Otherwise the gap takes
    // over the paper's result, so a failed first write gives one error box and no second command.
    const int gap =
        paper == kCmdWritten ? SetValLower(QByteArray(kCmd_calibration_gap_len), Edit7->text()) : paper;
    // Closed before any box opens, so the port is not held while the user reads the message.
    port.CloseQuiet();
    if (paper == kCmdWriteFailed || gap == kCmdWriteFailed) {
      ShowErrorBox(gTxt_Err_WriteData);
      return;
    }
    if (paper == kCmdWritten && gap == kCmdWritten) accept();
  } catch (const std::exception& e) {
    // The session was a local of the try block, so it is already destroyed when this box appears.
    BoxRequest box;
    box.text = QString::fromUtf8(e.what());
    ShowBox(box);
  }
}
