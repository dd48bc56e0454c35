// The Bluetooth tab's rows. The switch and simple pairing go through the device channel (which
// picks its own path); the name may travel URL-coded or as ANSI bytes; the name and PIN are traced
// with the PIN masked; the MAC is the module's own and is never written.
#include "parameters/core/BtRows.h"

#include "app/LangFormat.h"
#include "app/LangSeam.h"
#include "app/mdlGlobalFunc.h"
#include "parameters/core/SerialBtTables.h"
#include "parameters/core/SerialRows.h"
#include "platform/AnsiCodePage.h"
#include "printer/FTNClass.h"
#include "printer/mdlDevPrt.h"
#include "printer/mdlKeyCmd.h"
#include "printer/mdlKotugiVar.h"
#include "printer/mdlTextCmd.h"

namespace {

using P = TItemPath;
using C = const TParamSnapshot&;

constexpr uint8_t kBtTextSize = 32;

TDevPrt* Dev() {
  return gKotugiVar ? gKotugiVar->DevPrt : nullptr;
}

bool Offered(C x, const QString& feature) {
  return x.Ftn(feature) || x.InList(FirstFamilyWithEmptyModels);
}

TItemPath FullPath(C x) {
  return BtFullRule(x) ? P::Key : P::Text;
}

TItemPath SwitchPath(C x) {
  return gKotugiVar && Dev() && (gKotugiVar->HasBtSwitchSetting() || x.InList(FirstFamilyWithEmptyModels))
             ? P::Text
             : P::None;
}

TItemPath PairingPath(C x) {
  return gKotugiVar && Dev() && Offered(x, FTNNo_BtSimplePairing_SupportStyle__01_IsY) ? P::Text : P::None;
}

void ReadSwitch(TItemReader& r, const TParamRow& row, TItemPath) {
  QString value;
  if (Dev()->GetBtSwitch(false, value) != 1) return FailRow(r, row);
  QStringList list;
  gKotugiVar->FillBtSwitchList(&list);
  r.SelectByValue(UiRowControl(r.Surface(), row), &list, value);
}

// Only a switch the tab shows is written, and only a chosen one.
void WriteSwitch(TItemWriter& w, const TParamRow& row, TItemPath) {
  if (!RowShown(w.Surface(), row)) return;
  if (ComboUnchosen(w.Surface(), row.control)) return SkipRow(w, row);
  QStringList list;
  gKotugiVar->FillBtSwitchList(&list);
  const QString value = SerialTables::ValueOf(list, RowControlText(w.Surface(), row));
  if (!value.isEmpty() && Dev()->SetBtSwitch(false, value) != 1) FailRowWrite(w, row);
}

void ReadPairing(TItemReader& r, const TParamRow& row, TItemPath) {
  QString value;
  if (Dev()->GetBtSimplePairing(false, value) != 1) return FailRow(r, row);
  QStringList list;
  gKotugiVar->FillBtSimplePairingList(&list);
  r.SelectByValue(UiRowControl(r.Surface(), row), &list, value);
}

void WritePairing(TItemWriter& w, const TParamRow& row, TItemPath) {
  if (ComboUnchosen(w.Surface(), row.control)) return SkipRow(w, row);
  QStringList list;
  gKotugiVar->FillBtSimplePairingList(&list);
  const QString value = SerialTables::ValueOf(list, RowControlText(w.Surface(), row));
  if (!value.isEmpty() && Dev()->SetBtSimplePairing(false, value) == -1) FailRowWrite(w, row);
}

// The key path's text, whatever came: the printer need not pad it.
QString KeyText(TItemReader& r, const TParamRow& row) {
  QString text;
  r.GetKeyText(row.key, kBtTextSize, text);
  return text;
}

// The name, as the printer gives it.
void ReadName(TItemReader& r, const TParamRow& row, TItemPath path) {
  const TParamSnapshot& x = r.Ctx();
  QString text;
  QByteArray raw;
  bool ok = true;
  if (path == P::Text) {
    ok = r.GetTextRaw(row.text, raw, text);
  } else {
    text = KeyText(r, row);
    raw = text.toLatin1();  // the reply holds one character per byte already
  }
  if (!ok) return FailRow(r, row);
  QString shown = text;
  if (x.Ftn(FTNNo_Bluetooth_0_NameCode1)) {
    QString error;
    const QString decoded = gGlobalFunc ? gGlobalFunc->UrlDecodeUtf8(text, error) : text;
    shown = error.isEmpty() ? plat::FromAnsi(plat::ToAnsi(decoded)) : text;
  } else if (x.Ftn(FTNNo_Bluetooth_0_NameCode2)) {
    // The reply's own bytes (one per character): the raw copy leaves out the last byte, which
    // is the name's own when the printer sends no closing zero.
    shown = plat::FromAnsi(path == P::Key ? raw : text.toLatin1());
  }
  r.SetEditText(UiRowControl(r.Surface(), row), shown);
}

// The name, trimmed; a blank name is not sent.
void WriteName(TItemWriter& w, const TParamRow& row, TItemPath path) {
  const QString name = RowControlText(w.Surface(), row).trimmed();
  if (name.isEmpty()) return EmptyRow(w, row);
  if (path == P::Key) return w.SetKeyText(UiRowLabel(w.Surface(), row), row.key, name, kBtTextSize);
  QString value = name;
  if (w.Ctx().Ftn(FTNNo_Bluetooth_0_NameCode1) && gGlobalFunc) {
    QString error;
    const QString encoded = gGlobalFunc->UrlEncodeUtf8(name, error);
    if (error.isEmpty()) value = encoded;
  }
  SendRowTraced(w, row, value, "WriteBtParams");
}

void ReadPin(TItemReader& r, const TParamRow& row, TItemPath path) {
  QString text;
  const bool ok = path == P::Key ? (text = KeyText(r, row), true) : r.GetText(row.text, text);
  if (ok)
    r.SetEditText(UiRowControl(r.Surface(), row), text);
  else
    FailRow(r, row);
}

// The PIN, as typed; an empty edit sends nothing (the printer would keep no PIN at all), and the
// end message says so.
void WritePin(TItemWriter& w, const TParamRow& row, TItemPath path) {
  const QString pin = RowControlText(w.Surface(), row);
  if (pin.isEmpty())
    return w.Note(FormatLangText(LangText(QStringLiteral("Lang_Bt_PinNotSent")),
                                 {RowCaption(w.Surface(), row).trimmed()}));
  if (path == P::Key) return w.SetKeyText(UiRowLabel(w.Surface(), row), row.key, pin, kBtTextSize);
  SendRowTraced(w, row, pin, "WriteBtParams");
}

}  // namespace

