/*
 * Draws a push button in two passes, first the bare button and then its caption, so that the
 * caption can wrap inside the contents area.
 */
#include "app/ui/WordWrapButton.h"

#include <QStyle>
#include <QStyleOptionButton>
#include <QStylePainter>

TWordWrapButton::TWordWrapButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {
  setProperty("wordWrap", true);
}

void TWordWrapButton::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  const QString text = option.text;
  // Cleared so that the style does not paint the caption as well.
  option.text.clear();
  painter.drawControl(QStyle::CE_PushButton, option);
  const QRect room = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
  painter.drawItemText(room, Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic, palette(),
                       isEnabled(), text, QPalette::ButtonText);
}
