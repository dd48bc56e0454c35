/*
 * Fills rows of controls with a printer's identity texts and two switches, and sends the ticked
 * ones back. Construction builds the widgets and fixes the model, generation and permission; a
 * show then fills the pick lists from files before it reads over the port, so the lists are there
 * even when the port does not open. The prodline rules tell for a row whether its value travels as
 * a key or as a named text setting, and reads and writes branch on that carrier. A write checks
 * its input, then sends unlock, rows, switches, save and reset in that order, and the first failed
 * send throws and ends it. Items without a value gather in notSent_ and are named in the success
 * box.
 */
#include "parameters/ProductionLineDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QStyle>
#include <QVBoxLayout>
#include <stdexcept>
#include <utility>

#include "app/BoxSink.h"
#include "app/GuardedCall.h"
#include "app/LangFormat.h"
#include "app/LangSeam.h"
#include "app/mdlFunction.h"
#include "app/mdlGlobalFunc.h"
#include "app/mdlGlobalVar.h"
#include "parameters/PickListEditor.h"
#include "parameters/core/ParamMessages.h"
#include "printer/FTNClass.h"
#include "printer/FtnCatalogue.h"
#include "printer/PortOwner.h"
#include "printer/PrinterSession.h"
#include "printer/mdlDevPrt.h"
#include "printer/mdlKeyCmd.h"
#include "printer/mdlKotugiVar.h"
#include "printer/mdlPort.h"
#include "printer/mdlTextCmd.h"

namespace {

void ErrorText(const QString& text) {
  ShowErrorBox(text);
}

// A switch's notice reads as a caption: its row gives it the room of its whole text (the frame and
// the edit's own margin of 2 on each side).
void ShowNotice(QLineEdit* notice, const QString& text) {
  notice->setText(text);
  const int frame = notice->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, notice);
  // With a frame of 1 and a text 100 pixels wide this gives 100 + 2 * 3 + 2 = 108.
  notice->setMinimumWidth(notice->fontMetrics().horizontalAdvance(text) + 2 * (frame + 2) + 2);
}

// A send of the write that did not go out; ends the write with its failure box.
struct TWriteFailed : std::runtime_error {
  TWriteFailed() : std::runtime_error("write failed") {}
};

// Turns a failed send into an exception, so the write steps can stand one after the other and
// nothing after the failed one is sent. btnIPOKClick catches it.
void Need(bool sent) {
  if (!sent) throw TWriteFailed();
}

// A text read: the reply's text, and false when nothing at all came (no text and no byte).
bool ReadText(const TProdCarrier& c, QString& value) {
  int count = 0;
  value = c.twoReads ? GetValExTwoReads(c.name, count) : GetValEx(c.name, count);
  // An empty text with a count of 1 is a reply, and the row shows it as an empty value; an empty
  // text with a count of 0 is no reply.
  return !(value.isEmpty() && count <= 0);
}

// Fills the combo as a list of items only: nothing is chosen by the fill (an editable combo would
// take its first item), except the text it showed before when keepShown and the list still holds it.
void Fill(QComboBox* combo, const QStringList& items, bool clearFirst, bool keepShown) {
  const QString shown = combo->currentText();
  const int before = combo->currentIndex();
  if (clearFirst) combo->clear();
  combo->addItems(items);
  // With keepShown the old text is looked up in the new list, and -1 leaves the row without an
  // entry if it is gone. Without it a cleared list ends at -1, and a list that was only added to
  // goes back to the index it had.
  combo->setCurrentIndex(keepShown ? combo->findText(shown) : clearFirst ? -1 : before);
}

// Shows a value that came from the printer, adding it when the list does not hold it. The combo
// ends on a real entry even for an empty value, and WriteRow relies on that to tell an empty value
// from no value.
void SelectOrAdd(QComboBox* combo, const QString& value, bool ignoreCase) {
  QStringList items;
  for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
  int index = prodline::MatchIndex(items, value, ignoreCase);
  if (index < 0) {
    combo->addItem(value);
    index = combo->count() - 1;
  }
  combo->setCurrentIndex(index);
}

}  // namespace

// Shows or hides the four controls together. The tick keeps its state, and the write goes by the
// tick, not by what is visible: a hidden row stays out because its tick starts unchecked and
// cannot be clicked.
void TForm5::Row::SetVisible(bool on) const {
  for (QWidget* w : {static_cast<QWidget*>(label), static_cast<QWidget*>(tick), static_cast<QWidget*>(combo),
                     static_cast<QWidget*>(edit)})
    w->setVisible(on);
}

// The ids given in the constructor are the result: 0 for disabled, 1 for enabled, and -1 while no
// button is checked.
int TForm5::SwitchGroup::Entry() const {
  return entries->checkedId();
}

