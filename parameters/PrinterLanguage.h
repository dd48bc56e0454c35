#pragma once
// The printer-language side of the parameter page: the ZPL tab, the DPL tab with its rows built at
// run time, the code page of the other-settings tab, and the printer's command language
// (gCurrentPpl) read and written for the model application and the download pages.
//
// One TPrinterLanguagePart lives beside the page (a child of the page named "printerLanguage").
//   PrinterLanguage.cpp        creation, controls, texts, the command language, the DPL code set
//   PrinterLanguageRows.cpp    the DPL rows (built, laid out), the print-height set button
//   PrinterLanguageGroups.cpp  the DPL and code-page groups of read-all and write-all
//   core/ZplRows.cpp           the ZPL tab's items as rows, with its reader and writer
//   core/DplRows.cpp           the DPL tab's items as rows and the control-code sets
//   core/DplUserCodeRows.cpp   the DPL user control codes as rows: their read, check and write
//   core/CodePageRows.cpp      the code page as a row: its forms, its read and write
#include <QObject>
#include <QPointer>
#include <QString>

#include "parameters/ParamGroups.h"
#include "parameters/RuntimeRows.h"
#include "parameters/core/ZplRows.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class TParamPage;

class TPrinterLanguagePart : public QObject {
  Q_OBJECT
 public:
  explicit TPrinterLanguagePart(TParamPage& page);

  static TPrinterLanguagePart* Of(QWidget& form);
  TParamPage& Page() const { return page_; }

  // ---- Command language (UI thread; the caller has the port open unless said otherwise) ----
  // Reads the language into gCurrentPpl and cmbProtocol; nothing is reported when it fails.
  void ReadPrinterLanguage();
  // Writes the language chosen in the combo over the device channel (it opens and closes its port).
  void WritePrinterLanguage(QComboBox* combo);
  // gCurrentPpl from the printer's language number; another number leaves it as it is.
  void LanguageIndexToName(int number);
  // The DPL control-code set refreshed while the language is DPL; the window's DPL bytes follow.
  void cmbPPLChange(QComboBox* combo);
  void cmbProtocolChange();
  void btnPPLReadClick();
  void btnPPLSetClick();

  // ---- DPL rows ----
  void BuildDplDynamicRows();
  void LayoutDplParameterRows();
  void cmbDControlCodesSelect();
  // The row inputs checked before a write; a bad one is shown in a box and nothing is sent.
  bool CheckDplRowInputs(const TParamSnapshot& context);
  TDynamicRowEnv RowEnv(const TParamSnapshot& context);
  void page2HeightSet();

  // ---- Page hooks ----
  void ApplyLanguage();
  void ApplyModel();

  struct Controls {
    // tabZPL
    QPointer<QLabel> lblZPrintWidth, lblZControlPrefix, lblZFormatPrefix, lblZDelimiterChar, lblmm5;
    QPointer<QLineEdit> txtZPrintWidth, txtZControlPrefix, txtZFormatPrefix, txtZDelimiterChar;
    QPointer<QLabel> lblZLabelTop, lblZLeftPosition;
    QPointer<QLineEdit> txtZLeftPosition;
    // tabDPL (inside sboxDPL)
    QPointer<QLabel> lblDControlCodes, lblDLabelWidth, lblmm2, lblDColumnOffse, lblDColumnOffsetRangeTip,
        lblmm3, lblDRowOffset, lblDRowOffsetRangeTip, lblmm4;
    QPointer<QComboBox> cmbDControlCodes;
    QPointer<QLineEdit> txtDLabelWidth, txtDColumnOffse, txtDRowOffset;
    QPointer<QWidget> dplContent;
    // tabOtherA
    QPointer<QLineEdit> edtlbl_Codepage;
    QPointer<QComboBox> cmbCodepage;
  } c;

 private:
  void BuildControls();
  void ConnectControls();

  TParamPage& page_;
};

// The language groups (PrinterLanguageGroups.cpp), registered with the page's group table.
bool ReadDplParams(TItemReader& r);
void WriteDplParams(TItemWriter& w);
bool ReadCodePage(TItemReader& r);
void WriteCodePage(TItemWriter& w);
void RegisterLanguageGroups(QList<TParamGroup>& table);
