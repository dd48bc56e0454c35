// The vocabulary's printer values, display texts and the questions asked of the model.

#include "app/LangRoutines.h"
#include "app/mdlConstLangVar.h"
#include "app/mdlFunction.h"
#include "app/mdlGlobalVar.h"
#include "printer/FTNClass.h"
#include "printer/SettingVocabTables.h"
#include "printer/mdlDevPrt.h"
#include "printer/mdlKotugiVar_Vocab.h"

namespace {

// Language ids are compared as text because VocabLangId returns text. 1028 selects a fixed
// literal, 1041 one edition's own names and 1046 a separate set of keys.
const QString kLang1028 = QStringLiteral("1028");
const QString kLang1041 = QStringLiteral("1041");
const QString kLang1046 = QStringLiteral("1046");
const QString kEditionSelepa = QStringLiteral("gemesok_SELEPA");

}  // namespace

// ---- hooks with a program-wide answer ----

bool TSettingVocab::VocabFtn(const QString& ftnName) const {
  return FeatureSupported(ftnName);
}

// Read afresh on each call. A detection can change the generation, so a value fetched before it
// may be in the other dialect from one fetched afterwards.
int TSettingVocab::VocabCmdGeneration() const {
  return gCmdGeneration;
}

int TSettingVocab::VocabPermissionValue() const {
  return gPermissionValue;
}

QString TSettingVocab::VocabLangId() const {
  return gLangId;
}

// Goes straight to LangFileText, so it does not depend on gConstLangV being set as VocabLoadedText
// does.
QString TSettingVocab::VocabKeyText(const QString& key) const {
  return LangFileText(key);
}

// Gives an empty text while the language object does not exist, so a caller may ask early but must
// cope with a blank label.
QString TSettingVocab::VocabLoadedText(const QString& key) const {
  if (!gConstLangV) return QString();
  // The language names are not among the texts reloaded per language: the object read them once.
  static const char* const kNameKeys[] = {"Lang_Word_CN", "Lang_Word_EN", "Lang_Word_TW",
                                          "Lang_Word_Fy", "Lang_Word_ES", "Lang_Word_RU",
                                          "Lang_Word_JP", "Lang_Word_PT", "Lang_Word_HY"};
  // The position in kNameKeys is the index into LangNames, so both must keep the same order:
  // "Lang_Word_TW" is entry 2 and gives LangNames[2].
  for (size_t i = 0; i < std::size(kNameKeys); ++i)
    if (key == QLatin1String(kNameKeys[i])) return gConstLangV->LangNames[i];
  return gConstLangV->Text(key);
}

// ---- dialect ----

bool TSettingVocab::OnModelList(const QString& list) const {
  // Tests the name from VocabModel, not the shown name; a list written in shown names has to be
  // tested against VocabShownModel, as FillProtocolList does for the automatic entry.
  return IsModelInList(VocabModel(), list);
}

// Numbers when the printer takes key commands: generation 1, a legacy model (an empty model name
// counts, through the list's empty last entry), X137, or the plug-in's grant; words otherwise. The
// same rule puts the device channel's switch settings on the key path.
bool TSettingVocab::NumberDialect() const {
  return IsKeyPathRule(VocabCmdGeneration(), VocabModel(), VocabPermissionValue());
}

// The choice is made on each call and nothing is cached, so a change of model, generation or
// permission takes effect at once. Both spellings are read as Latin-1, which limits the literals
// passed here to that range.
QString TSettingVocab::Dialect(const char* number, const char* word) const {
  return QString::fromLatin1(NumberDialect() ? number : word);
}

// On a generation 1 printer this gives "1"; where NumberDialect is false it gives "on". The other
// switch pairs below follow the same pattern.
QString TSettingVocab::GetEthDhcpOnValue() const {
  return Dialect("1", "on");
}
QString TSettingVocab::GetEthDhcpOffValue() const {
  return Dialect("0", "off");
}
QString TSettingVocab::GetEthSwitchOnValue() const {
  return Dialect("1", "on");
}
QString TSettingVocab::GetEthSwitchOffValue() const {
  return Dialect("0", "off");
}