// Takes 0 or 1. An id without a button, such as the -1 used for "not known", unchecks both, so
// Entry() gives -1 afterwards.
void TForm5::SwitchGroup::SetEntry(int entry) const {
  if (QAbstractButton* b = entries->button(entry)) {
    b->setChecked(true);
    return;
  }
  // No entry: an exclusive group lets no button go by itself.
  entries->setExclusive(false);
  for (QAbstractButton* b : entries->buttons()) b->setChecked(false);
  // Must be set back, or both buttons could be checked at once.
  entries->setExclusive(true);
}

TForm5::TForm5(QWidget* parent, const QString& folder) : QDialog(parent), folder_(folder) {
  setObjectName(QStringLiteral("Form5"));
  setModal(true);
  // These values hold for the life of the dialog: features, carriers and row visibility are all
  // judged by them, whatever model is picked in the combo later.
  ctx_.generation = gCmdGeneration;
  ctx_.model = AppliedModel();
  ctx_.permission = gPermissionValue == 1;
  access_ = static_cast<uint8_t>(gAccessLevel);

  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout();
  // The order must be that of TProdRow, because RowOf uses the enum value as the index into rows_.
  static const char* const names[6][5] = {
      {"lblModelName", "chkPrtName", "cmbZHeadClose", "btnZHeadClose"},
      {"lblFactoryName", "CheckBox1", "ComboBox1", "Button1"},
      {"lblPrinterName", "CheckBox2", "ComboBox2", "Button2"},
      {"lblHeadFilmManuFacturerName", "CheckBox3", "ComboBox3", "Button3"},
      {"lblScreenName", "CheckBox4", "ComboBox4", "Button4"},
      {"lblLCDName", "CheckBox5", "ComboBox5", "Button5"},
  };
  for (int i = 0; i < 6; ++i) {
    Row& r = rows_[i];
    r.label = new QLabel(this);
    r.label->setObjectName(QString::fromLatin1(names[i][0]));
    r.tick = new QCheckBox(this);
    r.tick->setObjectName(QString::fromLatin1(names[i][1]));
    r.combo = new QComboBox(this);
    r.combo->setObjectName(QString::fromLatin1(names[i][2]));
    r.combo->setEditable(true);
    // A typed text is still read through currentText(), but pressing Enter does not add it to the
    // list.
    r.combo->setInsertPolicy(QComboBox::NoInsert);
    r.combo->setMinimumWidth(220);
    r.edit = new QPushButton(this);
    r.edit->setObjectName(QString::fromLatin1(names[i][3]));
    grid->addWidget(r.tick, i, 0);
    grid->addWidget(r.label, i, 1);
    grid->addWidget(r.combo, i, 2);
    grid->addWidget(r.edit, i, 3);
  }
  txtSupport_PrtModelB = new QLineEdit(this);
  txtSupport_PrtModelB->setObjectName(QStringLiteral("txtSupport_PrtModelB"));
  txtSupport_PrtModelB->setReadOnly(true);
  grid->addWidget(txtSupport_PrtModelB, 6, 2);
  layout->addLayout(grid);

  auto makeSwitch = [this, layout](SwitchGroup& g, const char* group, const char* tick, const char* notice) {
    auto* row = new QHBoxLayout();
    g.tick = new QCheckBox(this);
    g.tick->setObjectName(QString::fromLatin1(tick));
    g.group = new QGroupBox(this);
    g.group->setObjectName(QString::fromLatin1(group));
    auto* inner = new QHBoxLayout(g.group);
    g.entries = new QButtonGroup(g.group);
    // The ids double as entry values: Entry() returns them and SetCaptions labels 0 as disabled
    // and 1 as enabled.
    for (int id = 0; id < 2; ++id) {
      auto* b = new QRadioButton(g.group);
      b->setObjectName(QString::fromLatin1(group) + QStringLiteral("_%1").arg(id));
      g.entries->addButton(b, id);
      inner->addWidget(b);
    }
    g.notice = new QLineEdit(this);
    g.notice->setObjectName(QString::fromLatin1(notice));
    row->addWidget(g.tick);
    row->addWidget(g.group, 1);
    row->addWidget(g.notice, 1);
    layout->addLayout(row);
  };
  makeSwitch(eth_, "gpbSW_Eth", "chkSW_Eth", "txtSupport_SW_Eth");
  makeSwitch(com_, "gpbSW_Com", "chkSW_Com", "txtSupport_SW_Com");

  auto* buttons = new QHBoxLayout();
  btnIPOK = new QPushButton(this);
  btnIPOK->setObjectName(QStringLiteral("btnIPOK"));
  btnIPCancel = new QPushButton(this);
  btnIPCancel->setObjectName(QStringLiteral("btnIPCancel"));
  buttons->addStretch(1);
  buttons->addWidget(btnIPOK);
  buttons->addWidget(btnIPCancel);
  layout->addLayout(buttons);

  ConnectGuarded(btnIPOK, &QPushButton::clicked, "Form5.btnIPOKClick", [this] { btnIPOKClick(); });
  ConnectGuarded(btnIPCancel, &QPushButton::clicked, "Form5.btnIPCancelClick", [this] { reject(); });
  // activated comes only from the user's choice, not from setCurrentIndex. The fills and reads can
  // therefore set these two combos without changing the switches or emptying the printer-name
  // list.
  ConnectGuarded(RowOf(TProdRow::Model).combo, &QComboBox::activated, "Form5.cmbZHeadCloseChange",
                 [this] { cmbZHeadCloseChange(); });
  ConnectGuarded(RowOf(TProdRow::Company).combo, &QComboBox::activated, "Form5.ComboBox1Change",
                 [this] { ComboBox1Change(); });
  static const char* const editTags[6] = {"Form5.btnZHeadCloseClick", "Form5.Button1Click",
                                          "Form5.Button3Click",       "Form5.Button4Click",
                                          "Form5.Button5Click",       "Form5.Button6Click"};
  for (int i = 0; i < 6; ++i) {
    // Captured by value, as the button is clicked long after the loop variable is gone.
    const auto row = static_cast<TProdRow>(i);
    ConnectGuarded(rows_[i].edit, &QPushButton::clicked, editTags[i], [this, row] { OpenEditor(row); });
  }
  for (TProdRow row : {TProdRow::PrinterName, TProdRow::HeadFilm, TProdRow::Screen, TProdRow::Logo})
    RowOf(row).combo->installEventFilter(this);
  // Comes last because it hides rows and sets captions on widgets that must exist by then.
  Guarded("Form5.FormCreate", [this] { FormCreate(); });
}

