// Page switching, the port kind and the key filters of the main window.
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <stdexcept>

#include "MainWindowFixture.h"
#include "downloads/screens/ScreenFiles.h"
#include "mainwindow/UiParts.h"
#include "parameters/ParamPageShell.h"
#include "printer/PrinterAnswers.h"
#include "printer/dialogs/frm_RS232Set.h"
#include "printer/mdlDevPrt.h"

namespace mwtest {
namespace {

// The window's direct child that covers the middle of the page area.
QWidget* PageInFront(TfrmSetTool* form) {
  const QPoint centre(
      form->pnlPrinter->geometry().right() + 1 + (form->width() - form->pnlPrinter->width()) / 2,
      form->pnlPrinter->y() + form->pnlPrinter->height() / 2);
  QWidget* w = form->childAt(centre);
  while (w && w->parentWidget() != form) w = w->parentWidget();
  return w;
}

struct PageCase {
  const char* button;
  const char* page;   // object name of the page in front
  bool readsStorage;  // entering it opens the port for the storage query
};

const PageCase kPages[] = {
    {"btnT_Config", "pnlConfig", false},
    {"btnT_Fonts", "pnlFont", true},
    {"btnT_Files", "pnlFiles", true},
    {"btnT_Test", "pnlTest", false},
    {"btnT_CT", "pnlCT", false},
    {"btnT_DFU", "pnlDFU", true},
    {"btnT_DownFontLib", "FFontLibFrame", true},
    {"btnT_System", "pnlSystem", false},
};

class PagesTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    SaveLastModelPort("hB8B", "4", Descriptor());
    form = Start();
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(WaitFor([&] { return !form->timStartUp->isActive(); }));
    // The model application's detection and probe, then the start-up timer's probe.
    ASSERT_TRUE(WaitFor([&] { return vp.connections().size() == 3 && !vp.connections()[2].open; }));
    boxes.clear();
  }
  TfrmSetTool* form = nullptr;
};

TEST_F(PagesTest, EachButtonBringsExactlyItsPageToTheFrontAndIsTheOnlyOneDown) {
  // A model with a font library, so that the tool bar offers every page.
  SaveLastModelPort("hN9Z", "4", Descriptor());
  form->ComboBox5->setCurrentIndex(form->ComboBox5->findText("hN9Z"));
  ASSERT_EQ(form->ComboBox5->currentText(), "hN9Z");
  form->ComboBox5Change();
  ASSERT_TRUE(WaitFor([&] { return !vp.connections().back().open; }));
  // A tool-bar button follows its action once the bar has laid itself out again, from the event
  // loop.
  ASSERT_TRUE(WaitFor([&] { return !form->btnT_DownFontLib->isHidden(); }));
  boxes.clear();
  const QList<QToolButton*> tools = form->findChildren<QToolButton*>(QRegularExpression("^btnT_"));
  ASSERT_EQ(tools.size(), 8);
  // Twice round, by the tool bar and then by the big buttons, so that every page is left as well.
  for (const char* prefix : {"btnT_", "btnT2_"}) {
    for (const PageCase& c : kPages) {
      const size_t before = vp.connections().size();
      QString name = QString::fromLatin1(c.button).replace("btnT_", prefix);
      form->findChild<QToolButton*>(name)->click();
      QWidget* front = PageInFront(form);
      ASSERT_NE(front, nullptr) << name.toStdString();
      EXPECT_EQ(front->objectName(), c.page) << name.toStdString();
      EXPECT_EQ(form->CurrentPage(), front);
      for (QToolButton* tool : tools)
        EXPECT_EQ(tool->isChecked(), tool->objectName() == QLatin1String(c.button))
            << name.toStdString() << " / " << tool->objectName().toStdString();
      // The storage pages open the port once and close it again; the others leave it alone.
      if (c.readsStorage) {
        EXPECT_TRUE(vp.waitForConnections(before + 1)) << name.toStdString();
        ASSERT_TRUE(WaitFor([&] { return !vp.connections().back().open; })) << name.toStdString();
      } else {
        EXPECT_FALSE(vp.waitForConnections(before + 1, std::chrono::milliseconds(100))) << name.toStdString();
      }
      EXPECT_EQ(vp.connections().size(), before + (c.readsStorage ? 1u : 0u)) << name.toStdString();
      EXPECT_EQ(gPortOpenFlag.load(), 0);
      EXPECT_FALSE(form->pnlWaiting->isVisible());
    }
  }
  EXPECT_TRUE(boxes.boxes().isEmpty()) << BoxesText().toStdString();
}

