/*
 * Sends three pressure calibration values to the printer as one setting. The constructor builds a
 * row of label, edit and range hint for X, Y and Z, and CheckValue tests an edit both when its
 * editing finishes and again when the button is clicked. The click handler joins the three texts
 * and writes them over its own port session, and the dialog closes itself only after a successful
 * write.
 */
#include "mainwindow/FormPressure.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/BoxSink.h"
#include "app/GuardedCall.h"
#include "app/LangRoutines.h"
#include "app/mdlGlobalVar.h"
#include "mainwindow/TestDialogParts.h"
#include "printer/PortOwner.h"
#include "printer/mdlPort.h"
#include "printer/mdlTextCmd.h"

namespace {

QLabel* AddPressureLabel(QWidget* parent, const QString& name, const QString& text, int left, int top,
                         int width) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setGeometry(left, top, width, 20);
  return label;
}

}  // namespace

TlblPressureX::TlblPressureX(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("lblPressureX"));
  resize(330, 180);
  // The three arrays run in parallel: index i picks the label field, the edit field and the letter
  // of one row. Their orders must stay equal, or a value would end up in another field.
  QLabel** labels[] = {&lblPressureX, &lblPressureY, &lblPressureZ};
  QLineEdit** edits[] = {&txtX, &txtY, &txtZ};
  const char* names[] = {"X", "Y", "Z"};
  for (int i = 0; i < 3; ++i) {
    const int top = 16 + i * 36;
    *labels[i] = AddPressureLabel(this, QStringLiteral("lblPressure") + QLatin1String(names[i]),
                                  QLatin1String(names[i]), 12, top + 2, 120);
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QStringLiteral("txt") + QLatin1String(names[i]));
    edit->setGeometry(140, top, 80, 22);
    testdlg::InstallNumberKeyFilter(edit, true);
    ConnectGuarded(edit, &QLineEdit::editingFinished, "lblPressureX.CheckValue",
                   [this, edit] { CheckValue(edit); });
    *edits[i] = edit;
    // This text is only a hint. The limits that count are in CheckValue, so the two have to change
    // together.
    AddPressureLabel(this, QStringLiteral("lblRange") + QLatin1String(names[i]),
                     i < 2 ? QStringLiteral("(0-1)") : QStringLiteral("(100-400)"), 228, top + 2, 90);
  }
  btnSet = new QPushButton(QStringLiteral("btnSet"), this);
  btnSet->setObjectName(QStringLiteral("btnSet"));
  btnSet->setGeometry(120, 130, 90, 30);
  ConnectGuarded(btnSet, &QPushButton::clicked, "lblPressureX.btnSetClick", [this] { btnSetClick(); });
  InitLanguage();
}

void TlblPressureX::InitLanguage() {
  setWindowTitle(LangFileText(QStringLiteral("lblPressureCalibration")));
  btnSet->setText(LangFileText(QStringLiteral("btnSet")));
  lblPressureX->setText(LangFileText(QStringLiteral("lblPressureX")));
  lblPressureY->setText(LangFileText(QStringLiteral("lblPressureY")));
  lblPressureZ->setText(LangFileText(QStringLiteral("lblPressureZ")));
}

bool TlblPressureX::CheckValue(QLineEdit* edit) {
  // Z is recognised by its pointer; any other edit gets the limits 0 and 1.
  const bool z = edit == txtZ;
  if (testdlg::ClampNumberEdit(edit, z ? 100 : 0, z ? 400 : 1)) return true;
  BoxRequest box;
  box.text = testdlg::NotANumberText(edit->text());
  ShowBox(box);
  return false;
}

void TlblPressureX::btnSetClick() {
  TPortSession port;
  if (!port) return;
  // A value that is not a number ends the set before anything is sent.
  for (QLineEdit* edit : {txtX, txtY, txtZ})
    if (!CheckValue(edit)) return;
  // Read after the checks, so it holds the texts as they left them. Edits with 1, 0 and 250 give
  // "1,0,250"; the order X, Y, Z is part of the setting.
  const QString value = txtX->text() + QLatin1Char(',') + txtY->text() + QLatin1Char(',') + txtZ->text();
  const int result = SetValLower(QByteArray(kCmd_pressure_calibration), value);
  if (result == kCmdWritten) {
    if (gGlobalVar) gGlobalVar->ShowInfo(testdlg::SetSuccessText());
  } else if (result == kCmdWriteFailed) {
    ShowErrorBox(gTxt_Err_WriteData);
  }
  // The port is closed before accept, which ends the dialog's exec.
  port.CloseQuiet();
  if (result == kCmdWritten) accept();
}
