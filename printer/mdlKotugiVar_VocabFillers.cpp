// The value lists of fixed structure: entries value "=" display text, in the order the combos show.
#include "printer/FTNClass.h"
#include "printer/SettingVocabTables.h"
#include "printer/mdlKotugiVar_Vocab.h"

int gPaperGapIndex = -1;
int gPaperContinuousIndex = -1;
int gSensorTransmissiveIndex = -1;
int gSensorReflectiveIndex = -1;
int gEthDhcpOffIndex = -1;

namespace {

QString Entry(const QString& value, const QString& text) {
  return value + QLatin1Char('=') + text;
}

// Empties the list for a refill; false for a nil list, which every filler leaves alone.
bool Reset(QStringList* list) {
  if (!list) return false;
  list->clear();
  return true;
}

const QString kOpen2 = QStringLiteral("Lang_Word_Open2");
const QString kClose2 = QStringLiteral("Lang_Word_Close2");
const QString kOpen3 = QStringLiteral("Lang_Word_Open3");
const QString kClose3 = QStringLiteral("Lang_Word_Close3");
const QString kEnabled = QStringLiteral("Lang_All_00010004_11");
const QString kDisabled = QStringLiteral("Lang_All_00010005_11");
const QString kDefault = QStringLiteral("Lang_All_00210295_11");

void OnOff(QStringList* list) {
  *list << Entry("1", "ON") << Entry("0", "OFF");
}

}  // namespace

void TSettingVocab::FillBtSimplePairingList(QStringList* list) const {
  if (!Reset(list)) return;
  *list << Entry("0", VocabLoadedText(kOpen2)) << Entry("1", VocabLoadedText(kClose2));
}

void TSettingVocab::FillBtSwitchList(QStringList* list) const {
  if (!Reset(list)) return;
  *list << Entry(Dialect("1", "on"), VocabLoadedText(kOpen2))
        << Entry(Dialect("0", "off"), VocabLoadedText(kClose2));
}

void TSettingVocab::FillCheckFwAtStartList(QStringList* list) const {
  if (!Reset(list)) return;
  *list << Entry("1", VocabLoadedText(kEnabled)) << Entry("0", VocabLoadedText(kDisabled));
}

void TSettingVocab::FillCheckFwOnSwitchList(QStringList* list) const {
  FillCheckFwAtStartList(list);
}

void TSettingVocab::FillCharSetList(QStringList* list) const {
  if (!Reset(list)) return;
  *list << Entry(GetCharSetDoubleByteValue(), GetCharSetDoubleByteText()) << Entry("1", GetCharSetUtf8Text());
}

void TSettingVocab::FillFileLoadMethodList(QStringList* list) const {
  if (!Reset(list)) return;
  *list << Entry("0", GetLoadMethodAnsiText()) << Entry(GetLoadMethodUtf8Value(), GetLoadMethodUtf8Text());
}

void TSettingVocab::FillParityList(QStringList* list) const {
  if (!Reset(list)) return;
  *list << Entry("0", VocabKeyText("cbbParityItem1")) << Entry("1", VocabKeyText("cbbParityItem2"))
        << Entry("2", VocabKeyText("cbbParityItem3"));
}

void TSettingVocab::FillStopBitsList(QStringList* list) const {
  if (!Reset(list)) return;
  *list << Entry("1", "1") << Entry("2", "2");
}

// Words in every dialect: the setting is only ever sent as a text command.
void TSettingVocab::FillRepeatLastLabelList(QStringList* list) const {
  if (!Reset(list)) return;
  *list << Entry("on", VocabKeyText(kOpen3)) << Entry("off", VocabKeyText(kClose3));
}

void TSettingVocab::FillFlowControlList(QStringList* list) const {
  if (!Reset(list)) return;
  if (OnModelList(VocabModels::FlowControlNone)) *list << Entry("0", "NONE");
  *list << Entry("4", "RTS/CTS") << Entry("1", "XON/XOFF");
}

void TSettingVocab::FillFamilyPrintModeList(QStringList* list) const {
  if (!Reset(list)) return;
  *list << Entry("1", VocabKeyText("cmbThermalTransfer"));
}

void TSettingVocab::FillFamilyRibbonList(QStringList* list) const {
  if (Reset(list)) OnOff(list);
}

void TSettingVocab::FillCutterRetreatList(QStringList* list) const {
  if (Reset(list)) OnOff(list);
}

void TSettingVocab::FillDetectionSwitchList(QStringList* list) const {
  if (Reset(list)) OnOff(list);
}

