#pragma once
// One user variable of the printer (V00 to V09) that label templates print: read and set by text
// command through the device channel. The parameter page holds ten, numbered 1 to 10.
#include <QList>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

class TfraIntelligentVar : public QWidget {
 public:
  TfraIntelligentVar(QWidget* parent, int index);

  void InitLanguage();
  void btnGetIntelligentVarClick();
  void btnSetIntelligentVarClick();
  // The printer's name of this frame's variable: "V00" for frame 1 ... "V09" for frame 10.
  QString VariableName() const;

  int Index = 1;
  QLabel* lblIntelligentVar = nullptr;
  QLineEdit* txtIntelligentVar = nullptr;
  QPushButton* btnSetIntelligentVar = nullptr;
  QPushButton* btnGetIntelligentVar = nullptr;
};

// The ten frames on the window's user-variable scroll box, stacked from the top; empty when the
// window has no such box.
QList<QWidget*> CreateIntelligentVarFrames(QWidget& form);
// The frame's button texts and its caption "User variable n".
void InitIntelligentVarLanguage(QWidget& frame);
