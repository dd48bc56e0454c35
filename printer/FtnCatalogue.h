#pragma once
// The feature names and the table behind them. Every name is a text constant of its own
// (FTNNo_IsRibbon holds "FTNNo_IsRibbon"); the rows live in FtnCatalogue.inc.
#include <QString>
#include <QStringList>

#define FTN_SHARED(name, ...)
#define FTN(name, ...) inline const QString name = QStringLiteral(#name);
#define FTN_DIRECT(name, ...)
#include "printer/FtnCatalogue.inc"
#undef FTN_SHARED
#undef FTN
#undef FTN_DIRECT

// The names of the table, in table order.
QStringList FtnCatalogueNames();

// Finds a feature name (exact, with case) and hands out its model list text, framed by commas
// (a single comma for a list of no model). False and an empty text for an unknown name.
bool FtnFindModelList(const QString& ftnName, QString& modelList);
// Tests stand a model list of their own in for a feature's row ("," for no model); an empty list
// gives the row back.
void SetFtnModelListForTest(const QString& ftnName, const QString& modelList);

// Model lists asked directly (print-speed ranges by resolution, tabs, font-library pauses).
void GetSpeeds203To5Models(QString& modelList);
void GetSpeeds203To6Models(QString& modelList);
void GetSpeeds203To7Models(QString& modelList);
void GetSpeeds203To8Models(QString& modelList);
void GetSpeeds203To8ByNameModels(QString& modelList);
void GetSpeeds203To12Models(QString& modelList);
void GetSpeeds203To14Models(QString& modelList);
void GetSpeeds300To5Models(QString& modelList);
void GetSpeeds300To6Models(QString& modelList);
void GetSpeeds300To6ByNameModels(QString& modelList);
void GetSpeeds300To8Models(QString& modelList);
void GetSpeeds300To10Models(QString& modelList);
void GetSpeeds300To12Models(QString& modelList);
void GetSpeeds600To6Models(QString& modelList);
void WideSpeedRangeModels(
    QString& modelList);  // also the list of FTNNo_PrintSpeed_WithNoDpi__AA_From0000To0012
void GetOtherTabHiddenModels(QString& modelList);
void GetCodePageByKeyModels(QString& modelList);
void FontLibSleep15Models(QString& modelList);  // also the list of FTNNo_DownFontLib__..._Time15
