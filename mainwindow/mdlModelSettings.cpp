/*
 * Remembers, per printer model, the port kind and descriptor last used, and puts them back through
 * the port combo and the shared port texts. What ReadSavedPort returns goes into RestoreSavedPort,
 * which understands the kind numbers SavePortTypeForModel writes. The probe leaves its result in
 * the store, where LastProbeWarningText has to read it before another probe overwrites the same
 * keys. Nothing is kept here between calls: state lives in TKotugiVar and the shared port texts.
 */
#include "mainwindow/mdlModelSettings.h"

#include <QComboBox>

#include "app/LangSeam.h"
#include "app/mdlFunction.h"
#include "printer/FTNClass.h"
#include "printer/ModelLists.h"
#include "printer/mdlDevPrt.h"
#include "printer/mdlKotugiVar.h"
#include "printer/mdlModelDetect.h"
#include "printer/mdlPort.h"

namespace {

const QString kSecPrtInfo = QStringLiteral("PrtInfo");
const QString kResUnknown = QStringLiteral("UnKnown");

QString Dt() {
  return QStringLiteral("Dt:") + SettingsTimeText();
}

}  // namespace

QStringList PortKindsForModel(const QString& canonicalName, const TPortWords& words) {
  QString list;
  // Tested first, so a model that has the feature and is also in NoLptPortModels gets USB alone.
  // The call fills list, which is not used here.
  if (IsFtnSupportedByModel(FTNNo_PortType1, canonicalName, list)) return {words[0]};
  if (IsModelInList(canonicalName, NoLptPortModels)) return {words[0], words[1], words[3]};
  return {words[0], words[1], words[2], words[3]};
}

void SelectPortTypeByText(QComboBox& cbbPortType, const QString& text) {
  const int found = cbbPortType.findText(text);
  if (found >= 0) cbbPortType.setCurrentIndex(found);
}

TSavedPort ReadSavedPort(TKotugiVar& store, const QString& shownName) {
  const QString& sec = store.SysPmSec_LastPrtPort;
  return {store.ReadSysPmValue(sec, store.GetLastPrtKey(shownName)),
          store.ReadSysPmValue(sec, store.GetLastPortTypeIdKey(shownName)),
          store.ReadSysPmValue(sec, store.GetLastPrtPortKey(shownName))};
}

int RestoreSavedPort(QComboBox& cbbPortType, const TSavedPort& saved, const TPortWords& words) {
  SharedPortText* const lastByKind[4] = {&gLastUsbPortText, &gLastComPortText, &gLastLptPortText,
                                         &gLastNetPortText};
  int modelPortKind = 0;
  // The position plus one is the kind: "3" is found at 2 and gives 3, so words[2] is used. An
  // unknown or empty text gives -1 and so 0, which skips the block.
  const int kind = QStringList{"1", "2", "3", "4"}.indexOf(saved.kindId) + 1;
  if (kind != 0) {
    SelectPortTypeByText(cbbPortType, words[kind - 1]);
    modelPortKind = kind;
    const QString descriptor = saved.descriptor.isEmpty() ? lastByKind[kind - 1]->get() : saved.descriptor;
    gCurrentPortText = descriptor;
    if (kind != 1) *lastByKind[kind - 1] = descriptor;
  }
  // Example: saved kind "3", no LPT item and nothing selected. The search above finds nothing, so
  // this block replaces the LPT kind and descriptor with those of USB. It relies on USB being the
  // first item, as PortKindsForModel orders them.
  if (cbbPortType.currentIndex() < 0 && cbbPortType.count() > 0) {
    cbbPortType.setCurrentIndex(0);
    modelPortKind = 1;
    gCurrentPortText = gLastUsbPortText.get();
  }
  return modelPortKind;
}

// A kindIndex outside 1 to 4 is written as it is, but RestoreSavedPort will not recognise it.
void SavePortTypeForModel(TKotugiVar& store, const QString& shownName, int kindIndex) {
  const QString& sec = store.SysPmSec_LastPrtPort;
  store.WriteSysPmValue(sec, store.GetLastPrtKey(shownName), shownName);
  store.WriteSysPmValue(sec, store.GetLastPortTypeIdKey(shownName), QString::number(kindIndex));
}

