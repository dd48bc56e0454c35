#pragma once
// What the parameter page asks of the main window it lives on: the model application, the port
// probe, the generation and resolution detection, the names of the chosen model, the print-speed
// list, the serial-number write and the window fields the page's operations share. The window
// gives the page one of these when it creates the page (mainwindow/ParamHostAdapter.h).
//
// Every call runs on the UI thread; the read-all worker reaches them through synchronised calls.
#include <QList>
#include <QString>
#include <QStringList>
#include <atomic>
#include <cstdint>

#include "parameters/core/LengthUnits.h"

class QWidget;
class TParamPageShell;
class TObj_Ult_DynamicParaManage;
class TObj_Ult_PrtParaManage;
struct TTyp_RwFlag;

class TParamHost {
 public:
  virtual ~TParamHost() = default;

  virtual void ApplySelectedModel() = 0;
  virtual void ProbePrinterPort() = 0;
  // The window's detection; gCmdGeneration := its result (0: the printer did not answer as expected).
  virtual int DetectCmdGenerationAndDpi() = 0;
  virtual void FillPrintSpeedList() = 0;
  virtual void GetReprintAfterErrorSupport(bool& style1, bool& style2) = 0;
  virtual QString PrinterLangToUiName(const QString& name) = 0;
  virtual QString UiLangToPrinterName(const QString& name) = 0;
  // The text of the model combo and the canonical name the model lists are tested with.
  virtual void GetSelectedModelNames(QString& shownName, QString& canonicalName) = 0;
  virtual void ResetDevData() = 0;
  // The unit, resolution and dots switch the length conversions need now.
  virtual TLengthContext LengthContext() = 0;
  // The caption of the unit the user chose (the window's unit switch), shown beside the lengths.
  virtual QString LengthUnitCaption() { return {}; }
  // The window's waiting panel (ShowNotice) and the list of write-enable boxes.
  virtual QWidget* WaitingPanel() = 0;
  virtual QList<TTyp_RwFlag*>* RwFlagList() = 0;
  virtual std::atomic<int32_t>& ReadAllDone() = 0;
  virtual bool& SensorAutoSelect() = 0;
  // The shell of the page (its panel, tabs, button row and reading panel): the window's, made
  // before the page. A host without one answers none.
  virtual TParamPageShell* Shell() { return nullptr; }

  // The printer-language side: the window's DPL row managers, its code-page table and flags for
  // the model, and the DPL control-code set with the bytes and buttons that follow it. A host
  // without them answers that there is none.
  virtual TObj_Ult_DynamicParaManage* DynamicParaManage() { return nullptr; }
  virtual TObj_Ult_PrtParaManage* DplRowManage() { return nullptr; }
  virtual QStringList* CodePageList() { return nullptr; }
  virtual bool CodePageReadable() { return false; }
  virtual bool CodePageWritable() { return false; }
  virtual QString DplCodeSet() { return {}; }
  virtual void SetDplCodeSet(const QString&) {}
  // The code-page choice of the model and language now applied (table, combo, flags).
  virtual void FillCodePageChoice() {}
};