// The command languages number differently on the legacy models; their list has no empty entry,
// so an empty model name takes the second numbering.
QString TSettingVocab::GetProtocolAutoValue() const {
  // Automatic is "0" in both numberings, so this value needs no look at the model list.
  return Dialect("0", "AUTO");
}
// The first family counts TSPL 1, ZPL 2, EPL 3, DPL 4; the other number-dialect printers count ZPL
// 1, EPL 2, DPL 3, TSPL 4. The four getters must change together, or two languages would share a
// number.
QString TSettingVocab::GetProtocolTsplValue() const {
  if (!NumberDialect()) return QStringLiteral("TSPL");
  return OnModelList(FirstFamilyModels) ? QStringLiteral("1") : QStringLiteral("4");
}
// The word dialect is settled first because the words are the same for every model; only the
// numbers need the family test.
QString TSettingVocab::GetProtocolEplValue() const {
  if (!NumberDialect()) return QStringLiteral("EPL");
  return OnModelList(FirstFamilyModels) ? QStringLiteral("3") : QStringLiteral("2");
}
QString TSettingVocab::GetProtocolZplValue() const {
  if (!NumberDialect()) return QStringLiteral("ZPL");
  return OnModelList(FirstFamilyModels) ? QStringLiteral("2") : QStringLiteral("1");
}
// A bare number means nothing without the model: "3" is DPL here but EPL in the first family.
QString TSettingVocab::GetProtocolDplValue() const {
  if (!NumberDialect()) return QStringLiteral("DPL");
  return OnModelList(FirstFamilyModels) ? QStringLiteral("4") : QStringLiteral("3");
}

QString TSettingVocab::GetPaperGapValue() const {
  return Dialect("2", "gap");
}
QString TSettingVocab::GetPaperBlackMarkValue() const {
  return Dialect("1", "black_mark");
}
QString TSettingVocab::GetPaperContinuousValue() const {
  return Dialect("0", "continuous");
}
// In numbers this equals the gap value "2", so a comparison by number cannot tell the two apart;
// in words it is empty and the gap is "gap".
QString TSettingVocab::GetPaperFourthValue() const {
  return Dialect("2", "");
}
QString TSettingVocab::GetSensorAutoValue() const {
  return Dialect("0", "auto");
}
QString TSettingVocab::GetSensorTransmissiveValue() const {
  return Dialect("1", "transmissive");
}
QString TSettingVocab::GetSensorReflectiveValue() const {
  return Dialect("2", "reflective");
}
// The words here are upper-case YES and NO, unlike the on and off of the switches, so the pairs
// are not interchangeable in the word dialect.
QString TSettingVocab::GetWlanKeyRequiredValue() const {
  return Dialect("1", "YES");
}
QString TSettingVocab::GetWlanKeyNotRequiredValue() const {
  return Dialect("0", "NO");
}
QString TSettingVocab::GetWlanDhcpOnValue() const {
  return Dialect("1", "on");
}
QString TSettingVocab::GetWlanDhcpOffValue() const {
  return Dialect("0", "off");
}
QString TSettingVocab::GetAutoformSwitchOnValue() const {
  return Dialect("1", "on");
}
QString TSettingVocab::GetAutoformSwitchOffValue() const {
  return Dialect("0", "off");
}
QString TSettingVocab::GetWlanSwitchOnValue() const {
  return Dialect("1", "on");
}
QString TSettingVocab::GetWlanSwitchOffValue() const {
  return Dialect("0", "off");
}
// Head close and power up use one coding, 0 none, 1 feed, 2 calibration, with a getter for each so
// that callers name the setting they mean.
QString TSettingVocab::GetHeadCloseFeedValue() const {
  return Dialect("1", "feed");
}
QString TSettingVocab::GetPowerUpFeedValue() const {
  return Dialect("1", "feed");
}
QString TSettingVocab::GetHeadCloseCalibrationValue() const {
  return Dialect("2", "calibration");
}
QString TSettingVocab::GetPowerUpCalibrationValue() const {
  return Dialect("2", "calibration");
}
QString TSettingVocab::GetHeadCloseNoneValue() const {
  return Dialect("0", "none");
}
QString TSettingVocab::GetPowerUpNoneValue() const {
  return Dialect("0", "none");
}
// The modes count from 1, so "0" is not a mode, although it is a valid value for the switches.
QString TSettingVocab::GetWlanModeApValue() const {
  return Dialect("1", "AP");
}
QString TSettingVocab::GetWlanModeStaValue() const {
  return Dialect("2", "STA");
}

// ---- display texts ----

QString TSettingVocab::GetEthSwitchOnText() const {
  // The Ethernet and WLAN switches share one text key, so a change to that text shows on both.
  return VocabLoadedText(QStringLiteral("Lang_Word_Open2"));
}
QString TSettingVocab::GetWlanSwitchOnText() const {
  return VocabLoadedText(QStringLiteral("Lang_Word_Open2"));
}
QString TSettingVocab::GetWlanModeApText() const {
  return VocabLoadedText(QStringLiteral("cmbWorkMode1"));
}
QString TSettingVocab::GetWlanModeStaText() const {
  return VocabLoadedText(QStringLiteral("cmbWorkMode2"));
}
QString TSettingVocab::GetPostPrintActionTearText() const {
  return VocabLoadedText(QStringLiteral("cmbAction2"));
}
QString TSettingVocab::GetPostPrintActionPeelText() const {
  return VocabLoadedText(QStringLiteral("cmbAction3"));
}
QString TSettingVocab::GetPostPrintActionCutterText() const {
  return VocabLoadedText(QStringLiteral("cmbAction4"));
}
QString TSettingVocab::GetPostPrintActionRecycleText() const {
  return VocabLoadedText(QStringLiteral("cmbAction5"));
}
// Language 1028 gets a fixed text and never reaches the lookup. The others read the key through
// VocabKeyText, while the four actions above use the loaded texts.
QString TSettingVocab::GetPostPrintActionRollCutterText() const {
  if (VocabLangId() == kLang1028) return QStringLiteral(u"旋刀裁切");
  return VocabKeyText(QStringLiteral("cmbAction6"));
}

