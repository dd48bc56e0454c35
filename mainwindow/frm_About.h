#pragma once
// The about box (TfrmAbout): product name, version, rights line, web, e-mail and telephone texts
// and the logo, each from the edition profile when its mode flag says so, else from the language
// files. The web and e-mail texts are links. Lives for one showing.
#include <QDialog>
#include <QLabel>

class QMouseEvent;
class QPushButton;

// A label that reports a click of the left button released over it.
class TLinkLabel : public QLabel {
  Q_OBJECT
 public:
  using QLabel::QLabel;

 signals:
  void clicked();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
};

class TfrmAbout : public QDialog {
  Q_OBJECT
 public:
  // FormCreate: the window icon.
  explicit TfrmAbout(QWidget* owner = nullptr);

  void InitLanguage();
  // The edition's logo (or one customer's picture and texts) after the texts; a logo that does
  // not load is dropped, and the picture cleared when the edition asks for it.
  void ApplyLogo();
  // Opens the web text when it is an http or https address (a bare host name counts as https).
  void lblWS1Click();
  // Opens the e-mail text as a mailto address when it is one.
  void lblE1Click();

  QLabel* Image1 = nullptr;
  QLabel* lblUnit = nullptr;
  QLabel* lblVersion = nullptr;
  QLabel* lblCR = nullptr;
  QLabel* lblWS = nullptr;
  TLinkLabel* lblWS1 = nullptr;
  QLabel* lblE = nullptr;
  TLinkLabel* lblE1 = nullptr;
  QLabel* lblT = nullptr;
  QLabel* lblT1 = nullptr;
  QPushButton* btnClose = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void ApplyCustomerTexts();
};

// Where the texts of the one customer's about box are configured: this section of Option.ini beside
// the program, keys ProductTitle, WebSite, EMail and Telephone, and optionally VersionLabel,
// WebSiteLabel, EMailLabel and TelephoneLabel in place of the language's captions.
inline constexpr const char* kCustomerAboutSection = "CustomerAbout";
