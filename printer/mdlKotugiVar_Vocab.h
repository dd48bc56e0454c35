#pragma once
// The setting vocabulary of the session store: for every setting offered as a choice, the value
// that travels to the printer, the text the user sees and the list that fills its combo, for the
// selected model, its protocol generation and the current user-interface language.
//
// TKotugiVar inherits these operations. What they depend on is read through the Vocab* hooks at
// the time of each call: the store answers the model, shown name, factory switch, edition and user
// configuration; the rest comes from the program's globals (feature tables, gCmdGeneration, the
// command plug-in's grant, the language files and the language object's loaded texts). Tests give
// their own answers by overriding the hooks.
#include <QString>
#include <QStringList>
#include <QtGlobal>

class QComboBox;

// Where a choice stands in its combo after the last fill; -1 when it is not offered.
extern int gPaperGapIndex;            // "gap" in PaperSensorList
extern int gPaperContinuousIndex;     // "continuous" in PaperSensorList
extern int gSensorTransmissiveIndex;  // transmissive in SensorSelectList
extern int gSensorReflectiveIndex;    // reflective in SensorSelectList
extern int gEthDhcpOffIndex;          // "off" in EthDhcpList (1 once filled)

class TSettingVocab {
 public:
  virtual ~TSettingVocab() = default;

  // ---- printer values in the dialect in force (numbers or words) ----
  QString GetEthDhcpOnValue() const;
  QString GetEthDhcpOffValue() const;
  QString GetEthSwitchOnValue() const;
  QString GetEthSwitchOffValue() const;
  QString GetProtocolAutoValue() const;
  QString GetProtocolTsplValue() const;
  QString GetProtocolEplValue() const;
  QString GetProtocolZplValue() const;
  QString GetProtocolDplValue() const;
  QString GetPaperGapValue() const;
  QString GetPaperBlackMarkValue() const;
  QString GetPaperContinuousValue() const;
  QString GetPaperFourthValue() const;
  QString GetSensorAutoValue() const;
  QString GetSensorTransmissiveValue() const;
  QString GetSensorReflectiveValue() const;
  QString GetWlanKeyRequiredValue() const;
  QString GetWlanKeyNotRequiredValue() const;
  QString GetWlanDhcpOnValue() const;
  QString GetWlanDhcpOffValue() const;
  QString GetAutoformSwitchOnValue() const;
  QString GetAutoformSwitchOffValue() const;
  QString GetWlanSwitchOnValue() const;
  QString GetWlanSwitchOffValue() const;
  QString GetHeadCloseFeedValue() const;
  QString GetPowerUpFeedValue() const;
  QString GetHeadCloseCalibrationValue() const;
  QString GetPowerUpCalibrationValue() const;
  QString GetHeadCloseNoneValue() const;
  QString GetPowerUpNoneValue() const;
  QString GetWlanModeApValue() const;
  QString GetWlanModeStaValue() const;
  // The same in every dialect.
  QString GetCharSetDoubleByteValue() const { return QStringLiteral("0"); }
  QString GetLoadMethodUtf8Value() const { return QStringLiteral("1"); }
  QString GetDplControlCodesCustomValue() const { return QStringLiteral("custom"); }

  // ---- display texts ----
  QString GetEthSwitchOnText() const;
  QString GetWlanSwitchOnText() const;
  QString GetWlanDhcpOnText() const { return QStringLiteral("ON"); }
  QString GetWlanDhcpOffText() const { return QStringLiteral("OFF"); }
  QString GetWlanModeApText() const;
  QString GetWlanModeStaText() const;
  QString GetPostPrintActionTearText() const;
  QString GetPostPrintActionPeelText() const;
  QString GetPostPrintActionCutterText() const;
  QString GetPostPrintActionRecycleText() const;
  QString GetPostPrintActionRollCutterText() const;
  QString GetCharSetDoubleByteText() const;
  QString GetCharSetUtf8Text() const;
  QString GetLoadMethodAnsiText() const;
  QString GetLoadMethodUtf8Text() const;

