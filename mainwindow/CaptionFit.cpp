#include "mainwindow/CaptionFit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QToolButton>
#include <QVariant>

namespace {

// A caption smaller than this is hard to read (the window's text is 11 px): a text that does not
// fit at this size needs a shorter translation, a second line or a wider control, not a smaller font.
constexpr double kSmallestPixelSize = 10.0;
constexpr double kStepPixels = 0.5;
// A line edit keeps this much free at each side of its text.
constexpr int kEditTextMargin = 2;
constexpr int kButtonTextMargin = 1;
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

// Whether text, drawn with these flags into room, stays inside it (a word too long for a wrapped
// line runs out of the room, as it does on the screen).
bool Inside(const QFontMetrics& fm, const QRect& room, int flags, const QString& text) {
  return text.isEmpty() || room.contains(fm.boundingRect(room, flags, text));
}

QStyleOptionButton ButtonOption(const QAbstractButton* b) {
  QStyleOptionButton opt;
  opt.initFrom(b);
  opt.text = b->text();
  opt.icon = b->icon();
  opt.iconSize = b->iconSize();
  if (auto* push = qobject_cast<const QPushButton*>(b)) {
    if (push->isDefault() || push->autoDefault()) opt.features |= QStyleOptionButton::AutoDefaultButton;
    if (push->isFlat()) opt.features |= QStyleOptionButton::Flat;
  }
  return opt;
}

// Whether the caption fits the control in font f, in the room the control's style draws its text
// in; true for a control this fitter does not size.
bool Fits(const QWidget* w, const QFont& f) {
  const QFontMetrics fm(f);
  const QStyle* style = w->style();
  if (auto* label = qobject_cast<const QLabel*>(w)) {
    if (label->textFormat() == Qt::RichText || Qt::mightBeRichText(label->text())) return true;
    const int m = label->margin();
    const QRect room = label->contentsRect().adjusted(m, m, -m, -m);
    const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
    return Inside(fm, room, flags, label->text());
  }
  if (auto* group = qobject_cast<const QGroupBox*>(w)) {
    const QString title = ShownText(group->title());
    return title.isEmpty() || fm.horizontalAdvance(title) + 16 <= group->width();
  }
  if (auto* edit = qobject_cast<const QLineEdit*>(w)) {
    // A read-only edit that shows a caption scrolls a long one: its start is lost.
    if (!edit->isReadOnly()) return true;
    QStyleOptionFrame opt;
    opt.initFrom(edit);
    opt.rect = edit->rect();
    opt.lineWidth = edit->hasFrame() ? style->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, edit) : 0;
    const QRect room = style->subElementRect(QStyle::SE_LineEditContents, &opt, edit)
                           .marginsRemoved(edit->textMargins())
                           .adjusted(kEditTextMargin, 0, -kEditTextMargin, 0);
    return fm.horizontalAdvance(edit->text()) <= room.width();
  }
  if (auto* button = qobject_cast<const QAbstractButton*>(w)) {
    const QString text = ShownText(button->text());
    if (text.isEmpty()) return true;
    // A tool button with an icon beside or above its text is laid out by its tool bar.
    if (auto* tool = qobject_cast<const QToolButton*>(w)) {
      if (tool->toolButtonStyle() != Qt::ToolButtonTextOnly) return true;
      const int frame = style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, w);
      return fm.horizontalAdvance(text) + 2 * frame + 2 <= w->width();
    }
    const QStyleOptionButton opt = ButtonOption(button);
    const bool check = qobject_cast<const QCheckBox*>(w) != nullptr;
    const bool radio = qobject_cast<const QRadioButton*>(w) != nullptr;
    const QStyle::SubElement element = check   ? QStyle::SE_CheckBoxContents
                                       : radio ? QStyle::SE_RadioButtonContents
                                               : QStyle::SE_PushButtonContents;
    QRect room = style->subElementRect(element, &opt, w);
    // A push button's caption keeps a pixel clear of the bevel the style draws round it.
    if (!check && !radio)
      room.adjust(kButtonTextMargin, kButtonTextMargin, -kButtonTextMargin, -kButtonTextMargin);
    int flags = Qt::AlignVCenter | (check || radio ? Qt::AlignLeft : Qt::AlignHCenter);
    if (w->property("wordWrap").toBool()) flags |= Qt::TextWordWrap;
    return Inside(fm, room, flags, text);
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
    const double dpi = w->logicalDpiY() > 0 ? w->logicalDpiY() : 96.0;
    double pixels = base.pixelSize() > 0 ? base.pixelSize() : base.pointSizeF() * dpi / 72.0;
    while (pixels - kStepPixels >= kSmallestPixelSize) {
      pixels -= kStepPixels;
      wanted.setPointSizeF(pixels * 72.0 / dpi);
      if (Fits(w, wanted)) break;
    }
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
