#include "parameters/ParamPage.h"

#include "app/WorkerStop.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

#include "app/GuardedCall.h"
#include "app/WorkerStop.h"
#include "app/mdlGlobalVar.h"
#include "parameters/NetworkGroups.h"
#include "parameters/ParamSync.h"
#include "parameters/ParamWorkers.h"
#include "parameters/ParameterServices.h"
#include "parameters/PrinterLanguage.h"
#include "parameters/SerialBtGroups.h"
#include "printer/FTNClass.h"
#include "printer/mdlDevPrt.h"
#include "printer/mdlKotugiVar.h"

namespace {

// Key filters of the page's edits (property "gemParamKeys").
enum KeyFilter {
  kNoFilter = 0,
  kDigits = 1,        // CheckNumber: digits, Backspace, Enter, Delete
  kSignedDigits = 2,  // CheckImportNumber_ / txt2HorizontalOffsetKeyPress: the same and the minus sign
  kAlnum = 3,         // CheckImportNumber: Backspace, digits, ASCII letters
  kLength = 4,        // a length: Backspace, digits, and in inch mode the decimal separator
};

const char* const kKeyProperty = "gemParamKeys";
const char* const kClampProperty = "gemParamClamp";

bool IsAsciiDigit(QChar ch) {
  return ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
}

}  // namespace

TParamPage::TParamPage(QWidget& form, std::unique_ptr<TParamHost> host)
    : QObject(&form), form_(form), host_(std::move(host)), shell_(host_->Shell()) {
  setObjectName(QStringLiteral("paramPage"));
  BuildControls();
  ConnectControls();
  new TNetworkGroups(*this);
  new TPrinterLanguagePart(*this);
  new TSerialBtGroups(*this);
  // After the parts, which build the language tabs' edits.
  BindKeyFilters();
}

TParamPage::~TParamPage() {
  // Left to the worker keeper, the page goes only once its workers have ended.
  if (!detached_) StopWorkers();
  ForgetAbandoned(this);
}

TParamPage* TParamPage::Of(QWidget& form) {
  return form.findChild<TParamPage*>(QStringLiteral("paramPage"), Qt::FindDirectChildrenOnly);
}

const TParamShellWidgets& TParamPage::Shell() const {
  static const TParamShellWidgets kNone;
  return shell_ ? shell_->w : kNone;
}

void TParamPage::Ui(const std::function<void()>& fn) {
  // What the read-all's worker hands over is a step of its run (the worker waits for it).
  RunSynchronised(this, [&] {
    const TRunScope scope(readClaim_);
    fn();
  });
}

QCheckBox* TParamPage::Box(const char* name) const {
  return form_.findChild<QCheckBox*>(QString::fromLatin1(name));
}

bool TParamPage::Ticked(const char* name) const {
  bool ticked = false;
  const_cast<TParamPage*>(this)->Ui([&] {
    QCheckBox* box = Box(name);
    ticked = box && box->isChecked();
  });
  return ticked;
}

TParamSnapshot TParamPage::TakeContext() {
  TParamSnapshot x;
  x.generation = gCmdGeneration;
  x.permission = gPermissionValue;
  x.access = static_cast<uint8_t>(gAccessLevel);
  QString shown, canonical;
  host_->GetSelectedModelNames(shown, canonical);
  x.model = gKotugiVar ? gKotugiVar->GetPrtModel() : gCurrentFtnModel.value();
  x.shownModel = shown;
  x.storeFactoryMode = gKotugiVar && gKotugiVar->FactoryMode;
  x.debug = DebugModeOn();
  bool style1 = false, style2 = false;
  host_->GetReprintAfterErrorSupport(style1, style2);
  x.reprintSupported = style1 || style2;
  x.length = host_->LengthContext();
  return x;
}

