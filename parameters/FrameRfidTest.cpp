/*
 * Lets the user read and set a printer's RFID powers and position offset, start a calibration and
 * read a tag. The get and set buttons of the three stored items share ReadItem and SetItem, which
 * differ per item only in the command name, the edit and whether the power range applies. The tag
 * read has its own path: it checks the length, drops leftover bytes, writes a request, waits and
 * then collects the raw reply. Input is held in two stages, since CheckValue corrects a number
 * when its edit is left and the click handlers check again before a port is opened.
 */
#include "parameters/FrameRfidTest.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/GuardedCall.h"
#include "app/LangFormat.h"
#include "app/LangRoutines.h"
#include "app/LangSeam.h"
#include "app/editions/mdlOemClass.h"
#include "app/mdlGlobalVar.h"
#include "parameters/FeatureParts.h"
#include "platform/Clock.h"
#include "printer/PortOwner.h"
#include "printer/mdlDevPrt.h"

namespace {

// The constructor shows these limits as fixed texts, "(0~27)" and "(2~12)", so a change here needs
// those captions changed too.
constexpr int kPowerHigh = 27;
constexpr int kLengthLow = 2;
constexpr int kLengthHigh = 12;
// The module answers a tag read on its own time; the reply is read once this has passed.
constexpr int kTagReadWaitMs = 1000;
// The most that one drop discards; a longer leftover would still have bytes waiting.
constexpr uint32_t kStaleBytes = 32;
constexpr uint32_t kTagReplyBytes = 256;

const QByteArray kCalibrate = QByteArrayLiteral("\"rfid_calibrate\"");
const QByteArray kPosOffset = QByteArrayLiteral("\"rfid_pos_offset\"");
const QByteArray kReadPower = QByteArrayLiteral("\"rfid_read_power\"");
const QByteArray kWritePower = QByteArrayLiteral("\"rfid_write_power\"");
const QByteArray kTagRead = QByteArrayLiteral("\"rfid_wr\"");

// A whole decimal number (digits only, after trimming).
bool DigitsOnlyNumber(const QString& text, int& value) {
  // Stricter than toInt() alone, which would take a sign: "-1" and "+5" are refused here, while "
  // 12 " passes. The value is left untouched when this test fails.
  const QString t = text.trimmed();
  if (t.isEmpty()) return false;
  for (QChar c : t)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
  // Digits alone may still overflow an int, as in "99999999999"; toInt() then reports false.
  bool ok = false;
  value = t.toInt(&ok);
  return ok;
}

// A reply left over from an earlier exchange would be taken for this one's.
void DropStaleReply(TDevPrt& dev) {
  // The bytes and their count are thrown away; the read serves only to empty the channel, so it
  // has to come before the request whose reply is wanted.
  uint8_t buffer[kStaleBytes] = {};
  uint32_t count = 0;
  dev.ReadData(buffer, kStaleBytes, count);
}

// A caption beside its row's edit, with room for a second line centred on the edit.
QLabel* Label(QWidget* parent, const char* name, const QString& text, int left, int top, int width = 150) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setGeometry(left, top - 3, width, 30);
  label->setWordWrap(true);
  return label;
}

QLineEdit* Edit(QWidget* parent, const char* name, int left, int top, int width = 80) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setGeometry(left, top, width, 24);
  return edit;
}

QPushButton* Button(QWidget* parent, const char* name, int left, int top, int width = 80) {
  auto* button = new QPushButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  // Two higher and four taller than an edit, so both share the middle line at top + 12.
  button->setGeometry(left, top - 2, width, 28);
  button->setAutoDefault(false);
  return button;
}

}  // namespace

