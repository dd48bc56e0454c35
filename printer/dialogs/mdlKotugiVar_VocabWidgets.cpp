// The setting vocabulary's combo fillers (widgets).
#include <QComboBox>

#include "app/mdlFunction.h"
#include "printer/FTNClass.h"
#include "printer/SettingVocabTables.h"
#include "printer/mdlKotugiVar_Vocab.h"

namespace {

// Clearing first keeps a repeated fill from doubling the items. The first item ends up selected;
// with an empty list Qt leaves no selection.
void FillCombo(QComboBox* combo, const QStringList& items) {
  if (!combo) return;
  combo->clear();
  combo->addItems(items);
  combo->setCurrentIndex(0);
}

}  // namespace

void TSettingVocab::FillTsplCodePageCombo(QComboBox* combo) const {
  FillCombo(combo, TsplCodePageComboItems());
}

void TSettingVocab::FillZplCharSetCombo(QComboBox* combo) const {
  FillCombo(combo, ZplCharSetComboItems());
}

// Works in two directions. A non-empty value selects its keyword's position in the combo; an empty
// one puts the keyword at index into outText. Both need the combo's items in the order of words.
// In set 2, "peel" selects index 2, and index 3 gives "cutter".
void TSettingVocab::SelectEnumComboItem(QComboBox* combo, const QString& value, QString& outText, int set,
                                        int index) const {
  outText.clear();
  QStringList words;
  switch (set) {
    case 0:
      words = {"on", "off"};
      break;
    case 1:
      words = {"gap", "black_mark", "continuous"};
      break;
    case 2:
      words = {"off", "tear", "peel", "cutter"};
      break;
    case 3:
      words = {"fixed", "auto"};
      break;
    case 4:
      words << GetPowerUpFeedValue();
      // Without this word the last one moves from index 2 to 1, so the combo must leave out its
      // item under the same condition.
      if (!VocabFtn(FTNNo_cmbZMediaPowerUp2_SupportStyle__02_IsN)) words << GetPowerUpCalibrationValue();
      words << GetPowerUpNoneValue();
      break;
    case 5:
      words = {"standard", "alternate", "alternate-2"};
      break;
    case 6:
      words = {"tear", "peel", "cutter"};
      break;
    case 7:
      words = {"wpa", "wep1", "wep2"};
      break;
    case 8:
      words = {"ap", "sta"};
      break;
    case 9:
      words = {"auto", "transmissive", "reflective"};
      break;
    default:
      break;
  }
  if (!value.isEmpty()) {
    if (!combo) return;
    const qsizetype at = words.indexOf(value);
    // An unknown value, or any value in an unknown set, selects the first item.
    combo->setCurrentIndex(at < 0 ? 0 : int(at));
    return;
  }
  // The keywords are plain ASCII, so their ANSI form is the text itself.
  if (index >= 0 && index < words.size()) outText = words.at(index);
}
