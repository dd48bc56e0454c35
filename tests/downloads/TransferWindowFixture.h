#pragma once
// The main window started as the program starts it, with the download services installed and a
// virtual printer of the chosen model as the model's saved port (TCP, or a pseudo-terminal as COM1).
// Pauses go through the recording clock; boxes are recorded and answered.
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>
#include <optional>
#include <string>

#include "app/LangSeam.h"
#include "downloads/XferServices.h"
#include "downloads/files/FilesPage.h"
#include "downloads/files/XferController.h"
#include "mainwindow/MainWindowFixture.h"
#include "platform/Clock.h"
#include "printer/mdlDevPrt.h"
#include "support/RecordingClock.h"

namespace xferwin {

using mwtest::WaitFor;
using vprinter::DownloadFault;

enum class Link { Tcp, Serial };

class TransferWindowTest : public mwtest::MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    readTimeout = std::make_unique<mwtest::ScopedEnv>("GEMESOK_PORT_READ_MS", "200");
    clock = std::make_unique<plat::RecordingClock>();
  }
  void TearDown() override {
    MainWindowTest::TearDown();
    printer.reset();
    clock.reset();
  }

  // A printer of the model on the link, saved as the model's port; the window started against it,
  // with the start-up probe done and the files page's three file types.
  TfrmSetTool* StartWith(const std::string& model, Link link = Link::Tcp) {
    printer = std::make_unique<vprinter::VirtualPrinter>(*vprinter::findProfile(model));
    QString descriptor;
    if (link == Link::Tcp) {
      descriptor = QStringLiteral("NET,127.0.0.1,%1").arg(printer->listenTcp(0));
      SaveLastModelPort(QString::fromStdString(model), "4", descriptor);
    } else {
      comMap.emplace("GEMESOK_COM_MAP", "COM1=" + printer->listenPty(115200));
      descriptor = QStringLiteral("COM1,115200,n,8,1,n");
      SaveLastModelPort(QString::fromStdString(model), "2", descriptor);
    }
    TfrmSetTool* form = Start();
    if (!form) return nullptr;
    SetDownloadServices(std::make_unique<TXferServices>());
    EXPECT_TRUE(WaitFor([&] { return !form->timStartUp->isActive(); }));
    EXPECT_EQ(gCurrentPortText.get(), descriptor);
    // The model-dependent fill of the file types belongs to the files page; the tests stand in.
    form->Files().TestWidgets().cmbFileType->clear();
    form->Files().TestWidgets().cmbFileType->addItems({"pictures", "templates", "auto-templates"});
    boxes.clear();
    printer->clearRecord();
    return form;
  }

  // A file of n bytes in the test's folder; its full path.
  QString WriteFile(const QString& name, const QByteArray& bytes) {
    const QString path = temp.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
  }
  static QByteArray Pattern(int n, int seed = 0) {
    QByteArray out(n, '\0');
    for (int i = 0; i < n; ++i)
      out[i] = static_cast<char>((static_cast<uint32_t>(i) * 131u + i / 251 + seed) & 0xFF);
    return out;
  }

  // Chooses the file on the files page and presses the download button.
  void Download(TfrmSetTool* form, int fileType, const QString& path) {
    form->Files().TestWidgets().cmbFileType->setCurrentIndex(fileType);
    form->Files().TestWidgets().txtFilePath->setText(path);
    QTest::mouseClick(form->Transfer().TestWidgets().btnDLFile, Qt::LeftButton);
  }
  // Waits until a box of the kind has come (or the transfer stopped without one).
  bool WaitForBox(int count = 1) {
    return WaitFor([&] { return boxes.boxes().size() >= count; }, 30000);
  }

  std::optional<std::string> Stored(const std::string& kind, const std::string& name) {
    std::optional<std::string> out;
    printer->withDownloads([&](vprinter::Downloads& d) { out = d.file(kind, name); });
    return out;
  }
  void SetDownloadFault(const DownloadFault& f) {
    printer->withDownloads([&](vprinter::Downloads& d) { d.setFault(f); });
  }
  // The commands the printer received, as one line each.
  std::vector<std::string> Commands() const {
    std::vector<std::string> out;
    for (const auto& c : printer->commands()) out.push_back(vprinter::describe(c));
    return out;
  }

  static QString Text(const char* key) { return LangText(QString::fromLatin1(key)); }
  // The box of a file name that cannot go into a download command, as the English texts spell it.
  static QString BadFileNameText(const char* name) {
    return QStringLiteral("The file name ") + QString::fromLatin1(name) +
           QStringLiteral(
               " contains a double quote, a semicolon, a comma or a control character. Rename the "
               "file and try again.");
  }

  std::unique_ptr<mwtest::ScopedEnv> readTimeout;
  std::optional<mwtest::ScopedEnv> comMap;
  std::unique_ptr<plat::RecordingClock> clock;
  std::unique_ptr<vprinter::VirtualPrinter> printer;
};

}  // namespace xferwin
