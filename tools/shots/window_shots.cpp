// The main window's screens of one model, each saved as a PNG: at start-up, after a read of all
// parameters, seven parameter tabs (the places of the text-command model's second basic tab, ZPL,
// DPL, RS232, Bluetooth, Ethernet and Wi-Fi tabs), then the fonts, files, tests, commands, firmware
// and system pages; then the font-library page and every tab the model shows on the parameter page,
// each named by its tab. An optional language id starts the window in that language. The window
// runs against a virtual printer of the model on loopback TCP, as a user starts it. Controls are
// found by their object names only, so two builds that name their members differently are shot
// alike. Beside each PNG a text lists every named control (its place in the window, whether it is
// shown and enabled, what it shows) and the focus chain, so that a difference the picture hides (a
// hidden control moved, a tab order changed) shows too. Not a test: run by hand (scripts/shots.sh),
// then compare the folders.
#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTextStream>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <cstdio>

#include "BenchWindow.h"
#include "app/UiWaits.h"
#include "app/ui/ProgramMain.h"
#include "mainwindow/frm_SetTool.h"
#include "parameters/ParameterPageServices.h"
#include "parameters/ParameterServices.h"
#include "platform/ProfileIni.h"
#include "support/RecordingBoxSink.h"
#include "vprinter/VirtualPrinter.h"

namespace {

template <class T>
T* Find(QWidget* form, const char* name) {
  T* w = form->findChild<T*>(QString::fromLatin1(name));
  if (!w) std::fprintf(stderr, "no control %s\n", name);
  return w;
}

// Lets queued work (storage queries behind the waiting panel, layout) finish before a shot.
void Settle(int ms = 600) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 20);
}

// A named control's path of object names up to the window, so that a control is known by its
// place in the tree and not by the order it was made in.
QString NamePath(const QWidget* w, const QWidget* form) {
  QStringList names;
  for (const QWidget* p = w; p && p != form; p = p->parentWidget())
    if (!p->objectName().isEmpty()) names.prepend(p->objectName());
  return names.join(QLatin1Char('/'));
}

QString Shows(const QWidget* w) {
  if (auto* b = qobject_cast<const QAbstractButton*>(w))
    return b->text() + (b->isCheckable() ? (b->isChecked() ? " [x]" : " [ ]") : "");
  if (auto* l = qobject_cast<const QLabel*>(w)) return l->text();
  if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->text() + (e->isReadOnly() ? " (ro)" : "");
  if (auto* c = qobject_cast<const QComboBox*>(w)) {
    QStringList items;
    for (int i = 0; i < c->count(); ++i) items << c->itemText(i);
    return QString("#%1 %2 {%3}").arg(c->currentIndex()).arg(c->currentText(), items.join('|'));
  }
  if (auto* t = qobject_cast<const QTabWidget*>(w)) {
    QStringList tabs;
    for (int i = 0; i < t->count(); ++i) tabs << t->tabText(i) + (t->isTabVisible(i) ? "" : " (hidden)");
    return QString("#%1 {%2}").arg(t->currentIndex()).arg(tabs.join('|'));
  }
  return {};
}

