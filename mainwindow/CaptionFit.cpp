#include "mainwindow/CaptionFit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QToolButton>
#include <QVariant>

namespace {

constexpr double kSmallestPointSize = 5.0;
constexpr double kStep = 0.5;
// Above and below a wrapped caption: the button's frame only, so that two lines fit a list button.
constexpr int kWrapVerticalPadding = 4;
// The widget's own font before the fitter first changed it (an explicitly set font is kept as the
// base; an inherited one is taken from the parent at each fit).
constexpr const char* kBaseFontProperty = "captionFitBaseFont";
constexpr const char* kInheritedProperty = "captionFitInherited";
// The font the widget would have without the fitter: what its children inherit as their base, so a
// smaller title of a group never makes the group's rows smaller.
constexpr const char* kComputedBaseProperty = "captionFitComputedBase";
constexpr const char* kAppliedProperty = "captionFitApplied";

QString ShownText(QString text) {
  // "&&" is a shown ampersand; a single "&" marks the mnemonic and takes no room.
  text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  text.remove(QLatin1Char('&'));
  text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
  return text;
}

int WidestLine(const QFontMetrics& fm, const QString& text) {
  int widest = 0;
  for (const QString& line : text.split(QLatin1Char('\n')))
    widest = std::max(widest, fm.horizontalAdvance(line));
  return widest;
}

bool WrappedFits(const QFontMetrics& fm, const QString& text, const QSize& room) {
  for (const QString& word : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
    if (fm.horizontalAdvance(word) > room.width()) return false;
  const QRect need =
      fm.boundingRect(QRect(0, 0, room.width(), 10000), Qt::TextWordWrap | Qt::AlignCenter, text);
  return need.height() <= room.height();
}

int ButtonPadding(const QWidget* w) {
  const QStyle* s = w->style();
  return 2 * (s->pixelMetric(QStyle::PM_ButtonMargin, nullptr, w) / 2 +
              s->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, w)) +
         2;
}

int IndicatorRoom(const QWidget* w) {
  const QStyle* s = w->style();
  const bool radio = qobject_cast<const QRadioButton*>(w) != nullptr;
  return s->pixelMetric(radio ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth, nullptr, w) +
         s->pixelMetric(radio ? QStyle::PM_RadioButtonLabelSpacing : QStyle::PM_CheckBoxLabelSpacing, nullptr,
                        w) +
         2;
}

// Whether the caption fits the control in font f; true for a control this fitter does not size.
bool Fits(const QWidget* w, const QFont& f) {
  const QFontMetrics fm(f);
  if (auto* label = qobject_cast<const QLabel*>(w)) {
    if (label->textFormat() == Qt::RichText || Qt::mightBeRichText(label->text())) return true;
    const QString text = label->text();
    if (text.isEmpty()) return true;
    const QRect room =
        label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
    if (label->wordWrap()) return WrappedFits(fm, text, room.size());
    return WidestLine(fm, text) <= room.width();
  }
  if (auto* group = qobject_cast<const QGroupBox*>(w)) {
    const QString title = ShownText(group->title());
    return title.isEmpty() || fm.horizontalAdvance(title) + 16 <= group->width();
  }
  if (auto* button = qobject_cast<const QAbstractButton*>(w)) {
    const QString text = ShownText(button->text());
    if (text.isEmpty()) return true;
    if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w))
      return WidestLine(fm, text) + IndicatorRoom(w) <= w->width();
    // A tool button with an icon beside or above its text is laid out by its tool bar.
    if (auto* tool = qobject_cast<const QToolButton*>(w);
        tool && tool->toolButtonStyle() != Qt::ToolButtonTextOnly)
      return true;
    const int padding = ButtonPadding(w);
    if (w->property("wordWrap").toBool())
      return WrappedFits(fm, text, QSize(w->width() - padding, w->height() - kWrapVerticalPadding));
    return WidestLine(fm, text) + padding <= w->width();
  }
  return true;
}

void FitOne(QWidget* w) {
  // Whose font the widget has now: the fitter's own (from its last fit), one set by other code
  // (which becomes the base), or none (it inherits).
  const QVariant applied = w->property(kAppliedProperty);
  const bool ours =
      w->testAttribute(Qt::WA_SetFont) && applied.isValid() && w->font() == applied.value<QFont>();
  if (!ours) {
    const bool own = w->testAttribute(Qt::WA_SetFont);
    w->setProperty(kInheritedProperty, !own);
    w->setProperty(kBaseFontProperty, own ? QVariant(w->font()) : QVariant());
  }
  const bool inherited = w->property(kInheritedProperty).toBool();
  QFont base = w->property(kBaseFontProperty).value<QFont>();
  const QWidget* parent = w->parentWidget();
  if (inherited) {
    const QVariant parentBase = parent ? parent->property(kComputedBaseProperty) : QVariant();
    base = parentBase.isValid() ? parentBase.value<QFont>() : (parent ? parent->font() : w->font());
  }
  w->setProperty(kComputedBaseProperty, base);
  QFont wanted = base;
  if (!Fits(w, base)) {
    double size = base.pointSizeF() > 0 ? base.pointSizeF() : 9.0;
    do {
      size -= kStep;
      wanted.setPointSizeF(size);
    } while (size > kSmallestPointSize && !Fits(w, wanted));
  }
  if (inherited && wanted == base && (!parent || parent->font() == base)) {
    // Back to inheriting, as before the fitter.
    if (ours) w->setFont(QFont());
    w->setProperty(kAppliedProperty, QVariant());
    return;
  }
  if (w->font() != wanted || !w->testAttribute(Qt::WA_SetFont)) w->setFont(wanted);
  w->setProperty(kAppliedProperty, w->font());
}

}  // namespace

void FitCaptions(QWidget* root) {
  if (!root) return;
  // Parents first, so that an inherited base font is already the parent's final one.
  QList<QWidget*> widgets{root};
  for (int i = 0; i < widgets.size(); ++i) {
    QWidget* w = widgets[i];
    if (w != root && w->isWindow()) continue;  // a dialog of its own fits its own captions
    FitOne(w);
    for (QObject* child : w->children())
      if (auto* cw = qobject_cast<QWidget*>(child)) widgets.append(cw);
  }
}
