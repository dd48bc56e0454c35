// The Bluetooth rows without a window: the name and PIN go as typed on the text path and as key
// texts on the key path, an empty PIN is named instead of sent, and a read shows the name, PIN and
// the module's MAC from either path.
#include "RowsFixture.h"
#include "parameters/core/BtRows.h"
#include "printer/FTNClass.h"

namespace rowstest {
namespace {

class BtRowsTest : public RowsTest {
 protected:
  void SetUp() override {
    RowsTest::SetUp();
    SetLangTextSource([](const QString& key) {
      if (key == QLatin1String("Lang_Bt_PinNotSent")) return QStringLiteral("{0} kept");
      if (key == QLatin1String("Lang_Param_NotWrittenEmpty")) return QStringLiteral("{0} empty");
      if (key == QLatin1String("_Err_ReadData")) return QStringLiteral("unread");
      return QString();
    });
    surface.Labels({"lblBtSwitch", "lblBTName", "lblBtSimplePairing", "lblBTPWD", "lblMAC"});
    surface.Edit(QStringLiteral("txtBTName"), QStringLiteral(" Lab BT "));
    surface.Edit(QStringLiteral("txtBTPWD"), QStringLiteral("Ab12"));
    for (int i = 1; i <= 6; ++i) surface.Edit(QStringLiteral("txtBT_MAC%1").arg(i));
    surface.Box(QStringLiteral("chkRwFlag_BtName"), true);
    surface.Box(QStringLiteral("chkRwFlag_BtPwd"), true);
  }
  TParamSnapshot Gen(int generation) const {
    TParamSnapshot x = Context();
    x.generation = generation;
    return x;
  }
  std::vector<std::string> Written(const TParamSnapshot& x, QString* notes = nullptr) {
    TItemWriter w(surface, x);
    WriteBtParams(w);
    EXPECT_TRUE(w.Ok()) << w.Failures().toStdString();
    if (notes) *notes = w.Skips();
    Sent();
    return Frames(vp);
  }
};

TEST_F(BtRowsTest, TheNameAndPinGoAsTypedOnEitherPath) {
  ASSERT_TRUE(Gen(2).Ftn(FTNNo_Bluetooth_0_Name));
  ASSERT_FALSE(BtFullRule(Gen(2)));
  EXPECT_EQ(Written(Gen(2)), (std::vector<std::string>{"bt_name=Lab BT", "bt_pwd=Ab12"}));
  vp.clearRecord();
  EXPECT_EQ(Written(Gen(1)), (std::vector<std::string>{"#104:Lab BT", "#105:Ab12"}));
}

// Near misses: an unticked box, a blank name and an empty PIN each keep only their item back; the
// empty PIN and the blank name are named in the end message (an unticked box is not), a PIN of one
// blank is sent.
TEST_F(BtRowsTest, AnEmptyPinIsNamedInsteadOfSent) {
  surface.SetText(surface.Control(QStringLiteral("txtBTPWD")), QString());
  QString notes;
  EXPECT_EQ(Written(Gen(2), &notes), std::vector<std::string>{"bt_name=Lab BT"});
  EXPECT_EQ(notes, QStringLiteral("lblBTPWD: kept\r\n"));
  vp.clearRecord();

  surface.SetText(surface.Control(QStringLiteral("txtBTPWD")), QStringLiteral(" "));
  surface.SetText(surface.Control(QStringLiteral("txtBTName")), QStringLiteral("  "));
  EXPECT_EQ(Written(Gen(1), &notes), std::vector<std::string>{"#105: "});
  EXPECT_EQ(notes, QStringLiteral("lblBTName: empty\r\n"));
  vp.clearRecord();

  // An unticked PIN is not named; the blank name still is.
  surface.Control(QStringLiteral("chkRwFlag_BtPwd"))->setProperty("checked", false);
  EXPECT_EQ(Written(Gen(1), &notes), std::vector<std::string>{});
  EXPECT_EQ(notes, QStringLiteral("lblBTName: empty\r\n"));
}

TEST_F(BtRowsTest, AReadShowsTheNamePinAndMacFromEitherPath) {
  vp.store().set("bt_name", "Shelf-3");
  vp.store().set("bt_pwd", "4321");
  vp.store().set("bt_mac", "00:1B:82:0A:0B:FF");
  // The text path once more from a printer that ends its replies with CR LF.
  const struct {
    int generation;
    const char* lineEnd;
  } reads[] = {{1, ""}, {2, ""}, {2, "\r\n"}};
  for (const auto& [generation, lineEnd] : reads) {
    SCOPED_TRACE(std::to_string(generation) + (*lineEnd ? " CR LF" : ""));
    vp.store().setTextLineEnd(lineEnd);
    surface.SetText(surface.Control(QStringLiteral("txtBTName")), QStringLiteral("old"));
    surface.SetText(surface.Control(QStringLiteral("txtBTPWD")), QStringLiteral("old"));
    gReadErrors.clear();
    TItemReader r(surface, Gen(generation), nullptr);
    ReadBtParams(r);
    EXPECT_FALSE(gReadErrors.contains(QStringLiteral("lblBTName"))) << gReadErrors.toStdString();
    EXPECT_FALSE(gReadErrors.contains(QStringLiteral("lblMAC")));
    EXPECT_EQ(surface.Shown(QStringLiteral("txtBTName")), QStringLiteral("Shelf-3"));
    EXPECT_EQ(surface.Shown(QStringLiteral("txtBTPWD")), QStringLiteral("4321"));
    QStringList mac;
    for (int i = 1; i <= 6; ++i) mac << surface.Shown(QStringLiteral("txtBT_MAC%1").arg(i));
    EXPECT_EQ(mac.join(':'), QStringLiteral("00:1B:82:0A:0B:FF"));
  }
}

}  // namespace
}  // namespace rowstest
