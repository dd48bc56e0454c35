#pragma once
// The network tabs of the parameter page: Ethernet (tabNet), IPv6 (tabV6) and Wi-Fi (tabWifi).
// Their controls, the change handlers that enable the address edits, the key filters of the Wi-Fi
// name and key, and the three groups' readers and writers.
//
//   NetworkGroups.cpp   controls, handlers, filters, texts and the model's lists and visibility
//   NetworkAddress.cpp  the path rules, the address byte orders, the reply shapes, the input checks
//   NetworkEth.cpp      the Ethernet and IPv6 groups
//   NetworkWifi.cpp     the Wi-Fi group
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include "parameters/ParamGroups.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TParamPage;

namespace NetModels {
inline const QString& Three = FirstFamilyWithEmptyModels;
inline const QString& Five = FirstOctetFirstModels;
inline const QString& Four = CompactModels;
inline const QString& X137 = KeyFrameOnlyModels;
inline const QString& Gg5x = WlanMacTwoReadsModels;
inline const QString& Zn115 = Zn115PlusModels;
}  // namespace NetModels

// Which way an item travels.
namespace NetPath {
// Key frames for generation 1, the plug-in's grant, the three legacy models and X137.
bool Full(const TParamContext& x);
// The same with the five-model list: the Ethernet and Wi-Fi addresses when written.
bool Address(const TParamContext& x);
// The Wi-Fi addresses when read.
bool WlanAddressRead(const TParamContext& x);
// The Wi-Fi MAC address when read.
bool WlanMacRead(const TParamContext& x);
}  // namespace NetPath

namespace NetAddress {
// Four key bytes as the dotted text: first octet first for the five-model list, else last first.
QString FromKeyBytes(const QByteArray& bytes, bool firstOctetFirst);
// The dotted octets as four key bytes in the same order; empty when an octet is not 0 to 255.
QByteArray ToKeyBytes(const QStringList& octets, bool firstOctetFirst);
// Six bytes as "AA:BB:CC:DD:EE:FF".
QString MacFromBytes(const QByteArray& bytes);
// Six two-digit hexadecimal parts as bytes; empty when a part is not two hexadecimal digits.
QByteArray MacToBytes(const QStringList& parts);
// The parts of a reply as the edits take them: four when the text is longer than 6 characters
// and splits at "." into at least four parts, else none.
QStringList SplitIp(const QString& reply);
// Six when the text has exactly 17 characters and splits at ":" into six parts, else none.
QStringList SplitMac(const QString& reply);
bool IsOctet(const QString& text);
bool IsMacPart(const QString& text);
}  // namespace NetAddress

// The controls of the three tabs and their behaviour. One lives on each parameter page.
class TNetworkGroups : public QObject {
  Q_OBJECT
 public:
  explicit TNetworkGroups(TParamPage& page);

  static TNetworkGroups* Of(TParamPage& page);

  struct Controls {
    // tabNet
    QPointer<QLabel> lblNetSwitch, lblDHCP, lblIP, lblDNS, Label46, lblSub, lblGate, lblIPMAC;
    QPointer<QComboBox> cmbNetSwitch, cmbDHCP;
    QList<QPointer<QLineEdit>> txtIP, txtdns, txtSN, txtGate, txtIP_MAC;
    // tabV6
    QPointer<QLabel> lblIPv6, lbV6SubnetLen, lblV6Gateway;
    QPointer<QLineEdit> txtlIPv6, txtV6SubnetLen, txtV6Gateway;
    // tabWifi
    QPointer<QLabel> lblWSwitch, lblWDHCP, lblWName, lblWNameLen, lblWPWD, lblWPWDLen, Label10, lblWIP,
        lblWSN, lblWGate, lblWMAC, lblWifiAP_PwdNeeded, lblSecretType;
    QPointer<QComboBox> cmbWSwitch, cmbWifiMode, cmbWifiDhcp, cmbWifiAP_PwdNeeded, cmbSecretType;
    QPointer<QLineEdit> txtWName, txtWPWD;
    QPointer<QPushButton> btnShowWPWD;
    QList<QPointer<QLineEdit>> txtWIP, txtWSN, txtWGate, txtWMAC;
  } c;

  // Change handlers (also run by the readers).
  void cmbDHCPChange();
  void cmbWifiModeChange();
  void cmbWifiDhcpChange();
  // Whether the Wi-Fi DHCP combo shows its off entry / its on entry (by item index, so that a
  // translated caption decides the same way as the English one).
  bool WifiDhcpOff() const;
  bool WifiDhcpOn() const;
  bool WifiModeIsAp() const;
  bool WifiModeIsSta() const;
  // Shows the Wi-Fi key as typed (true) or masked.
  void ShowWifiKey(bool shown);

  void ApplyLanguage();
  void ApplyModel(const TParamContext& x);

  // The address and MAC edits of the groups a write will send, checked before the first frame:
  // false with the message when one holds a part that does not fit.
  bool CheckAddresses(const TParamContext& x, bool eth, bool wifi, QString& message) const;

 private:
  void Build();
  void Connect();
  bool eventFilter(QObject* watched, QEvent* event) override;

  TParamPage& page_;
};

bool ReadEthParams(TItemReader& r);
void WriteEthParams(TItemWriter& w);
bool ReadIPv6Params(TItemReader& r);
void WriteIPv6Params(TItemWriter& w);
bool ReadWlanParams(TItemReader& r);
void WriteWlanParams(TItemWriter& w);

// Adds the three groups to the page's table.
void RegisterNetworkGroups(QList<TParamGroup>& table);

// The four or six texts of a row of edits (UI thread).
QStringList EditTexts(const QList<QPointer<QLineEdit>>& edits);
