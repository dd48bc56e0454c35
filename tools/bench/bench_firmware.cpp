// A 1 MiB firmware image upgraded from the main window against virtual printers on loopback TCP:
// generation 1 (acknowledged "ota" frames), generation 2 (announcement, then the raw image) and the
// type-1 exchange, each timed against its floor. The program starts as it does for a user; the
// firmware page's download button is pressed. Real pauses and read time-outs. Not a test: run by
// hand (scripts/bench-firmware.sh).
//
// The blocks go back to back with no pause, so the floor is
//   blocks x 0 ms + the link (+ the type-1 exchange's two 100 ms pauses around its head),
// the link being the same bytes sent (and, on generation 1, acknowledged one by one) on a plain
// socket to a second virtual printer. The program's time runs from the press (generation 2: from the
// press's return, the announcement and its 1,000 ms answer wait done) until the printer holds the
// whole image.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <memory>

#include "BenchWindow.h"
#include "app/BoxSink.h"
#include "app/StartupHooks.h"
#include "app/UiWaits.h"
#include "app/editions/mdlOemClass.h"
#include "app/mdlConstLangVar.h"
#include "app/mdlFunction.h"
#include "app/ui/ProgramMain.h"
#include "downloads/XferServices.h"
#include "downloads/firmware/FirmwareController.h"
#include "downloads/xfer/FirmwarePlan.h"
#include "downloads/xfer/XferCodec.h"
#include "mainwindow/MainWindowStartup.h"
#include "mainwindow/frm_SetTool.h"
#include "platform/ProfileIni.h"
#include "printer/mdlCmdsDll.h"
#include "printer/mdlKotugiVar.h"
#include "support/RecordingBoxSink.h"
#include "vprinter/VirtualPrinter.h"

namespace {

constexpr int kImageSize = 1024 * 1024;
constexpr double kType1PausesMs = 200;

bool ImageTaken(vprinter::VirtualPrinter& vp) {
  bool taken = false;
  vp.withFirmware([&](vprinter::Firmware& f) { taken = !f.records().empty() && f.records().back().ended; });
  return taken;
}

// The same bytes on a plain socket: the link's share of the upgrade.
double LinkMs(const std::string& model, int way, const QByteArray& image, int blockSize) {
  vprinter::VirtualPrinter vp(*vprinter::findProfile(model));
  const uint16_t port = vp.listenTcp(0);
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(port);
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) return -1;
  const int one = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  auto send = [&](const char* b, qsizetype size) {
    for (qsizetype done = 0; done < size;) {
      const ssize_t n = ::send(fd, b + done, size - done, MSG_NOSIGNAL);
      if (n <= 0) return;
      done += n;
    }
  };
  auto read = [&](int n) {
    int got = 0;
    char buf[64];
    while (got < n) {
      pollfd p{fd, POLLIN, 0};
      if (::poll(&p, 1, 3000) <= 0) return;
      const ssize_t r = ::recv(fd, buf, std::min<int>(n - got, sizeof buf), 0);
      if (r <= 0) return;
      got += static_cast<int>(r);
    }
  };
  if (way == 2) {
    const QByteArray a2 = UpdateFirmwareAnnouncement("fw.bin", static_cast<int32_t>(image.size()));
    send(a2.constData(), a2.size());
    read(2);
  }
  QElapsedTimer t;
  t.start();
  if (way == 1) {
    for (int off = 0; off < image.size(); off += blockSize) {
      const int n = std::min<int>(blockSize, static_cast<int>(image.size()) - off);
      const QByteArray f = BuildBlockFrame(TBlockForm::Ota, off, image, off, n);
      send(f.constData(), f.size());
      read(kBlockAckSize);
    }
    send("^END", 4);
  } else if (way == 2) {
    for (int off = 0; off < image.size(); off += blockSize)
      send(image.constData() + off, std::min<int>(blockSize, static_cast<int>(image.size()) - off));
    send("^END", 4);
  } else {
    const QByteArray cmd("\x1B\x1C& V1 do \"dfu\"\r\n");
    send(cmd.constData(), cmd.size());
    send(image.constData(), kDfuHeadSize);
    read(1);
    for (int off = kDfuHeadSize; off < image.size(); off += kDfuBodyBlock)
      send(image.constData() + off, std::min<int>(kDfuBodyBlock, static_cast<int>(image.size()) - off));
    read(1);
  }
  while (!ImageTaken(vp)) ::usleep(200);
  const double ms = t.nsecsElapsed() / 1e6;
  ::close(fd);
  return ms;
}

struct Result {
  double ms = 0;
  bool ok = false;
};

