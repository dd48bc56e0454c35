#pragma once
// What the main window and its tools use of the parameter settings: one replaceable object whose
// operations act on the main window (its controls are found by their object names). The parameter
// pages install their own object when they exist; until then the default answers that nothing is
// available: it fills no list, creates no frame, registers no check box and loads nothing.
#include <QList>
#include <QPointer>
#include <QString>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>

#include "parameters/core/ReadProgress.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QWidget;
class TParamHost;
struct TModelRuleInput;

// One write-enable check box of the parameter page.
struct TTyp_RwFlag {
  QPointer<QCheckBox> CheckBox;
};

class TParameterServices {
 public:
  virtual ~TParameterServices() = default;

  // Printer exchanges of the parameter page used by the other pages.
  virtual void DrainPrinterReply(QWidget& form);
  virtual void ReadPrinterLanguage(QWidget& form);
  // The language chosen in the combo written to the printer (it opens and closes its own port), and
  // the DPL control-code set refreshed for the language now known. The default does nothing.
  virtual void WritePrinterLanguage(QWidget& form, QComboBox* combo);
  virtual void cmbPPLChange(QWidget& form, QComboBox* combo);
  // List refills for the current model; mode 1 while captions are applied, 2 after a model.
  virtual void FillPaperSensorCombo(QWidget& form, int mode);
  virtual void FillSensorSelectCombo(QWidget& form, int mode);
  virtual void FillDplControlCodesCombo(QWidget& form);
  virtual void FillMediaPowerUpCombo(QWidget& form);
  virtual void FillHeadCloseCombo(QWidget& form);
  virtual void FillReprintAfterErrorCombo(QWidget& form);
  virtual void LoadDefaultSettings(QWidget& form, const QString& shownName);
  // After the defaults of a model application: the cutter-retreat list and the family's print-mode
  // and ribbon lists refilled with no selection (the defaults do not decide them).
  virtual void RefillAfterDefaults(QWidget& form);
  // The page's values kept as the defaults of the model's shown name (factory mode, after a write).
  virtual void SaveDefaultSettings(QWidget& form, const QString& shownName);

  // The frames of the parameter page, created on the window's tabs; the window owns what comes
  // back. The default creates none.
  virtual QList<QWidget*> CreateIntelligentVarFrames(QWidget& form);
  virtual QWidget* CreateRfidTestFrame(QWidget& form);
  virtual void InitIntelligentVarLanguage(QWidget& frame);
  virtual void InitRfidTestLanguage(QWidget& frame);

  // Appends the page's write-enable check boxes to the window's list.
  virtual void RegisterRwFlags(QWidget& form, QList<TTyp_RwFlag*>& list);
  virtual void SetEthMacEditable(QWidget& form, bool editable);
  virtual void BuildDplDynamicRows(QWidget& form);
  virtual void LayoutDplParameterRows(QWidget& form);

  // The printer-clock dialog; false when it is not available.
  virtual bool ShowRtcDialog();
  // The Bluetooth dialogs, shown modally over the window: the advanced-settings grid and the
  // service mask of the More menu. The default opens none.
  virtual void ShowAdvancedSettings(QWidget& form);
  virtual void ShowSetBtSvcmask(QWidget& form);

  // The page on a window. The window creates it once with its own services (host) before it
  // registers the write-enable boxes, applies its texts after every language change, refills its
  // lists after every model, and stops its workers first when it is destroyed.
  virtual void AttachPage(QWidget& form, std::unique_ptr<TParamHost> host);
  // The page's part of the window's language step: its captions (with the lists that follow them),
  // then its fixed lists, then (once the session store has the language) its switch lists.
  virtual void ApplyPageLanguage(QWidget& form);
  virtual void ApplyPageLanguageLists(QWidget& form);
  virtual void ApplyPageStoreLanguage(QWidget& form);
  // The page's lengths in the other unit; the text that is no number when none was converted.
  virtual std::optional<QString> SwitchPageLengthUnit(QWidget& form, bool toInch, const QString& unitCaption);
  virtual void ApplyPageModel(QWidget& form);
  // The page's rules for the model, in their place of the window's sequence.
  virtual void ShowPageRowsLanguageAndBtTabs(QWidget& form, const TModelRuleInput& facts);
  // The page's later steps of the sequence: after the model's defaults, after the page's layout,
  // and last (see TParamPage).
  virtual void RefillPageSerialRowsAndCustomerCodes(QWidget& form, const TModelRuleInput& facts);
  virtual void ShowPageButtonsPortTabsAndSwitchRows(QWidget& form, const TModelRuleInput& facts);
  virtual void FillPagePowerUpHeadCloseAndCharSet(QWidget& form);
  // The page's part of the window's layout for the model of that canonical name.
  virtual void LayoutPageForModel(QWidget& form, const QString& canonical);
  // The page's lists that the window fills for the model: the print speeds, and the code page with
  // its caption on the other-settings tab. Null without the page.
  virtual QComboBox* PrintSpeedCombo(QWidget& form);
  virtual QComboBox* CodePageCombo(QWidget& form);
  virtual QLineEdit* CodePageCaption(QWidget& form);
  virtual void StopPageWorkers(QWidget& form);
};

// The object in use (the default until one is installed).
TParameterServices& ParameterServices();
// Installs an object (null: the default again); returns the one it replaces.
std::unique_ptr<TParameterServices> SetParameterServices(std::unique_ptr<TParameterServices> services);
