// The about box: its texts by the edition's mode flags, its logo, one customer's texts and its links.
#include <unistd.h>

#include <QBuffer>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QUrl>

#include "MainWindowFixture.h"
#include "ModalDriver.h"
#include "common/CaseNames.h"
#include "mainwindow/frm_About.h"

namespace mwtest {
namespace {

// Receives the addresses the desktop is asked to open.
class UrlRecorder : public QObject {
  Q_OBJECT
 public:
  // Kept in order of arrival and never cleared, so its size tells how many times the desktop was
  // asked.
  QList<QUrl> urls;
 public slots:
  // Called through its name, given as text to setUrlHandler, so it must stay a slot that takes one
  // QUrl; a rename would compile and then receive nothing.
  void open(const QUrl& url) { urls << url; }
};

// A picture file in the program folder's icon folder for the life of the object. The folder stays:
// other test processes may be using it at the same time.
class IconFile {
 public:
  // Opening for writing truncates a file of the same name. The local QFile closes when the
  // constructor ends, so the bytes are on disk before a dialog looks for them.
  IconFile(const QString& name, const QByteArray& bytes) : path_(gLangDir + "icon/" + name) {
    QDir().mkpath(gLangDir + "icon");
    QFile f(path_);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
  }
  // Removes the file alone, so the object must outlive the dialog's reading of the picture.
  ~IconFile() { QFile::remove(path_); }

 private:
  QString path_;
};

// Encodes a plain green picture in memory. Only its size matters: the tests tell which picture is
// shown by comparing pixmap sizes, so each source needs a size of its own.
QByteArray Png(int width, int height) {
  QPixmap pixmap(width, height);
  pixmap.fill(Qt::darkGreen);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  pixmap.save(&buffer, "PNG");
  return bytes;
}

// Starts the whole program once for each test and leaves the edition profile open to change, so
// that a test can set its fields and then build an about box that reads them.
class AboutTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    // Has to come after the base set-up, which makes the folders and the printer port that
    // Descriptor() names, and before Start(), so that the start-up finds the saved model.
    SaveLastModelPort("hB8B", "4", Descriptor());
    form = Start();
    ASSERT_NE(form, nullptr);
    // Serves events until the start-up timer has fired, so its work does not run in the middle of
    // a test.
    WaitFor([&] { return !form->timStartUp->isActive(); });
    // Borrowed from the shared pointer in the global object; valid until the tear-down resets the
    // program state.
    edition = gGlobalVar->EditionProfile.get();
    ASSERT_NE(edition, nullptr);
    // Drops what the start-up recorded, so the tests can count the boxes of their own steps
    // exactly.
    boxes.clear();
  }
  // The process id keeps test processes that run side by side in the same program folder from
  // overwriting or deleting each other's files.
  QString Unique(const char* name) const { return QString("%1_%2").arg(::getpid()).arg(name); }

  TfrmSetTool* form = nullptr;
  TOemClass* edition = nullptr;
};

TEST_F(AboutTest, TheAboutButtonShowsTheBoxInTheLanguage) {
  QString title, close, name;
  bool ran = false;
  // Armed before the click because a modal dialog holds the click until it is closed. The texts
  // are copied out inside the step, while the dialog surely exists.
  WhenModalShown(
      [&](QDialog& d) {
        auto& about = static_cast<TfrmAbout&>(d);
        title = about.windowTitle();
        close = about.btnClose->text();
        name = about.lblUnit->text();
        about.btnClose->click();
      },
      &ran);
  form->btnT_System->click();
  // Comes back only once the step has closed the box, so the captured texts are complete here. If
  // no dialog came up, ran stays false and the test stops before comparing empty strings.
  form->btnAbout->click();
  ASSERT_TRUE(ran);
  EXPECT_EQ(title, "About");
  EXPECT_EQ(close, "Close");
  EXPECT_EQ(name, "gemesok Utility For Label");
}