void SaveLastSelectedModel(TKotugiVar& store, const QString& shownName) {
  store.WriteSysPmValue(store.SysPmSec, store.SysPmKey_LastSelPrtName, shownName);
  store.LastSelPrtName = shownName;
}

void RecordPrinterDpi(TKotugiVar& store, const QString& dpiText) {
  store.WritePrtInfoValue(kSecPrtInfo, QStringLiteral("DPI"), dpiText);
  store.WritePrtInfoValue(kSecPrtInfo, QStringLiteral("DPIReadTime:"), SettingsTimeText());
}

bool ProbeOpenDevicePort(TKotugiVar& store, std::optional<TPortSession>& port) {
  const QString& secOpen = store.PrtInfoSec_OpenPort;
  const QString& keyRes = store.PrtInfoKey_OpenPortRes;
  store.WritePrtInfoValue(secOpen, QStringLiteral("OpenPortBeforeInfo"), Dt());
  store.WritePrtInfoValue(secOpen, QStringLiteral("OpenPortPrtPort"), gCurrentPortText.get());
  store.WritePrtInfoValue(secOpen, keyRes, kResUnknown);
  // Constructing the session is the open itself, so "UnKnown" has to be written above this line. A
  // session already in port is destroyed first, and a failed one stays there for the caller.
  port.emplace(PortBox::Quiet, PortRoute::Channel);
  const bool opened = port->ok();
  store.WritePrtInfoValue(secOpen, QStringLiteral("OpenPortAfterInfo"), Dt());
  if (!opened) {
    store.WritePrtInfoValue(secOpen, keyRes, QStringLiteral("Failed"));
    store.WritePrtInfoValue(secOpen, QStringLiteral("OpenPortTime"), SettingsTimeText());
    return false;
  }
  store.WritePrtInfoValue(secOpen, keyRes, QStringLiteral("Succ"));
  store.WritePrtInfoValue(secOpen, QStringLiteral("OpenPortTime"), SettingsTimeText());
  const QString& secName = store.PrtInfoSec_PrtName;
  // Reached only after a successful open; a failed one leaves the name record of an earlier probe
  // untouched.
  store.WritePrtInfoValue(secName, QStringLiteral("Get_PrtName_BeforeInfo"), Dt());
  store.WritePrtInfoValue(secName, store.PrtInfoKey_PrtNameRes, kResUnknown);
  store.WritePrtInfoValue(secName, QStringLiteral("Get_PrtName_AfterInfo"), Dt());
  store.WritePrtInfoValue(secName, store.PrtInfoKey_PrtNameRes, QStringLiteral("Succ"));
  return true;
}

void RecordProbedModel(TKotugiVar& store, const QString& canonicalName) {
  store.WritePrtInfoValue(kSecPrtInfo, QStringLiteral("PrinterName"), canonicalName);
  store.WritePrtInfoValue(kSecPrtInfo, QStringLiteral("PrtName"), QString());
  store.WritePrtInfoValue(kSecPrtInfo, QStringLiteral("PrtNameReadTime:"), SettingsTimeText());
}

QString LastProbeWarningText(TKotugiVar& store, const QString& canonicalName) {
  const QString crlf = QStringLiteral("\r\n");
  const QString tail = crlf + LangText("Lang_All_00210219_12") + crlf + crlf +
                       LangText("Lang_All_00210219_14") + crlf + LangText("Lang_All_00210219_15");
  const QString openRes = store.ReadPrtInfoValue(store.PrtInfoSec_OpenPort, store.PrtInfoKey_OpenPortRes);
  // A value other than these two words, such as an empty one, gives no warning here. For the
  // excepted model a failed open falls through to the name test below.
  if ((openRes == kResUnknown || openRes == QLatin1String("Failed")) &&
      canonicalName != Zn115PlusModel)
    return LangText("Lang_All_00210219_13") + tail;
  if (store.ReadPrtInfoValue(store.PrtInfoSec_PrtName, store.PrtInfoKey_PrtNameRes) == kResUnknown)
    return LangText("Lang_All_00210219_11") + tail;
  return QString();
}
