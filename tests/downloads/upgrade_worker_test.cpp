// The firmware upgrade workers when their body breaks down (here: no device channel to talk
// through): the run ends failed, each worker tells it on the status line its own way, and the
// printer is free again once the body has ended.
#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <ostream>
#include <string>
#include <utility>

#include "app/LangSeam.h"
#include "downloads/firmware/FirmwareType1.h"
#include "downloads/firmware/FirmwareWorkers.h"
#include "downloads/ota/uDownFirmwareOtaThread.h"
#include "printer/PortOwner.h"
#include "printer/mdlKotugiVar.h"

namespace {

enum class Worker { Type1, Ota };

struct BreakdownCase {
  const char* name;
  Worker worker;
  bool failureStatus;  // the last status is the failure text (else the empty one the start showed)
};

void PrintTo(const BreakdownCase& c, std::ostream* os) {
  *os << c.name;
}

class UpgradeBreakdown : public ::testing::TestWithParam<BreakdownCase> {
 protected:
  void SetUp() override {
    // The channel the body would take is missing: the store's own is set aside for the test.
    if (gKotugiVar) std::swap(savedDev_, gKotugiVar->DevPrt);
    // Every text names its key, so that each status can be told from the others.
    SetLangTextSource([](const QString& key) { return QStringLiteral("<%1>").arg(key); });
  }
  void TearDown() override {
    SetLangTextSource({});
    if (gKotugiVar) std::swap(savedDev_, gKotugiVar->DevPrt);
  }
  TDevPrt* savedDev_ = nullptr;
};

TEST_P(UpgradeBreakdown, EndsFailedToldOnceAndGivesThePrinterBack) {
  const BreakdownCase& c = GetParam();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("fw.bin"));
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(200, '\x5a'));
  }
  TWorkerSync sync;
  std::unique_ptr<TUpgradeWorker> worker;
  if (c.worker == Worker::Type1) {
    auto* w = new TDFUType1Thread(&sync);
    w->FileName = path;
    worker.reset(w);
  } else {
    auto* w = new TDownFirmwareOtaThread(&sync);
    w->FileName = path;
    worker.reset(w);
  }
  QStringList statuses;
  worker->OnStatusText = [&](const QString& text) { statuses.append(text); };
  worker->OnShowLabel = [](bool) {};
  worker->OnProgressPos = [](int) {};
  worker->OnProgressMax = [](int) {};
  worker->OnSetProperty = [](const QString&, const QString&) {};
  worker->OnPortError = [](const QString&) {};
  worker->Claim = TPrinterClaim::Try(ClaimBox::Quiet);
  ASSERT_NE(worker->Claim, nullptr);
  ASSERT_TRUE(PrinterBusy());

  worker->start();
  ASSERT_TRUE(sync.WaitServing({worker.get()}, "test"));

  EXPECT_EQ(worker->Outcome(), TSyncedWorker::End::Failed);
  EXPECT_EQ(worker->Claim, nullptr);
  EXPECT_FALSE(PrinterBusy());
  ASSERT_FALSE(statuses.isEmpty());
  // The start's empty status comes once; the failure, where the worker tells it, once after it.
  EXPECT_EQ(statuses.count(QString()), 1) << statuses.join(QStringLiteral("|")).toStdString();
  const QString failure = QStringLiteral("<Lang_Word_Download><Lang_Word_fail><Lang_Word_Exclamation>");
  if (c.failureStatus) {
    EXPECT_TRUE(statuses.last().startsWith(failure)) << statuses.last().toStdString();
    EXPECT_EQ(statuses.filter(failure).size(), 1);
  } else {
    EXPECT_EQ(statuses.last(), QString());
  }
}

INSTANTIATE_TEST_SUITE_P(Workers, UpgradeBreakdown,
                         ::testing::Values(BreakdownCase{"Type1", Worker::Type1, false},
                                           BreakdownCase{"Ota", Worker::Ota, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