// Asks about the model fixed at construction. The list of models that the call also hands out is
// not needed here.
bool TForm5::Ftn(const QString& name) const {
  QString list;
  return IsFtnSupportedByModel(name, ctx_.model, list);
}

void TForm5::FormCreate() {
  if (!QFile::exists(File(prodline::kModelListFile))) EnsureFileExists(File(prodline::kModelListFile));
  FWriteTried = false;
  RowOf(TProdRow::Model).edit->show();
  // The switches are always part of a write.
  for (SwitchGroup* g : {&eth_, &com_}) {
    g->tick->setChecked(true);
    // The box stays checked and cannot be cleared, so the state of its group alone decides in
    // WriteSwitches whether a switch is offered.
    g->tick->setEnabled(false);
  }
  if (ctx_.generation != 1) RowOf(TProdRow::HeadFilm).SetVisible(false);
  RowOf(TProdRow::Screen).SetVisible(prodline::ScreenRowShown(ctx_));
  RowOf(TProdRow::Logo).SetVisible(false);
  SetCaptions();
}

void TForm5::SetCaptions() {
  setWindowTitle(LangText(QStringLiteral("lblSetPrinterParameters")));
  static const char* const labels[5] = {"lblModelName", "lblFactoryName", "lblPrinterName",
                                        "lblHeadFilmManuFacturerName", "lblScreenName"};
  // Covers five of the six rows; the Logo row is hidden in FormCreate and gets no captions.
  for (int i = 0; i < 5; ++i) {
    rows_[i].label->setText(LangText(QString::fromLatin1(labels[i])));
    rows_[i].edit->setText(LangText(QStringLiteral("lblEdit")));
  }
  eth_.group->setTitle(LangText(QStringLiteral("lblPrintEthernetInformation")));
  com_.group->setTitle(LangText(QStringLiteral("lblPrintSerialPortInformation")));
  for (SwitchGroup* g : {&eth_, &com_}) {
    g->entries->button(0)->setText(LangText(QStringLiteral("lblDisabled")));
    g->entries->button(1)->setText(LangText(QStringLiteral("lblEnabled")));
  }
  btnIPOK->setText(LangText(QStringLiteral("FormRTC_btnSetup")));
  btnIPCancel->setText(LangText(QStringLiteral("FormCOM_btnCancel")));
}

void TForm5::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A spontaneous show comes from the window system, for example when a minimized window is
  // restored. Reading again then would overwrite what the user has picked.
  if (event->spontaneous()) return;
  Guarded("Form5.FormShow", [this] { FormShow(); });
}

