// The serial and Bluetooth groups' table entries (both groups are rows of the core).
#include "app/BoxSink.h"
#include "parameters/ParamPage.h"
#include "parameters/SerialBtGroups.h"
#include "printer/FTNClass.h"

void RegisterSerialBtGroups(QList<TParamGroup>& table) {
  using C = const TParamSnapshot&;
  TParamGroup com;
  com.name = QStringLiteral("serial");
  // Any one of the three conditions takes a model out of the read. The write and set gates below
  // test the hidden list alone, so a FirstFamilyWithEmptyModels printer outside that list is not
  // read in this group but can still be written.
  com.readGate = [](C x) {
    return !x.Ftn(FTNNo_GetPara_Comm_SupportStyle__02_IsN) && !x.InList(FirstFamilyWithEmptyModels) &&
           !x.InList(SerialTabHiddenModels);
  };
  com.writeGate = com.setGate = [](C x) { return !x.InList(SerialTabHiddenModels); };
  com.read = [](TItemReader& r) { return ReadComParams(r) == -1; };
  com.write = WriteComParams;
  com.readButton = 30;
  com.setButton = 31;
  com.readOrder = 4;
  com.writeOrder = 5;
  table << com;

  TParamGroup bt;
  bt.name = QStringLiteral("bluetooth");
  bt.readGate = bt.writeGate = bt.setGate = [](C x) { return !x.InList(CompactModels); };
  bt.read = [](TItemReader& r) { return ReadBtParams(r) == -1; };
  bt.write = WriteBtParams;
  bt.check = [](TParamPage& page, C x) {
    TSerialBtGroups* groups = TSerialBtGroups::Of(page);
    QString message;
    // Without a groups object there are no texts to test and the check passes; a bad text shows
    // its message before false is returned.
    if (!groups || groups->CheckBtTexts(x, message)) return true;
    ShowInfoBox(message);
    return false;
  };
  bt.readButton = 32;
  bt.setButton = 33;
  bt.readOrder = 5;
  bt.writeOrder = 6;
  bt.reappliesModel = false;
  table << bt;
}