TEST_F(PagesTest, FirmwarePageAssumesRoomWhenNoStorageIsKnown) {
  RecordFreeCapacity(5);
  form->btnT_DFU->click();
  EXPECT_EQ(gFreeCapacity.load(), 30000000);
  EXPECT_TRUE(form->ScreenFiles().TestWidgets().installCaption->isHidden());
  EXPECT_TRUE(form->ScreenFiles().TestWidgets().blockProgress->isHidden());
}

// A download side whose storage query fails.
class FailingStorage : public TDownloadServices {
 public:
  bool StorageSpace(QString&) override {
    panelVisibleDuringQuery = frmSetTool->findChild<QWidget*>("pnlWaiting")->isVisible();
    throw std::runtime_error("storage query broke");
  }
  bool panelVisibleDuringQuery = false;
};

TEST_F(PagesTest, WaitingPanelIsHiddenAgainWhenTheSideWorkFails) {
  auto services = std::make_unique<FailingStorage>();
  FailingStorage* failing = services.get();
  SetDownloadServices(std::move(services));
  for (QToolButton* button : {form->btnT_Files, form->btnT_Fonts, form->btnT_DFU}) {
    boxes.clear();
    failing->panelVisibleDuringQuery = false;
    button->click();
    EXPECT_TRUE(failing->panelVisibleDuringQuery) << button->objectName().toStdString();
    EXPECT_FALSE(form->pnlWaiting->isVisible()) << button->objectName().toStdString();
    // The error reaches the user once, and the page was shown before the side work.
    const QList<BoxRequest> errors = Boxes(BoxKind::Error);
    ASSERT_EQ(errors.size(), 1) << BoxesText().toStdString();
    EXPECT_TRUE(errors[0].text.contains("storage query broke"));
    EXPECT_TRUE(button->isChecked());
  }
}

TEST_F(PagesTest, UsbWithAKnownModelNeedsNoSetUpAndIsSaved) {
  form->cbbPortType->setCurrentIndex(0);
  EXPECT_EQ(form->cbbPortType->currentText(), "USB");
  EXPECT_FALSE(form->btnPortSet->isEnabled());
  EXPECT_EQ(form->btnPortSet->text(), form->PortAutoUsbCaption());
  EXPECT_FALSE(form->PortAutoUsbCaption().isEmpty());
  EXPECT_NE(form->PortAutoUsbCaption(), form->PortSetCaption());
  EXPECT_EQ(gCurrentPortText.get(), "USB");
  EXPECT_EQ(gKotugiVar->DevPrt->PortKind, 1);
  EXPECT_EQ(gGlobalVar->PortKind, 1);
  EXPECT_EQ(plat::ReadProfileString(SysPmFile(), "SysPm_LastPrtPort", "hB8B_LastPrtPort"), "USB");
  EXPECT_EQ(plat::ReadProfileString(SysPmFile(), "SysPm_LastPrtPort", "hB8B_LastPortTypeId"), "1");

  // The port button does nothing for it: the USB chooser is only for a model without a name.
  bool chooserShown = false;
  gShowUsbPortChooser = [&](const QString&) { chooserShown = true; };
  form->btnPortSetClick();
  EXPECT_FALSE(chooserShown);
}

TEST_F(PagesTest, SerialKindTakesTheLastSerialPortAndTheButtonOpensItsDialog) {
  gLastComPortText = QStringLiteral("COM3,BAUDRATE_115200");
  form->cbbPortType->setCurrentIndex(form->cbbPortType->findText("COM"));
  EXPECT_EQ(gCurrentPortText.get(), "COM3,BAUDRATE_115200");
  EXPECT_EQ(gKotugiVar->DevPrt->PortKind, 2);
  EXPECT_EQ(gGlobalVar->PortKind, 2);
  EXPECT_TRUE(form->btnPortSet->isEnabled());
  EXPECT_EQ(form->btnPortSet->text(), form->PortSetCaption());
  EXPECT_EQ(plat::ReadProfileString(SysPmFile(), "SysPm_LastPrtPort", "hB8B_LastPortTypeId"), "2");

  // The serial dialog made at start-up opens modally with the model's name as its key prefix.
  ASSERT_NE(frmRS232Set, nullptr);
  QString prefix;
  bool modal = false;
  QTimer::singleShot(0, [&] {
    modal = frmRS232Set->isVisible() && frmRS232Set->isModal();
    prefix = frmRS232Set->LastPortPrefix;
    frmRS232Set->reject();
  });
  form->btnPortSet->click();
  EXPECT_TRUE(modal);
  EXPECT_EQ(prefix, "hB8B");
}

