// The input checks before a write, the clamps applied when an edit is left, and the Wi-Fi
// access-point password check.
#include <QComboBox>
#include <QLineEdit>

#include "app/BoxSink.h"
#include "app/LangFormat.h"
#include "app/LangSeam.h"
#include "app/mdlFunction.h"
#include "app/mdlGlobalVar.h"
#include "parameters/ParamPage.h"
#include "parameters/core/NetRows.h"
#include "printer/FTNClass.h"
#include "printer/ModelLists.h"
#include "printer/mdlKotugiVar.h"

namespace {

bool IsInteger(const QString& text, int& value) {
  bool ok = false;
  value = text.toInt(&ok);
  return ok;
}

QString Format(const char* key, const QStringList& values) {
  return FormatLangText(LangText(QString::fromLatin1(key)), values);
}

template <class T>
T* Find(QWidget& form, const char* name) {
  return form.findChild<T*>(QString::fromLatin1(name));
}

// A whole number as the clamps read it; not a number raises the conversion error that the edit's
// exit handler reports.
long long WholeNumber(const QString& text) {
  bool ok = false;
  const long long v = text.trimmed().toLongLong(&ok);
  if (!ok) throw EConvertError(("'" + text + "' is not a valid integer value").toStdString());
  return v;
}

double DecimalNumber(const QString& text) {
  double v = 0;
  if (!ParseInchText(text, v))
    throw EConvertError(("'" + text + "' is not a valid floating point value").toStdString());
  return v;
}

}  // namespace

bool TParamPage::ValidateParameterInputs() {
  const TParamSnapshot x = TakeContext();
  // The range from the language shown now (a read that brought none leaves no choice).
  UpdateDensityRange();
  QString message;
  int n = 0;
  const auto fail = [&](const QString& text) {
    message = text;
    return false;
  };
  // An empty edit sends nothing (the end message names it): it holds no value to refuse, and the
  // other items still go.
  const auto filled = [](QLineEdit* edit) { return edit && !edit->text().trimmed().isEmpty(); };
  const auto check = [&]() -> bool {
    if (x.Ftn(FTNNo_ZdzccdfwType1) && filled(c.txtMaxiMumLen) && !IsInteger(c.txtMaxiMumLen->text().trimmed(), n))
      return fail(LangText(QStringLiteral("Lang_MaxiMumLen_IsNotNum")));
    if (!x.InList(CompactModels) && filled(c.txtDensity)) {
      const int lo = gKotugiVar ? gKotugiVar->DensityMin : 0;
      const int hi = gKotugiVar ? gKotugiVar->DensityMax : 30;
      const QString range = Format("Lang_Density_Range", {QString::number(lo), QString::number(hi)});
      if (!IsInteger(c.txtDensity->text().trimmed(), n)) return fail(range);
      if (n < lo || n > hi) return fail(range);
    }
    // The pair is checked where both go: a combo without a choice sends nothing.
    if (x.Ftn(FTNNo_PaperSensor_Check1) && c.cmbPaperSensor && c.cmbSensorSelect &&
        c.cmbPaperSensor->currentIndex() >= 0 && c.cmbSensorSelect->currentIndex() >= 0) {
      const int paper = c.cmbPaperSensor->currentIndex();
      const int sensor = c.cmbSensorSelect->currentIndex();
      if (gPaperGapIndex != -1 && paper == gPaperGapIndex) {
        if (gSensorTransmissiveIndex != -1 && sensor != gSensorTransmissiveIndex)
          return fail(LangText(QStringLiteral("Lang_PaperGap_SensorSTransmissive")));
      } else if (gSensorReflectiveIndex != -1 && sensor != gSensorReflectiveIndex) {
        return fail(LangText(QStringLiteral("Lang_PaperBlackOrContinuous_SensorSReflective")));
      }
    }
    // The paper width of the models that have one is the second tab's page width.
    if (x.Ftn(FTNNo_PaperWidth_1) && c.txt2PageWidth) {
      const QString word = LangText(QStringLiteral("Lang_Word_PaperWidth"));
      const QString width = c.txt2PageWidth->text().trimmed();
      if (width.isEmpty()) return fail(Format("Lang_Word_PleaseInput2", {word}));
      if (!IsInteger(width, n)) return fail(Format("Lang_Word_MustNum2", {word}));
      if (n < 0 || n > 4080) return fail(Format("Lang_Word_NumRange2", {word, "0", "4080"}));
    }
    if (x.Ftn(FTNNo_Bluetooth_0_Pwd)) {
      if (auto* pwd = Find<QLineEdit>(form_, "txtBTPWD")) {
        pwd->setText(pwd->text().trimmed());
        if (!pwd->text().isEmpty() && pwd->text().size() != 4)
          return fail(Format("Lang_Word_BtPwd_IsNotValid", {"4"}));
      }
    }
    auto* net = Find<QComboBox>(form_, "cmbNetSwitch");
    auto* wlan = Find<QComboBox>(form_, "cmbWSwitch");
    if (x.Ftn(FTNNo_NetOrWifiSwitchOn__Type1) && net && wlan && Shown(net) && Shown(wlan) && gKotugiVar &&
        net->currentText() == gKotugiVar->GetEthSwitchOnText() &&
        wlan->currentText() == gKotugiVar->GetWlanSwitchOnText())
      return fail(LangText(QStringLiteral("Lang_Word_NetOrWifiSwitchOn")));
    if (auto* pwd = Find<QLineEdit>(form_, "txtWPWD")) {
      pwd->setText(pwd->text().trimmed());
      if (!pwd->text().isEmpty() && pwd->text().size() < 8)
        return fail(Format("Lang_Word_WifiPwdLenMin", {"8"}));
      if (!pwd->text().isEmpty() && pwd->text().size() > 20)
        return fail(Format("Lang_Word_WifiPwdLenMax", {"20"}));
    }
    QString wifiMessage;
    if (!CheckWifiKeyRequired(wifiMessage)) return fail(wifiMessage);
    return true;
  };
  if (check()) return true;
  if (!message.isEmpty()) ShowInfoBox(message);
  return false;
}