TfraRfidTest::TfraRfidTest(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("fraRfidTest"));
  resize(620, 230);
  // The running top of the current row: 10, 44, 84, 118, 152 and 192. The last button ends at 218,
  // inside the frame's 230.
  int top = 10;
  lblReadLength = Label(this, "lblReadLength", {}, 10, top);
  edtReadLength = Edit(this, "edtReadLength", 170, top, 60);
  edtReadLength->setText(QStringLiteral("12"));
  Label(this, "lblReadLengthRange", QStringLiteral("(2~12)"), 236, top, 60);
  cbxRfid = new QComboBox(this);
  cbxRfid->setObjectName(QStringLiteral("cbxRfid"));
  cbxRfid->setGeometry(300, top, 90, 24);
  btnRfid_Get = Button(this, "btnRfid_Get", 400, top);
  top += 34;
  edtRfid = Edit(this, "edtRfid", 10, top, 380);
  lblRfidLength = Label(this, "lblRfidLength", {}, 400, top, 130);
  lblRfidInputLength = Label(this, "lblRfidInputLength", {}, 534, top, 60);
  top += 40;
  lblReadPower = Label(this, "lblReadPower", {}, 10, top);
  edtReadPower = Edit(this, "edtReadPower", 170, top, 60);
  Label(this, "lblReadPowerRange", QStringLiteral("(0~27)"), 236, top, 60);
  btnReadPower_Get = Button(this, "btnReadPower_Get", 300, top);
  btnReadPower_Set = Button(this, "btnReadPower_Set", 386, top);
  top += 34;
  lblWritePower = Label(this, "lblWritePower", {}, 10, top);
  edtWritePower = Edit(this, "edtWritePower", 170, top, 60);
  Label(this, "lblWritePowerRange", QStringLiteral("(0~27)"), 236, top, 60);
  btnWritePower_Get = Button(this, "btnWritePower_Get", 300, top);
  btnWritePower_Set = Button(this, "btnWritePower_Set", 386, top);
  top += 34;
  lblPosOffset = Label(this, "lblPosOffset", {}, 10, top);
  edtPosOffset = Edit(this, "edtPosOffset", 170, top, 60);
  Label(this, "lblPosOffsetRange", QStringLiteral("(>=0)"), 236, top, 60);
  btnPosOffset_Get = Button(this, "btnPosOffset_Get", 300, top);
  btnPosOffset_Set = Button(this, "btnPosOffset_Set", 386, top);
  top += 40;
  btnCalibrate = Button(this, "btnCalibrate", 10, top, 200);

  // The edit is captured by value, so each connection keeps its own. editingFinished comes on
  // Enter or on losing the focus, which leaves a half-typed number alone.
  for (QLineEdit* edit : {edtReadLength, edtReadPower, edtWritePower, edtPosOffset}) {
    features::InstallKeyFilter(edit, &features::IsNumberKey);
    ConnectGuarded(edit, &QLineEdit::editingFinished, this, "TfraRfidTest.CheckValue",
                   [this, edit] { CheckValue(edit); });
  }
  // textChanged also fires for setText() and clear(), so the length display follows a tag read as
  // well as typing.
  ConnectGuarded(edtRfid, &QLineEdit::textChanged, this, "TfraRfidTest.edtRfidChange",
                 [this] { edtRfidChange(); });
  const struct {
    QPushButton* button;
    const char* tag;
    void (TfraRfidTest::*handler)();
  } handlers[] = {
      {btnCalibrate, "TfraRfidTest.btnCalibrateClick", &TfraRfidTest::btnCalibrateClick},
      {btnPosOffset_Get, "TfraRfidTest.btnPosOffset_GetClick", &TfraRfidTest::btnPosOffset_GetClick},
      {btnPosOffset_Set, "TfraRfidTest.btnPosOffset_SetClick", &TfraRfidTest::btnPosOffset_SetClick},
      {btnReadPower_Get, "TfraRfidTest.btnReadPower_GetClick", &TfraRfidTest::btnReadPower_GetClick},
      {btnReadPower_Set, "TfraRfidTest.btnReadPower_SetClick", &TfraRfidTest::btnReadPower_SetClick},
      {btnWritePower_Get, "TfraRfidTest.btnWritePower_GetClick", &TfraRfidTest::btnWritePower_GetClick},
      {btnWritePower_Set, "TfraRfidTest.btnWritePower_SetClick", &TfraRfidTest::btnWritePower_SetClick},
      {btnRfid_Get, "TfraRfidTest.btnRfid_GetClick", &TfraRfidTest::btnRfid_GetClick}};
  for (const auto& h : handlers) {
    // A copy, because the table is local to the constructor and the click comes long after it is
    // gone.
    auto handler = h.handler;
    ConnectGuarded(h.button, &QPushButton::clicked, this, h.tag, [this, handler] { (this->*handler)(); });
  }
  // Needs all the controls above to exist, as it writes to them without a null check.
  InitLanguage();
}

