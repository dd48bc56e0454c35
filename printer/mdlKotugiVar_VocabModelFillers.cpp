// The value lists that follow the model's features: ribbon, paper, sensor, power-up and head-close
// actions, print modes and the post-print action tables.
#include "app/mdlConstVar.h"
#include "printer/FTNClass.h"
#include "printer/SettingVocabTables.h"
#include "printer/mdlKotugiVar_Vocab.h"

namespace {

// The post-print action words the pages compare with.
const TConstVar& Words() {
  // Built on the first call, so it does not depend on the order in which static objects of
  // different source files are created.
  static const TConstVar words;
  return words;
}

}  // namespace

// The dialect is tested first: a printer that takes numbers gets both choices, and the
// single-choice feature and the Portuguese texts matter only for the word dialect.
void TSettingVocab::FillRibbonList(QStringList* list) const {
  if (!ResetVocabList(list)) return;
  if (NumberDialect()) {
    *list << VocabEntry("1", VocabKeyText("Lang_Word_Open3")) << VocabEntry("0", VocabKeyText("Lang_Word_Close3"));
    return;
  }
  // These models offer "on" alone, so the list holds no entry for "off".
  if (VocabFtn(FTNNo_IsRibbon_Cmb1)) {
    *list << VocabEntry("on", VocabKeyText("Lang_Word_Open3"));
    return;
  }
  const bool portuguese = VocabLangId() == QLatin1String("1046");
  *list << VocabEntry("on", VocabKeyText(portuguese ? "lblC_Value_Ribbon_On" : "Lang_Word_Open3"))
        << VocabEntry("off", VocabKeyText(portuguese ? "lblC_Value_Ribbon_Off" : "Lang_Word_Close3"));
}

// Builds the list and records where gap and continuous ended up. The order differs between forms,
// so the list and the two indexes must be changed together.
void TSettingVocab::FillPaperSensorList(QStringList* list, int mode) const {
  if (!ResetVocabList(list)) return;
  // Cleared before any branch, so a form that lacks one of these choices leaves its index at -1.
  gPaperGapIndex = -1;
  gPaperContinuousIndex = -1;
  const QString gap = VocabEntry(GetPaperGapValue(), VocabKeyText("cmbPaperSensor2"));
  const QString blackMark = VocabEntry(GetPaperBlackMarkValue(), VocabKeyText("cmbPaperSensor3"));
  const QString continuous = VocabEntry(GetPaperContinuousValue(), VocabKeyText("cmbPaperSensor4"));
  const QString fourth = VocabEntry(GetPaperFourthValue(), VocabLoadedText("Lang_All_00210094_12"));

  // The index 2 set here is not a position in this one-item list.
  if (OnModelList(SingleMediaModels)) {
    // The parameter page checks the index against the default list, where gap is third.
    *list << gap;
    gPaperGapIndex = 2;
    return;
  }
  bool built = false;
  // Feature forms count only when a model is applied. In mode 1 built stays false, and every model
  // that gets this far receives the default list.
  if (mode == 2) {
    // Each form that applies replaces the one before it.
    if (VocabFtn(FTNNo_PaperSensor_Cmb1)) {
      *list = {gap, continuous};
      gPaperGapIndex = 0;
      gPaperContinuousIndex = 1;
      built = true;
    }
    if (VocabFtn(FTNNo_PaperSensor_Cmb2)) {
      *list = {gap, continuous, fourth};
      gPaperGapIndex = 0;
      gPaperContinuousIndex = 1;
      built = true;
    }
    // The last test wins: a model with both Cmb1 and Cmb3 ends with black mark, continuous and
    // fourth.
    if (VocabFtn(FTNNo_PaperSensor_Cmb3) || OnModelList(FirstFamilyWithEmptyModels)) {
      *list = {blackMark, continuous, fourth};
      // An earlier form may have set this to 0, and this list has no gap entry, so it has to be
      // cleared again.
      gPaperGapIndex = -1;
      gPaperContinuousIndex = 1;
      built = true;
    }
  }
  if (!built) {
    *list = {continuous, blackMark, gap};
    gPaperContinuousIndex = 0;
    gPaperGapIndex = 2;
  }
}

// Transmissive is in every form of the list; automatic and reflective appear only in the default
// one, so gSensorReflectiveIndex stays -1 in the other two.
void TSettingVocab::FillSensorSelectList(QStringList* list, int mode) const {
  if (!ResetVocabList(list)) return;
  gSensorTransmissiveIndex = -1;
  gSensorReflectiveIndex = -1;
  const QString transmissive = VocabEntry(GetSensorTransmissiveValue(), VocabKeyText("cmbSensorSelect3"));
  if (OnModelList(SingleMediaModels)) {
    *list << transmissive;
    gSensorTransmissiveIndex = 1;  // its place in the default list
  } else if (mode == 2 && VocabFtn(FTNNo_SensorSelect_Type1)) {
    *list << transmissive;
    gSensorTransmissiveIndex = 0;
  } else {
    *list << VocabEntry(GetSensorAutoValue(), VocabKeyText("cmbSensorSelect2")) << transmissive
          << VocabEntry(GetSensorReflectiveValue(), VocabKeyText("cmbSensorSelect4"));
    gSensorTransmissiveIndex = 1;
    gSensorReflectiveIndex = 2;
  }
}

