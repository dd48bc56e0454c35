// Plays the user of an installed program from inside it. The test places this library where the
// program looks for its command plug-in; it exports none of the plug-in's entries, so the program
// runs as without one. Once the start-up probe has run, it reads what the main window shows,
// optionally picks another user-interface language on the system page (GEM_DRIVER_PICK_LANGUAGE),
// writes a report to the file named by GEM_DRIVER_REPORT and closes the window.
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QDialog>
#include <QLabel>
#include <QTimer>
#include <QWidget>

namespace {

QWidget* MainWindow() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == QLatin1String("frmSetTool")) return w;
  return nullptr;
}

QString Shown(QWidget* window, const char* name) {
  auto* combo = window->findChild<QComboBox*>(QLatin1String(name));
  return combo ? combo->currentText() : QStringLiteral("<no %1>").arg(QLatin1String(name));
}

class Driver : public QObject {
 public:
  Driver() {
    clock_.start();
    connect(&poll_, &QTimer::timeout, this, [this] { Step(); });
    poll_.start(50);
  }

 private:
  void Step() {
    // A box left open would hold the program: note its texts and close it.
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* dialog = qobject_cast<QDialog*>(w);
      if (!dialog || !dialog->isVisible()) continue;
      QStringList texts;
      for (auto* label : dialog->findChildren<QLabel*>())
        if (!label->text().isEmpty()) texts << label->text().simplified();
      report_ += "box=" + dialog->objectName() + ": " + texts.join(" | ") + "\n";
      dialog->reject();
    }
    QWidget* window = MainWindow();
    auto* startUp = window ? window->findChild<QTimer*>(QStringLiteral("timStartUp")) : nullptr;
    if (startUp && startUp->isActive()) startUpSeen_ = true;
    // The start-up's probe may still be talking to the printer after its timer stopped: the busy
    // cursor stays up until it has ended, and a user waits for it too.
    const bool probed = window && window->isVisible() && startUpSeen_ && !startUp->isActive() &&
                        !QGuiApplication::overrideCursor();
    if (!probed && clock_.elapsed() < 60000) return;
    poll_.stop();
    Finish(window, probed);
  }

  void Finish(QWidget* window, bool probed) {
    report_ += QStringLiteral("probed=%1\n").arg(probed ? 1 : 0);
    if (window) {
      report_ += "model=" + Shown(window, "ComboBox5") + "\n";
      if (qEnvironmentVariableIsSet("GEM_DRIVER_PICK_LANGUAGE")) {
        auto* languages = window->findChild<QComboBox*>(QStringLiteral("cbbLanguageList"));
        if (languages && languages->count() > 1) {
          const int pick = languages->currentIndex() == 0 ? 1 : 0;
          languages->setCurrentIndex(pick);
          emit languages->activated(pick);
        }
      }
      report_ += "language=" + Shown(window, "cbbLanguageList") + "\n";
    }
    QFile out(qEnvironmentVariable("GEM_DRIVER_REPORT"));
    if (out.open(QIODevice::WriteOnly | QIODevice::Truncate)) out.write(report_.toUtf8());
    out.close();
    // The program ends through its own shutdown; the test stops it should that hang.
    if (window) window->close();
  }

  QTimer poll_;
  QElapsedTimer clock_;
  bool startUpSeen_ = false;
  QString report_;
};

// The program loads the library from its event loop's thread after the application object exists.
struct Start {
  Start() {
    if (QApplication::instance()) new Driver;
  }
} gStart;

}  // namespace