bool BtFullRule(const TParamSnapshot& x) {
  return x.generation == 1 || x.InList(FirstFamilyWithEmptyModels) || x.InList(KeyFrameOnlyModels) ||
         x.permission == 1;
}

const QList<TParamRow>& BtRows() {
  static const QList<TParamRow> rows = {
      // The switch and simple pairing are counted whether the model offers them or not.
      {.box = "chkRwFlag_BtSwitch", .label = "lblBtSwitch", .control = "cmbBtSwitch",
       .widget = TRowWidget::Combo, .read = SwitchPath, .writeAt = 1, .readItem = ReadSwitch,
       .writeItem = WriteSwitch, .listAt = 45},
      {.box = "chkRwFlag_BtName", .label = "lblBTName", .control = "txtBTName", .text = kCmd_bt_name,
       .key = kKeyId_bt_name, .codec = TItemCodec::Text,
       .readGate = [](C x) { return Offered(x, FTNNo_Bluetooth_0_Name); }, .read = FullPath, .writeAt = 2,
       .readItem = ReadName, .writeItem = WriteName, .listAt = 42, .fileKey = "_BTName", .fileAt = 29},
      {.box = "chkRwFlag_BtSimplePairing", .label = "lblBtSimplePairing", .control = "cmbBtSimplePairing",
       .widget = TRowWidget::Combo, .read = PairingPath, .writeAt = 3, .readItem = ReadPairing,
       .writeItem = WritePairing, .listAt = 46},
      {.box = "chkRwFlag_BtPwd", .label = "lblBTPWD", .control = "txtBTPWD", .text = kCmd_bt_pwd,
       .key = kKeyId_bt_pwd, .codec = TItemCodec::Text,
       .readGate = [](C x) { return Offered(x, FTNNo_Bluetooth_0_Pwd); }, .read = FullPath, .writeAt = 4,
       .readItem = ReadPin, .writeItem = WritePin, .listAt = 43, .fileKey = "_BTPWD", .fileAt = 30},
      // The module's own MAC: shown, never written; its row shows a box that writes nothing.
      {.label = "lblMAC", .control = "txtBT_MAC", .shownBox = "chkRwFlag_BtMacAddr", .text = kCmd_bt_mac,
       .key = kKeyId_bt_mac, .codec = TItemCodec::Mac,
       .readGate = [](C x) { return Offered(x, FTNNo_Bluetooth_0_Mac); }, .read = FullPath, .listAt = 44},
  };
  return rows;
}

int ReadBtParams(TItemReader& r) {
  return ReadRows(r, BtRows(), nullptr) ? -1 : 0;
}

void WriteBtParams(TItemWriter& w) {
  // The name and PIN are written only where the model offers them (the reader's gates).
  const TParamSnapshot& x = w.Ctx();
  QList<TParamRow> rows = BtRows();
  for (TParamRow& row : rows)
    if (row.readGate && !row.readGate(x)) row.writeAt = 0;
  WriteRows(w, rows, nullptr);
}
