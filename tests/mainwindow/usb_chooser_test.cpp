// The USB port chooser against a fake sysfs tree: two printers of one model on USB and one device
// that is no printer, each printer's device node played by a virtual printer.
#include <unistd.h>

#include <QComboBox>
#include <QPushButton>
#include <filesystem>

#include "MainWindowFixture.h"
#include "ModalDriver.h"
#include "common/FakeUsbTree.h"
#include "mainwindow/frm_USBPortSet.h"
#include "printer/PrinterSession.h"
#include "printer/mdlDevPrt.h"

namespace mwtest {
namespace {

using porttest::FakeUsb;

// How many of this process's descriptors are open on the device.
int OpenDescriptorsOn(const std::string& device) {
  int count = 0;
  for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code ec;
    if (std::filesystem::read_symlink(fd.path(), ec).string() == device) ++count;
  }
  return count;
}

class UsbChooserTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    SaveLastModelPort("hB8B", "4", Descriptor());
    form = Start();
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(WaitFor([&] { return !form->timStartUp->isActive(); }));
    ASSERT_TRUE(WaitFor([&] { return vp.connections().size() == 3 && !vp.connections()[2].open; }));
    ASSERT_NE(Form21.data(), nullptr);
    PlugBoth();
    boxes.clear();
  }
  void TearDown() override {
    ClosePortIfOpen();
    MainWindowTest::TearDown();
  }

  void PlugBoth() {
    usb.plug("lp0", "1-1", printerA);
    usb.plug("lp1", "1-2", printerB);
    usb.plug("lp2", "1-3", {"046d", "c52b", "K1", "Logi", "Receiver", "03"});  // a receiver, no printer
  }

  // Shows the chooser as the port button does for a printer name, and runs step in it.
  void Choose(const std::function<void(TForm21&)>& step) {
    bool ran = false;
    WhenModalShown([&](QDialog& d) { step(static_cast<TForm21&>(d)); }, &ran);
    form->ShowPortDialog(1, QStringLiteral("hB8B"));
    ASSERT_TRUE(ran);
  }

  void ConfirmIndex(int index) {
    Choose([&](TForm21& chooser) {
      ASSERT_GT(chooser.cbbUsbNO->count(), index);
      chooser.cbbUsbNO->setCurrentIndex(index);
      chooser.btnConfirm->click();
    });
  }

  QString SavedPort() const {
    return plat::ReadProfileString(SysPmFile(), "SysPm_LastPrtPort", "hB8B_LastPrtPort");
  }

  // The printer's answer to the version query over the current USB descriptor.
  std::string AskVersion() {
    TDevPrt* dev = gKotugiVar->DevPrt;
    if (!dev->OpenPort(false)) return "(no open)";
    int count = 0;
    QString version;
    dev->GetVal(QByteArray("\"version\""), count, version);
    dev->ClosePort(false);
    return version.toStdString();
  }

  FakeUsb usb;
  ScopedEnv sysRoot{"GEMESOK_SYSFS_ROOT", usb.sys()};
  ScopedEnv devRoot{"GEMESOK_DEV_ROOT", usb.dev()};
  ScopedEnv readMs{"GEMESOK_PORT_READ_MS", "300"};
  // One model twice: only the serial numbers differ.
  FakeUsb::Device printerA{"1fc9", "2016", "AAA1", "Gemesok", "G500"};
  FakeUsb::Device printerB{"1fc9", "2016", "BBB2", "Gemesok", "G500"};
  const QString entryA = QStringLiteral("USBPRINT\\Gemesok G500\\VID_1FC9&PID_2016&SN_AAA1");
  const QString entryB = QStringLiteral("USBPRINT\\Gemesok G500\\VID_1FC9&PID_2016&SN_BBB2");
  vprinter::VirtualPrinter usbA{*vprinter::findProfile("hB8B")};
  vprinter::VirtualPrinter usbB{*vprinter::findProfile("tQ1V")};
  std::string nodeA = usbA.listenUsbNode(usb.nodePath("lp0"));
  std::string nodeB = usbB.listenUsbNode(usb.nodePath("lp1"));
  TfrmSetTool* form = nullptr;
};

