/*
 * Checks the model name tables against fixed lists and against each other. The range is the
 * reference: the base of each alias pair has to be in it, while the placeholders have to stay out
 * of it and differ from the aliases. The selectors choose between an alias, its base model and a
 * text given by the caller. The tests share no state and can run in any order.
 */
#include "app/ModelNames.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>

namespace {

TEST(ModelNames, RangeHoldsNinetyNineDistinctNames) {
  const QStringList& range = ModelRangeNames();
  EXPECT_EQ(range.size(), 99);
  // A set drops duplicates, so 99 here together with 99 above proves that no name occurs twice.
  EXPECT_EQ(QSet<QString>(range.begin(), range.end()).size(), 99);
  for (const QString& m : range) {
    EXPECT_FALSE(m.isEmpty());
    // Feature lists separate their models by commas, so a name with a comma would be read as two.
    // Blanks inside a name are fine, as in "hB8B Plus", but not at its ends.
    EXPECT_FALSE(m.contains(',')) << m.toStdString();
    EXPECT_EQ(m, m.trimmed()) << m.toStdString();
  }
}

TEST(ModelNames, GettersGiveTheNamesWithBlanksAndHyphens) {
  const std::pair<QString, const char*> cases[] = {
      {ModelName_NPG537(), "NP-G537"},
      {ModelName_RovosaL(), "Rovosa-L"},
      {ModelName_R0564(), "R-0564"},
      {ModelName_NJG548(), "NJG-548"},
      {ModelName_hB8BPlus(), "hB8B Plus"},
      {ModelName_ROKAKO_QW03(), "ROKAKO QW03"},
      {ModelName_TIZEBU_WS6635(), "TIZEBU WS6635"},
      {ModelName_ROKAKO_SF793(), "ROKAKO SF793"},
      {FtnModelName_gV6X(), "gV6X"},
      {FtnModelName_gG5X(), "gG5X"},
      {FtnModelName_R0564(), "R-0564"},
      {FtnModelName_fX8(), "fX8"},
  };
  for (const auto& [got, want] : cases) EXPECT_EQ(got, QString::fromUtf8(want));
}

TEST(ModelNames, AliasSelectorsFollowTheirKind) {
  struct Case {
    quint8 kind;
    QString text;
    QString qmq, swz, dmz;
  };
  // Kind 0 gives the alias and kind 2 the caller's text. The other kinds tried, up to the largest
  // 8-bit value, give the base model and ignore the text: 255 with "X" still yields "tQ1V".
  const Case cases[] = {
      {0, "", "QMQ936", "SWZ246", "DMZ818"}, {1, "", "tQ1V", "tQ1V", "jG2J"},
      {7, "", "tQ1V", "tQ1V", "jG2J"},       {2, "X", "X", "X", "X"},
      {255, "X", "tQ1V", "tQ1V", "jG2J"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SelectAliasModel_QMQ936(c.kind, c.text), c.qmq) << int(c.kind);
    EXPECT_EQ(SelectAliasModel_SWZ246(c.kind, c.text), c.swz) << int(c.kind);
    EXPECT_EQ(SelectAliasModel_DMZ818(c.kind, c.text), c.dmz) << int(c.kind);
  }
}

TEST(ModelNames, AliasPairsInPairOrder) {
  // The order is part of the contract, and a base may serve several aliases, as hB8B does for four
  // of them. An alias leads to one base.
  const std::pair<const char*, const char*> want[] = {
      {"QMQ936", "tQ1V"},       {"SWZ246", "tQ1V"},       {"DMZ818", "jG2J"},       {"KKM924", "rT2D"},
      {"DKT586", "qW9J"},       {"XSN463", "xP2V"},       {"FSD563", "gM5Z"},       {"VMR976", "hB8B"},
      {"mC1516Z", "hB8B"},      {"SJZ218", "bN2G"},       {"RWJ234", "dW0R"},       {"KSH671", "zH6N"},
      {"FAMAMAR Q686", "tQ1V"}, {"FAMAMAR B399", "tQ1V"}, {"FAMAMAR J222", "qW9J"}, {"FAMAMAR H161", "xP2V"},
      {"FAMAMAR V554", "xP2V"}, {"FAMAMAR M522", "gM5Z"}, {"FAMAMAR Q938", "hB8B"}, {"FAMAMAR R491", "hB8B"},
      {"FAMAMAR Q547", "bN2G"}, {"FAMAMAR H296", "jG2J"}, {"FAMAMAR Z315", "rT2D"},
  };
  const auto& pairs = AliasPairs();
  // The sizes must agree before the loop, since the index taken from one table is used in the
  // other.
  ASSERT_EQ(pairs.size(), std::size(want));
  for (size_t i = 0; i < pairs.size(); ++i) {
    EXPECT_EQ(pairs[i].alias, QString::fromUtf8(want[i].first)) << i + 1;
    EXPECT_EQ(pairs[i].base, QString::fromUtf8(want[i].second)) << i + 1;
  }
  // Every base model is a model of the range, so the feature lists can answer for it.
  for (const auto& p : pairs) EXPECT_TRUE(ModelRangeNames().contains(p.base)) << p.base.toStdString();
}

TEST(ModelNames, PlaceholdersHaveTheirFormAndMatchNoModel) {
  // Both patterns are anchored and ask for exactly 32 hex digits, before the name here and in
  // brackets after it in the next one.
  const QRegularExpression prefixed("^[0-9A-Fa-f]{32}_(Fasafor|bN2G|Daziro|BIGAVON)$");
  const QRegularExpression suffixed("^(qG7969Z|TIZEBU WS6635)\\([0-9A-Fa-f]{32}\\)$");
  EXPECT_TRUE(prefixed.match(PlaceholderModel_Fasafor()).hasMatch());
  // The pattern accepts any of its four names, so the ending is checked separately to tie this
  // getter to its own.
  EXPECT_TRUE(PlaceholderModel_bN2G().endsWith("_bN2G"));
  EXPECT_TRUE(prefixed.match(PlaceholderModel_bN2G()).hasMatch());
  EXPECT_TRUE(prefixed.match(PlaceholderModel_Daziro()).hasMatch());
  EXPECT_TRUE(prefixed.match(EditionPlaceholderModel_Daziro()).hasMatch());
  EXPECT_TRUE(prefixed.match(PlaceholderModel_BIGAVON()).hasMatch());
  EXPECT_TRUE(PlaceholderModel_qG7969Z().startsWith("qG7969Z("));
  EXPECT_TRUE(suffixed.match(PlaceholderModel_qG7969Z()).hasMatch());
  EXPECT_TRUE(PlaceholderModel_WS6635().startsWith("TIZEBU WS6635("));
  EXPECT_TRUE(suffixed.match(PlaceholderModel_WS6635()).hasMatch());

  EXPECT_EQ(EditionPlaceholderModel_Daziro(), PlaceholderModel_Daziro());

  const QStringList all = PlaceholderModelNames();
  // Six distinct names are expected, because the edition's Daziro placeholder equals the plain one
  // and adds none.
  EXPECT_EQ(QSet<QString>(all.begin(), all.end()).size(), 6);
  for (const QString& p : all) {
    // bN2G is itself a base model in the range. The digits in front keep its placeholder from
    // being taken for the real model in an exact comparison.
    EXPECT_FALSE(ModelRangeNames().contains(p)) << p.toStdString();
    for (const auto& pair : AliasPairs()) EXPECT_NE(p, pair.alias);
  }
}

}  // namespace