void TParamPage::ConnectControls() {
  auto click = [this](QPushButton* button, const char* tag, std::function<void()> handler) {
    if (!button) return;
    ConnectGuarded(button, &QPushButton::clicked, this, tag, [handler] { handler(); });
  };
  click(Shell().btnGet, "frmSetTool.btnGetClick", [this] { btnGetClick(); });
  click(Shell().btnSet, "frmSetTool.btnSetClick", [this] { btnSetClick(); });
  for (int i = 0; i < c.tabButtons.size(); ++i) {
    QPushButton* button = c.tabButtons[i];
    if (i % 2 == 0)
      click(button, "frmSetTool.readParam", [this, button] { readParam(button); });
    else
      click(button, "frmSetTool.SetParam", [this, button] { SetParam(button); });
  }
  auto activated = [this](QComboBox* combo, const char* tag, std::function<void()> handler) {
    if (!combo) return;
    ConnectGuarded(combo, &QComboBox::activated, this, tag, [handler] { handler(); });
  };
  activated(c.cmbPaperSensor, "frmSetTool.cmbPaperSensorChange", [this] { cmbPaperSensorChange(); });
  activated(c.cmbZPrintMode, "frmSetTool.cmbZPrintModeChange", [this] { cmbZPrintModeChange(); });
  activated(c.cmbCutterType, "frmSetTool.cmbCutterTypeChange", [this] { cmbCutterTypeChange(); });
  activated(c.cmbProtocol, "frmSetTool.cmbProtocolChange", [this] { UpdateDensityRange(); });

  // Every change of a box's tick runs its click handler: the Bluetooth MAC box its own, the others
  // the shared one, which acts only for the Ethernet MAC box.
  for (const QPointer<QCheckBox>& box : rwBoxes) {
    if (!box) continue;
    QCheckBox* b = box;
    if (b->objectName() == QLatin1String("chkRwFlag_BtMacAddr")) {
      ConnectGuarded(b, &QCheckBox::toggled, this, "frmSetTool.chkRwFlag_BtMacAddrClick",
                     [this](bool on) { SetBtMacEditable(on); });
    } else {
      ConnectGuarded(b, &QCheckBox::toggled, this, "frmSetTool.chkRwFlag_EthMacAddrClick", [this, b](bool on) {
        if (b->objectName() == QLatin1String("chkRwFlag_EthMacAddr")) SetEthMacEditable(on);
      });
    }
  }
}

void TParamPage::BindKeyFilters() {
  const auto bind = [this](QLineEdit* edit, int filter, bool clamp) {
    if (!edit) return;
    if (filter != kNoFilter) edit->setProperty(kKeyProperty, filter);
    if (clamp) edit->setProperty(kClampProperty, true);
    edit->installEventFilter(this);
  };
  for (QLineEdit* e : {c.txtDensity.data(), c.txtl2Density.data(), c.txt2BuzzerVolume.data(),
                       c.txtDetectNumber.data(), c.txt2HeatTime.data(), c.txtport.data()})
    bind(e, kDigits, true);
  for (QLineEdit* e : {c.txt2HorizontalOffset.data(), c.txt2VerticalOffset.data()})
    bind(e, kSignedDigits, true);
  for (QLineEdit* e : {c.txtMaxiMumLen.data(), c.txt2PageWidth.data()}) bind(e, kLength, false);
  for (QLineEdit* e : {c.txt2PrintHeight.data(), c.txt2PaperHeight.data()}) bind(e, kLength, true);
  bind(c.txtRFIDMilleage, kAlnum, true);
  // The shell filters the keys of these; the page adds the clamp when they are left.
  bind(Shell().txtTearOff, kNoFilter, true);
  bind(Shell().txtZLabelTop, kNoFilter, true);
  // The language tabs' edits.
  const auto named = [this](const char* name) { return form_.findChild<QLineEdit*>(QString::fromLatin1(name)); };
  bind(named("txtZLeftPosition"), kAlnum, true);
  for (const char* name : {"txtDColumnOffse", "txtDRowOffset"}) bind(named(name), kSignedDigits, false);
  for (const char* name : {"txtZPrintWidth", "txtDLabelWidth"}) bind(named(name), kLength, false);
}

