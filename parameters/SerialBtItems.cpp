// The Bluetooth group: read into its tab, written from it (the serial group is rows of the core).
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include "app/LangFormat.h"
#include "app/LangSeam.h"
#include "app/Redact.h"
#include "app/mdlGlobalFunc.h"
#include "app/mdlGlobalVar.h"
#include "app/ui/ComboHelpers.h"
#include "parameters/NetworkGroups.h"
#include "parameters/core/ParamMessages.h"
#include "parameters/ParamPage.h"
#include "parameters/SerialBtGroups.h"
#include "parameters/core/SerialBtTables.h"
#include "platform/AnsiCodePage.h"
#include "printer/FTNClass.h"
#include "printer/mdlDevPrt.h"
#include "printer/mdlKeyCmd.h"
#include "printer/mdlKotugiVar.h"
#include "printer/mdlModelDetect.h"
#include "printer/mdlTextCmd.h"

namespace {

namespace M = SerialBtModels;

constexpr uint8_t kBtTextSize = 32;
constexpr int kMacBytes = 6;

TSerialBtGroups::Controls& Ctl(TParamPage& p) {
  return TSerialBtGroups::Of(p)->c;
}

QString Caption(TParamPage& p, QLabel* label) {
  QString caption;
  p.Ui([&] { caption = label ? label->text() : QString(); });
  return caption;
}

QString Text(TParamPage& p, QComboBox* combo) {
  QString text;
  p.Ui([&] { text = combo ? combo->currentText() : QString(); });
  return text;
}

QString Text(TParamPage& p, QLineEdit* edit) {
  QString text;
  p.Ui([&] { text = edit ? edit->text() : QString(); });
  return text;
}

bool Offered(const TParamContext& x, const QString& feature) {
  return x.Ftn(feature) || x.InList(M::Three);
}

// A write trace for the debug log, masked before it is kept: the PIN never reaches the log.
void Trace(const TParamContext& x, const char* name, const QString& value, int result) {
  if (!x.debug || !gGlobalVar) return;
  gGlobalVar->WriteLog(RedactText(QStringLiteral("Action:WriteBtParams,Step:After,Res:%1 setval %2 \"%3\"")
                                      .arg(result)
                                      .arg(QString::fromLatin1(name), value)));
}

}  // namespace

bool BtFullRule(const TParamContext& x) {
  return x.generation == 1 || x.InList(M::Three) || x.InList(M::X137) || x.permission == 1;
}

// ---- Bluetooth ----

