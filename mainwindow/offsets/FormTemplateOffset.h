#pragma once
// The print offsets of the built-in label templates of two models: a row per template (X, Y and
// a set button), a set-all row per template family, and a read-back of every offset. TForm12 and
// TForm22 are one design over two template tables.
//
// The read runs in a worker (TSLThread / TSLThread1) that only talks to the printer and reports
// through queued signals; the dialog applies every report on its own thread. Closing the dialog
// during a read asks the worker to stop and closes once it has ended, so no wait on the worker can
// meet a worker waiting on the dialog.
#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>
#include <QThread>
#include <memory>
#include <vector>

#include "printer/PortOwner.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class TPanel;

namespace offsets {

struct TemplateRow {
  const char* name;    // also the label's caption, with a colon
  const char* layout;  // sent with "template"
  const char* xEdit;
  const char* yEdit;
  const char* button;
  int family;  // index into the families; -1 for a template without a set-all row
};

struct FamilyRow {
  const char* prefix;  // the group box caption before "Lang_Series"
  const char* group;
  const char* xEdit;
  const char* yEdit;
  const char* button;
};

struct TemplateTable {
  const char* formName;
  std::vector<TemplateRow> templates;
  std::vector<FamilyRow> families;
};

const TemplateTable& Form12Table();
const TemplateTable& Form22Table();

// The read worker: for each template, setval "template" with its layout and getval
// "template_offset"; every result goes out as a signal.
class TOffsetReader : public QThread {
  Q_OBJECT
 public:
  // claim: the printer held for the read, from the press until the worker's end.
  TOffsetReader(std::vector<QByteArray> layouts, PrinterClaim claim)
      : layouts_(std::move(layouts)), claim_(std::move(claim)) {}

 signals:
  void opened(bool ok, const QString& errorText);
  void progress(int position);
  // pieces: the reply split at ";" (fewer than two pieces: the template did not answer).
  void templateRead(int index, const QStringList& pieces);
  void finishedReading(const QString& closeErrorText);

 protected:
  void run() override;

 private:
  std::vector<QByteArray> layouts_;
  PrinterClaim claim_;
};

class TTemplateOffsetDialog : public QDialog {
  Q_OBJECT
 public:
  TTemplateOffsetDialog(const TemplateTable& table, QWidget* parent);
  ~TTemplateOffsetDialog() override;

  void InitLanguage();
  // Set one template (the row of the button pressed) / all templates of a family.
  void SetTemplate(int index);
  void SetFamily(int family);
  // Starts the read-back.
  void ReadOffsets();
  bool Reading() const { return reader_ != nullptr; }
  // On leaving an offset edit: empty becomes "0", the value is held within -60 to 60. False (and a
  // message) for a text that is not a whole number.
  bool CheckValue(QLineEdit* edit);

  QLineEdit* Edit(const char* name) const;
  QLabel* TemplateLabel(int index) const { return labels_.value(index); }
  QPushButton* btnGet = nullptr;
  QPushButton* btnClose = nullptr;
  TPanel* Panel4 = nullptr;
  QProgressBar* pgbReading = nullptr;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;
  // The dialog whose edits a read fills (each class keeps its own).
  virtual TTemplateOffsetDialog* ReadTarget() const = 0;

 private:
  void BuildRows();
  void SetBusy(bool busy);
  // Opens the device channel, sends the pairs, closes; the boxes after it.
  void SendOffsets(const std::vector<int>& templates, QLineEdit* x, QLineEdit* y);
  void OnOpened(bool ok, const QString& errorText);
  void OnTemplateRead(int index, const QStringList& pieces);
  void OnReadFinished(const QString& closeErrorText);

  const TemplateTable& table_;
  QList<QLabel*> labels_;
  QList<QPushButton*> setButtons_;
  QList<QGroupBox*> groups_;
  std::unique_ptr<TOffsetReader> reader_;
  QString failures_;
  bool openFailed_ = false;
  bool closeWhenRead_ = false;
};

}  // namespace offsets

// The dialog of ",MJB-15GRB," (13 templates: QW, KX, KXB).
class TForm12 : public offsets::TTemplateOffsetDialog {
  Q_OBJECT
 public:
  explicit TForm12(QWidget* parent = nullptr);
  static void SetReadTargetForm(TForm12* form);

 protected:
  TTemplateOffsetDialog* ReadTarget() const override;
};

// The dialog of ",FJ-JXG-J64Q," (17 templates: VRDK, GQHLN).
class TForm22 : public offsets::TTemplateOffsetDialog {
  Q_OBJECT
 public:
  explicit TForm22(QWidget* parent = nullptr);
  static void SetReadTargetForm(TForm22* form);

 protected:
  TTemplateOffsetDialog* ReadTarget() const override;
};
