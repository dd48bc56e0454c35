// The value lists of fixed structure: entries value "=" display text, in the order the combos show.
#include "printer/FTNClass.h"
#include "printer/SettingVocabTables.h"
#include "printer/mdlKotugiVar_Vocab.h"

// Shared by the whole program: the fillers set these even though they are const methods, so the
// values describe the last list filled, whichever object filled it.
int gPaperGapIndex = -1;
int gPaperContinuousIndex = -1;
int gSensorTransmissiveIndex = -1;
int gSensorReflectiveIndex = -1;
int gEthDhcpOffIndex = -1;

namespace {

// The lists below look these two up through VocabLoadedText, so they show the text loaded when the
// language was applied.
const QString kOpen2 = QStringLiteral("Lang_Word_Open2");
const QString kClose2 = QStringLiteral("Lang_Word_Close2");
// Looked up through VocabKeyText instead, which reads the current language's file at each fill.
const QString kOpen3 = QStringLiteral("Lang_Word_Open3");
const QString kClose3 = QStringLiteral("Lang_Word_Close3");
const QString kEnabled = QStringLiteral("Lang_All_00010004_11");
const QString kDisabled = QStringLiteral("Lang_All_00010005_11");
const QString kDefault = QStringLiteral("Lang_All_00210295_11");

// The shown words are the language's; the values sent stay "1" and "0".
void OnOff(QStringList* list, const QString& on, const QString& off) {
  *list << VocabEntry("1", on) << VocabEntry("0", off);
}

}  // namespace

// Here "0" carries the open text and "1" the close text, the reverse of FillBtSwitchList. Keep the
// pairs as they are when changing either list.
void TSettingVocab::FillBtSimplePairingList(QStringList* list) const {
  // A null list ends the fill here, before anything dereferences it; the other fillers rely on the
  // same check.
  if (!ResetVocabList(list)) return;
  *list << VocabEntry("0", VocabLoadedText(kOpen2)) << VocabEntry("1", VocabLoadedText(kClose2));
}

// The values follow the dialect, "1" and "0" or "on" and "off", while the shown words are the same
// in both. A value has to be looked up in a list that was filled under the same dialect.
void TSettingVocab::FillBtSwitchList(QStringList* list) const {
  if (!ResetVocabList(list)) return;
  *list << VocabEntry(Dialect("1", "on"), VocabLoadedText(kOpen2))
        << VocabEntry(Dialect("0", "off"), VocabLoadedText(kClose2));
}

void TSettingVocab::FillCheckFwAtStartList(QStringList* list) const {
  if (!ResetVocabList(list)) return;
  *list << VocabEntry("1", VocabLoadedText(kEnabled)) << VocabEntry("0", VocabLoadedText(kDisabled));
}

// Both firmware-check settings share one list, so a change to the other filler shows up here too.
void TSettingVocab::FillCheckFwOnSwitchList(QStringList* list) const {
  FillCheckFwAtStartList(list);
}

// The double-byte value comes from its getter, so the list and the code that compares with the
// getter cannot drift apart.
void TSettingVocab::FillCharSetList(QStringList* list) const {
  if (!ResetVocabList(list)) return;
  *list << VocabEntry(GetCharSetDoubleByteValue(), GetCharSetDoubleByteText()) << VocabEntry("1", GetCharSetUtf8Text());
}

void TSettingVocab::FillFileLoadMethodList(QStringList* list) const {
  if (!ResetVocabList(list)) return;
  *list << VocabEntry("0", GetLoadMethodAnsiText()) << VocabEntry(GetLoadMethodUtf8Value(), GetLoadMethodUtf8Text());
}

void TSettingVocab::FillParityList(QStringList* list) const {
  if (!ResetVocabList(list)) return;
  *list << VocabEntry("0", VocabKeyText("cbbParityItem1")) << VocabEntry("1", VocabKeyText("cbbParityItem2"))
        << VocabEntry("2", VocabKeyText("cbbParityItem3"));
}