bool SaveTree(QWidget* form, const QString& path) {
  QStringList lines;
  for (QWidget* w : form->findChildren<QWidget*>()) {
    if (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_"))) continue;
    const QRect r(w->mapTo(form, QPoint(0, 0)), w->size());
    lines << QString("%1 %2 %3,%4 %5x%6 %7%8 %9")
                 .arg(NamePath(w, form), QString::fromLatin1(w->metaObject()->className()))
                 .arg(r.x())
                 .arg(r.y())
                 .arg(r.width())
                 .arg(r.height())
                 .arg(w->isVisibleTo(form) ? "shown" : "hidden", w->isEnabled() ? "" : " disabled", Shows(w));
  }
  std::sort(lines.begin(), lines.end());
  QStringList chain;
  QWidget* w = form;
  for (int i = 0; i < 2000; ++i) {
    w = w->nextInFocusChain();
    if (!w || w == form) break;
    if (!w->objectName().isEmpty() && w->focusPolicy() & Qt::TabFocus) chain << NamePath(w, form);
  }
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  QTextStream out(&f);
  out << lines.join('\n') << "\n\nfocus chain:\n" << chain.join('\n') << '\n';
  return true;
}

bool Save(QWidget* form, const QString& dir, int n, const char* what) {
  Settle();
  const QString path = QString("%1/%2-%3.png").arg(dir).arg(n, 2, 10, QChar('0')).arg(what);
  bool ok = form->grab().toImage().save(path);
  if (!ok) std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
  ok &= SaveTree(form, QString(path).replace(QLatin1String(".png"), QLatin1String(".txt")));
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: window_shots <model> <folder> [language id]\n");
    return 2;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const TResponsiveWaits waits;  // the program's waits, as in the program
  // A caret that blinks would make two shots of one screen differ.
  QApplication::setCursorFlashTime(0);
  const QString model = QString::fromLocal8Bit(argv[1]);
  const QString dir = QString::fromLocal8Bit(argv[2]);
  QDir().mkpath(dir);
  const vprinter::Profile* profile = vprinter::findProfile(model.toStdString());
  if (!profile) {
    std::fprintf(stderr, "the virtual printer has no model %s\n", argv[1]);
    return 2;
  }
  bench::Folders folders;
  RecordingBoxSink boxes;
  vprinter::VirtualPrinter printer(*profile);
  const QString port = QString("NET,127.0.0.1,%1").arg(printer.listenTcp(0));
  plat::WriteProfileString(folders.sysPm, "SysPm", "LastSelPrtName", model);
  bench::SavePort(folders.sysPm, model, port);

  // The language choice goes into copies of the language files, never beside the built program.
  QString languageDir;
  if (argc > 3) {
    languageDir = folders.program + "lang/";
    QDir().mkpath(languageDir);
    const QString shipped = QCoreApplication::applicationDirPath() + "/";
    for (const QString& name : QDir(shipped).entryList({"UtilityLanguage*.ini"}, QDir::Files))
      QFile::copy(shipped + name, languageDir + name);
    plat::WriteProfileString(languageDir + "UtilityLanguage.ini", "LanguageCollect", "SettingLanagueId",
                             QString::fromLatin1(argv[3]));
  }
  SetParameterServices(MakeParameterPageServices());
  TfrmSetTool* form = bench::StartMainWindow(folders.program, languageDir);
  if (!form) return 1;
  form->resize(form->size());
  form->show();
  int n = 1;
  bool ok = Save(form, dir, n++, "start");

  auto* readButton = Find<QPushButton>(form, "btnGet");
  auto* tabs = Find<QTabWidget>(form, "stbSS");
  if (!readButton || !tabs) return 1;
  QTest::mouseClick(readButton, Qt::LeftButton);
  // The read disables its button while it runs.
  bench::WaitFor([&] { return !readButton->isEnabled(); }, 2000);
  bench::WaitFor([&] { return readButton->isEnabled(); }, 120000);
  ok &= Save(form, dir, n++, "read");

  // The places the text-command model gives these tabs; other models are shot at the same places.
  const int places[] = {1, 2, 3, 4, 5, 6, 8};
  const char* placeNames[] = {"tab1", "tab2", "tab3", "tab4", "tab5", "tab6", "tab8"};
  for (int i = 0; i < 7; ++i) {
    if (places[i] < tabs->count()) tabs->setCurrentIndex(places[i]);
    ok &= Save(form, dir, n++, placeNames[i]);
  }
  tabs->setCurrentIndex(0);

  const char* pages[][2] = {{"btnT_Fonts", "fonts"}, {"btnT_Files", "files"}, {"btnT_Test", "tests"},
                            {"btnT_CT", "commands"},  {"btnT_DFU", "firmware"}, {"btnT_System", "system"}};
  for (const auto& page : pages) {
    auto* button = Find<QToolButton>(form, page[0]);
    if (!button) return 1;
    button->click();
    ok &= Save(form, dir, n++, page[1]);
  }
  if (auto* fontLib = Find<QToolButton>(form, "btnT_DownFontLib"); fontLib && !fontLib->isHidden()) {
    fontLib->click();
    ok &= Save(form, dir, n++, "fontlibrary");
  }
  // Every tab the model shows, by its name, so that a tab is found again whatever its place.
  Find<QToolButton>(form, "btnT_Config")->click();
  for (int i = 0; i < tabs->count(); ++i) {
    if (!tabs->isTabVisible(i)) continue;
    tabs->setCurrentIndex(i);
    ok &= Save(form, dir, n++, qPrintable("tab-" + tabs->widget(i)->objectName()));
  }
  for (const auto& box : boxes.boxes()) std::printf("box: %s\n", qPrintable(box.text.left(120)));
  delete form;
  FreeGlobalObjects();
  return ok ? 0 : 1;
}