// Refills lists when the focus enters a row, so an edited file shows up without opening the dialog
// again. The event goes on to the base class in every case, so the combo still gets its focus.
bool TForm5::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    if (watched == RowOf(TProdRow::PrinterName).combo) {
      Guarded("Form5.ComboBox2Enter", [this] {
        // Only a notice: the focus still moves into the row.
        if (RowOf(TProdRow::Company).combo->currentText().isEmpty() && gGlobalVar)
          gGlobalVar->ShowInfo(QStringLiteral("选择打印机名称之前,请先选择厂家名称!"));
      });
    } else if (watched == RowOf(TProdRow::HeadFilm).combo) {
      Guarded("Form5.ComboBox3Enter", [this] {
        // Unlike the Screen and Logo rows, this one is refilled even when the file has no lines,
        // which leaves the list empty.
        FillFromFile(RowOf(TProdRow::HeadFilm).combo, prodline::kHeadFactoryFile,
                     prodline::TPickRead::EveryLine, true);
      });
    } else if (watched == RowOf(TProdRow::Screen).combo) {
      Guarded("Form5.ComboBox4Enter",
              [this] { RefillOnEnter(RowOf(TProdRow::Screen).combo, prodline::kScreenNameFile); });
    } else if (watched == RowOf(TProdRow::Logo).combo) {
      Guarded("Form5.ComboBox5Enter",
              [this] { RefillOnEnter(RowOf(TProdRow::Logo).combo, prodline::kLogoNameFile); });
    }
  }
  return QDialog::eventFilter(watched, event);
}

// A refill on entering the row keeps what the row showed when the list still holds it.
void TForm5::FillFromFile(QComboBox* combo, const char* file, prodline::TPickRead rule, bool clearFirst) {
  // clearFirst also stands for keepShown: a replaced list looks for the old text again, while a
  // list that is added to keeps its index.
  Fill(combo, prodline::ReadPickList(File(file), rule), clearFirst, clearFirst);
}

void TForm5::RefillOnEnter(QComboBox* combo, const char* file) {
  // A file without lines leaves the combo as it is; a refill would clear it, and with it a value
  // read from the printer.
  if (ReadTextFileLines(File(file)).isEmpty()) return;
  FillFromFile(combo, file, prodline::TPickRead::SkipBlankFirst, true);
}

// ---- Show ----

void TForm5::FormShow() {
  // A missing file fails to load like a broken one: the box says so and the dialog goes on.
  const QString icon = folder_ + QStringLiteral("icon/icon16.ico");
  const bool present = QFile::exists(icon);
  const QIcon loaded = present ? QIcon(icon) : QIcon();
  if (!present || loaded.isNull()) {
    if (gGlobalVar)
      gGlobalVar->ShowInfo(LangText(QStringLiteral("Lang_Word_BreakDown")) + QStringLiteral(" ") +
                           QStringLiteral("cannot load ") + icon +
                           QStringLiteral(" (ERRNO:20191009_174801)"));
  } else {
    setWindowIcon(loaded);
  }
  // Must come before LoadZHeadCloseList, which shows the notice again for a read-only model.
  txtSupport_PrtModelB->hide();
  const bool readOnly = prodline::IdentityReadOnly(ctx_.model);
  // With its tick disabled and unchecked, the model row can never be part of a write for such a
  // model.
  if (readOnly) {
    Row& m = RowOf(TProdRow::Model);
    m.tick->setEnabled(false);
    m.combo->setEnabled(false);
    m.edit->setEnabled(false);
  }
  RowOf(TProdRow::PrinterName).SetVisible(Ftn(FTNNo_PrtModel_0));
  LoadZHeadCloseList();
  // No entry until the printer tells one or the user picks one: "disabled" shown for a printer
  // that said nothing would switch its page off at the set.
  eth_.SetEntry(-1);
  com_.SetEntry(-1);
  // The lists go in before the printer is read, so a value that comes back can be matched with an
  // entry already there.
  FillFromFile(RowOf(TProdRow::HeadFilm).combo, prodline::kHeadFactoryFile, prodline::TPickRead::EveryLine,
               false);
  FillFromFile(RowOf(TProdRow::Company).combo, prodline::kManufacturerFile, prodline::TPickRead::EveryLine,
               false);

  // From here on the port is needed. When it does not open, the dialog stays usable with its lists
  // filled and the switches without an entry.
  TAcceptingPortHold hold;
  if (!hold.Open(true)) return;
  if (!ReadShowValues()) return;
}

