// The Bluetooth dialogs against the virtual printer: the feature grid of the advanced settings, the
// rows by feature, the switches read and written back as the printer's words, the service mask
// checked and trimmed, the frames in order, the write button waiting for a read, the module's
// update mode and reset.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <ostream>

#include "ParamPageFixture.h"
#include "app/LangMessages.h"
#include "app/LangSeam.h"
#include "parameters/BluetoothDialogs.h"
#include "printer/mdlKotugiVar.h"

namespace ptest {
namespace {

// Each test makes its own virtual printer and starts the page on it before it builds a dialog. The
// dialogs are then driven by button presses and judged by their widgets, the recorded message
// boxes and the printer's command record.
class BtDialogs : public ParamPageTest {
 protected:
  // The port that listenTcp returns goes into the connection text, so the page reaches this very
  // printer. The result may be null, which is why each test asserts on it before going on.
  TfrmSetTool* StartModel(vprinter::VirtualPrinter& printer, const char* model) {
    return StartOn(model, QStringLiteral("NET,127.0.0.1,%1").arg(printer.listenTcp(0)));
  }
  // A real mouse event, so a disabled button ignores it just as it would under a user's hand.
  static void Press(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
  // Every command of the printer as one line, the shell's own queries left out.
  static std::vector<std::string> Wire(const vprinter::VirtualPrinter& p) {
    std::vector<std::string> out;
    for (const Command& c : p.commands()) {
      // Only the reads of these two names are dropped; a command of another kind with the same
      // name would stay in the list and fail the comparison.
      if (c.kind == Command::Kind::GetVal && (c.name == "printer_version" || c.name == "dpi")) continue;
      out.push_back(vprinter::describe(c));
    }
    return out;
  }
};

// One model with whether its button is offered and the dialog's whole height in pixels: 36 + 12 =
// 48 with the button, 6 without it.
struct GridCase {
  const char* model;
  bool shown;
  int height;
};
// Named by what the case varies, in test lists and failures.
void PrintTo(const GridCase& c, std::ostream* os) { *os << c.model; }

class BtGrid : public BtDialogs, public ::testing::WithParamInterface<GridCase> {};

TEST_P(BtGrid, TheAdvancedSettingsGridHoldsTheButtonOfTheModel) {
  const GridCase& c = GetParam();
  vprinter::VirtualPrinter printer(*vprinter::findProfile(c.model));
  ASSERT_NE(StartModel(printer, c.model), nullptr);
  TfrmAdvancedSettings dialog(window);
  // The dialog is never shown here, so isVisible would be false for both models; isVisibleTo asks
  // whether the button would appear once the dialog does.
  EXPECT_EQ(dialog.btnSetBTFunction->isVisibleTo(&dialog), c.shown);
  EXPECT_EQ(dialog.btnSetBTFunction->text(), LangText("Lang_Word_SetBTFunction"));
  EXPECT_EQ(dialog.height(), c.height);
  // 474 for both models: the button changes the height alone.
  EXPECT_EQ(dialog.width(), 150 * 3 + 24);
  if (c.shown) {
    EXPECT_EQ(dialog.btnSetBTFunction->pos(), QPoint(6, 6));
  }
}

INSTANTIATE_TEST_SUITE_P(Models, BtGrid,
                         ::testing::Values(GridCase{"hN9Z", true, 36 + 12}, GridCase{"hB8B", false, 6}),
                         [](const ::testing::TestParamInfo<GridCase>& i) {
                           // The names come from the flag alone, and a suite needs unique ones:
                           // another case with the same flag would need a different naming.
                           return i.param.shown ? "WithTheButton" : "WithoutIt";
                         });

TEST_F(BtDialogs, TheSwitchesMaskAndVersionReadAndWrittenBackInOrder) {
  vprinter::VirtualPrinter printer(*vprinter::findProfile("hN9Z"));
  // Set before the dialog reads, so that the closed state expected of this switch below comes from
  // the printer's store.
  printer.store().set("bt_randomaddr", "disable");
  ASSERT_NE(StartModel(printer, "hN9Z"), nullptr);
  TfrmSet_Bt_1 dialog(window);
  dialog.show();
  for (QWidget* row : {static_cast<QWidget*>(dialog.cmbbt_multiconn.data()),
                       static_cast<QWidget*>(dialog.edtbt_svcmask.data()),
                       static_cast<QWidget*>(dialog.btnBt_enter_otaClick.data()),
                       static_cast<QWidget*>(dialog.edtBt_get_version.data())})
    EXPECT_TRUE(row->isVisible()) << row->objectName().toStdString();
  EXPECT_FALSE(dialog.edtBt_get_version->isEnabled());

  // Nothing is written before a read.
  EXPECT_FALSE(dialog.btnSet->isEnabled());
  // Drops what starting the page has sent, so that the empty record below speaks for this press
  // alone.
  printer.clearRecord();
  Press(dialog.btnSet);
  EXPECT_TRUE(printer.commands().empty());

  Press(dialog.btnGet);
  EXPECT_TRUE(boxes.boxes().isEmpty()) << BoxesText().toStdString();
  EXPECT_EQ(dialog.cmbbt_simple_pairing->currentText(), LangText("Lang_Word_Open"));
  EXPECT_EQ(dialog.cmbbt_multiconn->currentText(), LangText("Lang_Word_Close")) << "the printer's disable";
  EXPECT_EQ(dialog.cmbbt_randomaddr->currentText(), LangText("Lang_Word_Close"));
  EXPECT_EQ(dialog.edtbt_svcmask->text(), "A01F");
  EXPECT_EQ(dialog.edtBt_get_version->text(), "BT5.2-R7");
  EXPECT_TRUE(dialog.btnSet->isEnabled());

  // Index 1 is the closed choice, which goes out as "disable". The other two switches stay as read
  // and are still written: a write sends every row, not just the changed ones.
  dialog.cmbbt_simple_pairing->setCurrentIndex(1);
  dialog.edtbt_svcmask->setText(" AB12 ");
  printer.clearRecord();
  boxes.clear();
  Press(dialog.btnSet);
  // The reset is the last command expected, so the record is compared only once it has arrived.
  ASSERT_TRUE(Received(printer, "do reset_printer"));
  // The whole list is compared, so a missing, extra or reordered command fails.
  EXPECT_EQ(Wire(printer), (std::vector<std::string>{
                               "setval \"bt_simple_pairing\" \"disable\"",
                               "setval \"bt_multiconn\" \"disable\"", "setval \"bt_randomaddr\" \"disable\"",
                               "setval \"bt_svcmask\" \"AB12\"", "do \"reset_printer\""}));
  ASSERT_EQ(boxes.boxes().size(), 1) << BoxesText().toStdString();
  EXPECT_EQ(boxes.boxes()[0].kind, BoxKind::Info);
  EXPECT_EQ(boxes.boxes()[0].text, gTxt_msgSSC + "\r\n" + gTxt_msgSRP);
}

TEST_F(BtDialogs, AMaskOfThreeIsRefusedInBothPlaces) {
  vprinter::VirtualPrinter printer(*vprinter::findProfile("hN9Z"));
  ASSERT_NE(StartModel(printer, "hN9Z"), nullptr);
  TfrmSet_Bt_1 dialog(window);
  dialog.show();
  // The dialog's write button is enabled by a read; without this one its press would do nothing
  // and only the frame's box would appear below.
  Press(dialog.btnGet);
  TfrmSet_Bt_svcmask masks(window);
  masks.show();
  TfraSet_Bt_svcmask& frame = *masks.frame;
  EXPECT_EQ(masks.windowTitle(), LangText("Lang_Word_Set") + LangText("Lang_Word_svcmask"));
  // The middle text has five characters but three once trimmed, so it shows that the blanks do not
  // count towards the length.
  for (const char* bad : {"AB1", " AB1 ", "AB123"}) {
    SCOPED_TRACE(bad);
    dialog.edtbt_svcmask->setText(bad);
    frame.edtbt_svcmask->setText(bad);
    printer.clearRecord();
    boxes.clear();
    Press(dialog.btnSet);
    Press(frame.btnSetbt_svcmask);
    // One box from the dialog and one from the frame.
    ASSERT_EQ(boxes.boxes().size(), 2) << BoxesText().toStdString();
    for (const BoxRequest& b : boxes.boxes()) EXPECT_EQ(b.text, LangText("Lang_bt_svcmask_IsNotValid"));
    EXPECT_TRUE(printer.commands().empty());
  }
  // The frame's own read and write: trimmed on the way out, upper-cased on the way in.
  frame.edtbt_svcmask->setText(" 0c1d ");
  // The last refused pass left two boxes here. It left the printer's record empty, so the reset
  // awaited below can only come from this write.
  boxes.clear();
  Press(frame.btnSetbt_svcmask);
  ASSERT_TRUE(Received(printer, "do reset_printer"));
  // The write keeps the case as typed; capitals appear only when the value is read back.
  EXPECT_EQ(printer.store().value("bt_svcmask").value_or(""), "0c1d");
  ASSERT_EQ(boxes.boxes().size(), 1);
  EXPECT_EQ(boxes.boxes()[0].text,
            LangText("Lang_Word_Set") + LangText("Lang_Word_Success") + LangText("Lang_Word_Exclamation"));
  // Emptied first, so that the text checked below can only come from the read.
  frame.edtbt_svcmask->clear();
  Press(frame.btnGetbt_svcmask);
  EXPECT_EQ(frame.edtbt_svcmask->text(), "0C1D");
}

TEST_F(BtDialogs, TheModuleCommandsReadNoReply) {
  vprinter::VirtualPrinter printer(*vprinter::findProfile("hN9Z"));
  ASSERT_NE(StartModel(printer, "hN9Z"), nullptr);
  TfrmSet_Bt_1 dialog(window);
  dialog.show();
  printer.clearRecord();
  Press(dialog.btnBt_enter_otaClick);
  ASSERT_EQ(boxes.boxes().size(), 1);
  EXPECT_EQ(boxes.boxes()[0].text, LangText("Lang_EnterOTAUpdate"));
  // The command brings no reply, so the finished press does not prove that the printer has it yet;
  // the record is compared after this wait.
  EXPECT_TRUE(printer.waitForCommands(1));
  EXPECT_EQ(Wire(printer), (std::vector<std::string>{"do \"bt_enter_ota\""}));
  const auto sleeps = clock->sleeps();
  // Searched for among all recorded sleeps, since others may stand beside it.
  EXPECT_NE(std::find(sleeps.begin(), sleeps.end(), 100u), sleeps.end()) << "the pause before the box";

  // Without this the update command would still head the list compared below.
  printer.clearRecord();
  boxes.clear();
  Press(dialog.btnBt_para_reset);
  ASSERT_TRUE(Received(printer, "do reset_printer"));
  EXPECT_EQ(Wire(printer), (std::vector<std::string>{"do \"bt_para_reset\"", "do \"reset_printer\""}));
  ASSERT_EQ(boxes.boxes().size(), 1);
  EXPECT_EQ(boxes.boxes()[0].text, LangText("Lang_bt_ParaReseted"));
}

}  // namespace
}  // namespace ptest
