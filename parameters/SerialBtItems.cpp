// The serial-port and Bluetooth groups: read into their tabs, written from them.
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
#include "parameters/SerialBtTables.h"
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

TSerialTables TablesNow(TParamPage& p, const TParamContext& x) {
  TSerialTables t;
  p.Ui([&] { t = TSerialBtGroups::Of(p)->Tables(x); });
  return t;
}

// The printer's answer shown by "select ignoring case": the first item equal to it. An answer that
// is no item leaves the combo without a choice, so that a write-all does not send another value in
// its place (a serial link set to a speed the printer was not on is cut).
void SelectIgnoringCase(TParamPage& p, QComboBox* combo, const QString& text) {
  p.Ui([&] {
    if (combo && !TrySelectComboItem(combo, text)) combo->setCurrentIndex(-1);
  });
}

// A combo left without a choice by the read: its item is not written.
bool Unchosen(TParamPage& p, QComboBox* combo) {
  bool none = false;
  p.Ui([&] { none = combo && combo->count() > 0 && combo->currentIndex() < 0; });
  return none;
}

// The display text chosen exactly; the combo keeps its choice when the text is not among its items.
void SelectExactly(TParamPage& p, QComboBox* combo, const QString& display) {
  p.Ui([&] {
    if (gKotugiVar) gKotugiVar->SelectComboItemByText(combo, display);
  });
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

bool ComWriteByKey(const TParamContext& x) {
  return x.generation == 1 || x.InList(M::X137) || x.permission == 1;
}

// ---- Serial port ----

int ReadComParams(TItemReader& r) {
  TParamPage& p = PageOf(r);
  const TParamContext& x = r.Ctx();
  if (x.Ftn(FTNNo_Port_ComType1__N)) return -1;
  auto& c = Ctl(p);
  const bool key = x.generation == 1;
  const TSerialTables t = TablesNow(p, x);

  // Baud rate and data bits: the number as the combo's own item.
  struct Plain {
    const char* name;
    uint16_t keyId;
    bool dword;
    QLabel* label;
    QComboBox* combo;
  } const plain[] = {{kCmd_com_baud, kKeyId_com_baud, true, c.lblBaudRate, c.cbbBaudRate},
                     {kCmd_com_wordlength, kKeyId_com_wordlength, false, c.lblDataBits, c.cbbDataBits}};
  for (const Plain& i : plain) {
    if (r.Stopped()) return 0;
    r.Count();
    QString reply;
    bool ok = false;
    if (!key) {
      ok = r.GetText(i.name, reply);
    } else if (i.dword) {
      uint8_t got = 0;
      uint32_t v = 0;
      // Two of the four bytes are enough; the missing high bytes count as zero.
      GetKeyDWord(kKeyTypeDWord, got, false, x.access, i.keyId, v);
      ok = got == 1;
      reply = QString::number(v);
    } else {
      int v = 0;
      ok = r.GetKey8(i.keyId, v);
      reply = QString::number(v);
    }
    if (ok)
      SelectIgnoringCase(p, i.combo, reply.trimmed());
    else
      r.Fail(i.label);
  }

  // Parity, flow control and stop bits: through the one table of each.
  struct Listed {
    const char* name;
    uint16_t keyId;
    QLabel* label;
    QComboBox* combo;
    const QStringList* keyTable;
    const QStringList* textTable;
    bool plainGetVal;
  } const listed[] = {
      {kCmd_com_parity, kKeyId_com_parity, c.lblParity, c.cbbParity, &t.parityKey, &t.parityText, false},
      {kCmd_com_flow, kKeyId_com_flow, c.lblFlowControl, c.cmbFlowControl, &t.flowKey, &t.flowText, false},
      {kCmd_com_stopbits, kKeyId_com_stopbits, c.Label16, c.cbbStopBits, &t.stopKey, &t.stopText, true},
  };
  for (const Listed& i : listed) {
    // The second printer list has no stop-bits setting: neither asked nor counted.
    if (i.keyId == kKeyId_com_stopbits && gModelInSecondList != 0) break;
    if (r.Stopped()) return 0;
    r.Count();
    if (!key) {
      QString reply;
      const bool ok = i.plainGetVal ? r.GetTextPlain(i.name, reply) : r.GetText(i.name, reply);
      if (!ok) {
        r.Fail(i.label);
        continue;
      }
      const QString display = SerialTables::DisplayOf(*i.textTable, reply.trimmed(), true);
      if (display.isEmpty())
        SelectIgnoringCase(p, i.combo, reply.trimmed());
      else
        SelectExactly(p, i.combo, display);
      continue;
    }
    int v = 0;
    const QString display =
        r.GetKey8(i.keyId, v) ? SerialTables::DisplayOf(*i.keyTable, QString::number(v)) : QString();
    // A byte outside the list is a failure: the combo keeps what it showed.
    if (display.isEmpty())
      r.Fail(i.label);
    else
      SelectExactly(p, i.combo, display);
  }
  return r.Result() ? -1 : 0;
}

void WriteComParams(TItemWriter& w) {
  TParamPage& p = PageOf(w);
  const TParamContext& x = w.Ctx();
  // The writer's own gate: kept as the models have it, the DPL feature among them.
  if (x.Ftn(FTNNo_GetParaDpl_SupportStyle__02_IsN) || x.InList(M::ThreeWrite) ||
      x.Ftn(FTNNo_Port_ComType1__N))
    return;
  auto& c = Ctl(p);
  const bool key = ComWriteByKey(x);
  const TSerialTables t = TablesNow(p, x);

  if (p.Ticked("chkRwFlag_CommBaudRate") && Unchosen(p, c.cbbBaudRate)) {
    w.Skipped(c.lblBaudRate);
  } else if (p.Ticked("chkRwFlag_CommBaudRate")) {
    const QString baud = Text(p, c.cbbBaudRate);
    if (!key) {
      w.SetText(c.lblBaudRate, kCmd_com_baud, baud);
    } else {
      long long n = 0;
      uint8_t ok = 0;
      if (w.Number(c.lblBaudRate, baud, n) &&
          (SetKeyDWord(kKeyTypeDWord, ok, false, x.access, kKeyId_com_baud, static_cast<int32_t>(n)) != 0 ||
           ok != 1))
        w.Failed(ParamFailureLine(Caption(p, c.lblBaudRate), QStringLiteral("_Err_WriteData")));
    }
  }
  if (!x.Ftn(FTNNo_DataBits)) return;

  if (p.Ticked("chkRwFlag_CommDataBits") && Unchosen(p, c.cbbDataBits)) {
    w.Skipped(c.lblDataBits);
  } else if (p.Ticked("chkRwFlag_CommDataBits")) {
    const QString bits = Text(p, c.cbbDataBits);
    long long n = 0;
    if (!key)
      w.SetText(c.lblDataBits, kCmd_com_wordlength, bits);
    else if (w.Number(c.lblDataBits, bits, n))
      w.SetKey8(c.lblDataBits, kKeyId_com_wordlength, n);
  }
  struct Listed {
    const char* box;
    const char* name;
    uint16_t keyId;
    QLabel* label;
    QComboBox* combo;
    const QStringList* keyTable;
    const QStringList* textTable;
  } const listed[] = {
      {"chkRwFlag_CommParity", kCmd_com_parity, kKeyId_com_parity, c.lblParity, c.cbbParity, &t.parityKey,
       &t.parityText},
      {"chkRwFlag_CommFlowControl", kCmd_com_flow, kKeyId_com_flow, c.lblFlowControl, c.cmbFlowControl,
       &t.flowKey, &t.flowText},
      {"chkRwFlag_CommStopBits", kCmd_com_stopbits, kKeyId_com_stopbits, c.Label16, c.cbbStopBits, &t.stopKey,
       &t.stopText},
  };
  for (const Listed& i : listed) {
    if (!p.Ticked(i.box)) continue;
    if (Unchosen(p, i.combo)) {
      w.Skipped(i.label);
      continue;
    }
    const QString shown = Text(p, i.combo);
    // A text that is not in the table sends nothing.
    const QString value = SerialTables::ValueOf(key ? *i.keyTable : *i.textTable, shown);
    if (value.isEmpty()) continue;
    long long n = 0;
    if (!key)
      w.SetText(i.label, i.name, value);
    else if (w.Number(i.label, value, n))
      w.SetKey8(i.label, i.keyId, n);
  }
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