void TSettingVocab::FillDplControlCodesList(QStringList* list) const {
  if (!Reset(list)) return;
  const bool numbered = VocabCmdGeneration() == 1;
  *list << Entry(numbered ? "0" : "standard", VocabKeyText("cmbDControlCodes1"))
        << Entry(numbered ? "1" : "alternate", VocabKeyText("cmbDControlCodes2"))
        << Entry(numbered ? "2" : "alternate-2", VocabKeyText("cmbDControlCodes3"));
  // Generation 1 offers the custom codes only where the printer takes them; the text-command
  // printers always list them.
  if (!numbered)
    *list << Entry(GetDplControlCodesCustomValue(), VocabKeyText("cmbDControlCodes4"));
  else if (VocabFtn(FTNNo_DplControlCodes_ValueSome__01_custom_IsY))
    *list << Entry("4", VocabKeyText("cmbDControlCodes4"));
}

void TSettingVocab::FillDplModuleSwitchList(QStringList* list) const {
  if (!Reset(list)) return;
  *list << Entry("0", VocabLoadedText(kDefault)) << Entry("1", VocabLoadedText(kEnabled))
        << Entry("2", VocabLoadedText(kDisabled));
}

void TSettingVocab::FillDplModuleStyleList(QStringList* list) const {
  if (!Reset(list)) return;
  *list << Entry("0", VocabLoadedText(kDefault)) << Entry("1", VocabLoadedText("Lang_All_00210352_12"));
}

void TSettingVocab::FillAutoProtocolSupportList(QStringList* list) const {
  if (!Reset(list)) return;
  *list << Entry("", "") << Entry("1", VocabLoadedText(kEnabled)) << Entry("2", VocabLoadedText(kDisabled));
}

// The printer's own display languages, named as the language combo names them.
void TSettingVocab::FillDisplayLanguageList(QStringList* list) const {
  if (!Reset(list)) return;
  *list << Entry("0", VocabLoadedText("Lang_Word_EN")) << Entry("7", VocabLoadedText("Lang_Word_CN"))
        << Entry("3", VocabLoadedText("Lang_Word_Fy"));
}

void TSettingVocab::FillEthDhcpList(QStringList* list) const {
  if (!Reset(list)) return;
  QString on = VocabKeyText(kOpen3), off = VocabKeyText(kClose3);
  if (VocabEditionCode() == QLatin1String("gemesok_ZN115") && VocabLangId() == QLatin1String("1046")) {
    on = QStringLiteral(u"Dinâmico");
    off = QStringLiteral(u"Estático");
  }
  *list << Entry(GetEthDhcpOnValue(), on) << Entry(GetEthDhcpOffValue(), off);
  gEthDhcpOffIndex = 1;
}

void TSettingVocab::FillEthSwitchList(QStringList* list) const {
  if (!Reset(list)) return;
  *list << Entry(GetEthSwitchOnValue(), VocabKeyText(kOpen3))
        << Entry(GetEthSwitchOffValue(), VocabKeyText(kClose3));
}

void TSettingVocab::FillWlanKeyRequireList(QStringList* list) const {
  if (!Reset(list)) return;
  *list << Entry(GetWlanKeyRequiredValue(), VocabLoadedText("Lang_Word_NeededY"))
        << Entry(GetWlanKeyNotRequiredValue(), VocabLoadedText("Lang_Word_NeededN"));
}

void TSettingVocab::FillWlanDhcpList(QStringList* list) const {
  if (!Reset(list)) return;
  *list << Entry(GetWlanDhcpOnValue(), VocabKeyText(kOpen3))
        << Entry(GetWlanDhcpOffValue(), VocabKeyText(kClose3));
}

void TSettingVocab::FillWlanSwitchList(QStringList* list) const {
  if (!Reset(list)) return;
  *list << Entry(GetWlanSwitchOnValue(), VocabKeyText(kOpen3))
        << Entry(GetWlanSwitchOffValue(), VocabKeyText(kClose3));
}

void TSettingVocab::FillWlanModeList(QStringList* list) const {
  if (!Reset(list)) return;
  *list << Entry(GetWlanModeApValue(), GetWlanModeApText())
        << Entry(GetWlanModeStaValue(), GetWlanModeStaText());
}

void TSettingVocab::FillReprintAfterErrorList(QStringList* list, int mode) const {
  if (!Reset(list)) return;
  const bool numbered = mode == 2;
  *list << Entry(numbered ? "1" : "on", VocabKeyText("_Open"))
        << Entry(numbered ? "0" : "off", VocabKeyText("_Close"));
}
