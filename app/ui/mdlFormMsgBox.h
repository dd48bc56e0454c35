#pragma once
// The program's own message box: a read-only text over a bottom panel with OK (and Cancel).
#include <QDialog>

#include "app/BoxSink.h"

class QPlainTextEdit;
class QPushButton;
class QWidget;

class TfrmFormMsgBox : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmFormMsgBox(QWidget* owner = nullptr);

  QPlainTextEdit* mmoInfo = nullptr;
  QWidget* pnlBottom = nullptr;
  QPushButton* btnOk = nullptr;
  QPushButton* btnCancel = nullptr;

  int Mode = 0;         // 0 or 1: OK only; 3: OK and Cancel
  bool Result = false;  // true after OK
  int MinHeight = 113;
  int MinWidth = 396;

  void ApplyLanguage();
  // Sets the text, the size when both are not 0 (they also become the minimum) and the mode, and
  // shows the buttons of that mode.
  void Prepare(const QString& text, int mode, int height = 0, int width = 0);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void LayoutControls();
};

// What the default sink does for BoxKind::FormMsg: the real form, modal, then freed.
BoxAnswer ExecFormMsgBox(const BoxRequest& request);
