// The global helper object's widget helpers.
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "app/mdlGlobalFunc.h"

void TGlobalFunc::SetEditReadOnly(QWidget* edit) const {
  if (!edit) return;
  if (auto* e = qobject_cast<QLineEdit*>(edit))
    e->setReadOnly(true);
  else if (auto* t = qobject_cast<QPlainTextEdit*>(edit))
    t->setReadOnly(true);
  else if (auto* x = qobject_cast<QTextEdit*>(edit))
    x->setReadOnly(true);
  // Base is the fill behind the text. This step runs for a widget of any type, so one that matches
  // no cast above is only recoloured.
  QPalette pal = edit->palette();
  pal.setColor(QPalette::Base, ButtonFaceColor);
  edit->setPalette(pal);
}
