/*
 * Builds a dialog of X and Y offset rows from a table of label templates, sends offsets to the
 * printer and reads them back. Sending runs on the dialog's thread in SendOffsets. Reading runs in
 * the TOffsetReader worker, whose signals come back to OnOpened, OnTemplateRead and
 * OnReadFinished; the last one ends the busy state. In both directions the template is named to
 * the printer first and its offset handled next. A close during a read is put off until the worker
 * has ended. TForm12 and TForm22 add their table, their title and the window that receives the
 * values read.
 */
#include "mainwindow/offsets/FormTemplateOffset.h"

#include <optional>

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <exception>

#include "app/BoxSink.h"
#include "app/GuardedCall.h"
#include "app/WorkerLangTexts.h"
#include "app/WorkerStop.h"
#include "app/LangRoutines.h"
#include "app/LangSeam.h"
#include "app/mdlGlobalVar.h"
#include "mainwindow/TestDialogParts.h"
#include "mainwindow/UiParts.h"
#include "printer/mdlDevPrt.h"
#include "printer/mdlKotugiVar.h"

namespace offsets {

namespace {

constexpr int kOffsetLimit = 60;
constexpr int kRowHeight = 28;
constexpr int kColumnWidth = 390;
const char kErrorTag[] = " (ERRNO:20200303_100101)";
// The double quotes belong to the names passed to SetVal and GetVal.
const QByteArray kTemplateName = QByteArrayLiteral("\"template\"");
const QByteArray kTemplateOffsetName = QByteArrayLiteral("\"template_offset\"");

// Fetched anew for each operation and not stored, because choosing another port replaces the
// printer object. Null without a session store or printer object, so callers test it.
TDevPrt* Channel() {
  return gKotugiVar ? gKotugiVar->DevPrt : nullptr;
}

// The information box of the global state, titled with its own caption.
void GlobalInfoBox(const QString& text) {
  if (gGlobalVar) gGlobalVar->ShowInfo(text);
}

QString BreakDownText(const QString& message) {
  return LangText(QStringLiteral("Lang_Word_BreakDown")) + QLatin1Char(' ') + message +
         QLatin1String(kErrorTag);
}

QLabel* AddLabel(QWidget* parent, const QString& name, const QString& text, int left, int top, int width) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setGeometry(left, top, width, 20);
  return label;
}

// An offset row inside a parent: X edit, its range, Y edit, its range, the set button.
void AddOffsetEdits(QWidget* parent, TTemplateOffsetDialog* dialog, int top, const char* xName,
                    const char* yName, const char* buttonName, QList<QPushButton*>& buttons) {
  int left = 110;
  for (const char* name : {xName, yName}) {
    auto* edit = new QLineEdit(QStringLiteral("0"), parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setGeometry(left, top, 40, 22);
    // Three characters are just enough for "-60".
    edit->setMaxLength(3);
    testdlg::InstallNumberKeyFilter(edit, true);
    ConnectGuarded(edit, &QLineEdit::editingFinished, dialog, "TemplateOffset.CheckValue",
                   [dialog, edit] { dialog->CheckValue(edit); });
    // A fixed text: it has to be changed together with kOffsetLimit, which CheckValue applies.
    AddLabel(parent, QString::fromLatin1(name) + QStringLiteral("_Range"), QStringLiteral("(-60-60)"),
             left + 44, top + 2, 60);
    // X edit at 110, its range at 154, Y edit at 214, its range at 258; left ends at 318, so the
    // button spans 322 to 388 and fits the column of 390.
    left += 104;
  }
  auto* button = new QPushButton(QStringLiteral("btnSet"), parent);
  button->setObjectName(QString::fromLatin1(buttonName));
  // Enter ends an edit; it must not set whichever row's button the dialog would take as default.
  button->setAutoDefault(false);
  button->setGeometry(left + 4, top - 1, 66, 24);
  buttons.append(button);
}

}  // namespace

// ---- The worker ----

void TOffsetReader::run() {
  // The printer is free again when this worker has really ended, whoever waits for it.
  const PrinterClaim claim = std::move(claim_);
  const TRunScope scope(claim);
  TDevPrt* dev = Channel();
  // Declared after the claim and the scope, so on leaving run() the session is destroyed before
  // the printer is given free.
  std::optional<TPortSession> port;
  // Without a printer object port stays empty; the dialog then gets false with an empty text and
  // shows its general open error.
  if (dev) port.emplace(PortBox::Quiet, PortRoute::Channel);
  const bool ok = port && port->ok();
  emit opened(ok, port ? port->error() : QString());
  if (!ok) {
    // Sent after a failed open too, because the dialog leaves its busy state only on this signal.
    // The text is empty since opened has already carried the error.
    emit finishedReading(QString());
    return;
  }
  for (int i = 0; i < static_cast<int>(layouts_.size()); ++i) {
    // A close of the dialog asks for the end: the templates not yet read stay as they are.
    if (isInterruptionRequested()) break;
    // Counted from 1, so the last template brings the bar to its maximum.
    emit progress(i + 1);
    // The read below names only the offset, not the template, so this line has to come before it.
    dev->SetVal(kTemplateName, QString::fromLatin1(layouts_[i]));
    int count = 0;
    QString reply;
    dev->GetVal(kTemplateOffsetName, count, reply);
    // "10;-5" travels as the pieces "10" and "-5". An empty reply travels as an empty list, which
    // OnTemplateRead counts as a failure.
    emit templateRead(i, reply.isEmpty() ? QStringList() : reply.split(QLatin1Char(';')));
  }
  // Closed by hand, not left to the destructor, so that an error of the close can go out with the
  // last signal. An interrupted read comes through here as well.
  port->Close(PortBox::Quiet);
  emit finishedReading(port->error());
}

// ---- The dialog ----

TTemplateOffsetDialog::TTemplateOffsetDialog(const TemplateTable& table, QWidget* parent)
    : QDialog(parent), table_(table) {
  setObjectName(QString::fromLatin1(table.formName));
  BuildRows();
}

// A QThread must not be destroyed while it runs, so a worker that outlasts the deadline is
// released to DetachWorkers and not deleted with reader_.
TTemplateOffsetDialog::~TTemplateOffsetDialog() {
  // The worker never waits on this thread, so waiting for it here cannot deadlock; one held up by a
  // slow reply past the deadline ends on its own (it reaches this dialog only through signals).
  if (reader_ && !StopWorkersWithin({reader_.get()}, nullptr, kWorkerStopDeadlineMs, "TTemplateOffsetDialog.destroy"))
    DetachWorkers({reader_.release()}, {}, "TTemplateOffsetDialog.destroy");
}

// Lays out the rows in pixels, first the templates without a family, then one box per family. A
// template's family has to be negative or an index into table_.families: otherwise no row is built
// and its button slot stays null, which the connecting loop below and InitLanguage would then use.
void TTemplateOffsetDialog::BuildRows() {
  const auto& templates = table_.templates;
  const int n = static_cast<int>(templates.size());
  // Slots are reserved because rows are not built in index order. Afterwards setButtons_ holds the
  // template buttons by index, then one set-all button per family: with 6 templates and 2
  // families, slots 0 to 5 and 6 to 7.
  for (int i = 0; i < n; ++i) {
    labels_.append(nullptr);
    setButtons_.append(nullptr);
  }
  int top = 10;
  // A template outside every family sits above the family boxes.
  for (int i = 0; i < n; ++i) {
    if (templates[i].family >= 0) continue;
    const QString caption = QString::fromLatin1(templates[i].name) + QLatin1Char(':');
    labels_[i] = AddLabel(this, QStringLiteral("lblTemplate%1").arg(i + 1), caption, 14, top + 2, 92);
    QList<QPushButton*> one;
    AddOffsetEdits(this, this, top, templates[i].xEdit, templates[i].yEdit, templates[i].button, one);
    setButtons_[i] = one.first();
    top += kRowHeight + 6;
  }

  int boxHeight = 0;
  for (int f = 0; f < static_cast<int>(table_.families.size()); ++f) {
    const FamilyRow& family = table_.families[f];
    auto* box = new QGroupBox(QString::fromLatin1(family.prefix), this);
    box->setObjectName(QString::fromLatin1(family.group));
    groups_.append(box);
    int rowTop = 22;
    for (int i = 0; i < static_cast<int>(templates.size()); ++i) {
      if (templates[i].family != f) continue;
      const QString caption = QString::fromLatin1(templates[i].name) + QLatin1Char(':');
      labels_[i] = AddLabel(box, QStringLiteral("lblTemplate%1").arg(i + 1), caption, 8, rowTop + 2, 100);
      QList<QPushButton*> one;
      AddOffsetEdits(box, this, rowTop, templates[i].xEdit, templates[i].yEdit, templates[i].button, one);
      setButtons_[i] = one.first();
      rowTop += kRowHeight;
    }
    // The set-all row: one X and one Y for every template of the family.
    rowTop += 6;
    AddLabel(box, QStringLiteral("lblAll%1").arg(f + 1),
             QString::fromLatin1(family.prefix) + QStringLiteral(" *:"), 8, rowTop + 2, 100);
    QList<QPushButton*> all;
    AddOffsetEdits(box, this, rowTop, family.xEdit, family.yEdit, family.button, all);
    const int family_ = f;
    ConnectGuarded(all.first(), &QPushButton::clicked, this, "TemplateOffset.SetFamily",
                   [this, family_] { SetFamily(family_); });
    setButtons_.append(all.first());
    // Worked height for three templates: 22 + 3 * 28 = 106, plus 6 = 112 for the set-all row, plus
    // 36 = 148 for the box.
    rowTop += kRowHeight + 8;
    box->setGeometry(10 + f * (kColumnWidth + 10), top, kColumnWidth, rowTop);
    boxHeight = std::max(boxHeight, rowTop);
  }
  // Only the template slots; the set-all buttons behind them were connected to SetFamily above.
  for (int i = 0; i < static_cast<int>(templates.size()); ++i) {
    QPushButton* button = setButtons_[i];
    ConnectGuarded(button, &QPushButton::clicked, this, "TemplateOffset.SetTemplate",
                   [this, i] { SetTemplate(i); });
  }

  // Measured from the tallest box, so the buttons clear both columns.
  const int buttonsTop = top + boxHeight + 12;
  btnGet = new QPushButton(QStringLiteral("btnGet"), this);
  btnGet->setObjectName(QStringLiteral("btnGet"));
  btnGet->setGeometry(10 + kColumnWidth - 200, buttonsTop, 100, 30);
  btnClose = new QPushButton(QStringLiteral("btnClose"), this);
  btnClose->setObjectName(QStringLiteral("btnClose"));
  btnClose->setGeometry(20 + kColumnWidth + 100, buttonsTop, 100, 30);
  btnGet->setAutoDefault(false);
  btnClose->setAutoDefault(false);
  ConnectGuarded(btnGet, &QPushButton::clicked, this, "TemplateOffset.ReadBtn", [this] { ReadOffsets(); });
  ConnectGuarded(btnClose, &QPushButton::clicked, this, "TemplateOffset.btnCloseClick", [this] { close(); });

  Panel4 = new TPanel(this);
  Panel4->setObjectName(QStringLiteral("Panel4"));
  Panel4->setText(QStringLiteral("读取中......"));
  Panel4->setGeometry(200, 200, 380, 70);
  pgbReading = new QProgressBar(Panel4);
  pgbReading->setObjectName(QStringLiteral("pgbReading"));
  pgbReading->setGeometry(10, 44, 360, 16);
  Panel4->hide();

  // Room for two columns: 30 + 780 = 810, with the second box from 410 to 800. A third family
  // would need a wider dialog.
  resize(3 * 10 + 2 * kColumnWidth, buttonsTop + 2 * btnGet->height());
}

// Searches child widgets at any depth, so edits inside the family boxes are found too. Callers use
// the result untested: the names have to be unique in the dialog and the same ones BuildRows gave
// the edits.
QLineEdit* TTemplateOffsetDialog::Edit(const char* name) const {
  return findChild<QLineEdit*>(QString::fromLatin1(name));
}

// Needs the rows and buttons of BuildRows, so the derived constructors call it once the base class
// is built.
void TTemplateOffsetDialog::InitLanguage() {
  const QString series = LangFileText(QStringLiteral("Lang_Series"));
  for (int f = 0; f < groups_.size(); ++f)
    // A language text cannot begin with a blank (the profile reader trims it), so the blank
    // between the family and the word comes from here.
    groups_[f]->setTitle(QString::fromLatin1(table_.families[f].prefix) + QLatin1Char(' ') + series);
  btnGet->setText(LangFileText(QStringLiteral("btnGet")));
  btnClose->setText(LangFileText(QStringLiteral("FormRTC_btnClose")));
  Panel4->setText(LangFileText(QStringLiteral("pnlReading")));
  const QString set = LangFileText(QStringLiteral("btnSet"));
  for (QPushButton* button : setButtons_) button->setText(set);
}

// On false the user has already been told. SendOffsets stops then, while the handler for a
// finished edit ignores the result.
bool TTemplateOffsetDialog::CheckValue(QLineEdit* edit) {
  if (testdlg::ClampNumberEdit(edit, -kOffsetLimit, kOffsetLimit)) return true;
  BoxRequest box;
  box.text = testdlg::NotANumberText(edit->text());
  ShowBox(box);
  return false;
}

void TTemplateOffsetDialog::SetTemplate(int index) {
  const TemplateRow& row = table_.templates.at(index);
  SendOffsets({index}, Edit(row.xEdit), Edit(row.yEdit));
}

// One X and Y pair goes to each template of the family. The templates' own edits are not changed
// by this and show the new values only after a read.
void TTemplateOffsetDialog::SetFamily(int family) {
  std::vector<int> templates;
  for (int i = 0; i < static_cast<int>(table_.templates.size()); ++i)
    if (table_.templates[i].family == family) templates.push_back(i);
  const FamilyRow& row = table_.families.at(family);
  SendOffsets(templates, Edit(row.xEdit), Edit(row.yEdit));
}

// Shared by the single and the family buttons: one port session covers the whole list, and one box
// at the end reports the result for all of it.
void TTemplateOffsetDialog::SendOffsets(const std::vector<int>& templates, QLineEdit* x, QLineEdit* y) {
  if (Reading()) return;
  try {
    // The values are checked before the port opens: a text that is not a number sends nothing.
    if (!CheckValue(x) || !CheckValue(y)) return;
    TDevPrt* dev = Channel();
    if (!dev) return;
    TPortSession port(PortBox::Show, PortRoute::Channel);
    if (!port) return;
    bool written = true;
    for (int i : templates) {
      const TemplateRow& row = table_.templates[i];
      const QString offset =
          QString::fromLatin1(row.name) + QLatin1Char(';') + x->text() + QLatin1Char(';') + y->text();
      // SetVal stands left of && so that it still runs after an earlier failure: the remaining
      // templates are sent, and written stays false once one call has failed.
      written = dev->SetVal(kTemplateName, QString::fromLatin1(row.layout)) == 0 && written;
      written = dev->SetVal(kTemplateOffsetName, offset) == 0 && written;
    }
    // Closed before the result is shown, so the port is not held while a box waits for the user.
    port.Close();
    if (written)
      GlobalInfoBox(testdlg::SetSuccessText());
    else
      ShowErrorBox(gTxt_Err_WriteData);
  } catch (const std::exception& e) {
    GlobalInfoBox(BreakDownText(QString::fromUtf8(e.what())));
  }
}

// btnClose is left enabled, so a read can be broken off.
void TTemplateOffsetDialog::SetBusy(bool busy) {
  btnGet->setEnabled(!busy);
  for (QPushButton* button : setButtons_) button->setEnabled(!busy);
}

void TTemplateOffsetDialog::ReadOffsets() {
  if (Reading()) return;
  // Taken before anything changes on screen: if the printer is in use, the dialog stays as it was.
  // The claim then moves into the worker, which holds it until its run ends.
  PrinterClaim claim = TPrinterClaim::Try();
  if (!claim) return;
  try {
    // The worker gets its own list of layout names and so has no need to touch the dialog's table
    // from its thread.
    std::vector<QByteArray> layouts;
    for (const TemplateRow& row : table_.templates) layouts.emplace_back(row.layout);
    reader_ = std::make_unique<TOffsetReader>(std::move(layouts), std::move(claim));
    failures_.clear();
    openFailed_ = false;
    Panel4->show();
    pgbReading->setMaximum(static_cast<int>(table_.templates.size()));
    pgbReading->setValue(0);
    SetBusy(true);
    TOffsetReader* reader = reader_.get();
    WatchWorkerEnd(reader);
    WorkerTakesLangTexts(reader);
    // The reports come from the worker's thread: each runs here, on this dialog's thread, queued.
    ConnectGuarded(reader, &TOffsetReader::opened, this, "TemplateOffset.Opened",
                   [this](bool ok, const QString& error) { OnOpened(ok, error); });
    ConnectGuarded(reader, &TOffsetReader::progress, this, "TemplateOffset.Progress",
                   [this](int position) { pgbReading->setValue(position); });
    ConnectGuarded(reader, &TOffsetReader::templateRead, this, "TemplateOffset.TemplateRead",
                   [this](int index, const QStringList& pieces) { OnTemplateRead(index, pieces); });
    ConnectGuarded(reader, &TOffsetReader::finishedReading, this, "TemplateOffset.ReadFinished",
                   [this](const QString& error) { OnReadFinished(error); });
    // Started last: a signal sent before its connection exists is lost, and without
    // finishedReading the dialog would stay busy. It also means the handler below does not destroy
    // a running thread.
    reader->start();
  } catch (const std::exception& e) {
    reader_.reset();
    SetBusy(false);
    Panel4->hide();
    GlobalInfoBox(BreakDownText(QString::fromUtf8(e.what())));
  }
}

void TTemplateOffsetDialog::OnOpened(bool ok, const QString& errorText) {
  if (ok) {
    Panel4->move(200, 200);
    Panel4->raise();
    return;
  }
  // Set before the box is shown, so that OnReadFinished, even if it runs while the box is open,
  // adds no second error. Panel and buttons are left to OnReadFinished.
  openFailed_ = true;
  ShowErrorBox(errorText.isEmpty() ? gTxt_Err_OpenPort : errorText);
}

void TTemplateOffsetDialog::OnTemplateRead(int index, const QStringList& pieces) {
  // The values go to the registered window, which need not be the one that reads. Once that window
  // is destroyed the result is dropped.
  TTemplateOffsetDialog* target = ReadTarget();
  if (!target) return;
  const TemplateRow& row = table_.templates.at(index);
  QLineEdit* x = target->Edit(row.xEdit);
  QLineEdit* y = target->Edit(row.yEdit);
  // Pieces beyond the second are ignored.
  if (pieces.size() >= 2) {
    x->setText(pieces.at(0));
    y->setText(pieces.at(1));
    return;
  }
  // Zeros replace the old texts, so that a stale offset is not mistaken for one just read. The
  // failure is collected here and shown once, at the end of the read.
  x->setText(QStringLiteral("0"));
  y->setText(QStringLiteral("0"));
  failures_ += target->TemplateLabel(index)->text() + gTxt_Err_ReadData + QStringLiteral("\r\n");
}

void TTemplateOffsetDialog::OnReadFinished(const QString& closeErrorText) {
  // The worker's last signal: it is on its way out.
  if (reader_ && !WaitWorkersWithin({reader_.get()}, nullptr, kWorkerStopDeadlineMs, "TTemplateOffsetDialog.read"))
    DetachWorkers({reader_.release()}, {}, "TTemplateOffsetDialog.read");
  // Does nothing when the worker was released above; otherwise deletes the ended thread.
  reader_.reset();
  Panel4->hide();
  SetBusy(false);
  // A user who is closing the dialog is spared the list of failed templates, but an error of the
  // port's close is still shown.
  if (!failures_.isEmpty() && !closeWhenRead_)
    GlobalInfoBox(LangText(QStringLiteral("Lang_Word_BreakDown")) + QStringLiteral(" \r\n") + failures_ +
                QLatin1String(kErrorTag));
  if (!closeErrorText.isEmpty() && !openFailed_) ShowErrorBox(closeErrorText);
  // Carries out the close that closeEvent or reject put off, now that reader_ is empty.
  if (closeWhenRead_) done(QDialog::Rejected);
}

void TTemplateOffsetDialog::closeEvent(QCloseEvent* event) {
  if (Reading()) {
    // Closed once the worker has ended; it stops after the template it is reading.
    closeWhenRead_ = true;
    reader_->requestInterruption();
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

// Esc comes here without a close event, so the delay of closeEvent is needed here too.
void TTemplateOffsetDialog::reject() {
  if (Reading()) {
    closeWhenRead_ = true;
    reader_->requestInterruption();
    return;
  }
  QDialog::reject();
}

}  // namespace offsets

// ---- The two dialogs ----

namespace {
// One target per form class, shared by its instances. QPointer turns null when the form is
// destroyed, so a late result finds no window instead of a dangling one.
QPointer<TForm12> gForm12ReadTarget;
QPointer<TForm22> gForm22ReadTarget;
}  // namespace

TForm12::TForm12(QWidget* parent) : TTemplateOffsetDialog(offsets::Form12Table(), parent) {
  InitLanguage();
  setWindowTitle(LangFileText(QStringLiteral("btnSlashHeight")));
  // BuildRows computed the size from the rows; here the height is raised to at least 500 and the
  // width kept.
  resize(width(), std::max(height(), 500));
  if (gKotugiVar) gKotugiVar->SetDialogBorder(this);
}

// Has to be called before a read: with no target set, OnTemplateRead drops the values. Null clears
// the target.
void TForm12::SetReadTargetForm(TForm12* form) {
  gForm12ReadTarget = form;
}

offsets::TTemplateOffsetDialog* TForm12::ReadTarget() const {
  return gForm12ReadTarget.data();
}

// Keeps the height BuildRows computed, with no minimum of its own.
TForm22::TForm22(QWidget* parent) : TTemplateOffsetDialog(offsets::Form22Table(), parent) {
  InitLanguage();
  setWindowTitle(LangFileText(QStringLiteral("btnSlashHeight")));
  if (gKotugiVar) gKotugiVar->SetDialogBorder(this);
}

void TForm22::SetReadTargetForm(TForm22* form) {
  gForm22ReadTarget = form;
}

offsets::TTemplateOffsetDialog* TForm22::ReadTarget() const {
  return gForm22ReadTarget.data();
}
