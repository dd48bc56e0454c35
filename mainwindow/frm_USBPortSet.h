#pragma once
// The USB port chooser (TForm21): the printers on USB as the USB list reports them, one of which
// becomes the USB port descriptor "USB,<entry>" of the port layer and the device channel and is
// saved for the printer name it was given. Created once, hidden, at start-up; each showing reads
// the list anew.
#include <QDialog>
#include <QPointer>
#include <QString>
#include <QStringList>

class QComboBox;
class QLabel;
class QPushButton;

class TForm21 : public QDialog {
  Q_OBJECT
 public:
  explicit TForm21(QWidget* owner = nullptr);

  // The printer name under which the chosen port is saved ("<name>_LastPrtPort").
  void SetPortConfigName(const QString& name) { PortConfigName = name; }
  void InitLanguate();
  // Reads the USB list (result in gLastPortResult); any result but 0 leaves the combo as it was.
  void InitUSBPort();
  void btnConfirmClick();

  QLabel* lblUSBPort = nullptr;
  QComboBox* cbbUsbNO = nullptr;
  QPushButton* btnConfirm = nullptr;
  QPushButton* btnCancel = nullptr;
  QString PortConfigName;
  // The printers of the last showing, in combo order: device entry "=" display name.
  QStringList UsbDeviceList;

 protected:
  void showEvent(QShowEvent* event) override;
};

// The chooser while it exists (owned by the window it was created for).
extern QPointer<TForm21> Form21;
// Creates the chooser hidden (nothing when it exists) and lets the main window's port button show
// it (gShowUsbPortChooser).
void CreateUsbPortChooser(QWidget* owner);