int ReadBtParams(TItemReader& r) {
  TParamPage& p = PageOf(r);
  const TParamContext& x = r.Ctx();
  auto& c = Ctl(p);
  const bool full = BtFullRule(x);
  TDevPrt* dev = gKotugiVar ? gKotugiVar->DevPrt : nullptr;

  // The switch, through the device channel (which chooses its own path); always counted.
  r.Count();
  if (gKotugiVar && dev && (gKotugiVar->HasBtSwitchSetting() || x.InList(M::Three))) {
    QString value;
    if (dev->GetBtSwitch(false, value) == 1) {
      QStringList list;
      gKotugiVar->FillBtSwitchList(&list);
      r.SelectByValue(c.cmbBtSwitch, &list, value);
    } else {
      r.Fail(c.lblBtSwitch);
    }
  }

  // The name, as the printer gives it.
  if (Offered(x, FTNNo_Bluetooth_0_Name) && !r.Stopped()) {
    r.Count();
    QString text;
    QByteArray raw;
    bool ok = true;
    if (!full) {
      int count = 0;
      GetValRaw(kCmd_bt_name, count, raw, text);
      ok = !text.isEmpty() || count > 0;
    } else {
      uint8_t got = 0;
      GetKeyText(kKeyTypeText, got, false, x.access, kKeyId_bt_name, kBtTextSize, text);
      raw = text.toLatin1();  // the reply holds one character per byte already
    }
    if (!ok) {
      r.Fail(c.lblBTName);
    } else {
      QString shown = text;
      if (x.Ftn(FTNNo_Bluetooth_0_NameCode1)) {
        QString error;
        const QString decoded = gGlobalFunc ? gGlobalFunc->UrlDecodeUtf8(text, error) : text;
        shown = error.isEmpty() ? plat::FromAnsi(plat::ToAnsi(decoded)) : text;
      } else if (x.Ftn(FTNNo_Bluetooth_0_NameCode2)) {
        // The reply's own bytes (one per character): the raw copy leaves out the last byte, which
        // is the name's own when the printer sends no closing zero.
        shown = plat::FromAnsi(full ? raw : text.toLatin1());
      }
      r.SetEditText(c.txtBTName, shown);
    }
  }

  // Simple pairing, through the device channel; always counted.
  r.Count();
  if (gKotugiVar && dev && Offered(x, FTNNo_BtSimplePairing_SupportStyle__01_IsY)) {
    QString value;
    if (dev->GetBtSimplePairing(false, value) == 1) {
      QStringList list;
      gKotugiVar->FillBtSimplePairingList(&list);
      r.SelectByValue(c.cmbBtSimplePairing, &list, value);
    } else {
      r.Fail(c.lblBtSimplePairing);
    }
  }

  // The PIN.
  if (Offered(x, FTNNo_Bluetooth_0_Pwd) && !r.Stopped()) {
    r.Count();
    QString text;
    bool ok = true;
    if (!full) {
      ok = r.GetText(kCmd_bt_pwd, text);
    } else {
      uint8_t got = 0;
      GetKeyText(kKeyTypeText, got, false, x.access, kKeyId_bt_pwd, kBtTextSize, text);
    }
    if (ok)
      r.SetEditText(c.txtBTPWD, text);
    else
      r.Fail(c.lblBTPWD);
  }

  // The MAC address.
  if (Offered(x, FTNNo_Bluetooth_0_Mac) && !r.Stopped()) {
    r.Count();
    QString text;
    bool ok = false;
    if (!full) {
      ok = r.GetText(kCmd_bt_mac, text);
    } else {
      QByteArray bytes;
      uint8_t got = 0;
      ok = GetKeyBytes(kKeyTypeBytes, got, false, x.access, kKeyId_bt_mac, bytes, kMacBytes) == kMacBytes;
      text = NetAddress::MacFromBytes(bytes);
    }
    if (ok) {
      const QStringList parts = NetAddress::SplitMac(text.trimmed());
      p.Ui([&] {
        for (int i = 0; i < c.txtBT_MAC.size(); ++i)
          if (c.txtBT_MAC[i]) c.txtBT_MAC[i]->setText(i < parts.size() ? parts[i] : QString());
      });
    } else {
      r.Fail(c.lblMAC);
    }
  }
  return r.Result() ? -1 : 0;
}