TEST_F(UsbChooserTest, ConfirmingTheSecondPrinterStoresItsEntryAndTheProgramReachesIt) {
  QStringList items;
  Choose([&](TForm21& chooser) {
    for (int i = 0; i < chooser.cbbUsbNO->count(); ++i) items << chooser.cbbUsbNO->itemText(i);
    // One notice per printer, in list order, before the choice.
    const QList<BoxRequest> notices = Boxes(BoxKind::Info);
    ASSERT_EQ(notices.size(), 2) << BoxesText().toStdString();
    EXPECT_EQ(notices[0].text, entryA);
    EXPECT_EQ(notices[1].text, entryB);
    EXPECT_EQ(chooser.cbbUsbNO->currentIndex(), 0);  // nothing chosen before: the first
    chooser.cbbUsbNO->setCurrentIndex(1);
    chooser.btnConfirm->click();
  });
  // The two names tell the printers apart.
  EXPECT_EQ(items, QStringList({"Gemesok G500 (SN_AAA1)", "Gemesok G500 (SN_BBB2)"}));
  const QString descriptor = "USB," + entryB;
  EXPECT_EQ(gLastUsbPortText.get(), descriptor);
  EXPECT_EQ(gCurrentPortText.get(), descriptor);
  EXPECT_EQ(SavedPort(), descriptor);
  for (const QString& text : {gLastUsbPortText.get(), gCurrentPortText.get()})
    EXPECT_FALSE(text.contains(QChar(0)));
  EXPECT_EQ(gPortOpenFlag.load(), 0);
  EXPECT_EQ(gKotugiVar->DevPrt->Created, 1);
  EXPECT_EQ(Boxes(BoxKind::Error).size(), 0) << BoxesText().toStdString();

  // The program opens that printer over its device node, and that printer answers.
  EXPECT_EQ(AskVersion(), usbB.profile().firmwareVersion);
  EXPECT_TRUE(usbA.received().empty());
  // The shared port reaches it too.
  EXPECT_TRUE(RunWithSharedPortOpen([] {}));
  EXPECT_EQ(gLastPortResult.load(), 0);
}

TEST_F(UsbChooserTest, ShownAgainItPreselectsTheConfirmedPrinterOrTheFirstWhenItIsGone) {
  ConfirmIndex(1);
  int again = -1;
  Choose([&](TForm21& chooser) { again = chooser.cbbUsbNO->currentIndex(); });
  EXPECT_EQ(again, 1);

  usb.unplugAll();
  usb.plug("lp0", "1-1", printerA);
  usb.plug("lp1", "1-3", {"1fc9", "2016", "BBB3", "Gemesok", "G500"});  // one character off B's serial
  QStringList items;
  Choose([&](TForm21& chooser) {
    again = chooser.cbbUsbNO->currentIndex();
    for (int i = 0; i < chooser.cbbUsbNO->count(); ++i) items << chooser.cbbUsbNO->itemText(i);
  });
  EXPECT_EQ(again, 0);
  EXPECT_EQ(items.size(), 2);
  // Cancelled: the choice made before stays.
  EXPECT_EQ(gLastUsbPortText.get(), "USB," + entryB);
}

// Opening A, confirming B, opening again: the old object is gone with its device, nothing of it is
// left open, and the new port works.
TEST_F(UsbChooserTest, ConfirmingAnotherPrinterLeavesNothingOfTheOldObjectOpen) {
  ConfirmIndex(0);
  const int idle = OpenDescriptorsOn(usbA.ptyPath());
  ASSERT_TRUE(OpenPortIfClosed());
  ASSERT_TRUE(gKotugiVar->DevPrt->OpenPort(false));  // the channel flags the same library port
  EXPECT_EQ(OpenDescriptorsOn(usbA.ptyPath()), idle + 1);
  const PrtHandle old = gPrinterHandle.load();

  ConfirmIndex(1);
  EXPECT_EQ(OpenDescriptorsOn(usbA.ptyPath()), idle);
  EXPECT_EQ(PortClose(old), PORTLIB_E_BAD_HANDLE);
  EXPECT_NE(gPrinterHandle.load(), old);
  EXPECT_FALSE(gKotugiVar->DevPrt->PortIsOpen());
  EXPECT_EQ(gPortOpenFlag.load(), 0);

  EXPECT_EQ(AskVersion(), usbB.profile().firmwareVersion);
  ConfirmIndex(0);
  EXPECT_EQ(AskVersion(), usbA.profile().firmwareVersion);
  EXPECT_EQ(Boxes(BoxKind::Error).size(), 0) << BoxesText().toStdString();
}

TEST_F(UsbChooserTest, AFailedCreationIsReportedAndTheChoiceStillSaved) {
  SetPrinterObjectCreator([](const QString&) { return 1001; });
  ConfirmIndex(1);
  const QList<BoxRequest> errors = Boxes(BoxKind::Error);
  ASSERT_EQ(errors.size(), 1) << BoxesText().toStdString();
  EXPECT_EQ(errors[0].text, "The printer object could not be created:1001");
  EXPECT_EQ(gLastPortResult.load(), 1001);
  EXPECT_EQ(gKotugiVar->DevPrt->Created, 0);
  EXPECT_EQ(gCurrentPortText.get(), "USB," + entryB);
  EXPECT_EQ(SavedPort(), "USB," + entryB);
}

TEST_F(UsbChooserTest, NoPrinterOnUsbLeavesNothingToConfirm) {
  usb.unplugAll();
  const QString before = gLastUsbPortText.get();
  bool stayedOpen = false;
  Choose([&](TForm21& chooser) {
    EXPECT_EQ(chooser.cbbUsbNO->count(), 0);
    chooser.btnConfirm->click();
    stayedOpen = chooser.isVisible();
  });
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(gLastUsbPortText.get(), before);
  EXPECT_TRUE(Boxes(BoxKind::Info).isEmpty());
  EXPECT_EQ(gLastPortResult.load(), 0);
}

}  // namespace
}  // namespace mwtest