Result Run(TfrmSetTool* form, vprinter::VirtualPrinter& vp, const QString& model, const QString& path) {
  Result r;
  form->ComboBox5->setCurrentIndex(form->ComboBox5->findText(model) - 1);
  form->ComboBox5->setFocus();
  QTest::keyClick(form->ComboBox5, Qt::Key_Down);
  form->Firmware().TestWidgets().txtFileName->setText(path);
  form->Firmware().TestWidgets().btnDownload->setEnabled(true);
  RecordingBoxSink boxes;
  QElapsedTimer t;
  t.start();
  const bool type1 = model == "hN9Z";
  QTest::mouseClick(form->Firmware().TestWidgets().btnDownload, Qt::LeftButton);
  if (!type1) t.restart();  // the click returns with the announcement (and its answer) done
  if (!bench::WaitFor([&] { return ImageTaken(vp); }, 600000)) return r;
  r.ms = t.nsecsElapsed() / 1e6;
  bench::WaitFor([&] { return !form->Firmware().Running(); }, 60000);
  QCoreApplication::processEvents();
  bool verified = false;
  vp.withFirmware([&](vprinter::Firmware& f) { verified = f.records().back().verified; });
  r.ok = verified;
  for (const BoxRequest& b : boxes.boxes())
    if (b.kind != BoxKind::Info) {
      r.ok = false;
      std::fprintf(stderr, "box: %s\n", qPrintable(b.text));
    }
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const TResponsiveWaits waits;  // the program's waits, as in the program
  bench::Folders folders;
  const QString& sysPm = folders.sysPm;

  vprinter::VirtualPrinter gen1(*vprinter::findProfile("tQ1V"));
  vprinter::VirtualPrinter gen2(*vprinter::findProfile("hB8B"));
  vprinter::VirtualPrinter type1(*vprinter::findProfile("hN9Z"));
  plat::WriteProfileString(sysPm, "SysPm", "LastSelPrtName", "tQ1V");
  for (auto [model, vp] : {std::pair{QString("tQ1V"), &gen1}, std::pair{QString("hB8B"), &gen2},
                           std::pair{QString("hN9Z"), &type1}}) {
    const QString port = QString("NET,127.0.0.1,%1").arg(vp->listenTcp(0));
    bench::SavePort(sysPm, model, port);
  }

  SetDownloadServices(std::make_unique<TXferServices>());
  TfrmSetTool* form = bench::StartMainWindow(folders.program);
  if (!form) return 1;

  QByteArray image = QByteArray("FWVERSION=bench 2.0\n");
  while (image.size() < kImageSize)
    image += static_cast<char>((image.size() * 131 + image.size() / 251) & 0xFF);
  const uint32_t crc =
      Crc32Update(0, reinterpret_cast<const uint8_t*>(image.constData()), static_cast<int>(image.size()));
  const QByteArray type1File = BuildDfuHead(crc, static_cast<uint32_t>(image.size()), 1) + image;
  auto save = [&](const char* name, const QByteArray& bytes) {
    const QString path = folders.temp.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
  };
  const QString imagePath = save("fw.bin", image), type1Path = save("fw1.bin", type1File);

  std::printf("A 1 MiB firmware image upgraded from the main window, offscreen, loopback TCP\n");
  std::printf("%-30s %8s %12s %12s %12s %7s\n", "", "blocks", "program", "link", "floor", "ratio");
  bool allOk = true;
  struct Way {
    const char* label;
    QString model;
    vprinter::VirtualPrinter* vp;
    int way;
    int blockSize;
    const QByteArray* bytes;
    QString path;
  };
  // The virtual printer answers "pack_length" with 1,024: the first generation's blocks.
  for (const Way& w : {Way{"generation 1 (tQ1V, ota)", "tQ1V", &gen1, 1, 1024, &image, imagePath},
                       Way{"generation 2 (hB8B, raw)", "hB8B", &gen2, 2, 8192, &image, imagePath},
                       Way{"type 1 (hN9Z, dfu)", "hN9Z", &type1, 3, 1024, &type1File, type1Path}}) {
    const Result r = Run(form, *w.vp, w.model, w.path);
    const double link = LinkMs(w.model.toStdString(), w.way, *w.bytes, w.blockSize);
    const double floor = link + (w.way == 3 ? kType1PausesMs : 0);
    const int blocks = (static_cast<int>(w.bytes->size()) + w.blockSize - 1) / w.blockSize;
    std::printf("%-30s %8d %9.1f ms %9.1f ms %9.1f ms %7.3f%s\n", w.label, blocks, r.ms, link, floor,
                r.ms / floor, r.ok ? "" : "  (failed)");
    allOk = allOk && r.ok;
  }
  std::printf("target: the program within 1.25 x floor.\n");
  delete form;
  FreeGlobalObjects();
  return allOk ? 0 : 1;
}