void WriteBtParams(TItemWriter& w) {
  TParamPage& p = PageOf(w);
  const TParamContext& x = w.Ctx();
  auto& c = Ctl(p);
  const bool full = BtFullRule(x);
  TDevPrt* dev = gKotugiVar ? gKotugiVar->DevPrt : nullptr;
  const auto failed = [&](QLabel* label) {
    w.Failed(ParamFailureLine(Caption(p, label), QStringLiteral("_Err_WriteData")));
  };

  // The switch, when its combo is shown.
  bool switchShown = false;
  p.Ui([&] { switchShown = c.cmbBtSwitch && c.cmbBtSwitch->isVisibleTo(c.cmbBtSwitch->parentWidget()); });
  if (p.Ticked("chkRwFlag_BtSwitch") && gKotugiVar && dev && switchShown &&
      (gKotugiVar->HasBtSwitchSetting() || x.InList(M::Three))) {
    QStringList list;
    gKotugiVar->FillBtSwitchList(&list);
    const QString value = SerialTables::ValueOf(list, Text(p, c.cmbBtSwitch));
    if (!value.isEmpty() && dev->SetBtSwitch(false, value) != 1) failed(c.lblBtSwitch);
  }

  // The name, trimmed; a blank name is not sent.
  const QString name = Text(p, c.txtBTName).trimmed();
  if (p.Ticked("chkRwFlag_BtName") && Offered(x, FTNNo_Bluetooth_0_Name) && !name.isEmpty()) {
    if (!full) {
      QString value = name;
      if (x.Ftn(FTNNo_Bluetooth_0_NameCode1) && gGlobalFunc) {
        QString error;
        const QString encoded = gGlobalFunc->UrlEncodeUtf8(name, error);
        if (error.isEmpty()) value = encoded;
      }
      const int result = SetValTraced(kCmd_bt_name, value);
      Trace(x, kCmd_bt_name, value, result);
      if (result != kCmdWritten) failed(c.lblBTName);
    } else {
      w.SetKeyText(c.lblBTName, kKeyId_bt_name, name, kBtTextSize);
    }
  }

  // Simple pairing, through the device channel (nothing goes on the text path).
  if (p.Ticked("chkRwFlag_BtSimplePairing") && gKotugiVar && dev &&
      Offered(x, FTNNo_BtSimplePairing_SupportStyle__01_IsY)) {
    QStringList list;
    gKotugiVar->FillBtSimplePairingList(&list);
    const QString value = SerialTables::ValueOf(list, Text(p, c.cmbBtSimplePairing));
    if (!value.isEmpty() && dev->SetBtSimplePairing(false, value) == -1) failed(c.lblBtSimplePairing);
  }

  // The PIN, as typed; an empty edit sends nothing (the printer would keep no PIN at all), and
  // the end message says so.
  const QString pin = Text(p, c.txtBTPWD);
  if (p.Ticked("chkRwFlag_BtPwd") && Offered(x, FTNNo_Bluetooth_0_Pwd) && pin.isEmpty())
    w.Note(FormatLangText(LangText(QStringLiteral("Lang_Bt_PinNotSent")), {Caption(p, c.lblBTPWD).trimmed()}));
  if (p.Ticked("chkRwFlag_BtPwd") && Offered(x, FTNNo_Bluetooth_0_Pwd) && !pin.isEmpty()) {
    if (!full) {
      const int result = SetValTraced(kCmd_bt_pwd, pin);
      Trace(x, kCmd_bt_pwd, pin, result);
      if (result != kCmdWritten) failed(c.lblBTPWD);
    } else {
      w.SetKeyText(c.lblBTPWD, kKeyId_bt_pwd, pin, kBtTextSize);
    }
  }
  // The MAC address is the module's own: shown, never written.
}

// ---- The groups ----

void RegisterSerialBtGroups(QList<TParamGroup>& table) {
  using C = const TParamContext&;
  TParamGroup com;
  com.name = QStringLiteral("serial");
  com.readGate = [](C x) {
    return !x.Ftn(FTNNo_GetPara_Comm_SupportStyle__02_IsN) && !x.InList(ParamModels::Legacy) &&
           !x.InList(ParamModels::NoSerial);
  };
  com.writeGate = com.setGate = [](C x) { return !x.InList(ParamModels::NoSerial); };
  com.read = [](TItemReader& r) { return ReadComParams(r) == -1; };
  com.write = WriteComParams;
  com.readButton = 30;
  com.setButton = 31;
  com.readOrder = 4;
  com.writeOrder = 5;
  table << com;

  TParamGroup bt;
  bt.name = QStringLiteral("bluetooth");
  bt.readGate = bt.writeGate = bt.setGate = [](C x) { return !x.InList(ParamModels::Page2Family); };
  bt.read = [](TItemReader& r) { return ReadBtParams(r) == -1; };
  bt.write = WriteBtParams;
  bt.check = [](TParamPage& page, C x) {
    TSerialBtGroups* groups = TSerialBtGroups::Of(page);
    QString message;
    if (!groups || groups->CheckBtTexts(x, message)) return true;
    ParamInfoBox(message);
    return false;
  };
  bt.readButton = 32;
  bt.setButton = 33;
  bt.readOrder = 5;
  bt.writeOrder = 6;
  bt.reappliesModel = false;
  table << bt;
}
