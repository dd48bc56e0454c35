// The downloads as the main window sees them: the default services promise nothing.
#include <gtest/gtest.h>

#include <QWidget>

#include "downloads/DownloadServices.h"

namespace {

TEST(DownloadServicesDefault, FramesAreEmptyAndNoStorageOrWindowIsAvailable) {
  SetDownloadServices(nullptr);
  QWidget form;
  bool called = false;
  QWidget* fontLib = DownloadServices().CreateFontLibFrame(
      &form, [&] { called = true; }, [&] { called = true; });
  QWidget* ota = DownloadServices().CreateFirmwareFrame(
      &form, [&] { called = true; }, [&] { called = true; });
  ASSERT_NE(fontLib, nullptr);
  ASSERT_NE(ota, nullptr);
  EXPECT_EQ(fontLib->objectName(), "FFontLibFrame");
  EXPECT_EQ(ota->objectName(), "FOtaFrame");
  EXPECT_TRUE(fontLib->children().isEmpty());
  DownloadServices().FontLibInitPage(*fontLib);
  DownloadServices().FontLibStopType2Download(*fontLib);
  EXPECT_FALSE(called);

  gFreeCapacity = 1234;
  EXPECT_FALSE(DownloadServices().GetSpace(form));
  EXPECT_FALSE(DownloadServices().GetPPl(form));
  EXPECT_EQ(gFreeCapacity.load(), 1234);  // nothing known, nothing changed
  EXPECT_FALSE(DownloadServices().ShowDownFontsDialog());
  EXPECT_FALSE(DownloadServices().ShowDownPaperRollKeyFontDialog());

  // What the transfer engine asks of the storage pages: no language, no label-language download.
  EXPECT_TRUE(DownloadServices().CurrentPpl().isEmpty());
  EXPECT_FALSE(DownloadServices().downloadStandardPPL(form));
}

}  // namespace