void TfraRfidTest::InitLanguage() {
  for (QPushButton* b : {btnRfid_Get, btnReadPower_Get, btnWritePower_Get, btnPosOffset_Get})
    b->setText(LangText(QStringLiteral("Lang_Word_Read")));
  for (QPushButton* b : {btnReadPower_Set, btnWritePower_Set, btnPosOffset_Set})
    b->setText(LangText(QStringLiteral("Lang_Word_Set")));
  lblReadLength->setText(LangText(QStringLiteral("FrameRfidTest_lblReadLength")));
  lblRfidLength->setText(LangText(QStringLiteral("FrameRfidTest_lblRfidLength")));
  lblReadPower->setText(LangText(QStringLiteral("FrameRfidTest_lblReadPower")));
  lblWritePower->setText(LangText(QStringLiteral("FrameRfidTest_lblWritePower")));
  lblPosOffset->setText(LangText(QStringLiteral("FrameRfidTest_lblPosOffset")));
  // In this case the calibration caption comes from the language file instead of the language
  // object.
  const bool selepaJapanese = EditionOwnTextsIn(gLangId);
  btnCalibrate->setText(selepaJapanese ? LangFileText(QStringLiteral("FrameRfidTest_btnCalibrate"))
                                       : LangText(QStringLiteral("Lang_All_00210216_18")));
  // Emptied first because this runs again on a language change and would otherwise double the
  // items. Their order has a meaning: btnRfid_GetClick picks the memory bank by index. Each run
  // also returns the choice to the first item.
  cbxRfid->clear();
  cbxRfid->addItem(LangText(QStringLiteral("Lang_All_00210216_12")));
  cbxRfid->addItem(LangText(QStringLiteral("Lang_All_00210216_13")));
  cbxRfid->setCurrentIndex(0);
}

void TfraRfidTest::ReadItem(const QByteArray& name, QLineEdit* edit, const char* tag) {
  features::RunTagged(tag, [&] {
    TDevPrt* dev = features::Channel();
    if (!dev) return;
    TPortSession port(PortBox::Show, PortRoute::Channel);
    if (!port) return;
    // Cleared only once the port is open, so a failed opening keeps the old value. After that a
    // failed read leaves the edit blank, and SetItem refuses a blank edit, so an outdated value
    // cannot be written back by mistake.
    edit->clear();
    DropStaleReply(*dev);
    int count = 0;
    QString reply;
    dev->GetVal(name, count, reply);
    // Zero bytes alone carry no value: they read as a failed read, not as an empty one.
    if (!reply.isEmpty())
      edit->setText(reply);
    else
      features::ShowInfoText(gTxt_Err_ReadData);
    port.Close();
  });
}

bool TfraRfidTest::PowerInRange(QLineEdit* edit) const {
  int value = -1;
  // No lower test is needed, since a text of digits cannot be negative: "0" and "27" pass, "28"
  // and "-1" do not. On failure the box is shown here, so the caller just returns.
  if (DigitsOnlyNumber(edit->text(), value) && value <= kPowerHigh) return true;
  features::ShowInfoText(FormatLangText(LangText(QStringLiteral("Lang_All_00210216_19")),
                                        {QStringLiteral("0"), QString::number(kPowerHigh)}));
  return false;
}