// Value and text are the same digit, so no language text is read.
void TSettingVocab::FillStopBitsList(QStringList* list) const {
  if (!ResetVocabList(list)) return;
  *list << VocabEntry("1", "1") << VocabEntry("2", "2");
}

// Words in every dialect: the setting is only ever sent as a text command.
void TSettingVocab::FillRepeatLastLabelList(QStringList* list) const {
  if (!ResetVocabList(list)) return;
  *list << VocabEntry("on", VocabKeyText(kOpen3)) << VocabEntry("off", VocabKeyText(kClose3));
}

void TSettingVocab::FillFlowControlList(QStringList* list) const {
  if (!ResetVocabList(list)) return;
  // These models get an extra first item, which moves the others down: "4" stands at index 1 here
  // and at index 0 elsewhere. Find entries by value, not by a fixed index.
  if (OnModelList(CompactModels)) *list << VocabEntry("0", "NONE");
  *list << VocabEntry("4", "RTS/CTS") << VocabEntry("1", "XON/XOFF");
}

void TSettingVocab::FillFamilyPrintModeList(QStringList* list) const {
  if (!ResetVocabList(list)) return;
  *list << VocabEntry("1", VocabKeyText("cmbThermalTransfer"));
}

// ResetVocabList runs first, so OnOff is never handed a null list.
void TSettingVocab::FillFamilyRibbonList(QStringList* list) const {
  if (ResetVocabList(list)) OnOff(list, VocabKeyText(kOpen3), VocabKeyText(kClose3));
}

void TSettingVocab::FillCutterRetreatList(QStringList* list) const {
  if (ResetVocabList(list)) OnOff(list, VocabKeyText(kOpen3), VocabKeyText(kClose3));
}

void TSettingVocab::FillDetectionSwitchList(QStringList* list) const {
  if (ResetVocabList(list)) OnOff(list, VocabKeyText(kOpen3), VocabKeyText(kClose3));
}

// The values are numbers for command generation 1 and words for every other generation; the texts
// are the same for both.
void TSettingVocab::FillDplControlCodesList(QStringList* list) const {
  if (!ResetVocabList(list)) return;
  // The generation is tested directly here rather than through Dialect.
  const bool numbered = VocabCmdGeneration() == 1;
  *list << VocabEntry(numbered ? "0" : "standard", VocabKeyText("cmbDControlCodes1"))
        << VocabEntry(numbered ? "1" : "alternate", VocabKeyText("cmbDControlCodes2"))
        << VocabEntry(numbered ? "2" : "alternate-2", VocabKeyText("cmbDControlCodes3"));
  // Generation 1 offers the custom codes only where the printer takes them; the text-command
  // printers always list them.
  if (!numbered)
    *list << VocabEntry(GetDplControlCodesCustomValue(), VocabKeyText("cmbDControlCodes4"));
  else if (VocabFtn(FTNNo_DplControlCodes_ValueSome__01_custom_IsY))
    *list << VocabEntry("4", VocabKeyText("cmbDControlCodes4"));
}

// Three states, so disabled is "2" and "0" means the default. Code written for the two-state
// lists, where "0" is off, does not fit this one.
void TSettingVocab::FillDplModuleSwitchList(QStringList* list) const {
  if (!ResetVocabList(list)) return;
  *list << VocabEntry("0", VocabLoadedText(kDefault)) << VocabEntry("1", VocabLoadedText(kEnabled))
        << VocabEntry("2", VocabLoadedText(kDisabled));
}

void TSettingVocab::FillDplModuleStyleList(QStringList* list) const {
  if (!ResetVocabList(list)) return;
  *list << VocabEntry("0", VocabLoadedText(kDefault)) << VocabEntry("1", VocabLoadedText("Lang_All_00210352_12"));
}

// The first entry has an empty value and an empty text, so a setting that was never stored still
// matches an item and shows as blank.
void TSettingVocab::FillAutoProtocolSupportList(QStringList* list) const {
  if (!ResetVocabList(list)) return;
  *list << VocabEntry("", "") << VocabEntry("1", VocabLoadedText(kEnabled)) << VocabEntry("2", VocabLoadedText(kDisabled));
}