bool TParamPage::eventFilter(QObject* watched, QEvent* event) {
  auto* edit = qobject_cast<QLineEdit*>(watched);
  if (!edit) return QObject::eventFilter(watched, event);
  if (event->type() == QEvent::FocusOut && edit->property(kClampProperty).toBool()) {
    Guarded("frmSetTool.CheckValue", [&] { CheckValue(edit); });
    return false;
  }
  if (event->type() != QEvent::KeyPress) return false;
  const int filter = edit->property(kKeyProperty).toInt();
  if (filter == kNoFilter) return false;
  const QString text = static_cast<QKeyEvent*>(event)->text();
  // Keys without a character (arrows, Home, End) move the cursor and are never filtered.
  if (text.isEmpty()) return false;
  const QChar ch = text.at(0);
  const ushort u = ch.unicode();
  bool accept = false;
  switch (filter) {
    case kDigits:
      accept = IsAsciiDigit(ch) || u == 8 || u == 13 || u == 127;
      break;
    case kSignedDigits:
      accept = IsAsciiDigit(ch) || u == 8 || u == 13 || u == 127 || ch == QLatin1Char('-');
      break;
    case kAlnum:
      accept = TKotugiVar::IsAlnumKey(ch);
      break;
    case kLength: {
      const bool inch = host_->LengthContext().unit == QLatin1String("Inch");
      const QString separator = QLocale().decimalPoint();
      accept = IsAsciiDigit(ch) || u == 8 ||
               (inch && (QString(ch) == separator || ch == QLatin1Char('.')) && !edit->text().contains(ch));
      break;
    }
    default:
      accept = true;
  }
  return !accept;
}

// ---- Write-enable list ----

void TParamPage::RegisterRwFlags(QList<TTyp_RwFlag*>& list) {
  for (const QPointer<QCheckBox>& box : rwBoxes) {
    auto* flag = new TTyp_RwFlag;
    flag->CheckBox = box;
    list.append(flag);
  }
}

namespace {

// The edits opened or closed together: made writable or read-only, and enabled or disabled (they
// start disabled, and the write sends a MAC only from enabled edits).
void SetEditsEditable(const QList<QLineEdit*>& edits, bool editable) {
  for (QLineEdit* edit : edits) {
    if (!edit) continue;
    edit->setReadOnly(!editable);
    if (gKotugiVar) {
      // The store's two colours: the window colour for an edit the user may change, the button face
      // for one he may not.
      QPalette pal = edit->palette();
      pal.setColor(QPalette::Base, editable ? gKotugiVar->EditColour : gKotugiVar->ReadOnlyEditColour);
      edit->setPalette(pal);
    }
  }
  for (QLineEdit* edit : edits)
    if (edit) edit->setEnabled(editable);
}

}  // namespace

void TParamPage::SetEthMacEditable(bool editable) {
  // The shell's Ethernet MAC edits: the Ethernet tab's rows take them over under their own names.
  SetEditsEditable(Shell().EthMacEdits, editable);
}

void TParamPage::SetBtMacEditable(bool editable) {
  QList<QLineEdit*> edits;
  for (int i = 1; i <= 6; ++i) edits << form_.findChild<QLineEdit*>(QStringLiteral("txtBT_MAC%1").arg(i));
  SetEditsEditable(edits, editable);
}

// ---- Stop ----

void TParamPage::StopWorkers() {
  QList<QThread*> threads;
  if (reader_) threads << reader_.get();
  if (progress_) threads << progress_.get();
  if (StopWorkersServing(this, threads)) {
    if (reader_) reader_->Joined();
    if (progress_) progress_->Joined();
    reader_.reset();
    progress_.reset();
    return;
  }
  // A worker held up past the deadline: its calls to the window end at once, and the page, which
  // the worker still reads, lives on with it away from the window until it has ended.
  AbandonCalls(this);
  detached_ = true;
  DetachWorkers(threads, {this}, "TParamPage.StopWorkers");
  (void)reader_.release();
  (void)progress_.release();
}