using gem_test::PrintTo;  // cases print as their names

struct TextsCase {
  const char* name;
  int mode;  // every mode flag of the edition: 1 takes the edition's own text
  bool own;
};

// Gives the started program of the base class a table row as parameter; each row runs as a test
// with its own start-up.
class AboutTextsTest : public AboutTest, public ::testing::WithParamInterface<TextsCase> {};

TEST_P(AboutTextsTest, EachTextComesFromTheEditionOnlyWhenItsFlagIsOne) {
  const TextsCase& c = GetParam();
  // All six flags take the same value, so one row checks either all the edition's texts or all the
  // language's.
  edition->AboutNameMode = edition->VersionUse = edition->RightsLineMode = c.mode;
  edition->WebSiteMode = edition->EMailMode = edition->TelephoneMode = c.mode;
  edition->AboutName = "Own Product";
  edition->Version = "9.9.9";
  edition->RightsLine = "Own rights";
  edition->WebSite = "https://own.example";
  edition->EMail = "help@own.example";
  edition->Telephone = "+1 555 0100";
  TfrmAbout about;
  about.show();
  EXPECT_EQ(about.lblUnit->text(), c.own ? "Own Product" : "gemesok Utility For Label");
  // The language file's product name becomes the edition's too.
  EXPECT_EQ(edition->AboutName, c.own ? "Own Product" : "gemesok Utility For Label");
  // The edition supplies only the number: the label in front comes from the language in both
  // cases.
  EXPECT_EQ(about.lblVersion->text(), c.own ? "Version: 9.9.9" : "Version: V1.0.0.59");
  EXPECT_EQ(about.lblCR->text(), c.own ? "Own rights" : "Copyright © gemesok. All rights reserved.");
  EXPECT_EQ(about.lblWS1->text(), c.own ? "https://own.example" : "https://www.gemesok.com");
  EXPECT_EQ(about.lblE1->text(), c.own ? "help@own.example" : "support@gemesok.com");
  EXPECT_EQ(about.lblT1->text(), c.own ? "+1 555 0100" : "+86 400 800 6688");
  EXPECT_EQ(about.lblWS->text(), "Website:");
  EXPECT_EQ(about.lblE->text(), "E-mail:");
  EXPECT_EQ(about.lblT->text(), "Telephone:");
  // The value starts 12 pixels after the end of its label, so it moves with the label's width: a
  // label at 10 that is 50 wide puts it at 72.
  EXPECT_EQ(about.lblWS1->x(), about.lblWS->x() + about.lblWS->width() + 12);
  EXPECT_EQ(about.lblWS1->cursor().shape(), Qt::PointingHandCursor);
}

