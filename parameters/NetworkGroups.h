#pragma once
// The network tabs of the parameter page: Ethernet (tabNet), IPv6 (tabV6) and Wi-Fi (tabWifi).
// Their controls, the change handlers that enable the address edits, the key filters of the Wi-Fi
// name and key, and the three groups' readers and writers.
//
//   NetworkGroups.cpp   controls (built from the rows, RowTabs.h), handlers, filters, texts and the
//                       model's lists and visibility
//   NetworkEth.cpp      the three groups' table entries
//   core/NetRows.h      the path rules, the address shapes and the three tabs' rows, readers and writers
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include "parameters/ParamGroups.h"
#include "parameters/core/NetRows.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TParamPage;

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
    QPointer<QPushButton> btnShowWPWD, btnDownloadSecret;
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

  // The tabs' captions; the Wi-Fi mode list emptied (the model refills it); once the session store
  // has the language, the switch and key-required lists with their captions.
  void ApplyLanguage();
  void ApplyLanguageLists();
  void ApplyStoreLanguage();
  void ApplyModel(const TParamSnapshot& x);

  // The address and MAC edits of the groups a write will send, checked before the first frame:
  // false with the message when one holds a part that does not fit.
  bool CheckAddresses(const TParamSnapshot& x, bool eth, bool wifi, QString& message) const;

 private:
  void Build();
  void Connect();
  bool eventFilter(QObject* watched, QEvent* event) override;

  TParamPage& page_;
  // The edits the filter watches, by identity only: an edit being torn down is no longer a
  // QLineEdit and must not be cast to one (which reading its QPointer does).
  const QObject* nameEdit_ = nullptr;
  const QObject* keyEdit_ = nullptr;
};

// Adds the three groups to the page's table.
void RegisterNetworkGroups(QList<TParamGroup>& table);

// The four or six texts of a row of edits (UI thread).
QStringList EditTexts(const QList<QPointer<QLineEdit>>& edits);
