#pragma once
// Every named model list of the program, written once, in the table of ModelLists.cpp. A list is
// a text of names framed by commas (",A,B,"), tested with IsModelInList (app/mdlFunction.h) against
// the canonical model name unless its use says otherwise. Empty entries (",,") are kept as the
// printers' own lists have them: they put the empty name (no model chosen) on the list. Where two
// uses share a list, one name refers to the other; no list is written twice.
//
// The feature lists of the feature catalogue (FtnCatalogue.inc) are a table of their own.
#include <QString>
#include <QStringList>

// ---- Model application and protocol detection ----
extern const QString FirstFamilyModels;  // the first printer family
// Models of DetectionModels for which any version reply means generation 1.
extern const QString AnyReplyGen1Models;
// The four compact models.
extern const QString CompactModels;
// Models whose generation is read from the version reply; every other model is generation 2.
extern const QString DetectionModels;
// Models offered the ports "USB", "COM" and "ETH" only (no parallel port).
extern const QString NoLptPortModels;
// Editions (OemCo) whose first model application after start ignores the port saved for the model.
extern const QString FirstApplyIgnoresSavedPortEditions;

// ---- System page ----
// Start-up hides the about and help buttons and the company text, and moves the options button and
// the about group up: with a 390 wide picture, or with a 396 x 120 picture for the second list.
extern const QString AboutHiddenModels;
extern const QString AboutHiddenTallLogoModels;
// Start-up hides the system-options button.
extern const QString SysParaHiddenModels;
// Entering the system page moves the system-options button up.
extern const QString SysParaRaisedModels;
// The models made for one customer: their own about texts and a larger company text.
extern const QString CustomerBrandedModels;
// The about box clears its built-in picture before it loads the edition's logo.
extern const QString AboutLogoClearedFirstModels;

// ---- Device channel ----
// Besides the first family (with its empty entry): the models whose switch settings always travel
// as key frames.
extern const QString KeyFrameOnlyModels;

// ---- Setting vocabulary ----
// The first family with an empty entry, so that no model chosen counts as one of them.
extern const QString FirstFamilyWithEmptyModels;
// qG550 Plus and VF828 (the first family without gG5X).
extern const QString FirstFamilyPairModels;
// One paper, one sensor, tear only.
extern const QString SingleMediaModels;
extern const QString RecycleModels;
// The models on which the Ethernet and Wi-Fi switches are settings outside the feature table.
extern const QString EthWlanSwitchModels;
// Generation-1 models without the marked automatic command language.
extern const QString Gen1NoMarkedAutoModels;
// Models (by shown name) that offer the automatic command language without the store's answer.
extern const QString AutoProtocolByShownNameModels;
extern const QString RecyclePrintModeModels;
// The label printers with their own code-page tables: the printers whose generation is detected
// from the version (52 names and two empty entries).
extern const QString CodePageFamilyModels;
// The code-page family less pM0 and J10 (50 names): the printers with the full print-mode list.
extern const QString PrintModeFamilyModels;

// The list without the named models; its other entries, empty ones included, stay in their order.
QString ModelListWithout(const QString& list, const QStringList& names);

// ---- Language step and per-model layout ----
// The model with its own print-mode list, as the first family has.
extern const QString OwnPrintModeListModels;
// Models whose firmware-method list offers the third method.
extern const QString ThirdDfuMethodModels;

