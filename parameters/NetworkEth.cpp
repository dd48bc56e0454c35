// The network groups' table entries: their gates, buttons and places in the read-all and write-all.
#include "parameters/NetworkGroups.h"

void RegisterNetworkGroups(QList<TParamGroup>& table) {
  using C = const TParamSnapshot&;
  const auto always = [](C) { return true; };
  TParamGroup eth;
  eth.name = QStringLiteral("ethernet");
  eth.readGate = eth.writeGate = eth.setGate = always;
  eth.read = ReadEthParams;
  eth.write = WriteEthParams;
  eth.readButton = 34;
  eth.setButton = 35;
  eth.readOrder = 7;
  eth.writeOrder = 7;
  eth.reappliesModel = false;  // the tab's read keeps the page as it is (write-all stays enabled)
  table << eth;

  TParamGroup v6;
  v6.name = QStringLiteral("ipv6");
  v6.readGate = [](C x) { return x.InList(IPv6TabModels); };
  v6.writeGate = v6.setGate = always;  // the writer asks the list itself
  v6.read = ReadIPv6Params;
  v6.write = WriteIPv6Params;
  v6.readButton = 36;
  v6.setButton = 37;
  v6.readOrder = 8;
  v6.writeOrder = 8;
  table << v6;

  TParamGroup wifi;
  wifi.name = QStringLiteral("wifi");
  wifi.readGate = wifi.writeGate = wifi.setGate = always;
  wifi.read = ReadWlanParams;
  wifi.write = WriteWlanParams;
  wifi.readButton = 38;
  wifi.setButton = 39;
  wifi.readOrder = 9;
  wifi.writeOrder = 9;
  table << wifi;
}