  // ---- list fillers: entries value "=" display text; a nil list is left alone ----
  void FillBtSimplePairingList(QStringList* list) const;
  void FillBtSwitchList(QStringList* list) const;
  void FillCheckFwAtStartList(QStringList* list) const;
  void FillCheckFwOnSwitchList(QStringList* list) const;
  void FillCharSetList(QStringList* list) const;
  void FillFileLoadMethodList(QStringList* list) const;
  void FillParityList(QStringList* list) const;
  void FillStopBitsList(QStringList* list) const;
  void FillRepeatLastLabelList(QStringList* list) const;
  void FillFlowControlList(QStringList* list) const;
  void FillFamilyPrintModeList(QStringList* list) const;
  void FillFamilyRibbonList(QStringList* list) const;
  void FillCutterRetreatList(QStringList* list) const;
  void FillDetectionSwitchList(QStringList* list) const;
  void FillDplControlCodesList(QStringList* list) const;
  void FillDplModuleSwitchList(QStringList* list) const;
  void FillDplModuleStyleList(QStringList* list) const;
  void FillAutoProtocolSupportList(QStringList* list) const;
  void FillDisplayLanguageList(QStringList* list) const;
  void FillEthDhcpList(QStringList* list) const;  // also gEthDhcpOffIndex
  void FillEthSwitchList(QStringList* list) const;
  void FillWlanKeyRequireList(QStringList* list) const;
  void FillWlanDhcpList(QStringList* list) const;
  void FillWlanSwitchList(QStringList* list) const;
  void FillWlanModeList(QStringList* list) const;
  // mode 2: numbered values; any other mode: words.
  void FillReprintAfterErrorList(QStringList* list, int mode) const;

  // Fillers that follow the model's features. mode 2 when a model is applied, 1 when a language is.
  void FillRibbonList(QStringList* list) const;
  void FillPaperSensorList(QStringList* list, int mode) const;   // also the paper indexes
  void FillSensorSelectList(QStringList* list, int mode) const;  // also the sensor indexes
  void FillHeadCloseList(QStringList* list) const;
  void FillMediaPowerUpList(QStringList* list) const;
  void FillZPrintModeList(QStringList* list) const;
  void FillProtocolList(QStringList* list);         // reads the per-printer automatic-support setting
  void FillCodePageTable(QStringList* list) const;  // generation 0 on a family model: unchanged
  // The legacy models' code-page combos: cleared, filled, first item selected.
  void FillTsplCodePageCombo(QComboBox* combo) const;
  void FillZplCharSetCombo(QComboBox* combo) const;

  // The post-print actions as two parallel arrays (value sent, text shown).
  void BuildPostPrintActionTables(QStringList& values, QStringList& texts) const;
  static void ClearPostPrintActionTables(QStringList& values, QStringList& texts);

  // ---- questions ----
  bool HasBtSwitchSetting() const;
  bool HasEthSwitchSetting() const;
  bool HasWlanSwitchSetting() const;
  bool IsRecycleModel() const;

  // The read-all's keyword sets (0 to 9). With a value: selects the item at the value's place in
  // the set (item 0 when it is not in it). With an empty value: the combo stays and outText gets the
  // keyword at index.
  void SelectEnumComboItem(QComboBox* combo, const QString& value, QString& outText, int set,
                           int index) const;

  // The transfer-progress line: the template's {0} {1} {2} get total's MB, KB and bytes, {3} {4} {5}
  // those of done.
  QString FormatTransferSize(qint64 total, qint64 done) const;

 protected:
  // What the vocabulary answers for, read at each call.
  virtual QString VocabModel() const = 0;       // canonical model name
  virtual QString VocabShownModel() const = 0;  // as the model combo shows it
  virtual bool VocabFactoryMode() const = 0;
  virtual QString VocabEditionCode() const = 0;
  // The automatic command-language support kept per printer; reading it may create its empty file.
  virtual QString VocabUserCfgValue(const QString& setting, const QString& group) = 0;
  virtual bool VocabFtn(const QString& ftnName) const;  // the current feature model's answer
  virtual int VocabCmdGeneration() const;               // gCmdGeneration
  virtual int VocabPermissionValue() const;             // gPermissionValue, the command plug-in's grant
  virtual QString VocabLangId() const;                  // gLangId, the user-interface language
  // A key of the current language, read from its file now (ReadLangString).
  virtual QString VocabKeyText(const QString& key) const;
  // A text the language object loaded when the language was applied; the language names
  // ("Lang_Word_EN" ...) are those it read from the master file's Global section. Empty without it.
  virtual QString VocabLoadedText(const QString& key) const;

  bool OnModelList(const QString& list) const;
  bool NumberDialect() const;
  QString Dialect(const char* number, const char* word) const;
};
