#pragma once
// The printer-language side of the parameter page: the ZPL tab, the DPL tab with its rows built at
// run time, the code page of the other-settings tab, and the printer's command language
// (gCurrentPpl) read and written for the model application and the download pages.
//
// One TPrinterLanguagePart lives beside the page (a child of the page named "printerLanguage").
//   PrinterLanguage.cpp        creation, controls, texts, the command language, the DPL code set
//   PrinterLanguageRows.cpp    the DPL rows (built, laid out), the print-height set button
//   PrinterLanguageGroups.cpp  the ZPL, DPL and code-page groups of read-all and write-all
#include <QObject>
#include <QPointer>
#include <QString>

#include "parameters/ParamGroups.h"
#include "parameters/RuntimeRows.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class TParamPage;

// Model lists of the language groups.
namespace LanguageModels {
inline const QString NoLangWidth = QStringLiteral(
    ",rT2D,kB6S,tW0N,vQ2F,QS10,VQ-8988,fX8,R89,jG2J,kB8W,Rovosa-L,KM172,HQ064,WN1P,wT6781,NV2K,NV7W,N198,"
    "Rageni,ZN115 PLUS,");
inline const QString RowOffsetWrap = QStringLiteral(",kB8W,WN1P,wT6781,KM172,");
inline const QString PplText = QStringLiteral(
    ",rT2D,,jG2J,,,,,R89,kB6S,zH6N,hC1 PLUS,bN2G,hB8B,dW0R,gM5Z,xP2V,qW9J,tQ1V,gV6X,DF66H,,,,,HQ064,,gG5X,"
    "hB8B Plus,jG2J,vQ2F,tW0N,fX8,kB8W,KM172,HB56J,J92,HQ064,WN1P,wT6781,NV2K,NV7W,QZ47J,ZZ95M,ROKAKO XK71 "
    "LCD USE,,ROKAKO XK71 USE,tZ4K,bB6V,N198,Rageni,nKN-870,");
inline const QString TsplName = QStringLiteral(
    ",rT2D,N198,Rageni,jG2J,,,,,R89,kB6S,,,vQ2F,tW0N,fX8,kB8W,KM172,,HQ064,WN1P,wT6781,NV2K,NV7W,");
inline const QString CodePageColon = QStringLiteral(",,tQ1V,J10,pM0,");
inline const QString DplCustomCode4 = QStringLiteral(
    ",tQ1V,hB8B,dW0R,zH6N,hC1 PLUS,xP2V,S-9339,MXJ-76KX,Q32,VK306R,RR985G,TV242F,QG382T,qG550,W799,F168R,"
    "CT18Z,Fasafor,Lusuvo,Daziro,Bebuse,BIGAVON,bN2G,ROKAKO XK71 LCD USE,ROKAKO XK71 USE,TIZEBU WS6635,"
    "NJG-548,,QW916,PK941,VZ536,DZM-615V,MN663,TT3289Z,gM5Z,qW9J,gV6X,ZS03,Suluto,Pevefal,Suluto Pro,"
    "Pevefal Pro,MJB-15GRB,FJ-JXG-J64Q,DF66H,VG-MVZ-G55,HB56J,J92,QZ47J,,ZZ95M,pM0,nKN-870,J10,");
inline const QString NoDplLabelWidthRow = NoLangWidth;
inline const QString PrintHeightSet = QStringLiteral(",MJB-15GRB,FJ-JXG-J64Q,,");
}  // namespace LanguageModels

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
  bool CheckDplRowInputs(const TParamContext& context);
  TDynamicRowEnv RowEnv(const TParamContext& context);
  void page2HeightSet();

  // ---- Page hooks ----
  void ApplyLanguage();
  void ApplyModel();

  struct Controls {
    // tabZPL
    QPointer<QLabel> lblZPrintWidth, lblZControlPrefix, lblZFormatPrefix, lblZDelimiterChar, lblmm5;
    QPointer<QLineEdit> txtZPrintWidth, txtZControlPrefix, txtZFormatPrefix, txtZDelimiterChar;
    QPointer<QLabel> lblZLeftPosition;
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
bool ReadZplParams(TItemReader& r);
void WriteZplParams(TItemWriter& w);
bool ReadDplParams(TItemReader& r);
void WriteDplParams(TItemWriter& w);
bool ReadCodePage(TItemReader& r);
void WriteCodePage(TItemWriter& w);
void RegisterLanguageGroups(QList<TParamGroup>& table);