// Steps of the show that need the port; false when a read failure ends them.
bool TForm5::ReadShowValues() {
  // For a model with this feature the row is left without an entry and the show goes on; a ticked
  // row with nothing typed or picked is then named in the end box and not sent.
  if (Ftn(FTNNo_PrtModelB_0_SupportStyle__01_IsN))
    RowOf(TProdRow::Model).combo->setCurrentIndex(-1);
  else if (!ReadRow(TProdRow::Model, RowOf(TProdRow::Model).combo, true, true))
    return false;
  // The result can be ignored: without failOnEmpty ReadRow returns true on every path.
  if (ctx_.generation == 1) ReadRow(TProdRow::HeadFilm, RowOf(TProdRow::HeadFilm).combo, false, false);
  if (!ReadRow(TProdRow::Company, RowOf(TProdRow::Company).combo, false, true)) return false;
  LoadPrinterList(true);
  if (prodline::ScreenRowShown(ctx_)) {
    QString value;
    const TProdCarrier c = prodline::ReadCarrier(TProdRow::Screen, ctx_);
    uint8_t ok = 0;
    if (c.kind == TProdCarrier::Text)
      ReadText(c, value);
    else if (c.kind == TProdCarrier::Key)
      GetKeyText(kKeyTypeText, ok, false, access_, c.keyId, prodline::kKeyTextSize, value);
    // An empty value adds no entry here, unlike in ReadRow, so a ticked Screen row left alone
    // counts as having nothing to send.
    if (!value.isEmpty()) SelectOrAdd(RowOf(TProdRow::Screen).combo, value, false);
  }
  if (ctx_.generation == 1) {
    QString value;
    uint8_t ok = 0;
    GetKeyText(kKeyTypeText, ok, false, access_, kKeyId_production_text_514, prodline::kKeyTextSize, value);
    if (!value.isEmpty()) SelectOrAdd(RowOf(TProdRow::Logo).combo, value, false);
  }
  // Last, so a failed read of Model or Company leaves both switches without an entry.
  ReadSwitches();
  return true;
}

// One row's read into its combo. failOnEmpty: a text read that brought nothing shows the read error
// and ends the show (false); a key read always counts as read.
bool TForm5::ReadRow(TProdRow row, QComboBox* combo, bool ignoreCase, bool failOnEmpty) {
  // A carrier that is neither key nor text means there is nothing to read: the combo stays
  // untouched and the row counts as read.
  const TProdCarrier c = prodline::ReadCarrier(row, ctx_);
  QString value;
  if (c.kind == TProdCarrier::Key) {
    uint8_t ok = 0;
    GetKeyText(kKeyTypeText, ok, false, access_, c.keyId, prodline::kKeyTextSize, value);
  } else if (c.kind == TProdCarrier::Text) {
    if (!ReadText(c, value) && failOnEmpty) {
      ErrorText(LangText(QStringLiteral("_Err_ReadData")));
      return false;
    }
  } else {
    return true;
  }
  // An empty reply with a positive count gets here too and becomes an empty entry, which WriteRow
  // sends back as it is.
  SelectOrAdd(combo, value, ignoreCase);
  return true;
}

// Serves the show as well as the return from the list editor, and so keeps the text shown if the
// file still holds it. For a read-only model it also brings up the notice below the rows.
void TForm5::LoadZHeadCloseList() {
  Fill(RowOf(TProdRow::Model).combo,
       prodline::ReadPickList(File(prodline::kModelListFile), prodline::TPickRead::NonEmptyLines), true,
       true);
  if (prodline::IdentityReadOnly(ctx_.model)) {
    txtSupport_PrtModelB->setText(LangText(QStringLiteral("Lang_All_00010023_11")));
    txtSupport_PrtModelB->show();
  }
}

// Refills the printer names for the manufacturer now shown, then reads the printer's own name into
// the row. Without a manufacturer it returns before the list is touched. A name picked earlier is
// dropped, and if the port does not open the row stays without an entry.
void TForm5::LoadPrinterList(bool openFlag) {
  const QString manufacturer = RowOf(TProdRow::Company).combo->currentText();
  if (manufacturer.isEmpty()) return;
  Fill(RowOf(TProdRow::PrinterName).combo,
       prodline::ReadPrinterNames(File(prodline::kPrinterListIni), manufacturer), true, false);
  ReadModelName(openFlag);
}

// Fills the PrinterName row, not the Model row. With openFlag false it opens no port itself, so
// the caller must have one open.
void TForm5::ReadModelName(bool openFlag) {
  TAcceptingPortHold hold;
  if (openFlag && !hold.Open(false)) return;
  // A read-only model has its name read even without the feature that shows the row.
  if (!Ftn(FTNNo_PrtModel_0) && !prodline::IdentityReadOnly(ctx_.model)) return;
  const TProdCarrier c = prodline::ReadCarrier(TProdRow::PrinterName, ctx_);
  QString value;
  if (c.kind == TProdCarrier::Key) {
    uint8_t ok = 0;
    GetKeyText(kKeyTypeText, ok, false, access_, c.keyId, prodline::kKeyTextSize, value);
  } else {
    if (!ReadText(c, value)) {
      ErrorText(LangText(QStringLiteral("_Err_ReadData")));
      return;
    }
    // Only a text reply is converted, by a rule that depends on the model; a key text is shown as
    // it came.
    value = prodline::PrinterNameFromReply(ctx_.model, value);
  }
  SelectOrAdd(RowOf(TProdRow::PrinterName).combo, value, false);
}