void TSettingVocab::FillHeadCloseList(QStringList* list) const {
  if (!ResetVocabList(list)) return;
  *list << VocabEntry(GetHeadCloseFeedValue(), VocabKeyText("cmbZMediaPowerUp1"));
  // The feature is a negative one: calibration is listed unless the model has it. The none entry
  // is therefore at index 2 or, without calibration, at index 1.
  if (!VocabFtn(FTNNo_cmbZMediaPowerUp2_SupportStyle__02_IsN))
    *list << VocabEntry(GetHeadCloseCalibrationValue(), VocabKeyText("cmbZMediaPowerUp2"));
  *list << VocabEntry(GetHeadCloseNoneValue(), VocabKeyText("cmbZMediaPowerUp4"));
}

// Shows the same texts and obeys the same feature as FillHeadCloseList, but takes its values from
// the power-up getters, so the two lists are not interchangeable.
void TSettingVocab::FillMediaPowerUpList(QStringList* list) const {
  if (!ResetVocabList(list)) return;
  *list << VocabEntry(GetPowerUpFeedValue(), VocabKeyText("cmbZMediaPowerUp1"));
  if (!VocabFtn(FTNNo_cmbZMediaPowerUp2_SupportStyle__02_IsN))
    *list << VocabEntry(GetPowerUpCalibrationValue(), VocabKeyText("cmbZMediaPowerUp2"));
  *list << VocabEntry(GetPowerUpNoneValue(), VocabKeyText("cmbZMediaPowerUp4"));
}

// The values are the printer's print-mode codes.
void TSettingVocab::FillZPrintModeList(QStringList* list) const {
  if (!ResetVocabList(list)) return;
  *list << VocabEntry("1", GetPostPrintActionCutterText());
  // This list is tested first, so a model on both lists gets "5" and "10", not "5" alone. The
  // extra modes go between cutter and tear, which shifts the later positions.
  if (OnModelList(PrintModeFamilyModels)) {
    *list << VocabEntry("5", GetPostPrintActionRollCutterText()) << VocabEntry("10", VocabKeyText("cmbAction7"));
  } else if (OnModelList(FirstFamilyModels)) {
    *list << VocabEntry("5", GetPostPrintActionRollCutterText());
  }
  *list << VocabEntry("2", GetPostPrintActionTearText()) << VocabEntry("3", GetPostPrintActionPeelText());
  // Recycling depends on its own model list here, while BuildPostPrintActionTables asks
  // IsRecycleModel.
  if (OnModelList(RecyclePrintModeModels)) *list << VocabEntry("6", VocabKeyText("cmbAction5"));
}

// Fills two arrays in step: the value at a place belongs to the text at the same place, as
// ValueToDisplay and DisplayToValue need. Both are emptied first, so a repeated call does not add
// duplicates.
void TSettingVocab::BuildPostPrintActionTables(QStringList& values, QStringList& texts) const {
  values.clear();
  texts.clear();
  const TConstVar& w = Words();
  // Every action goes in through here, which keeps the two arrays the same length.
  const auto add = [&](const QString& value, const QString& text) {
    values << value;
    texts << text;
  };
  // Each action is wrapped in a lambda so that its text is looked up only if the model offers it;
  // the order of the calls below is the order of the entries.
  const auto tear = [&] { add(w.PrintModeTear, GetPostPrintActionTearText()); };
  const auto peel = [&] { add(w.PrintModePeel, GetPostPrintActionPeelText()); };
  const auto cutter = [&] { add(w.PrintModeCutter, GetPostPrintActionCutterText()); };
  const auto rollCutter = [&] { add(w.PrintModeRollCutter, GetPostPrintActionRollCutterText()); };
  const auto none = [&] { add(w.PrintModeNone, VocabLoadedText("cmbAction1")); };
  const auto recycle = [&] { add(w.PrintModeRecycle, GetPostPrintActionRecycleText()); };

  if (OnModelList(SingleMediaModels)) {
    tear();
    return;
  }
  // The first form the model has decides; a model with several forms gets the first of them.
  if (VocabFtn(FTNNo_BlType1)) {
    tear(), peel(), cutter();
    // Extras go at the end: tear, peel and cutter keep places 0 to 2, and recycle is at 3 or,
    // after a roll cutter, at 4.
    if (VocabFtn(FTNNo_BlType__ContainsCutter_Roll)) rollCutter();
    if (IsRecycleModel()) recycle();
  } else if (VocabFtn(FTNNo_BlType2)) {
    tear(), cutter();
  } else if (VocabFtn(FTNNo_BlType3)) {
    tear(), peel(), cutter(), none();
  } else if (VocabFtn(FTNNo_BlType4)) {
    // The roll cutter takes the third place here instead of joining the ordinary cutter.
    tear(), peel(), rollCutter();
  } else {
    // A model with none of the forms gets the three basic actions, the same as BlType1 without its
    // extras.
    tear(), peel(), cutter();
  }
}

// Static because it reads none of the hooks. Clearing both arrays together keeps them parallel.
void TSettingVocab::ClearPostPrintActionTables(QStringList& values, QStringList& texts) {
  values.clear();
  texts.clear();
}