TEST_F(PagesTest, PortKindChangeIsIgnoredWhileTheComboIsRefilled) {
  form->SetPortTypeChangeEnabled(false);
  form->cbbPortType->setCurrentIndex(form->cbbPortType->findText("COM"));
  EXPECT_EQ(gCurrentPortText.get(), Descriptor());
  form->SetPortTypeChangeEnabled(true);
}

struct MapCase {
  int index;
  const char* text;
};

TEST(PortTypeMapping, IndexAndTextAreOneTable) {
  const MapCase words[] = {{1, "USB"}, {2, "COM"}, {3, "LPT"}, {4, "ETH"}};
  for (const MapCase& c : words) {
    QString text;
    PortTypeTextFromIndex(c.index, text);
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(PortTypeIndexFromText(c.text), c.index);
  }
  for (int index : {0, 5, -1, 100}) {
    QString text = "x";
    PortTypeTextFromIndex(index, text);
    EXPECT_TRUE(text.isEmpty()) << index;
  }
  for (const char* text : {"usb", "", "Eth", "ETH ", "NET", "5"})
    EXPECT_EQ(PortTypeIndexFromText(text), 0) << text;
}

// Sends one key press with its text to a widget; true when the widget got it.
bool KeyReaches(QLineEdit* edit, Qt::Key key, const QString& text) {
  edit->clear();
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QCoreApplication::sendEvent(edit, &press);
  return edit->text() == text;
}

TEST_F(PagesTest, NumericEditsDropEveryKeyButDigitsAndTheirEditingKeys) {
  struct KeyCase {
    Qt::Key key;
    const char* text;
    bool withMinus;     // txtTearOff
    bool withoutMinus;  // txtZLabelTop, txtWIP4
  };
  const KeyCase cases[] = {{Qt::Key_7, "7", true, true},        {Qt::Key_0, "0", true, true},
                           {Qt::Key_Minus, "-", true, false},   {Qt::Key_A, "a", false, false},
                           {Qt::Key_Period, ".", false, false}, {Qt::Key_Space, " ", false, false}};
  for (const KeyCase& c : cases) {
    EXPECT_EQ(KeyReaches(form->ParamShell()->TestWidgets().txtTearOff, c.key, c.text), c.withMinus) << c.text;
    EXPECT_EQ(KeyReaches(form->ParamShell()->TestWidgets().txtZLabelTop, c.key, c.text), c.withoutMinus)
        << c.text;
    EXPECT_EQ(KeyReaches(form->ParamShell()->TestWidgets().txtWIP4, c.key, c.text), c.withoutMinus) << c.text;
  }
  // Backspace still edits.
  form->ParamShell()->TestWidgets().txtZLabelTop->setText("12");
  form->ParamShell()->TestWidgets().txtZLabelTop->end(false);
  QKeyEvent back(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
  QCoreApplication::sendEvent(form->ParamShell()->TestWidgets().txtZLabelTop, &back);
  EXPECT_EQ(form->ParamShell()->TestWidgets().txtZLabelTop->text(), "1");
}

TEST_F(PagesTest, ChangingTheModelByNameFromTheTestMenu) {
  boxes.queueAnswer(BoxAnswer{BoxOk, "no such model"});
  form->mitemChangeCurPrtNameClick();
  ASSERT_EQ(Boxes(BoxKind::Info).size(), 1) << BoxesText().toStdString();
  EXPECT_EQ(Boxes(BoxKind::Info)[0].text, "无此机型");
  EXPECT_EQ(form->ComboBox5->currentText(), "hB8B");

  boxes.clear();
  boxes.queueAnswer(BoxAnswer{BoxOk, "tQ1V"});
  form->mitemChangeCurPrtNameClick();
  ASSERT_EQ(Boxes(BoxKind::Input).size(), 1);
  EXPECT_EQ(Boxes(BoxKind::Input)[0].inputDefault, "tZ4K");
  EXPECT_EQ(form->ComboBox5->currentText(), "tQ1V");
  EXPECT_EQ(plat::ReadProfileString(SysPmFile(), "SysPm", "LastSelPrtName"), "tQ1V");
}

}  // namespace
}  // namespace mwtest