// One edition names the two character sets its own way in Japanese.
QString TSettingVocab::GetCharSetDoubleByteText() const {
  const QString lang = VocabLangId();
  // Edition and language must both match. That edition in any other language falls through to the
  // common rule, where 1046 has its own key and the rest share one.
  if (VocabEditionCode() == kEditionSelepa && lang == kLang1041)
    return VocabKeyText(QStringLiteral("DoubleByte"));
  return VocabKeyText(lang == kLang1046 ? QStringLiteral("btnCharSet_DoubleByte")
                                        : QStringLiteral("DoubleByte_Encoding"));
}
// Makes the same three-way choice as the double-byte text, but the 1046 key here ends in _Encoding
// and the other does not, so one key cannot be built from the other.
QString TSettingVocab::GetCharSetUtf8Text() const {
  const QString lang = VocabLangId();
  if (VocabEditionCode() == kEditionSelepa && lang == kLang1041)
    return VocabKeyText(QStringLiteral("Unicode"));
  return VocabKeyText(lang == kLang1046 ? QStringLiteral("btnCharSet_UTF8_Encoding")
                                        : QStringLiteral("UTF8_Encoding"));
}

// Both load methods use one translated text with the placeholder {[0]}; this one puts in "1" and
// the UTF-8 one "2".
QString TSettingVocab::GetLoadMethodAnsiText() const {
  return ReplaceFirst(VocabLoadedText(QStringLiteral("Lang_All_00210275_51")), QStringLiteral("{[0]}"),
                      QStringLiteral("1"));
}
QString TSettingVocab::GetLoadMethodUtf8Text() const {
  return ReplaceFirst(VocabLoadedText(QStringLiteral("Lang_All_00210275_51")), QStringLiteral("{[0]}"),
                      QStringLiteral("2")) +
         QStringLiteral(":UTF-8");
}

// ---- questions ----

bool TSettingVocab::HasBtSwitchSetting() const {
  // Factory mode is a precondition for the three switch questions: outside it the answer is no,
  // whatever the features or model lists say.
  if (!VocabFactoryMode()) return false;
  return VocabFtn(FTNNo_Bluetooth_0_Switch_1) || OnModelList(FirstFamilyPairModels);
}
bool TSettingVocab::HasEthSwitchSetting() const {
  if (!VocabFactoryMode()) return false;
  return VocabFtn(FTNNo_eth_Switch_1) || OnModelList(EthWlanSwitchModels);
}
// Shares its model list with the Ethernet question, so adding a model there turns on both
// settings; only the feature flags can separate them.
bool TSettingVocab::HasWlanSwitchSetting() const {
  if (!VocabFactoryMode()) return false;
  return VocabFtn(FTNNo_wlan_Switch_1) || OnModelList(EthWlanSwitchModels);
}
bool TSettingVocab::IsRecycleModel() const {
  return OnModelList(RecycleModels);
}

// ---- read-all keyword sets ----

// ---- transfer progress ----

QString TSettingVocab::FormatTransferSize(qint64 total, qint64 done) const {
  // The loaded text is a template with six places: {0} to {2} take the total and {3} to {5} the
  // amount done, each as whole megabytes, kilobytes and bytes.
  QString text = VocabLoadedText(QStringLiteral("Lang_All_00210058_11"));
  const auto fill = [&text](qint64 bytes, int first) {
    const qint64 m = bytes / 1024 / 1024;
    // Each unit takes what the larger ones left. 2404357 bytes give 2 megabytes, then 307205 /
    // 1024 = 300 kilobytes, then 5 bytes.
    const qint64 k = (bytes - m * 1048576) / 1024;
    const qint64 b = bytes - m * 1048576 - k * 1024;
    const qint64 parts[] = {m, k, b};
    // Each place is filled once, so a template that repeats a number keeps the later copy
    // unfilled. The inserted digits hold no braces and cannot be taken for a place.
    for (int i = 0; i < 3; ++i)
      text = ReplaceFirst(text, QStringLiteral("{%1}").arg(first + i), QString::number(parts[i]));
  };
  fill(total, 0);
  fill(done, 3);
  return text;
}