// The printer's own display languages, named as the language combo names them.
void TSettingVocab::FillDisplayLanguageList(QStringList* list) const {
  // The values are not positions: "7" is the second item and "3" the third.
  if (!ResetVocabList(list)) return;
  *list << VocabEntry("0", VocabLoadedText("Lang_Word_EN")) << VocabEntry("7", VocabLoadedText("Lang_Word_CN"))
        << VocabEntry("3", VocabLoadedText("Lang_Word_Fy"));
}

// The off entry must stay second, because gEthDhcpOffIndex is set to 1 without searching the list.
void TSettingVocab::FillEthDhcpList(QStringList* list) const {
  if (!ResetVocabList(list)) return;
  QString on = VocabKeyText(kOpen3), off = VocabKeyText(kClose3);
  // One edition shows the Portuguese words for dynamic and static in place of the usual open and
  // close texts. Both conditions must hold, and only the shown texts change, not the values sent.
  if (VocabEditionCode() == QLatin1String("gemesok_ZN115") && VocabLangId() == QLatin1String("1046")) {
    on = QStringLiteral(u"Dinâmico");
    off = QStringLiteral(u"Estático");
  }
  *list << VocabEntry(GetEthDhcpOnValue(), on) << VocabEntry(GetEthDhcpOffValue(), off);
  // Set only after a real fill; a null list leaves the index as it was.
  gEthDhcpOffIndex = 1;
}

void TSettingVocab::FillEthSwitchList(QStringList* list) const {
  if (!ResetVocabList(list)) return;
  *list << VocabEntry(GetEthSwitchOnValue(), VocabKeyText(kOpen3))
        << VocabEntry(GetEthSwitchOffValue(), VocabKeyText(kClose3));
}

// These texts were loaded with the language, whereas the other WLAN switch lists read theirs from
// the language file at each fill.
void TSettingVocab::FillWlanKeyRequireList(QStringList* list) const {
  if (!ResetVocabList(list)) return;
  *list << VocabEntry(GetWlanKeyRequiredValue(), VocabLoadedText("Lang_Word_NeededY"))
        << VocabEntry(GetWlanKeyNotRequiredValue(), VocabLoadedText("Lang_Word_NeededN"));
}

// The items show the language's own words, not the fixed "ON" and "OFF" of GetWlanDhcpOnText and
// GetWlanDhcpOffText, so a selected item should be matched through this list.
void TSettingVocab::FillWlanDhcpList(QStringList* list) const {
  if (!ResetVocabList(list)) return;
  *list << VocabEntry(GetWlanDhcpOnValue(), VocabKeyText(kOpen3))
        << VocabEntry(GetWlanDhcpOffValue(), VocabKeyText(kClose3));
}

void TSettingVocab::FillWlanSwitchList(QStringList* list) const {
  if (!ResetVocabList(list)) return;
  *list << VocabEntry(GetWlanSwitchOnValue(), VocabKeyText(kOpen3))
        << VocabEntry(GetWlanSwitchOffValue(), VocabKeyText(kClose3));
}

// Values and texts both come from the getters, so other code can compare a selection with the same
// getters and match.
void TSettingVocab::FillWlanModeList(QStringList* list) const {
  if (!ResetVocabList(list)) return;
  *list << VocabEntry(GetWlanModeApValue(), GetWlanModeApText())
        << VocabEntry(GetWlanModeStaValue(), GetWlanModeStaText());
}

void TSettingVocab::FillReprintAfterErrorList(QStringList* list, int mode) const {
  if (!ResetVocabList(list)) return;
  // The caller's mode alone picks numbers or words; the dialect in force is not consulted. The
  // mode used to fill the list must therefore suit the command that will carry the value.
  const bool numbered = mode == 2;
  *list << VocabEntry(numbered ? "1" : "on", VocabKeyText("_Open"))
        << VocabEntry(numbered ? "0" : "off", VocabKeyText("_Close"));
}
