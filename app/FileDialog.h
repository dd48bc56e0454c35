#pragma once
// The open and save dialogs of the windows: a dialog keeps its settings (and the file chosen last)
// between showings, and its showing goes through the box sink like every other box.
#include <QObject>
#include <QString>

// An open or save dialog: its settings stay between showings; Execute shows it through ShowBox.
class TFileDialog : public QObject {
  Q_OBJECT
 public:
  TFileDialog(QObject* parent, bool save);
  QString Filter;
  QString InitialDir;
  QString FileName;  // the chosen file after a successful Execute
  // True when the user chose a file.
  bool Execute();

 private:
  bool save_;
};

// One entry of a dialog's filter ("Name|*.a;*.b"), named by the language text of nameKey (one of
// the "Lang_Filter_" keys) rather than by its own patterns.
QString NamedFilter(const char* nameKey, const QString& patterns);