void TForm5::ReadSwitches() {
  ReadSwitch(eth_, true, FTNNo_SW_Eth_SupportStyle__01_IsN);
  ReadSwitch(com_, false, FTNNo_SW_Com_SupportStyle__01_IsN);
}

// Ends in one of three states: group disabled for a switch the model does not have, group enabled
// with entry 0 or 1, or group enabled without an entry when the printer told nothing.
void TForm5::ReadSwitch(SwitchGroup& g, bool ethernet, const QString& ftnIsN) {
  if (gGlobalFunc) gGlobalFunc->SetEditReadOnly(g.notice);
  g.notice->setReadOnly(true);
  if (Ftn(ftnIsN) || prodline::IdentityReadOnly(ctx_.model)) {
    ShowNotice(g.notice, LangText(QStringLiteral("Lang_All_00010023_11")));
    // WriteSwitches takes a disabled group as not offered and leaves it out of the write.
    g.group->setEnabled(false);
    return;
  }
  ShowNotice(g.notice, LangText(QStringLiteral("Lang_All_00010024_11")));
  g.group->setEnabled(true);
  // A switch the printer does not tell keeps no entry.
  int entry = -1;
  if (ctx_.generation == 1) {
    // One read of the word serves both switches.
    if (!switchWordAsked_) {
      // Set before the read, so a failed read is not repeated for the second switch or a later
      // show; switchWord_ then stays empty and both switches stay without an entry.
      switchWordAsked_ = true;
      uint8_t ok = 0;
      QByteArray bytes;
      GetKeyDWordBuf(kKeyTypeDWord, ok, false, access_, kKeyId_interface_switches, bytes);
      if (ok) switchWord_ = prodline::SwitchWordFromBytes(bytes);
    }
    // A word with only the Ethernet bit set gives entry 1 for Ethernet and entry 0 for the serial
    // port.
    if (switchWord_)
      entry = (*switchWord_ & (ethernet ? prodline::kSwitchBitEth : prodline::kSwitchBitCom)) ? 1 : 0;
  } else {
    int count = 0;
    const QByteArray name = ethernet ? prodline::EthSwitchSetting(ctx_.model) : prodline::ComSwitchSetting();
    const QString reply = GetValEx(name, count);
    // An empty reply with a positive count is still judged by SwitchReplyOn; only a reply with
    // neither text nor count leaves -1.
    if (!reply.isEmpty() || count > 0) entry = prodline::SwitchReplyOn(ctx_.model, ethernet, reply) ? 1 : 0;
  }
  g.SetEntry(entry);
}

// ---- Write ----

void TForm5::btnIPOKClick() {
  const Row& name = RowOf(TProdRow::PrinterName);
  if (name.tick->isChecked() && name.combo->currentText().isEmpty()) {
    ErrorText(QStringLiteral("打印机名称不能为空！"));
    return;
  }
  if (!KeyTextsFit()) return;
  // Set before the port is opened, so the opener probes the port even when the opening or a send
  // fails.
  FWriteTried = true;
  try {
    TAcceptingPortHold hold;
    if (!hold.Open(true)) return;
    WriteRows();
    // Closed before the success box, so the port is not held while the box waits for the user. It
    // stands inside the try, so an error thrown here also counts as a failed write.
    hold.Close();
  } catch (const std::exception&) {
    // A send that did not go out, or any other error on the way: what went before stays written.
    ErrorText(QStringLiteral("设置失败！"));
    return;
  }
  BoxRequest box;
  box.kind = BoxKind::Info;
  box.title = LangText(QStringLiteral("_MSG_Title_Message"));
  // With two items left out the box shows three lines: the success text and one line for each
  // item.
  box.text = (QStringList{QStringLiteral("设置成功！")} + notSent_).join(QStringLiteral("\r\n"));
  ShowBox(box);
}

bool TForm5::Written(TProdRow row) const {
  const Row& r = rows_[static_cast<int>(row)];
  if (row == TProdRow::PrinterName) return Ftn(FTNNo_PrtModel_0) && r.tick->isChecked();
  return r.tick->isChecked();
}