// Two is there to show that the flags are compared with one and not merely tested for non-zero.
INSTANTIATE_TEST_SUITE_P(Flags, AboutTextsTest,
                         ::testing::Values(TextsCase{"One", 1, true}, TextsCase{"Two", 2, false},
                                           TextsCase{"Zero", 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Missing creates no file at all, while Broken creates one that cannot be decoded.
enum class Logo { Valid, Broken, Missing };
// BuiltIn stands for the application's window icon, which the test replaces with one it can
// recognise.
enum class Picture { TheLogo, BuiltIn, Empty };

struct LogoCase {
  const char* name;
  int logoUse;
  Logo logo;
  // Only 1 empties the picture after a failed load; the rows with 0 and 2 both keep the built-in
  // one.
  int clearOnError;
  Picture shown;
};

class AboutLogoTest : public AboutTest, public ::testing::WithParamInterface<LogoCase> {};

TEST_P(AboutLogoTest, ALogoThatDoesNotLoadIsDroppedAndClearsThePictureOnlyWhenAsked) {
  const LogoCase& c = GetParam();
  QPixmap builtIn(32, 32);
  builtIn.fill(Qt::red);
  // The window icon belongs to the whole application, so it is saved here and put back as soon as
  // the box has been shown; otherwise later tests would inherit the red square.
  const QIcon oldIcon = QApplication::windowIcon();
  QApplication::setWindowIcon(QIcon(builtIn));
  edition->LogoUse = c.logoUse;
  edition->LogoFile = Unique("logo.png");
  edition->LogoClearOnError = c.clearOnError;
  // Held by pointer because only some rows make a file, and declared out here so the file lasts
  // until the test ends.
  std::unique_ptr<IconFile> file;
  if (c.logo == Logo::Valid) file = std::make_unique<IconFile>(edition->LogoFile, Png(300, 200));
  // The data begins like a PNG but holds no image, so the file is found and then fails to load.
  if (c.logo == Logo::Broken) file = std::make_unique<IconFile>(edition->LogoFile, "\x89PNG not a picture");
  TfrmAbout about;
  about.show();
  QApplication::setWindowIcon(oldIcon);

  const QPixmap shown = about.Image1->pixmap();
  switch (c.shown) {
    case Picture::TheLogo:
      EXPECT_EQ(shown.size(), QSize(300, 200));
      // The pixmap keeps its 300 by 200 while the label is 210 by 124, so scaled contents stretch
      // it: keeping the proportions would need a height of 140.
      EXPECT_EQ(about.Image1->size(), QSize(210, 124));
      EXPECT_TRUE(about.Image1->hasScaledContents());
      break;
    case Picture::BuiltIn:
      EXPECT_EQ(shown.size(), QSize(32, 32));
      break;
    case Picture::Empty:
      EXPECT_TRUE(shown.isNull());
      break;
  }
  // The texts show whatever became of the picture.
  EXPECT_EQ(about.lblWS1->text(), "https://www.gemesok.com");
  // A logo that fails to load is passed over silently, without an error box.
  EXPECT_TRUE(boxes.boxes().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Logos, AboutLogoTest,
                         ::testing::Values(LogoCase{"Loads", 1, Logo::Valid, 1, Picture::TheLogo},
                                           LogoCase{"BrokenClears", 1, Logo::Broken, 1, Picture::Empty},
                                           LogoCase{"BrokenKeeps", 1, Logo::Broken, 0, Picture::BuiltIn},
                                           LogoCase{"BrokenFlagTwoKeeps", 1, Logo::Broken, 2,
                                                    Picture::BuiltIn},
                                           LogoCase{"MissingClears", 1, Logo::Missing, 1, Picture::Empty},
                                           LogoCase{"NotUsed", 0, Logo::Valid, 1, Picture::BuiltIn}),
                         [](const auto& info) { return std::string(info.param.name); });

// One customer's models show that customer's picture and texts, configured beside the program.
TEST_F(AboutTest, TheCustomersModelShowsTheCustomersPictureAndTexts) {
  const QString optionName = Unique("Option.ini");
  const QString optionPath = gAppDir + optionName;
  ASSERT_TRUE(plat::WriteProfileString(optionPath, "CustomerAbout", "ProductTitle", "Label Studio"));
  ASSERT_TRUE(plat::WriteProfileString(optionPath, "CustomerAbout", "WebSite", "https://labels.example"));
  ASSERT_TRUE(plat::WriteProfileString(optionPath, "CustomerAbout", "EMail", "desk@labels.example"));
  ASSERT_TRUE(plat::WriteProfileString(optionPath, "CustomerAbout", "Telephone", "+44 20 7946 0000"));
  ASSERT_TRUE(plat::WriteProfileString(optionPath, "CustomerAbout", "VersionLabel", "Version:"));
  ASSERT_TRUE(plat::WriteProfileString(optionPath, "CustomerAbout", "WebSiteLabel", "Web:"));
  // Points the program at this test's own option file and keeps the former name for putting back.
  const QString oldOption = std::exchange(gOptionFileName, optionName);
  IconFile picture("LGPic1.png", Png(120, 80));  // only this test uses the name
  edition->LogoUse = 1;
  // Names a file that does not exist, so the picture checked below cannot have come from the
  // edition's logo.
  edition->LogoFile = Unique("absent.png");
  edition->Version = "2.0.1";
  // The model decides whose texts appear, so it is set before the box is built.
  gKotugiVar->SetPrtModel("RUBEKA");
  TfrmAbout about;
  about.show();
  // Put back once the box has read its texts; the checks below look only at the labels.
  gOptionFileName = oldOption;
  QFile::remove(optionPath);

  EXPECT_EQ(about.Image1->pixmap().size(), QSize(120, 80));
  EXPECT_EQ(about.Image1->y(), -20);
  EXPECT_EQ(about.lblUnit->text(), "Label Studio");
  EXPECT_EQ(about.lblUnit->pos(), QPoint(8, 75));
  // Label and number are joined without a space, unlike the language's version text.
  EXPECT_EQ(about.lblVersion->text(), "Version:2.0.1");
  EXPECT_EQ(about.lblVersion->y(), 126);
  EXPECT_EQ(about.lblVersion->font().pointSize(), 12);
  EXPECT_TRUE(about.lblCR->isHidden());
  EXPECT_EQ(about.lblWS->text(), "Web:");
  EXPECT_EQ(about.lblE->text(), "E-Mail:");  // no label of its own: the fixed one
  EXPECT_EQ(about.lblWS1->text(), "https://labels.example");
  // A fixed column here, not the label's end plus 12 as in the usual layout.
  EXPECT_EQ(about.lblWS1->x(), 280);
  EXPECT_EQ(about.lblE1->text(), "desk@labels.example");
  EXPECT_EQ(about.lblT1->text(), "+44 20 7946 0000");

  // Without labels of its own the box reads the fixed labels, whatever the language: never the
  // language's own (English "Version: {0}", "E-mail:", "Telephone:").
  const QString bareName = Unique("OptionBare.ini");
  ASSERT_TRUE(plat::WriteProfileString(gAppDir + bareName, "CustomerAbout", "ProductTitle", "Label Studio"));
  ASSERT_TRUE(plat::WriteProfileString(gAppDir + bareName, "CustomerAbout", "Telephone", "+44 20 7946 0000"));
  gOptionFileName = bareName;
  const QString oldLang = gLangId;
  // Two models in three languages make six boxes, and all must read the same labels.
  for (const char* model : {"RUBEKA", "CF-595"})
    for (const char* lang : {"1033", "2052", "1049"}) {
      SCOPED_TRACE(std::string(model) + " " + lang);
      gLangId = QString::fromLatin1(lang);
      gKotugiVar->SetPrtModel(model);
      TfrmAbout box;
      box.show();
      EXPECT_EQ(box.lblVersion->text(), "Version:2.0.1");
      EXPECT_EQ(box.lblWS->text(), "Website:");
      EXPECT_EQ(box.lblE->text(), "E-Mail:");
      EXPECT_EQ(box.lblT->text(), "Tel:");
      EXPECT_EQ(box.lblT1->text(), "+44 20 7946 0000");
    }
  // A model one character off is no customer's: the language's texts.
  gLangId = "1033";
  // The bare option file is still in force, so the model name, one letter short, is the only thing
  // that changes the outcome: the match is exact, not by prefix.
  gKotugiVar->SetPrtModel("RUBEK");
  TfrmAbout other;
  other.show();
  // The small "m" marks the language's label; the fixed one is written "E-Mail:".
  EXPECT_EQ(other.lblE->text(), "E-mail:");
  gLangId = oldLang;
  gOptionFileName = oldOption;
  QFile::remove(gAppDir + bareName);
}

struct LinkCase {
  const char* name;
  bool mailLabel;      // the e-mail label, else the web label
  const char* text;    // the label's text
  const char* opened;  // the address handed to the desktop; empty: refused
};

class AboutLinkTest : public AboutTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(AboutLinkTest, OnlyWebAndMailAddressesAreOpened) {
  const LinkCase& c = GetParam();
  UrlRecorder opened;
  const QStringList schemes = {"http", "https", "mailto", "file", "ftp", "javascript"};
  // Handlers are set for the refused schemes too, so an address let through by mistake is recorded
  // instead of reaching the desktop.
  for (const QString& scheme : schemes) QDesktopServices::setUrlHandler(scheme, &opened, "open");
  TfrmAbout about;
  about.show();
  TLinkLabel* label = c.mailLabel ? about.lblE1 : about.lblWS1;
  label->setText(c.text);
  QTest::mouseClick(label, Qt::LeftButton);
  // The handlers are global to the process and point at a local object, so they are removed before
  // it goes out of scope.
  for (const QString& scheme : schemes) QDesktopServices::unsetUrlHandler(scheme);

  if (*c.opened) {
    // Stops the test when nothing was opened, since the next line reads the first entry.
    ASSERT_EQ(opened.urls.size(), 1);
    EXPECT_EQ(opened.urls[0], QUrl(c.opened));
    EXPECT_TRUE(boxes.boxes().isEmpty()) << BoxesText().toStdString();
  } else {
    EXPECT_TRUE(opened.urls.isEmpty());
    const QList<BoxRequest> errors = Boxes(BoxKind::Error);
    // A refusal must be told exactly once, quoting the label's text as it stands and not a
    // completed form of it.
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors[0].text,
              QString("Only web (http, https) and e-mail addresses are opened; this one was not: ") + c.text);
  }
}

// The rows fix the rule for each label. A bare host gains https and a bare mail address gains
// mailto, but a host that is empty or contains a space is refused. So are a mail address with a
// query part, one whose domain has no dot, and an address of the other label's kind.
INSTANTIATE_TEST_SUITE_P(
    Links, AboutLinkTest,
    ::testing::Values(LinkCase{"Https", false, "https://www.gemesok.com/x?a=1",
                               "https://www.gemesok.com/x?a=1"},
                      LinkCase{"Http", false, "http://printer.example", "http://printer.example"},
                      LinkCase{"BareHost", false, "www.gemesok.com/help", "https://www.gemesok.com/help"},
                      LinkCase{"File", false, "file:///etc/passwd", ""},
                      LinkCase{"Script", false, "javascript:alert(1)", ""},
                      LinkCase{"Ftp", false, "ftp://files.example", ""},
                      LinkCase{"NoHost", false, "https://", ""},
                      LinkCase{"Blank", false, "www.gemesok com", ""},
                      LinkCase{"MailInWebLabel", false, "support@gemesok.com", ""},
                      LinkCase{"Mail", true, "support@gemesok.com", "mailto:support@gemesok.com"},
                      LinkCase{"Mailto", true, "mailto:support@gemesok.com", "mailto:support@gemesok.com"},
                      LinkCase{"MailWithHeader", true, "support@gemesok.com?attach=/etc/passwd", ""},
                      LinkCase{"MailNoDomain", true, "support@gemesok", ""},
                      LinkCase{"WebInMailLabel", true, "https://www.gemesok.com", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The address passes the check on its form and fails only when handed over, so the message differs
// from the one for a refused address.
TEST_F(AboutTest, AnAddressNoProgramOpensIsSaid) {
  TfrmAbout about;
  about.show();
  about.lblWS1->setText("https://www.gemesok.com");
  QTest::mouseClick(about.lblWS1, Qt::LeftButton);  // no handler: the test desktop opens nothing
  const QList<BoxRequest> errors = Boxes(BoxKind::Error);
  ASSERT_EQ(errors.size(), 1) << BoxesText().toStdString();
  EXPECT_EQ(errors[0].text, "No program could open https://www.gemesok.com.");
}

}  // namespace
}  // namespace mwtest

#include "about_test.moc"
