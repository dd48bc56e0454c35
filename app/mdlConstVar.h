#pragma once
// Fixed words and codes that the pages compare with or send to the printer.
#include <QString>

class TConstVar {
 public:
  const int DeviceStatus0 = 0;
  const int DeviceStatus1 = 1;
  const int DeviceStatus2 = 2;
  const QString PrintModeTear = "tear";
  const QString PrintModePeel = "peel";
  const QString PrintModeCutter = "cutter";
  const QString PrintModeRollCutter = "roll_cutter";
  const QString PrintModeNone = "none";
  const QString PrintModeRecycle = "recycle";
  const QString EthSwitchOn = "on";
  const QString EthSwitchOff = "off";
  const QString TestEthSwitchOn = "on";
  const QString TestEthSwitchOff = "off";
  const QString WlanSwitchOn = "on";
  const QString WlanSwitchOff = "off";
  const QString WlanModeSta = "STA";
  const QString WlanModeAp = "AP";
  const QString WlanKeyRequired = "YES";
  const QString WlanKeyNotRequired = "NO";
  const QString BtSwitchOn = "on";
  const QString BtSwitchOff = "off";
  const QString DisplayLangChinese = "7";
  const QString DisplayLangEnglish = "0";
  const QString DisplayLangFrench = "3";
  const int MatchIgnoreCase = 1;
  const int MatchExact = 0;
  const QString CheckFwAtStartOn = "1";
  const QString CheckFwAtStartOff = "0";
  const QString CheckFwOnSwitchOn = "1";
  const QString CheckFwOnSwitchOff = "0";
  const int FwStartNone = 0;
  const int FwStartUpgrade = 1;
  const int FwStartDownload = 2;
  const int OpenResultNone = 0;
  const int OpenResultOpened = 1;
  const int OpenResultFailed = 2;
  const int OpenResultWasOpen = 3;
  const int CloseResultNone = 0;
  const int CloseResultClosed = 1;
  const int CloseResultFailed = 2;
  const int CloseResultWasClosed = 3;

  // The Ethernet switch value as the test menu's item names it; other texts unchanged.
  QString MapOnOff(const QString& value) const;
};

extern TConstVar* gConstVar;
void CreateConstVar();  // when gConstVar is empty
void FreeConstVar();    // clears the global first, then frees