// ---- Model-dependent controls of the main window ----
// The print-width and label-width families: no print-width row on the language tabs, a page-width
// row on the second basic tab.
extern const QString LabelWidthFamilyModels;
extern const QString PrintWidthFamilyModels;
// The about picture 361 wide without the customer's own texts.
extern const QString WideAboutPictureModels;
extern const QString ZplTabHiddenModels;
extern const QString DplTabHiddenModels;
extern const QString SpeedUnitHiddenModels;
// The read and set buttons of the parameter tabs are hidden.
extern const QString TabButtonsHiddenModels;
// By shown name: no reprint-after-error row.
extern const QString ReprintRowHiddenShownModels;
extern const QString ClockButtonHiddenModels;
extern const QString TestPageHiddenModels;
extern const QString SerialTabHiddenModels;
// By canonical and shown name.
extern const QString IPv6TabModels;
// The second basic tab besides its feature and generation 1: two lists.
extern const QString ComSet2TabModels;
extern const QString ComSet2TabExtraModels;
// The Wi-Fi switch row (and the detection-switch row of the compact models) without the store's
// answer.
extern const QString WlanSwitchRowModels;
// By shown name: the tear-off unit label is hidden.
extern const QString TearOffUnitHiddenShownModels;
// By shown name: the user-variable tab without the feature.
extern const QString IntelligentVarTabShownModels;
extern const QString RfidTestTabModels;
extern const QString OtherTabHiddenNamedModels;
// By shown name.
extern const QString OtherTabHiddenShownModels;
// Rows of the second basic tab.
extern const QString Page2PrintHeightModels;
extern const QString Page2RfidMileageModels;
extern const QString Page2DetectCountModels;
extern const QString Page2KeyFamilyModels;
extern const QString Page2HeatTimeModels;
extern const QString Page2NetPortModels;
extern const QString Page2CutterRetreatModels;
// By shown name: the template and auto-template buttons of the files page are disabled.
extern const QString TemplateButtonsOffShownModels;
// ---- Production-line settings ----
// The identity the model row cannot change (the first family, with its empty entry).
extern const QString ProdIdentityReadOnlyModels;
// Identity read by key whatever the generation.
extern const QString ProdIdentityKeyModels;
// The screen name is the text setting "lcd_model".
extern const QString ProdScreenTextModels;
// The self-test Ethernet switch is "eth_switch" (else "sw_ether").
extern const QString ProdEthSwitchModels;
// The model row is the text setting "printer" (with the second list; else "model").
extern const QString ProdModelAsPrinterModels;
extern const QString ProdModelAsPrinterModels2;
// The printer-name row is "model" (second list: the reply carries four trailing characters), or
// "printer_name" for the third list; else "printer".
extern const QString ProdNameAsModelModels;
extern const QString ProdNameTrimmedModels;
extern const QString ProdNameAsPrinterNameModels;

// ---- One model with rules of its own ----
// ZN115 PLUS: its own button sizes, mileage in place of the cut count, no DNS row, no serial number.
extern const QString Zn115PlusModel;
extern const QString Zn115PlusModels;

// ---- Parameter page ----
// The models whose read-all reads the longer item list.
extern const QString LongReadAllModels;
// The print mode travels as a key on the first generation for these models.
extern const QString PrintModeKeyModels;
// The tear-off value is read but never written.
extern const QString TearOffReadOnlyModels;
// The Russian user interface captions this model's density maximum in its own words.
extern const QString RussianDensityCaptionModels;
// The first family, pM0 and J10: network addresses as keys, IPv4 first octet first.
extern const QString FirstOctetFirstModels;
// The Wi-Fi MAC address comes in two replies.
extern const QString WlanMacTwoReadsModels;
// No print-width row on the language tabs (the label-width and print-width families together).
extern const QString NoLanguageWidthModels;
// The ZPL row offset wraps at 65,536.
extern const QString RowOffsetWrapModels;
// The printer language is read and written as text ("ppl").
extern const QString PplAsTextModels;
// The printer language TSPL is written as "tspl" on these models (else "tsc").
extern const QString TsplWordModels;
// The code page is sent after a colon.
extern const QString CodePageColonModels;
// The DPL control-code set "4" is the custom set.
extern const QString DplCustomCode4Models;

// ---- Function-test page ----
// The offset-calibration buttons of the two compact models with built-in templates.
extern const QString TemplateOffsetQwModels;
extern const QString TemplateOffsetVrdkModels;
// The pressure calibration.
extern const QString PressureCalibrationModels;

// ---- Print speeds and code pages of the main window ----
extern const QString Speed203To8ShownModels;
extern const QString Speed203To6ShownModels;
extern const QString Speed203To6Models;
extern const QString Speed203To10Models;
extern const QString Speed300To6Models;
extern const QString Speed600To8Models;
// The code-page list of the first family and its kin.
extern const QString CodePageListModels;

// ---- Downloads and firmware ----
// Models of the first generation whose version is asked as "printer_version" in the online check.
extern const QString PrinterVersionReplyModels;
// The firmware families of the online check: the models that share each family's images.
extern const QString FirmwareFamilyHB8BModels;
extern const QString FirmwareFamilyTQ1VModels;
extern const QString FirmwareFamilyZH6NModels;
extern const QString FirmwareFamilyXP2VModels;
extern const QString FirmwareFamilyDW0RModels;
// The font test print names its font without the storage prefix.
extern const QString FontTestDriveOnlyModels;
// The font test print is a TSPL label when the printer runs TSPL.
extern const QString FontTestTsplModels;
// The files page: pictures as GRF only, and the models that take every file kind.
extern const QString GrfOnlyModels;
extern const QString AllFileKindsModels;
// Models whose second-generation packets carry 64,512 data bytes.
extern const QString LargePacketModels;
// The image download goes to the label-language path for these language and model pairs.
extern const QString ZplImageModels;
extern const QString TsplImageModels;
extern const QString DplImageModels;
extern const QString EplImageModels;
// The printer information reads the cut counter of these first-family models.
extern const QString CutterCountModels;
