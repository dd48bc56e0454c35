#include "app/BoxSink.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>
#include <exception>
#include <mutex>

#include "app/mdlFormMsgBox.h"

namespace {

std::mutex gSinkLock;
BoxSink gSink;
std::mutex gHandOverLock;

BoxSink CurrentSink() {
  std::lock_guard<std::mutex> g(gSinkLock);
  return gSink;
}

QWidget* DialogOwner() {
  return QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::activeWindow();
}

QMessageBox::StandardButtons ToStandard(int buttons) {
  QMessageBox::StandardButtons out;
  if (buttons & BoxOk) out |= QMessageBox::Ok;
  if (buttons & BoxCancel) out |= QMessageBox::Cancel;
  if (buttons & BoxYes) out |= QMessageBox::Yes;
  if (buttons & BoxNo) out |= QMessageBox::No;
  return out ? out : QMessageBox::Ok;
}

QMessageBox::StandardButton ToStandardOne(int button) {
  switch (button) {
    case BoxCancel:
      return QMessageBox::Cancel;
    case BoxYes:
      return QMessageBox::Yes;
    case BoxNo:
      return QMessageBox::No;
    default:
      return QMessageBox::Ok;
  }
}

int FromStandard(int standard, int buttons) {
  switch (standard) {
    case QMessageBox::Ok:
      return BoxOk;
    case QMessageBox::Cancel:
      return BoxCancel;
    case QMessageBox::Yes:
      return BoxYes;
    case QMessageBox::No:
      return BoxNo;
    default:
      // Closed without a button: the box's way out, as Escape would take it.
      if (buttons & BoxCancel) return BoxCancel;
      if (buttons & BoxNo) return BoxNo;
      return BoxOk;
  }
}

// Filters come in the "Text|*.a;*.b|Text|*.c" form of the original dialogs; Qt wants "Text (*.a *.b);;...".
QString QtFilter(const QString& filter) {
  if (!filter.contains('|') || filter.contains(";;")) return filter;
  const QStringList parts = filter.split('|');
  QStringList out;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QString patterns = parts[i + 1];
    patterns.replace(';', ' ');
    out << parts[i] + " (" + patterns + ")";
  }
  return out.join(";;");
}

BoxAnswer DefaultSink(const BoxRequest& r) {
  BoxAnswer a;
  a.button = r.defaultButton;
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return a;  // no widgets to show
  switch (r.kind) {
    case BoxKind::Info:
    case BoxKind::Error:
    case BoxKind::Warning:
    case BoxKind::Question: {
      const QMessageBox::Icon icon = r.kind == BoxKind::Info      ? QMessageBox::Information
                                     : r.kind == BoxKind::Error   ? QMessageBox::Critical
                                     : r.kind == BoxKind::Warning ? QMessageBox::Warning
                                                                  : QMessageBox::Question;
      QMessageBox box(icon, r.title, r.text, ToStandard(r.buttons), DialogOwner());
      box.setDefaultButton(ToStandardOne(r.defaultButton));
      if (r.onTop) box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
      const int pressed = box.exec();
      a.button = FromStandard(pressed, r.buttons);
      return a;
    }
    case BoxKind::Input: {
      QInputDialog dlg(DialogOwner());
      dlg.setWindowTitle(r.title);
      dlg.setLabelText(r.text);
      dlg.setTextValue(r.inputDefault);
      if (r.onTop) dlg.setWindowFlag(Qt::WindowStaysOnTopHint, true);
      const bool ok = dlg.exec() == QDialog::Accepted;
      a.button = ok ? BoxOk : BoxCancel;
      a.text = ok ? dlg.textValue() : QString();
      return a;
    }
    case BoxKind::OpenFile:
    case BoxKind::SaveFile: {
      a.text = r.kind == BoxKind::OpenFile
                   ? QFileDialog::getOpenFileName(DialogOwner(), r.title, r.initialDir, QtFilter(r.filter))
                   : QFileDialog::getSaveFileName(DialogOwner(), r.title, r.initialDir, QtFilter(r.filter));
      a.button = a.text.isEmpty() ? BoxCancel : BoxOk;
      return a;
    }
    case BoxKind::FormMsg:
      return ExecFormMsgBox(r);
  }
  return a;
}

BoxAnswer CallSink(const BoxRequest& r) {
  BoxSink sink = CurrentSink();
  return sink ? sink(r) : DefaultSink(r);
}

}  // namespace

BoxAnswer ShowBox(const BoxRequest& request) {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app || QThread::currentThread() == app->thread()) return CallSink(request);
  // Dialogs live on the UI thread only; a worker waits there for the answer. An error of the sink
  // travels back to the worker instead of unwinding through the event loop.
  BoxAnswer answer;
  std::exception_ptr error;
  // Qt's event queue and semaphore carry the request over and the answer back; a lock of ours
  // marks both hand-overs too, for the thread sanitizer, which cannot see into Qt. It is held for
  // moments only, never while a box is up: a box's event loop may serve another worker's call.
  { std::lock_guard<std::mutex> published(gHandOverLock); }
  QMetaObject::invokeMethod(
      app,
      [&] {
        { std::lock_guard<std::mutex> received(gHandOverLock); }
        BoxAnswer a;
        std::exception_ptr e;
        try {
          a = CallSink(request);
        } catch (...) {
          e = std::current_exception();
        }
        std::lock_guard<std::mutex> g(gHandOverLock);
        answer = std::move(a);
        error = e;
      },
      Qt::BlockingQueuedConnection);
  std::lock_guard<std::mutex> taken(gHandOverLock);
  if (error) std::rethrow_exception(error);
  return answer;
}

BoxSink SetBoxSink(BoxSink sink) {
  std::lock_guard<std::mutex> g(gSinkLock);
  std::swap(gSink, sink);
  return sink;
}
