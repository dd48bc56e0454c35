// The system page's help button and its hidden length-unit switch.
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include "MainWindowFixture.h"
#include "common/CaseNames.h"
#include "parameters/ParamPageShell.h"
#include "parameters/ParameterPageServices.h"

namespace mwtest {
namespace {

class UrlRecorder : public QObject {
  Q_OBJECT
 public:
  QList<QUrl> urls;
 public slots:
  void open(const QUrl& url) { urls << url; }
};

class SystemActionsTest : public MainWindowTest {
 protected:
  TfrmSetTool* StartAt(const QString& model = "hB8B") {
    SaveLastModelPort(model, "4", Descriptor());
    TfrmSetTool* form = Start();
    if (!form) return nullptr;
    WaitFor([&] { return !form->timStartUp->isActive(); });
    form->btnT_System->click();
    boxes.clear();
    return form;
  }
};

// ---- Help ----

using gem_test::PrintTo;  // cases print as their names

struct HelpCase {
  const char* name;
  bool present;  // Help.chm in the program folder when the button is pressed
  bool opener;   // the desktop has a program for the file
};

class HelpTest : public SystemActionsTest, public ::testing::WithParamInterface<HelpCase> {};

TEST_P(HelpTest, TheHelpFileOpensThroughTheDesktopOrTheUserIsTold) {
  const HelpCase& c = GetParam();
  TfrmSetTool* form = StartAt();
  ASSERT_NE(form, nullptr);
  // A program folder of the test's own: the real one is shared with other test processes.
  const QString oldAppDir = std::exchange(gAppDir, temp.filePath("helpdir") + "/");
  QDir().mkpath(gAppDir);
  const QString help = gAppDir + "Help.chm";
  if (c.present) {
    QFile file(help);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  form->btnHelp->setEnabled(true);  // as start-up leaves it when the file was there
  UrlRecorder opened;
  if (c.opener) QDesktopServices::setUrlHandler("file", &opened, "open");
  form->btnHelp->click();
  QDesktopServices::unsetUrlHandler("file");
  gAppDir = oldAppDir;

  const QList<BoxRequest> errors = Boxes(BoxKind::Error);
  if (c.present && c.opener) {
    ASSERT_EQ(opened.urls.size(), 1);
    EXPECT_EQ(opened.urls[0], QUrl::fromLocalFile(help));
    EXPECT_TRUE(errors.isEmpty()) << BoxesText().toStdString();
    return;
  }
  EXPECT_TRUE(opened.urls.isEmpty());
  ASSERT_EQ(errors.size(), 1) << BoxesText().toStdString();
  EXPECT_EQ(errors[0].text,
            c.present ? "No program could open " + help + "." : "The file does not exist.\n" + help);
}

INSTANTIATE_TEST_SUITE_P(Files, HelpTest,
                         ::testing::Values(HelpCase{"Opens", true, true}, HelpCase{"Missing", false, true},
                                           HelpCase{"NoProgram", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Length units ----

const char* const kEdits[] = {"txtMaxiMumLen", "txtZPrintWidth", "txtDLabelWidth", "txtDColumnOffse",
                              "txtDRowOffset"};
const char* const kLabels[] = {"lblmm1", "lblmm2", "lblmm3", "lblmm4", "lblmm5"};
using Five = std::array<const char*, 5>;

class UnitSwitchTest : public SystemActionsTest {
 protected:
  void SetUp() override {
    SystemActionsTest::SetUp();
    // The real parameter page, whose lengths and unit labels the switch converts.
    SetParameterServices(MakeParameterPageServices());
    form = StartAt();
    ASSERT_NE(form, nullptr);
    for (const char* name : kEdits) ASSERT_EQ(form->findChildren<QLineEdit*>(name).size(), 1) << name;
    for (const char* name : kLabels) ASSERT_EQ(form->findChildren<QLabel*>(name).size(), 1) << name;
    oldLocale = QLocale();
  }
  void TearDown() override {
    QLocale::setDefault(oldLocale);
    SystemActionsTest::TearDown();
  }
  QLineEdit* Edit(int i) const { return form->findChild<QLineEdit*>(kEdits[i]); }
  void Type(const Five& texts) {
    for (int i = 0; i < 5; ++i) Edit(i)->setText(texts[i]);
  }
  QStringList Texts() const {
    QStringList out;
    for (int i = 0; i < 5; ++i) out << Edit(i)->text();
    return out;
  }
  QStringList Labels() const {
    QStringList out;
    for (const char* name : kLabels) out << form->findChild<QLabel*>(name)->text();
    return out;
  }
  static QStringList List(const Five& texts) {
    QStringList out;
    for (const char* t : texts) out << t;
    return out;
  }

  TfrmSetTool* form = nullptr;
  QLocale oldLocale;
};

struct UnitCase {
  const char* name;
  QLocale::Language language;
  Five mm;
  Five inch;  // after the switch to inches
  Five back;  // after the switch back to millimetres
};

class UnitSwitchTableTest : public UnitSwitchTest, public ::testing::WithParamInterface<UnitCase> {};

TEST_P(UnitSwitchTableTest, EachSwitchConvertsTheFiveLengthsOnce) {
  const UnitCase& c = GetParam();
  QLocale::setDefault(QLocale(c.language));
  Type(c.mm);
  ASSERT_TRUE(form->rdoMM->isChecked());
  ASSERT_FALSE(form->rdoInch->text().isEmpty());
  form->rdoInch->click();
  EXPECT_EQ(Texts(), List(c.inch));
  EXPECT_EQ(gLengthUnit, "Inch");
  EXPECT_EQ(Labels(), QStringList(5, form->rdoInch->text()));
  form->rdoInch->click();  // already checked: no second conversion
  EXPECT_EQ(Texts(), List(c.inch));
  form->rdoMM->click();
  EXPECT_EQ(Texts(), List(c.back));
  EXPECT_EQ(gLengthUnit, "mm");
  EXPECT_EQ(Labels(), QStringList(5, form->rdoMM->text()));
  EXPECT_TRUE(boxes.boxes().isEmpty()) << BoxesText().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Lengths, UnitSwitchTableTest,
    ::testing::Values(UnitCase{"Point",
                               QLocale::English,
                               {"100", "50", "", "0", "2.5"},
                               {"3.94", "1.97", "", "0.00", "0.10"},
                               {"100", "50", "", "0", "3"}},
                      // The row offset alone may hold something that is no number: it counts as 0.
                      UnitCase{"RowOffsetNoNumber",
                               QLocale::English,
                               {"", "", "7", "", "abc"},
                               {"", "", "0.28", "", "0.00"},
                               {"", "", "7", "", "0"}},
                      // The system's decimal comma, and no group separator in a long length.
                      UnitCase{"Comma",
                               QLocale::German,
                               {"100", "1234", "", "", "2,5"},
                               {"3,94", "48,58", "", "", "0,10"},
                               {"100", "1234", "", "", "3"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct RefusedCase {
  const char* name;
  QLocale::Language language;
  bool toInch;  // the switch that is refused; the other way the lengths are first made inches
  Five texts;   // the lengths in the unit before the refused switch
  const char* bad;
};

class UnitSwitchRefusedTest : public UnitSwitchTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(UnitSwitchRefusedTest, ALengthThatIsNoNumberConvertsNone) {
  const RefusedCase& c = GetParam();
  QLocale::setDefault(QLocale(c.language));
  if (!c.toInch) form->rdoInch->click();  // all empty: nothing to convert
  Type(c.texts);
  const QStringList labels = Labels();
  const QString unit = gLengthUnit;
  (c.toInch ? form->rdoInch : form->rdoMM)->click();

  EXPECT_EQ(Texts(), List(c.texts));
  EXPECT_EQ(Labels(), labels);
  EXPECT_EQ(gLengthUnit, unit);
  // The buttons show the unit the lengths are still in.
  EXPECT_EQ(form->rdoMM->isChecked(), c.toInch);
  EXPECT_EQ(form->rdoInch->isChecked(), !c.toInch);
  const QList<BoxRequest> errors = Boxes(BoxKind::Error);
  ASSERT_EQ(errors.size(), 1) << BoxesText().toStdString();
  EXPECT_EQ(errors[0].text, QString("\"%1\" is not a number; no length was converted.").arg(c.bad));
}

INSTANTIATE_TEST_SUITE_P(
    Lengths, UnitSwitchRefusedTest,
    ::testing::Values(
        RefusedCase{"LetterInMm", QLocale::English, true, {"100", "12a", "", "", ""}, "12a"},
        // Millimetres other than the row offset are whole numbers.
        RefusedCase{"DecimalMm", QLocale::English, true, {"100.5", "", "", "", "1"}, "100.5"},
        RefusedCase{"CommaInPointLocale", QLocale::English, false, {"3.94", "1,5", "", "", ""}, "1,5"},
        RefusedCase{"PointInCommaLocale", QLocale::German, false, {"", "", "", "", "3.94"}, "3.94"},
        // The row offset is read strictly on the way back.
        RefusedCase{"RowOffsetBack", QLocale::English, false, {"", "", "", "", "abc"}, "abc"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mwtest

#include "system_actions_test.moc"