void TfraRfidTest::SetItem(const QByteArray& name, QLineEdit* edit, bool checkPower, const char* tag) {
  features::RunTagged(tag, [&] {
    // An empty edit holds no value to set (a read that brought nothing leaves it so); the box names
    // the item rather than a range.
    if (edit->text().trimmed().isEmpty()) {
      // The position offset is the fallback of this chain; another item sent through SetItem needs
      // its own branch, or the box would name the wrong one.
      const QLabel* label = edit == edtReadPower ? lblReadPower : edit == edtWritePower ? lblWritePower : lblPosOffset;
      features::ShowInfoText(
          FormatLangText(LangText(QStringLiteral("Lang_Param_NotWrittenEmpty")), {label->text()}));
      return;
    }
    // Checked before the port is opened, so a refused value never reaches the printer.
    if (checkPower && !PowerInRange(edit)) return;
    TDevPrt* dev = features::Channel();
    if (!dev) return;
    TPortSession port(PortBox::Show, PortRoute::Channel);
    if (!port) return;
    const int32_t written = dev->SetVal(name, edit->text());
    // The result is held in a local so that the session ends before either box opens.
    port.Close();
    if (written == 0)
      features::ShowSetSuccess();
    else
      features::ShowSetFailed();
  });
}

void TfraRfidTest::btnCalibrateClick() {
  features::RunTagged(" (TfraRfidTest.btnCalibrateClick)", [] {
    TDevPrt* dev = features::Channel();
    if (!dev) return;
    TPortSession port(PortBox::Show, PortRoute::Channel);
    if (!port) return;
    // This command has no value and no range to check, so it does not go through SetItem.
    const bool written = dev->SendDo(kCalibrate, false);
    port.Close();
    // Success only for a command that reached the printer.
    if (written)
      features::ShowSetSuccess();
    else
      features::ShowSetFailed();
  });
}

void TfraRfidTest::btnPosOffset_GetClick() {
  ReadItem(kPosOffset, edtPosOffset, " (TfraRfidTest.btnPosOffset_GetClick)");
}
void TfraRfidTest::btnPosOffset_SetClick() {
  // No range check: the offset has a lower limit of 0 but no upper one, and its edit's key filter
  // lets no minus sign be typed.
  SetItem(kPosOffset, edtPosOffset, false, " (TfraRfidTest.btnPosOffset_SetClick)");
}
void TfraRfidTest::btnReadPower_GetClick() {
  ReadItem(kReadPower, edtReadPower, " (TfraRfidTest.btnReadPower_GetClick)");
}
void TfraRfidTest::btnReadPower_SetClick() {
  // The power range is checked again here because CheckValue only corrects the edit when it is
  // left.
  SetItem(kReadPower, edtReadPower, true, " (TfraRfidTest.btnReadPower_SetClick)");
}
void TfraRfidTest::btnWritePower_GetClick() {
  ReadItem(kWritePower, edtWritePower, " (TfraRfidTest.btnWritePower_GetClick)");
}
void TfraRfidTest::btnWritePower_SetClick() {
  SetItem(kWritePower, edtWritePower, true, " (TfraRfidTest.btnWritePower_SetClick)");
}

