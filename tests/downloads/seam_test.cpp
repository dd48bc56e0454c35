// The downloads as the main window sees them: the default services build the two frames and promise
// nothing else.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QWidget>

#include "downloads/DownloadServices.h"
#include "downloads/files/FilesPage.h"
#include "printer/PrinterAnswers.h"

namespace {

TEST(DownloadServicesDefault, FramesAreBuiltAndNoStorageOrWindowIsAvailable) {
  SetDownloadServices(nullptr);
  QWidget form;
  TFilesPage page(&form);
  bool called = false;
  QWidget* fontLib = DownloadServices().CreateFontLibFrame(
      &form, [&] { called = true; }, [&] { called = true; });
  QWidget* ota = DownloadServices().CreateFirmwareFrame(
      &form, [&] { called = true; }, [&] { called = true; });
  ASSERT_NE(fontLib, nullptr);
  ASSERT_NE(ota, nullptr);
  EXPECT_EQ(fontLib->objectName(), "FFontLibFrame");
  EXPECT_EQ(ota->objectName(), "FOtaFrame");
  // Each frame holds its controls, the start buttons disabled until a file is chosen.
  for (QWidget* frame : {fontLib, ota}) {
    auto* start = frame->findChild<QPushButton*>("btnDownload");
    ASSERT_NE(start, nullptr) << frame->objectName().toStdString();
    EXPECT_FALSE(start->isEnabled());
    EXPECT_NE(frame->findChild<QLineEdit*>("txtFileName"), nullptr);
    EXPECT_NE(frame->findChild<QPushButton*>("btnSF"), nullptr);
  }
  EXPECT_NE(fontLib->findChild<QProgressBar*>("proA"), nullptr);
  EXPECT_NE(ota->findChild<QProgressBar*>("proDFU"), nullptr);
  // Set-up and the stops of an idle page fire neither event.
  DownloadServices().FontLibInitPage(*fontLib);
  DownloadServices().FontLibStopType2Download(*fontLib);
  DownloadServices().FontLibStopType1Download(*fontLib);
  DownloadServices().FirmwareStopOtaThread(*ota);
  EXPECT_FALSE(called);

  RecordFreeCapacity(1234);
  QString caption = "kept";
  EXPECT_FALSE(DownloadServices().StorageSpace(caption));
  EXPECT_EQ(caption, "kept");
  EXPECT_FALSE(DownloadServices().GetPPl(page));
  EXPECT_EQ(gFreeCapacity.load(), 1234);  // nothing known, nothing changed
  EXPECT_FALSE(DownloadServices().ShowDownFontsDialog());
  EXPECT_FALSE(DownloadServices().ShowDownPaperRollKeyFontDialog());

  // What the transfer engine asks of the storage pages: no language, no label-language download.
  EXPECT_TRUE(DownloadServices().CurrentPpl().isEmpty());
  EXPECT_FALSE(DownloadServices().downloadStandardPPL(page));
}

}  // namespace
