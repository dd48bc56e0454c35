// The length-unit switch of the page's lengths: the maximum detection length, the ZPL print width
// and the DPL label width, column and row offsets.
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <optional>
#include <vector>

#include "parameters/ParamPage.h"
#include "parameters/PrinterLanguage.h"

namespace {

constexpr long double kInchPerMm = 0.03937007874015748L;
constexpr long double kMmPerInch = 25.4L;

// The system's decimal separator, no group separators either way (1234.5 is "1234.50").
QLocale NumberLocale() {
  QLocale locale;
  locale.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
  return locale;
}

}  // namespace

std::optional<QString> TParamPage::SwitchLengthUnit(bool toInch, const QString& unitCaption) {
  TPrinterLanguagePart* lang = TPrinterLanguagePart::Of(form_);
  QList<QLineEdit*> edits{c.txtMaxiMumLen};
  QList<QLabel*> labels{c.lblmm1};
  if (lang) {
    edits << lang->c.txtZPrintWidth << lang->c.txtDLabelWidth << lang->c.txtDColumnOffse;
    labels << lang->c.lblmm2 << lang->c.lblmm3 << lang->c.lblmm4 << lang->c.lblmm5;
  }
  QLineEdit* rowOffset = lang ? lang->c.txtDRowOffset.data() : nullptr;
  edits << rowOffset;

  const QLocale locale = NumberLocale();
  struct Length {
    QLineEdit* edit;
    long double value;
  };
  std::vector<Length> lengths;
  for (QLineEdit* edit : edits) {
    if (!edit || edit->text().isEmpty()) continue;
    const QString text = edit->text();
    bool ok = false;
    long double value = 0;
    if (toInch && edit != rowOffset) {
      value = text.toInt(&ok);
    } else {
      value = locale.toDouble(text, &ok);
      // The row offset may hold a decimal millimetre value; one that is no number counts as 0.
      if (toInch && !ok) {
        value = 0;
        ok = true;
      }
    }
    if (!ok) return text;
    lengths.push_back({edit, value});
  }
  for (QLabel* label : labels)
    if (label) label->setText(unitCaption);
  for (const Length& length : lengths) {
    const long double converted = length.value * (toInch ? kInchPerMm : kMmPerInch);
    length.edit->setText(locale.toString(static_cast<double>(converted), 'f', toInch ? 2 : 0));
  }
  return std::nullopt;
}