// A key text longer than its frame would reach the printer cut (in a two-byte code page with half a
// character) and the box say it was set: every row to be written is checked before anything goes,
// and each one too long is named.
bool TForm5::KeyTextsFit() const {
  QString lines;
  for (const TProdRow row : {TProdRow::Model, TProdRow::Company, TProdRow::PrinterName, TProdRow::HeadFilm,
                             TProdRow::Screen, TProdRow::Logo}) {
    const Row& r = rows_[static_cast<int>(row)];
    // Only key texts have the fixed size; a row sent as a text setting is not measured here.
    if (!Written(row) || prodline::WriteCarrier(row, ctx_).kind != TProdCarrier::Key) continue;
    if (!KeyTextFits(r.combo->currentText(), prodline::kKeyTextSize))
      lines += KeyTextTooLongLine(r.label->text(), prodline::kKeyTextSize);
  }
  if (lines.isEmpty()) return true;
  ErrorText(lines.trimmed());
  return false;
}

// Runs with the port open. A failed step throws, so neither the save nor the reset is sent after
// it, though the values before it have gone out.
void TForm5::WriteRows() {
  // A second press of the set button must not name the items of the first again.
  notSent_.clear();
  uint8_t ok = 0;
  // The unlock goes out only at access level 0: generation 1 at level 0 sends it, generation 1 at
  // level 1 does not, and other generations also need the feature.
  if ((ctx_.generation == 1 || Ftn(FTNNo_DO_unlock_para__01_IsY)) && gAccessLevel == 0)
    Need(KeyDo(kKeyTypeWord, ok, false, QByteArray(kKeyDo_unlock_para)) == 0 && ok == 1);
  if (RowOf(TProdRow::HeadFilm).tick->isChecked()) WriteRow(TProdRow::HeadFilm);
  if (RowOf(TProdRow::Screen).tick->isChecked()) WriteRow(TProdRow::Screen);
  if (RowOf(TProdRow::Logo).tick->isChecked()) WriteRow(TProdRow::Logo);
  WriteCompany();
  WritePrinterName();
  WriteModel();
  WriteSwitches();
  // Follows the rows and switches, so that the save comes after the last value and before the
  // reset. KeyDo must both return 0 and set ok to 1.
  Need(KeyDo(kKeyTypeWord, ok, false, QByteArray(kKeyDo_save_param_zone)) == 0 && ok == 1);
  // The reset leaves the port to this write's hold, which closes it after.
  Need(SendDoKeepOpen(QByteArray(kCmd_reset_printer)) == kCmdWritten);
}

void TForm5::WriteRow(TProdRow row) {
  const Row& r = RowOf(row);
  const QString text = r.combo->currentText();
  // A row with neither an entry (none read, none picked) nor a typed text has nothing to send;
  // an empty text the printer gave is its value and goes back as it came.
  if (r.combo->currentIndex() < 0 && text.isEmpty()) {
    notSent_ << FormatLangText(LangText(QStringLiteral("Lang_Param_NotWrittenEmpty")), {r.label->text()});
    return;
  }
  // The carrier for writing is asked for anew and need not be the one the row was read with. A row
  // whose carrier is neither key nor text sends nothing and is not named.
  const TProdCarrier c = prodline::WriteCarrier(row, ctx_);
  if (c.kind == TProdCarrier::Key) {
    uint8_t ok = 0;
    Need(SetKeyText(kKeyTypeText, ok, false, access_, c.keyId, text, false, prodline::kKeyTextSize) == 0 &&
         ok == 1);
  } else if (c.kind == TProdCarrier::Text) {
    Need(SetValTraced(c.name, text) == kCmdWritten);
  }
}

void TForm5::WriteCompany() {
  if (Written(TProdRow::Company)) WriteRow(TProdRow::Company);
}

void TForm5::WritePrinterName() {
  if (Written(TProdRow::PrinterName)) WriteRow(TProdRow::PrinterName);
}

void TForm5::WriteModel() {
  if (Written(TProdRow::Model)) WriteRow(TProdRow::Model);
}

