// The feature lookup's traps, the current feature model, the capability object and the mapping of
// printer names to canonical model names.
#include "printer/FTNClass.h"

#include <gtest/gtest.h>

#include <optional>

#include "tests/printer/FtnTyped.h"

using namespace ftntyped;

namespace {

// Restores the current feature model and the plug-in hook after each test.
class FtnLookup : public ::testing::Test {
 protected:
  // Both settings outlive a single test, so a model or hook left behind would change the answers
  // in the next one.
  void TearDown() override {
    gCurrentFtnModel = QString();
    SetTransformPrtNameHook({});
  }
};

// The answers fit a case-sensitive search for the model between two commas. "qG550" is not found
// in ",qG550 Plus,"; "gG5X,X137" is found because the two stand side by side; the empty model
// becomes ",," and matches only where a list has an empty entry.
TEST_F(FtnLookup, Traps) {
  struct Case {
    const char* what;
    QString name;
    QString model;
    bool yes;
  };
  const Case cases[] = {
      {"known name, listed model", FTNNo_Port_ComType1__N, "X137", true},
      {"name in other case", "ftnno_port_comtype1__n", "X137", false},
      {"name in other case", "ftnno_isribbon", "gG5X", false},
      {"unknown name", "FTNNo_NoSuchFeature", "X137", false},
      {"model in other case", FTNNo_Port_ComType1__N, "x137", false},
      {"model that prefixes a listed name", FTNNo_wlan_WifiNameCode_1, "qG550", false},
      {"the longer listed name", FTNNo_wlan_WifiNameCode_1, "qG550 Plus", true},
      {"model that prefixes a listed name", FTNNo_LcdScreenRes_DownBeforeTipStyle__01_IsY, "kW0Q", false},
      {"the longer listed name", FTNNo_LcdScreenRes_DownBeforeTipStyle__01_IsY, "kW0Q-H", true},
      {"model that is the tail of a listed name", FTNNo_Port_WifiType1__N, "PLUS", false},
      {"model that heads a listed name", FTNNo_Port_WifiType1__N, "ZN115", false},
      {"the whole listed name", FTNNo_Port_WifiType1__N, "ZN115 PLUS", true},
      {"model with a comma inside", FTNNo_Port_ComType1__N, "gG5X,X137", true},
      {"model with blanks around it", FTNNo_Port_ComType1__N, " X137", false},
      {"none list, empty model", FTNNo_tabComSet2_0, "", false},
      {"list with an empty entry, empty model", FTNNo_PrtModelB_0_SupportStyle__01_IsN, "", true},
      {"list without an empty entry, empty model", FTNNo_Port_ComType1__N, "", false},
      {"ribbon for hN9Z", FTNNo_IsRibbon, "hN9Z", false},
      {"ribbon for another model", FTNNo_IsRibbon, "gG5X", true},
  };
  for (const Case& c : cases) {
    // A leftover text shows whether the call really sets the list, also when the answer is no.
    QString list = QStringLiteral("stale");
    EXPECT_EQ(IsFtnSupportedByModel(c.name, c.model, list), c.yes) << c.what << ": " << c.model.toStdString();
    QString known;
    // A known name returns its full list whatever the answer, while an unknown name empties it.
    // That is how a caller can tell "not for this model" from "no such feature".
    if (FtnFindModelList(c.name, known)) {
      EXPECT_EQ(list, known) << c.what;
      // Even a feature for no model has a list, a single comma, so an empty text can stand for an
      // unknown name.
      EXPECT_FALSE(list.isEmpty()) << c.what;
    } else {
      EXPECT_EQ(list, QString()) << c.what;
    }
  }
  // "qG550 Plus" is there and "qG550" is not, so the prefix case above is a real trap.
  QString list;
  FtnFindModelList(FTNNo_wlan_WifiNameCode_1, list);
  EXPECT_TRUE(list.contains(QStringLiteral(",qG550 Plus,")));
  EXPECT_FALSE(list.contains(QStringLiteral(",qG550,")));
}

TEST_F(FtnLookup, EmptyModelAnswersYesOnlyWhereAListHoldsAnEmptyEntry) {
  int yes = 0;
  for (const QString& name : FtnCatalogueNames()) {
    QString list;
    const bool answer = IsFtnSupportedByModel(name, QString(), list);
    // For each name the answer must agree with the list handed out in the same call, so no fixed
    // table of expected answers is needed.
    EXPECT_EQ(answer, list.contains(QStringLiteral(",,"))) << name.toStdString();
    yes += answer ? 1 : 0;
  }
  EXPECT_GT(yes, 0);
  // There are 156 names. With the line above, at least one must say yes and at least one no;
  // otherwise the comparison in the loop would have tried one side alone.
  EXPECT_LT(yes, 156);
}

TEST_F(FtnLookup, ModelListedTwiceAnswersYesAndTheListComesAsBuilt) {
  QString list;
  EXPECT_TRUE(IsFtnSupportedByModel(FTNNo_IntelligentVar_Tab, QStringLiteral("hN9Z"), list));
  // Repeated entries are not merged. Code that counts models from this text must remove duplicates
  // itself.
  EXPECT_EQ(list.count(QStringLiteral(",hN9Z,")), 2);
}

TEST_F(FtnLookup, CurrentModelIsReadAtEveryQuestion) {
  QString list;
  gCurrentFtnModel = QStringLiteral("gG5X");
  EXPECT_TRUE(IsFtnSupported(FTNNo_Port_ComType1__N, list));
  EXPECT_FALSE(IsFtnSupported(FTNNo_DownloadEnvVar_0, list));
  // The answer for gG5X was no, yet the list is complete and in its own order.
  EXPECT_EQ(list, QStringLiteral(",hN9Z,tZ4K,kW0Q,kW0Q-H,gemesok,bB6V,"));

  gCurrentFtnModel = QStringLiteral("bB6V");
  EXPECT_FALSE(IsFtnSupported(FTNNo_Port_ComType1__N, list));
  EXPECT_TRUE(IsFtnSupported(FTNNo_DownloadEnvVar_0, list));

  gCurrentFtnModel = QString();
  // With no current model the usual answer is no, but a list with an empty entry still says yes,
  // as the next line shows.
  EXPECT_FALSE(IsFtnSupported(FTNNo_DownloadEnvVar_0, list));
  EXPECT_TRUE(IsFtnSupported(FTNNo_PrtModelB_0_SupportStyle__01_IsN, list));

  gCurrentFtnModel = QStringLiteral("KM172");
  EXPECT_EQ(QString(gCurrentFtnModel), QStringLiteral("KM172"));
  EXPECT_FALSE(IsFtnSupported(FTNNo_Bluetooth_0_tabBT, list));
  EXPECT_TRUE(IsFtnSupported(FTNNo_NetOrWifiSwitchOn__Type1, list));
}

TEST_F(FtnLookup, CapabilityObject) {
  TFTNClass fresh;
  // Before any SetModel both flags are 1 although the model is empty. Setting an empty model
  // explicitly turns both to 0, as the end of this test checks.
  EXPECT_EQ(fresh.IsRibbon, 1);
  EXPECT_EQ(fresh.IsScreenFile, 1);
  EXPECT_EQ(fresh.GetModel(), QString());

  // The constructor of this class already chooses the model, so the flags are right without a call
  // to SetModel.
  TFTNBaseHn9z base;
  EXPECT_EQ(base.GetModel(), QStringLiteral("hN9Z"));
  EXPECT_EQ(base.IsRibbon, 0);
  EXPECT_EQ(base.IsScreenFile, 0);
  TFTNHn9z derived;
  EXPECT_EQ(derived.GetModel(), QStringLiteral("hN9Z"));
  EXPECT_EQ(derived.IsRibbon, 0);

  // The flags follow the two features' lists for every model of the range.
  TFTNClass object;
  // One object is used for the whole range, so a flag left standing from the previous model would
  // show up.
  for (const QString& m : Range()) {
    object.SetModel(m);
    QString list;
    EXPECT_EQ(object.GetModel(), m);
    EXPECT_EQ(object.IsRibbon != 0, IsFtnSupportedByModel(FTNNo_IsRibbon, m, list)) << m.toStdString();
    EXPECT_EQ(object.IsScreenFile != 0, IsFtnSupportedByModel(FTNNo_IsScreenFile, m, list))
        << m.toStdString();
  }
  // The flag was just changed by the loop's last model, so this checks a fresh calculation for a
  // model with the answer no.
  object.SetModel(QStringLiteral("tQ1V"));  // left out of the ribbon list
  EXPECT_EQ(object.IsRibbon, 0);
  object.SetModel(QStringLiteral("DJ-625r"));
  EXPECT_EQ(object.IsRibbon, 1);
  object.SetModel(QStringLiteral("DJ-625"));  // a prefix of a listed name
  EXPECT_EQ(object.IsRibbon, 0);
  // An empty model is looked up like any other and is in neither list, so the flags do not return
  // to their starting value of 1.
  object.SetModel(QString());
  EXPECT_EQ(object.IsRibbon, 0);
  EXPECT_EQ(object.IsScreenFile, 0);
}

// The built-in mapping comes first and the plug-in is given its result: for "QMQ936" the hook sees
// "tQ1V". If the hook returns true its text wins, even an empty one; if false its text is ignored,
// even when it was filled in. Names without an exact match, such as "qmq936", pass unchanged.
TEST_F(FtnLookup, MapPrinterName) {
  struct Case {
    const char* name;
    // The plug-in: nullopt = not bound; else its flag and text.
    std::optional<std::pair<bool, const char*>> plugin;
    const char* canonical;
    const char* pluginSees;  // nullptr: not asked
  };
  const Case cases[] = {
      {"QMQ936", {}, "tQ1V", nullptr},
      {"SWZ246", {}, "tQ1V", nullptr},
      {"DMZ818", {}, "jG2J", nullptr},
      {"KKM924", {}, "rT2D", nullptr},
      {"mC1516Z", {}, "hB8B", nullptr},
      {"KSH671", {}, "zH6N", nullptr},
      {"FAMAMAR Q547", {}, "bN2G", nullptr},
      {"FAMAMAR Z315", {}, "rT2D", nullptr},
      {"gG5X", {}, "gG5X", nullptr},
      {"hB8B Plus", {}, "hB8B Plus", nullptr},
      {"qmq936", {}, "qmq936", nullptr},
      {"FAMAMAR  Q547", {}, "FAMAMAR  Q547", nullptr},
      {"", {}, "", nullptr},
      {"QMQ936", std::make_pair(true, "tQ1V"), "tQ1V", "tQ1V"},
      {"QMQ936", std::make_pair(true, "Other"), "Other", "tQ1V"},
      {"gG5X", std::make_pair(true, ""), "", "gG5X"},
      {"gG5X", std::make_pair(false, "Other"), "gG5X", "gG5X"},
      {"gG5X", std::make_pair(false, ""), "gG5X", "gG5X"},
  };
  for (const Case& c : cases) {
    QString seen;
    bool asked = false;
    if (c.plugin) {
      const bool flag = c.plugin->first;
      const QString text = QString::fromUtf8(c.plugin->second);
      // The hook keeps references to seen and asked, which live for one round of the loop. It must
      // therefore be replaced or removed before anything else maps a name; the next round or
      // TearDown does that.
      SetTransformPrtNameHook([&, flag, text](const QString& name, QString& mapped) {
        asked = true;
        seen = name;
        mapped = text;
        return flag;
      });
    } else {
      // Removes the hook of the previous row, which would otherwise answer for this one and write
      // to variables that are gone.
      SetTransformPrtNameHook({});
    }
    // The result must be the same for all three kinds.
    for (int kind : {1, 2, 0}) {
      // The row with an empty name expects an empty result, which is told from "not written" by
      // this starting text.
      QString canonical = QStringLiteral("stale");
      MapPrinterName(QString::fromUtf8(c.name), kind, canonical);
      EXPECT_EQ(canonical, QString::fromUtf8(c.canonical)) << "'" << c.name << "' kind " << kind;
    }
    EXPECT_EQ(asked, c.pluginSees != nullptr) << c.name;
    if (c.pluginSees) {
      EXPECT_EQ(seen, QString::fromUtf8(c.pluginSees)) << c.name;
    }
  }
}

TEST_F(FtnLookup, HookSetterReturnsTheHookItReplaces) {
  auto first = [](const QString&, QString& mapped) {
    mapped = QStringLiteral("one");
    return true;
  };
  // No hook was set before, so the returned function object is empty and converts to false.
  EXPECT_FALSE(SetTransformPrtNameHook(first));
  TransformPrtNameHook previous = SetTransformPrtNameHook({});
  ASSERT_TRUE(previous);
  QString mapped;
  // The replaced hook still works after its removal, so a caller can keep it and put it back
  // later.
  EXPECT_TRUE(previous(QStringLiteral("x"), mapped));
  EXPECT_EQ(mapped, QStringLiteral("one"));
}

}  // namespace