void TfraRfidTest::btnRfid_GetClick() {
  features::RunTagged(" (TfraRfidTest.btnRfid_GetClick)", [this] {
    int length = 0;
    // Even lengths from 2 to 12 pass. CheckValue turns a 14 into 12 when the edit is left but lets
    // a 7 stand, so the odd numbers are caught here.
    if (!DigitsOnlyNumber(edtReadLength->text(), length) || length < kLengthLow || length > kLengthHigh ||
        length % 2 != 0) {
      features::ShowInfoText(FormatLangText(LangText(QStringLiteral("Lang_All_00210216_20")),
                                            {QString::number(kLengthLow), QString::number(kLengthHigh)}));
      return;
    }
    TDevPrt* dev = features::Channel();
    if (!dev) return;
    TPortSession port(PortBox::Show, PortRoute::Channel);
    if (!port) return;
    // An earlier tag must not stay on show as if it were this read's result; clearing also resets
    // the displayed length through edtRfidChange.
    edtRfid->clear();
    // Has to precede the request: dropping bytes after it could swallow the tag's own reply.
    DropStaleReply(*dev);
    // The first item reads the EPC bank from word 1, the second the TID bank from word 2.
    const QString request =
        (cbxRfid->currentIndex() == 0 ? QStringLiteral("r,h,2,1,") : QStringLiteral("r,h,0,2,")) +
        QString::number(length);
    // Stays empty when the request is refused, the read fails or the reply holds nothing but zero
    // bytes, so one test below covers all three. With length 12 and the first item chosen, the
    // request is "r,h,2,1,12".
    QString tagText;
    if (dev->SetVal(kTagRead, request) == 0) {
      // Reached only when the request was written, so a refused one reports at once instead of
      // after a second.
      plat::Sleep(kTagReadWaitMs);
      uint8_t buffer[kTagReplyBytes] = {};
      uint32_t count = 0;
      const int32_t result = dev->ReadDataEOF(buffer, 0, kTagReplyBytes, 0, kTagReplyBytes, count);
      // The count is capped at the buffer's size before it bounds the loop. Zero bytes are skipped
      // wherever they stand, and each other byte becomes the character with that code.
      if (result == 0)
        for (uint32_t i = 0; i < std::min(count, kTagReplyBytes); ++i)
          if (buffer[i] != 0) tagText += QChar(buffer[i]);
    }
    if (tagText.isEmpty())
      features::ShowInfoText(gTxt_Err_ReadData);
    else
      edtRfid->setText(tagText);
    port.Close();
  });
}

void TfraRfidTest::CheckValue(QLineEdit* edit) {
  // An empty edit stays empty: a "0" in its place would be set as a value nobody read or typed.
  if (edit->text().isEmpty()) return;
  int low = 0;
  int high = -1;  // none
  // The edit itself selects the limits. A power of 30 becomes 27, a read length of 1 becomes 2 and
  // one of 20 becomes 12; the position offset keeps low 0 and no upper limit.
  if (edit == edtReadPower || edit == edtWritePower) high = kPowerHigh;
  if (edit == edtReadLength) {
    low = kLengthLow;
    high = kLengthHigh;
  }
  bool upperOk = false;
  const int asTyped = edit->text().toInt(&upperOk);
  // A text that does not parse, such as a number too large for an int, is neither raised nor
  // lowered and stays as typed. The test for high >= 0 keeps the missing limit of -1 from counting
  // as a maximum.
  if (upperOk && high >= 0 && asTyped > high) {
    // setText() does not emit editingFinished, so the correction does not call this method again.
    edit->setText(QString::number(high));
    return;
  }
  bool lowerOk = false;
  const int trimmed = edit->text().trimmed().toInt(&lowerOk);
  if (lowerOk && trimmed < low) edit->setText(QString::number(low));
}

void TfraRfidTest::edtRfidChange() {
  const int length = static_cast<int>(edtRfid->text().size());
  // Counts pairs of characters: 24 characters show 12 and an empty edit shows 0. An odd count such
  // as 23 leaves the last pair incomplete, and the label goes blank.
  lblRfidInputLength->setText(length % 2 == 0 ? QString::number(length / 2) : QString());
}

QWidget* CreateRfidTestFrame(QWidget& form) {
  auto* tab = form.findChild<QWidget*>(QStringLiteral("tabRfidTest"));
  if (!tab) return nullptr;
  auto* frame = new TfraRfidTest(tab);
  // A widget takes one layout, so this is to be called once per window, on a tab that has none
  // yet. The layout then sizes the frame to the tab, in place of the size set in its constructor.
  auto* layout = new QVBoxLayout(tab);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(frame);
  return frame;
}

void InitRfidTestLanguage(QWidget& frame) {
  // A widget of another class is ignored. Besides the texts, this call puts the memory bank choice
  // back to its first item.
  if (auto* f = dynamic_cast<TfraRfidTest*>(&frame)) f->InitLanguage();
}
