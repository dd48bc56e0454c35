#pragma once
// The serial-port tab (tabRS232) and the Bluetooth tab (tabBT) of the parameter page: their
// controls, the value lists the model gives them, the masked Bluetooth PIN with its show button,
// and the two groups' readers and writers.
//
//   SerialBtGroups.cpp   controls (built from the rows, RowTabs.h), texts, the model's lists and
//                        visibility, the checks before a write
//   SerialBtItems.cpp    the two groups' table entries
//   core/SerialRows.cpp  the serial tab's items as rows, with its reader and writer
//   core/BtRows.cpp      the Bluetooth tab's items as rows, with its reader and writer
//   core/SerialBtTables.h  the value <-> text tables of the serial choices (shared with parameter files)
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include "parameters/ParamGroups.h"
#include "parameters/core/BtRows.h"
#include "parameters/core/SerialBtTables.h"
#include "parameters/core/SerialRows.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TParamPage;

class TSerialBtGroups : public QObject {
  Q_OBJECT
 public:
  explicit TSerialBtGroups(TParamPage& page);

  static TSerialBtGroups* Of(TParamPage& page);

  struct Controls {
    // tabRS232
    QPointer<QLabel> lblBaudRate, lblDataBits, lblParity, lblFlowControl, Label16;
    QPointer<QComboBox> cbbBaudRate, cbbDataBits, cbbParity, cmbFlowControl, cbbStopBits;
    // tabBT
    QPointer<QLabel> lblBtSwitch, lblBTName, lblBTNameLen, lblBtSimplePairing, lblBTPWD, lblBTPWDLen, lblMAC;
    QPointer<QComboBox> cmbBtSwitch, cmbBtSimplePairing;
    QPointer<QLineEdit> txtBTName, txtBTPWD;
    QPointer<QPushButton> btnShowBTPWD;
    QList<QPointer<QLineEdit>> txtBT_MAC;
  } c;

  // The serial tables for the model and language now in use (UI thread).
  TSerialTables Tables(const TParamSnapshot& x) const;
  // Whether the serial combos hold the key-path lists (generation 1 and the three key models).
  static bool SerialListsByKey(const TParamSnapshot& x);

  // Shows the PIN as typed (true) or masked.
  void ShowPin(bool shown);

  // The tabs' captions and the serial lists in the language; once the session store has the
  // language, the Bluetooth switch and simple-pairing lists.
  void ApplyLanguage();
  void ApplyStoreLanguage();
  void ApplyModel(const TParamSnapshot& x);

  // The texts a write would send that cannot go in a quoted command: false with the message.
  bool CheckBtTexts(const TParamSnapshot& x, QString& message) const;

 private:
  void Build();
  bool eventFilter(QObject* watched, QEvent* event) override;
  void FillSerialCombos(const TParamSnapshot& x, bool keepPlace);

  TParamPage& page_;
  // The PIN edit the filter watches, by identity only: events reach the filter while the page's
  // widgets are torn down, when the edit is no longer a QLineEdit and must not be cast to one
  // (which reading the QPointer does).
  const QObject* pinEdit_ = nullptr;
};

// Adds the two groups to the page's table.
void RegisterSerialBtGroups(QList<TParamGroup>& table);