bool TParamPage::CheckWifiKeyRequired(QString& message) {
  message.clear();
  const TParamSnapshot x = TakeContext();
  if (!WlanKeyRequireOffered(x.Ftn(FTNNo_wlan_key_require_1), x.model)) return true;
  auto* mode = Find<QComboBox>(form_, "cmbWifiMode");
  if (!mode || !gKotugiVar || mode->currentText() != gKotugiVar->GetWlanModeApText()) return true;
  auto* needed = Find<QComboBox>(form_, "cmbWifiAP_PwdNeeded");
  if (needed && needed->currentIndex() >= 0) return true;
  message = Format("Lang_All_00010014_11", {LangText(QStringLiteral("Lang_All_00210128_15"))});
  return false;
}

void TParamPage::CheckValue(QLineEdit* edit) {
  // An empty edit stays empty: a "0" put in its place would go out as a value nobody read or typed.
  if (!edit || edit->text().isEmpty()) return;
  const QString name = edit->objectName();
  struct Range {
    const char* edit;
    bool whole;
    double hi, lo;
  };
  const bool zn115 = gKotugiVar && IsModelInList(gKotugiVar->GetPrtModel(), Zn115PlusModels);
  const double offset = zn115 ? 90 : 30;
  QString shown, canonical;
  host_->GetSelectedModelNames(shown, canonical);
  const Range ranges[] = {
      {"txtDensity", true, 30, 0},
      {"txtZLabelTop", true, 120, -120},
      {"txtTearOff", true, 120, -120},
      {"txtZLeftPosition", true, 9999, -9999},
      {"txtl2Density", true, 5, 1},
      {"txtDetectNumber", true, 10, 2},
      {"txt2BuzzerVolume", true, 3, 0},
      {"txt2HorizontalOffset", false, offset, -offset},
      {"txt2VerticalOffset", false, offset, -offset},
      {"txt2HeatTime", false, 150, 50},
      {"txt2PrintHeight", false, 165, 0},
  };
  for (const Range& r : ranges) {
    if (name != QLatin1String(r.edit)) continue;
    // Two models keep any tear-off position.
    if (name == QLatin1String("txtTearOff") && IsModelInList(shown, TearOffUnitHiddenShownModels)) return;
    const auto number = [&](const QString& t) { return r.whole ? double(WholeNumber(t)) : DecimalNumber(t); };
    const auto text = [](double v) { return QString::number(static_cast<long long>(v)); };
    if (number(edit->text()) > r.hi) edit->setText(text(r.hi));
    if (number(edit->text().trimmed()) < r.lo) edit->setText(text(r.lo));
    return;
  }
}