// A switch is written only when its group was offered: a group the printer does not have shows no
// state of its own, and writing its "disabled" entry would switch the printer's page off. An offered
// switch without an entry (the printer told none, none was picked) is not written either, and the
// end box names it.
void TForm5::WriteSwitches() {
  const bool ethOffered = eth_.tick->isChecked() && eth_.group->isEnabled();
  const bool comOffered = com_.tick->isChecked() && com_.group->isEnabled();
  const bool ethUnknown = ethOffered && eth_.Entry() < 0;
  const bool comUnknown = comOffered && com_.Entry() < 0;
  const auto unknown = [this](const SwitchGroup& g) {
    notSent_ << FormatLangText(LangText(QStringLiteral("Lang_Param_NotWritten")), {g.group->title()});
  };
  if (ethUnknown) unknown(eth_);
  if (comUnknown) unknown(com_);
  if (ctx_.generation == 1) {
    // With neither switch offered no word is sent at all, and the bits in the printer stay as they
    // are.
    if (!ethOffered && !comOffered) return;
    // Both travel in one word: without the other's state the known one cannot go either.
    if (ethUnknown || comUnknown) {
      // Example: Ethernet is picked and the offered serial switch has no entry. The serial switch
      // is named above as not written, and here Ethernet is named as not written without it.
      for (const auto& [g, known] : {std::pair{&eth_, ethOffered && !ethUnknown}, std::pair{&com_, comOffered && !comUnknown}})
        if (known)
          notSent_ << FormatLangText(LangText(QStringLiteral("Lang_Param_NotWrittenWithout")),
                                     {g->group->title(), (g == &eth_ ? com_ : eth_).group->title()});
      return;
    }
    // A switch that was not offered stays empty, so SwitchWordToWrite can tell it from one that is
    // to be off.
    std::optional<bool> eth, com;
    if (ethOffered) eth = eth_.Entry() == 1;
    if (comOffered) com = com_.Entry() == 1;
    const uint32_t word = prodline::SwitchWordToWrite(switchWord_, eth, com);
    uint8_t ok = 0;
    Need(SetKeyDWordBytes(kKeyTypeDWord, ok, false, access_, kKeyId_interface_switches,
                          prodline::SwitchWordBytes(word)) == 0 &&
         ok == 1);
    return;
  }
  // Called only for switches with an entry, so "off" stands for entry 0 and not for -1.
  const auto word = [](const SwitchGroup& g) {
    return g.Entry() == 1 ? QStringLiteral("on") : QStringLiteral("off");
  };
  // Each switch has its own setting here, so one without an entry does not hold back the other.
  if (ethOffered && !ethUnknown)
    Need(SetValTraced(prodline::EthSwitchSetting(ctx_.model), word(eth_)) == kCmdWritten);
  if (comOffered && !comUnknown) Need(SetValTraced(prodline::ComSwitchSetting(), word(com_)) == kCmdWritten);
}

// ---- Row events ----

void TForm5::cmbZHeadCloseChange() {
  bool supported = false;
  if (gKotugiVar)
    supported =
        gKotugiVar->IsFtnSupportedByModel(FTNNo_ZHeadClose, RowOf(TProdRow::Model).combo->currentText());
  eth_.SetEntry(supported ? 1 : 0);
  com_.SetEntry(supported ? 1 : 0);
}

// Lists the names of the newly picked manufacturer and leaves the row without an entry. Unlike
// LoadPrinterList it does not read the printer, whose name may belong to another manufacturer.
void TForm5::ComboBox1Change() {
  Fill(RowOf(TProdRow::PrinterName).combo,
       prodline::ReadPrinterNames(File(prodline::kPrinterListIni),
                                  RowOf(TProdRow::Company).combo->currentText()),
       true, false);
}

// Runs the list editor for one row and waits until it closes. The row's list is then loaded again
// whatever the editor returned.
void TForm5::OpenEditor(TProdRow row) {
  static const char* const labels[6] = {"lblModelName",   "lblFactoryName",
                                        "lblPrinterName", "lblHeadFilmManuFacturerName",
                                        "lblScreenName",  "lblLCDName"};
  TForm4 editor(this, folder_);
  editor.FListKind = LangText(QString::fromLatin1(labels[static_cast<int>(row)]));
  // Printer names are kept by manufacturer, so that row passes the Company text; the others pass
  // their own.
  editor.FManufacturer = row == TProdRow::PrinterName ? RowOf(TProdRow::Company).combo->currentText()
                                                      : RowOf(row).combo->currentText();
  editor.exec();
  switch (row) {
    case TProdRow::Model:
      LoadZHeadCloseList();
      break;
    case TProdRow::Company: {
      Fill(RowOf(TProdRow::Company).combo,
           prodline::ReadPickList(File(prodline::kManufacturerFile), prodline::TPickRead::EveryLine), true,
           true);
      // The names belong to a manufacturer whose entry may have changed, so the list stays empty
      // until a manufacturer is picked or the names are loaded again.
      RowOf(TProdRow::PrinterName).combo->clear();
      break;
    }
    case TProdRow::PrinterName:
      // Also reads the printer's name over the port, which replaces a text typed in the row.
      LoadPrinterList(true);
      break;
    case TProdRow::Logo:
      RefillOnEnter(RowOf(TProdRow::Logo).combo, prodline::kLogoNameFile);
      break;
    case TProdRow::HeadFilm:
    case TProdRow::Screen:
      break;  // refilled on their next entry
  }
}
