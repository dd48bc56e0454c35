// A 1 MiB download from the main window against a virtual printer on loopback TCP, on both
// generations, timed against its floor. The program starts as it does for a user; the files page's
// download button is pressed and the clock runs to the success box. Real pauses and read time-outs.
// Not a test: run by hand (scripts/bench-download.sh).
//
// The block phase (from the timer's start to the last acknowledgement) has the floor
//   blocks x the pause after every block write (250 ms on TCP) + the link,
// the link being the same frames or packets sent and acknowledged one by one with no pause, measured
// on a second virtual printer with a plain socket.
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
#include <QProgressBar>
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
#include "downloads/files/FilesPage.h"
#include "downloads/files/XferController.h"
#include "downloads/xfer/XferCodec.h"
#include "mainwindow/MainWindowStartup.h"
#include "mainwindow/frm_SetTool.h"
#include "platform/ProfileIni.h"
#include "printer/mdlCmdsDll.h"
#include "printer/mdlKotugiVar.h"
#include "support/RecordingBoxSink.h"
#include "vprinter/VirtualPrinter.h"

namespace {

constexpr int kFileSize = 1024 * 1024;
constexpr double kPauseMs = 250;  // after every block write on TCP

// Sends each block and waits for its acknowledgement, no pause: the link's share of a download.
double LinkMs(const std::string& model, int generation, int blockSize, const QByteArray& file) {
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
  auto send = [&](const QByteArray& b) {
    for (qsizetype done = 0; done < b.size();) {
      const ssize_t n = ::send(fd, b.constData() + done, b.size() - done, MSG_NOSIGNAL);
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
  const QByteArray prefix("\x1B\x1C& V1 ");
  if (generation == 1) {
    send(prefix + "setval \"file_info\" \"len:" + QByteArray::number(file.size()) +
         ";type:labels;name:l.prn;\"\r\n");
    read(3);
  } else {
    send(prefix + "do \"download\" \"labels\" \"l.prn\"\r\n");
    read(2);
  }
  QElapsedTimer t;
  t.start();
  for (int off = 0, k = 0; off < file.size(); off += blockSize, ++k) {
    const int n = std::min<int>(blockSize, static_cast<int>(file.size()) - off);
    if (generation == 1) {
      send(BuildBlockFrame(TBlockForm::File, off, file, off, n));
      read(kBlockAckSize);
    } else {
      send(BuildDownPacket(k, file, off, n, blockSize));
      read(kDownPacketAckSize);
    }
  }
  const double ms = t.nsecsElapsed() / 1e6;
  ::close(fd);
  return ms;
}

struct Result {
  int blocks = 0;
  double blockPhaseMs = 0;
  double wholeMs = 0;
  bool ok = false;
};

Result Run(TfrmSetTool* form, const QString& model, const QString& path) {
  Result r;
  form->ComboBox5->setCurrentIndex(form->ComboBox5->findText(model) - 1);
  form->ComboBox5->setFocus();
  QTest::keyClick(form->ComboBox5, Qt::Key_Down);
  form->Files().TestWidgets().cmbFileType->setCurrentIndex(form->FileTypeLabels());
  form->Files().TestWidgets().txtFilePath->setText(path);
  RecordingBoxSink boxes;
  QElapsedTimer whole;
  whole.start();
  QTest::mouseClick(form->Transfer().TestWidgets().btnDLFile,
                    Qt::LeftButton);  // returns with the announcement done
  QElapsedTimer blocks;
  blocks.start();
  r.blocks = form->Transfer().TestWidgets().progressBar->maximum();
  if (!bench::WaitFor(
          [&] {
            return form->Transfer().TestWidgets().progressBar->value() >= r.blocks ||
                   !boxes.boxes().isEmpty();
          },
          600000))
    return r;
  r.blockPhaseMs = blocks.nsecsElapsed() / 1e6;
  bench::WaitFor([&] { return !boxes.boxes().isEmpty(); }, 60000);
  r.wholeMs = whole.nsecsElapsed() / 1e6;
  r.ok = boxes.boxes().size() == 1 && boxes.boxes()[0].kind == BoxKind::Info;
  if (!r.ok)
    for (const BoxRequest& b : boxes.boxes()) std::fprintf(stderr, "box: %s\n", qPrintable(b.text));
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // "small": the 1,024-byte blocks of most printers (1,024 blocks: over four minutes a generation).
  const bool small = argc > 1 && QByteArray(argv[1]) == "small";
  QApplication app(argc, argv);
  const TResponsiveWaits waits;  // the program's waits, as in the program
  bench::Folders folders;
  const QString& sysPm = folders.sysPm;

  // Generation 2 with the large packets of rT2D (or hB8B's 1,024), generation 1 with the block size
  // the printer reports (65,536, or 1,024).
  const QString gen2Model = small ? "hB8B" : "rT2D";
  const int gen1Block = small ? 1024 : 65536;
  vprinter::VirtualPrinter gen2(*vprinter::findProfile(gen2Model.toStdString()));
  vprinter::VirtualPrinter gen1(*vprinter::findProfile("tQ1V"));
  gen1.withDownloads([&](vprinter::Downloads& d) {
    std::string reply;
    for (int i = 0; i < 4; ++i) reply += static_cast<char>((gen1Block >> (8 * i)) & 0xFF);
    d.setPackLengthReply(reply);
  });
  plat::WriteProfileString(sysPm, "SysPm", "LastSelPrtName", gen2Model);
  for (auto [model, vp] : {std::pair{gen2Model, &gen2}, std::pair{QString("tQ1V"), &gen1}}) {
    const QString port = QString("NET,127.0.0.1,%1").arg(vp->listenTcp(0));
    bench::SavePort(sysPm, model, port);
  }

  SetDownloadServices(std::make_unique<TXferServices>());
  TfrmSetTool* form = bench::StartMainWindow(folders.program);
  if (!form) return 1;
  form->Files().TestWidgets().cmbFileType->clear();  // the files page's per-model fill stands in
  form->Files().TestWidgets().cmbFileType->addItems({"pictures", "templates", "auto-templates"});

  QByteArray file(kFileSize, '\0');
  for (int i = 0; i < kFileSize; ++i)
    file[i] = static_cast<char>((static_cast<uint32_t>(i) * 131u + i / 251) & 0xFF);
  const QString path = folders.temp.filePath("bench.prn");
  {
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(file);
  }

  std::printf("A 1 MiB template downloaded from the main window, offscreen, loopback TCP\n");
  std::printf("%-26s %6s %12s %12s %12s %7s %12s\n", "", "blocks", "block phase", "link", "floor", "ratio",
              "whole press");
  bool allOk = true;
  for (const auto& [label, model, generation, blockSize] :
       {std::tuple{"generation 1 (tQ1V)", QString("tQ1V"), 1, gen1Block},
        std::tuple{small ? "generation 2 (hB8B)" : "generation 2 (rT2D)", gen2Model, 2,
                   small ? 1024 : 64512}}) {
    const Result r = Run(form, model, path);
    const double link = LinkMs(model.toStdString(), generation, blockSize, file);
    const double floor = r.blocks * kPauseMs + link;
    std::printf("%-26s %6d %9.0f ms %9.1f ms %9.0f ms %7.3f %9.0f ms%s\n", label, r.blocks, r.blockPhaseMs,
                link, floor, r.blockPhaseMs / floor, r.wholeMs, r.ok ? "" : "  (failed)");
    allOk = allOk && r.ok;
  }
  std::printf(
      "target: block phase within 1.25 x floor. The whole press adds the version and resolution\n"
      "queries, the storage query, the announcement (250 ms each on TCP), the end step's 1,000 ms and\n"
      "its listing (one read time-out).\n");
  delete form;
  FreeGlobalObjects();
  return allOk ? 0 : 1;
}
