// The global state's notice panel, cursors and waiting window (widgets).
#include <QWidget>

#include "app/mdlGlobalVar.h"
#include "app/ui/mdlFormWaiting.h"

void TGlobalVar::ShowNotice(QWidget* form, QWidget* panel, int32_t width, const QString& text) {
  NoticeForm = form;
  NoticePanel = panel;
  if (!form || !panel) return;
  panel->resize(width, panel->height());
  panel->setProperty("text", text);  // the panel's caption (a label in practice)
  panel->setVisible(true);
  const QRect outer = form->frameGeometry();
  // Integer division rounds toward zero, as the placement rule wants.
  const int top = (outer.height() - panel->height()) / 2 - 50;
  const int left = (outer.width() - panel->width()) / 2;
  panel->move(left, top);
  panel->raise();
  // Painted before the work starts; the work's waits keep it painted.
  panel->repaint();
}

void TGlobalVar::HideNotice() {
  if (NoticePanel) NoticePanel->hide();
}

void TGlobalVar::SetBusyCursor(QWidget* control) {
  if (control) control->setCursor(Qt::WaitCursor);
}

void TGlobalVar::SetDefaultCursor(QWidget* control) {
  if (control) control->unsetCursor();
}

void TGlobalVar::CreateWaitingForm() {
  if (WaitingForm) return;
  WaitingForm = new TfrmWaiting(nullptr);
  WaitingFormDeleter = [](TfrmWaiting* form) { delete form; };
  // Off screen; it is never shown.
  WaitingForm->move(WaitingForm->x(), -6000);
}

void TGlobalVar::RelocalizeWaitingForm() {
  if (WaitingForm) WaitingForm->SetWaitingText();
}
