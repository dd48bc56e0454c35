#pragma once
// Printer-model names shared by the edition profiles and the feature tables: one place for every
// model name that code spells, the OEM alias pairs and the placeholder names that match no printer.
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <vector>

// Model-name getters: each returns the name of the model it is named after.
QString ModelName_NPG537();  // "NP-G537"
QString ModelName_C971();
QString ModelName_W799();
QString ModelName_KB1J();
QString ModelName_Fafumen();
QString ModelName_Tilipo();
QString ModelName_sK3K();
QString ModelName_gV6X();
QString ModelName_gG5X();
QString ModelName_Kinovu();
QString ModelName_hB8BPlus();     // "hB8B Plus"
QString ModelName_ROKAKO_QW03();  // "ROKAKO QW03"
QString ModelName_RovosaL();      // "Rovosa-L"
QString ModelName_TX1M();
QString ModelName_XP16();
QString ModelName_WN1P();
QString ModelName_Rovosa();
QString ModelName_R0564();         // "R-0564"
QString ModelName_ROKAKO_SF793();  // "ROKAKO SF793"
QString ModelName_J5f();
QString ModelName_Vepuzol();
QString ModelName_fX8();
QString ModelName_J2q();
QString ModelName_NJG548();  // "NJG-548"
QString ModelName_Fasafor();
QString ModelName_Lusuvo();
QString ModelName_Daziro();
QString ModelName_BIGAVON();
QString ModelName_qG7969Z();
QString ModelName_TIZEBU_WS6635();  // "TIZEBU WS6635"

// The same names as seen by the feature lists.
QString FtnModelName_gV6X();
QString FtnModelName_gG5X();
QString FtnModelName_R0564();
QString FtnModelName_fX8();

// Alias pairs 1 to 3: kind 0 gives the alias name, kind 2 the given text, any other kind the base model.
QString SelectAliasModel_QMQ936(quint8 kind, const QString& text = QString());
QString SelectAliasModel_SWZ246(quint8 kind, const QString& text = QString());
QString SelectAliasModel_DMZ818(quint8 kind, const QString& text = QString());

// Alias pairs 4 to 23: the alias name and the maker's model it is built on.
QString AliasModel_KKM924();
QString AliasBaseModel_KKM924();
QString AliasModel_DKT586();
QString AliasBaseModel_DKT586();
QString AliasModel_XSN463();
QString AliasBaseModel_XSN463();
QString AliasModel_FSD563();
QString AliasBaseModel_FSD563();
QString AliasModel_VMR976();
QString AliasBaseModel_VMR976();
QString AliasModel_mC1516Z();
QString AliasBaseModel_mC1516Z();
QString AliasModel_SJZ218();
QString AliasBaseModel_SJZ218();
QString AliasModel_RWJ234();
QString AliasBaseModel_RWJ234();
QString AliasModel_KSH671();
QString AliasBaseModel_KSH671();
QString AliasModel_FAMAMAR_Q686();
QString AliasBaseModel_FAMAMAR_Q686();
QString AliasModel_FAMAMAR_B399();
QString AliasBaseModel_FAMAMAR_B399();
QString AliasModel_FAMAMAR_J222();
QString AliasBaseModel_FAMAMAR_J222();
QString AliasModel_FAMAMAR_H161();
QString AliasBaseModel_FAMAMAR_H161();
QString AliasModel_FAMAMAR_V554();
QString AliasBaseModel_FAMAMAR_V554();
QString AliasModel_FAMAMAR_M522();
QString AliasBaseModel_FAMAMAR_M522();
QString AliasModel_FAMAMAR_Q938();
QString AliasBaseModel_FAMAMAR_Q938();
QString AliasModel_FAMAMAR_R491();
QString AliasBaseModel_FAMAMAR_R491();
QString AliasModel_FAMAMAR_Q547();
QString AliasBaseModel_FAMAMAR_Q547();
QString AliasModel_FAMAMAR_H296();
QString AliasBaseModel_FAMAMAR_H296();
QString AliasModel_FAMAMAR_Z315();
QString AliasBaseModel_FAMAMAR_Z315();

// Placeholders: names no printer reports, so a list entry holding one stays off for every printer.
// 32 hex digits + "_" + the model word.
QString PlaceholderModel_Fasafor();
QString PlaceholderModel_bN2G();
QString PlaceholderModel_Daziro();
// The same text as PlaceholderModel_Daziro: the edition that offers it for selection gets the
// entries that the feature lists hold for it.
QString EditionPlaceholderModel_Daziro();
QString PlaceholderModel_BIGAVON();
// The model name + "(" + 32 hex digits + ")".
QString PlaceholderModel_qG7969Z();
QString PlaceholderModel_WS6635();
// The six distinct placeholder texts.
QStringList PlaceholderModelNames();

struct AliasPair {
  QString alias;
  QString base;
};
// The 23 alias pairs in pair order (1 to 3 are the selector pairs).
const std::vector<AliasPair>& AliasPairs();

// The 99 model names of the maker's range that the feature lists are made of.
const QStringList& ModelRangeNames();

// Stores a byte into a variable; the alias selectors initialise their flag with it.
inline void SetCharValue(quint8& variable, quint8 value) {
  variable = value;
}
