// Every caption a user meets is legible and whole: on every page and every tab of the window, in
// each of the nine languages, for the models whose layouts differ, every shown captioned control
// (label, button, check and radio button, box title, tab, list, read-only caption edit) draws its
// text in a font of at least 10 px and inside the room its style gives the text, and every shown
// control lies inside its parent. Pages and tabs are enumerated from the window, not listed here.
// The windows and dialogs the window opens are held to the same in each language, each made as its
// opener makes it, on every tab it has.
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>
#include <QStyleOptionToolButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "MainWindowFixture.h"
#include "app/mdlConstLangVar.h"
#include "app/ui/FormTestCfg.h"
#include "common/CaseNames.h"
#include "downloads/firmware/FormCheckVer.h"
#include "downloads/fonts/FontDownloadWindows.h"
#include "mainwindow/FormAdvCalibration.h"
#include "mainwindow/FormDisplayLang.h"
#include "mainwindow/FormPressure.h"
#include "mainwindow/UiParts.h"
#include "mainwindow/console/DeveloperWindows.h"
#include "mainwindow/console/FormCommandTest.h"
#include "mainwindow/console/TestPageForms.h"
#include "mainwindow/frm_About.h"
#include "mainwindow/frm_SetTool.h"
#include "mainwindow/frm_SetTool2.h"
#include "mainwindow/frm_SysPara.h"
#include "mainwindow/frm_USBPortSet.h"
#include "mainwindow/offsets/FormTemplateOffset.h"
#include "parameters/BluetoothDialogs.h"
#include "parameters/FormRTC.h"
#include "parameters/FrameWiFiSecret.h"
#include "parameters/ParamPageShell.h"
#include "parameters/ParameterPageServices.h"
#include "parameters/PickListEditor.h"
#include "parameters/ProductionLineDialog.h"
#include "printer/dialogs/frm_Byte2Str.h"
#include "printer/dialogs/frm_LPTSet.h"
#include "printer/dialogs/frm_NetSet.h"
#include "printer/dialogs/frm_RS232Set.h"
#include "vprinter/Profile.h"

namespace mwtest {
namespace {

// The floor of a legible caption: the window's text is 11 px.
constexpr double kSmallestPixels = 10.0;

const QStringList& NineLanguages() {
  static const QStringList ids = {"2052", "1033", "1028", "1036", "1034", "1049", "1041", "1046", "1042"};
  return ids;
}

double PixelSize(const QWidget* w) {
  const QFont f = w->font();
  if (f.pixelSize() > 0) return f.pixelSize();
  return f.pointSizeF() * w->logicalDpiY() / 72.0;
}

// "&&" shows one ampersand; a single "&" marks the mnemonic and takes no room.
QString Shown(QString text) {
  return text.replace("&&", "\x01").remove('&').replace('\x01', '&');
}

// What one text needs against the room the style draws it in; empty when it fits.
QString Overflow(const QRect& room, int flags, const QFontMetrics& fm, const QString& text) {
  if (text.isEmpty()) return {};
  const QRect need = fm.boundingRect(room, flags, text);
  if (room.contains(need, false) || need.isEmpty()) return {};
  return QString("needs %1x%2, room %3x%4").arg(need.width()).arg(need.height()).arg(room.width()).arg(room.height());
}

QStyleOptionButton ButtonOption(const QAbstractButton* b) {
  QStyleOptionButton opt;
  opt.initFrom(b);
  opt.text = b->text();
  opt.icon = b->icon();
  opt.iconSize = b->iconSize();
  if (auto* push = qobject_cast<const QPushButton*>(b)) {
    if (push->isDefault() || push->autoDefault()) opt.features |= QStyleOptionButton::AutoDefaultButton;
    if (push->isFlat()) opt.features |= QStyleOptionButton::Flat;
  }
  return opt;
}

// Why the control's caption is not whole as its style draws it, or an empty text; the captions a
// control shows beside its text (a list's items, a caption edit's text) count as its captions.
QString NotWhole(QWidget* w) {
  const QFontMetrics fm = w->fontMetrics();
  QStyle* style = w->style();
  if (auto* label = qobject_cast<QLabel*>(w)) {
    const QString text = label->text();
    if (text.isEmpty() || label->textFormat() == Qt::RichText ||
        (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text)))
      return {};
    const int m = label->margin();
    const QRect room = label->contentsRect().adjusted(m, m, -m, -m);
    const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0) |
                      (label->buddy() ? Qt::TextShowMnemonic : 0);
    const QString r = Overflow(room, flags, fm, label->buddy() ? Shown(text) : text);
    return r.isEmpty() ? r : "\"" + text + "\" " + r;
  }
  if (auto* group = qobject_cast<QGroupBox*>(w)) {
    if (group->title().isEmpty()) return {};
    QStyleOptionGroupBox opt;
    opt.initFrom(group);
    opt.text = group->title();
    opt.lineWidth = 1;
    opt.textAlignment = group->alignment();
    opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (group->isCheckable()) opt.subControls |= QStyle::SC_GroupBoxCheckBox;
    if (group->isFlat()) opt.features |= QStyleOptionFrame::Flat;
    const QRect label = style->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, group);
    const QRect need = fm.boundingRect(label, Qt::AlignLeft | Qt::TextShowMnemonic, Shown(group->title()));
    if (group->rect().contains(need)) return {};
    return QString("\"%1\" title needs %2,%3 to %4,%5, box %6x%7")
        .arg(group->title())
        .arg(need.left())
        .arg(need.top())
        .arg(need.right())
        .arg(need.bottom())
        .arg(group->width())
        .arg(group->height());
  }
  if (auto* tool = qobject_cast<QToolButton*>(w)) {
    if (tool->text().isEmpty() || tool->toolButtonStyle() == Qt::ToolButtonIconOnly) return {};
    QStyleOptionToolButton opt;
    opt.initFrom(tool);
    opt.text = tool->text();
    opt.toolButtonStyle = tool->toolButtonStyle();
    const QRect button = style->subControlRect(QStyle::CC_ToolButton, &opt, QStyle::SC_ToolButton, tool);
    const int fw = style->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, tool);
    const QRect room = button.adjusted(fw, 0, -fw, 0);
    if (fm.horizontalAdvance(Shown(tool->text())) <= room.width()) return {};
    return QString("\"%1\" needs %2, room %3")
        .arg(tool->text())
        .arg(fm.horizontalAdvance(Shown(tool->text())))
        .arg(room.width());
  }
  if (auto* button = qobject_cast<QAbstractButton*>(w)) {
    if (button->text().isEmpty()) return {};
    const QStyleOptionButton opt = ButtonOption(button);
    const bool check = qobject_cast<QCheckBox*>(w) != nullptr;
    const bool radio = qobject_cast<QRadioButton*>(w) != nullptr;
    const QStyle::SubElement element = check   ? QStyle::SE_CheckBoxContents
                                       : radio ? QStyle::SE_RadioButtonContents
                                               : QStyle::SE_PushButtonContents;
    const QRect room = style->subElementRect(element, &opt, w);
    int flags = Qt::TextShowMnemonic | Qt::AlignVCenter | (check || radio ? Qt::AlignLeft : Qt::AlignHCenter);
    if (w->property("wordWrap").toBool()) flags |= Qt::TextWordWrap;
    const QString r = Overflow(room, flags, fm, Shown(button->text()));
    return r.isEmpty() ? r : "\"" + button->text() + "\" " + r;
  }
  if (auto* edit = qobject_cast<QLineEdit*>(w)) {
    if (!edit->isReadOnly() || edit->text().isEmpty()) return {};
    QStyleOptionFrame opt;
    opt.initFrom(edit);
    opt.rect = edit->rect();
    opt.lineWidth = edit->hasFrame() ? style->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, edit) : 0;
    opt.state |= QStyle::State_Sunken | QStyle::State_ReadOnly;
    QRect room = style->subElementRect(QStyle::SE_LineEditContents, &opt, edit).marginsRemoved(edit->textMargins());
    // The edit keeps two pixels free at each side of its text.
    room.adjust(2, 0, -2, 0);
    const int need = fm.horizontalAdvance(edit->text());
    if (need <= room.width()) return {};
    return QString("\"%1\" needs %2, room %3").arg(edit->text()).arg(need).arg(room.width());
  }
  if (auto* combo = qobject_cast<QComboBox*>(w)) {
    // Each item as it shows once chosen.
    QStyleOptionComboBox opt;
    opt.initFrom(combo);
    opt.editable = combo->isEditable();
    opt.frame = combo->hasFrame();
    opt.subControls = QStyle::SC_All;
    QRect room = style->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, combo);
    room.adjust(1, 0, -1, 0);
    if (combo->isEditable()) room.adjust(1, 0, -1, 0);
    QStringList cut;
    for (int i = 0; i < combo->count(); ++i) {
      const QString item = combo->itemText(i);
      if (fm.horizontalAdvance(item) > room.width())
        cut << QString("\"%1\" %2").arg(item).arg(fm.horizontalAdvance(item));
    }
    if (cut.isEmpty()) return {};
    return QString("items wider than %1: %2").arg(room.width()).arg(cut.join(", "));
  }
  return {};
}

// Whether the control draws a caption, so that its font counts.
bool ShowsCaption(const QWidget* w) {
  if (auto* l = qobject_cast<const QLabel*>(w)) return !l->text().isEmpty();
  if (auto* g = qobject_cast<const QGroupBox*>(w)) return !g->title().isEmpty();
  if (auto* b = qobject_cast<const QAbstractButton*>(w)) return !b->text().isEmpty();
  if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->isReadOnly() && !e->text().isEmpty();
  if (auto* c = qobject_cast<const QComboBox*>(w)) return c->count() > 0;
  if (auto* t = qobject_cast<const QTabBar*>(w)) return t->count() > 0;
  return false;
}

QString Caption(const QWidget* w) {
  if (auto* l = qobject_cast<const QLabel*>(w)) return l->text();
  if (auto* g = qobject_cast<const QGroupBox*>(w)) return g->title();
  if (auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
  if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->text();
  if (auto* c = qobject_cast<const QComboBox*>(w)) return c->currentText();
  if (auto* t = qobject_cast<const QTabBar*>(w)) return t->tabText(0);
  return {};
}

// A control's place by the names of it and its parents, so that a fault names where it is.
QString Where(const QWidget* w, const QWidget* form) {
  QStringList names;
  for (const QWidget* p = w; p && p != form; p = p->parentWidget()) {
    const QString name = p->objectName();
    if (!name.isEmpty() && !name.startsWith("qt_")) names.prepend(name);
  }
  if (names.isEmpty() || w->objectName().isEmpty()) names << QString::fromLatin1(w->metaObject()->className());
  return names.join('/');
}

struct Faults {
  QSet<QString> small;    // drawn under the floor
  QSet<QString> cut;      // wider or taller than its room
  QSet<QString> outside;  // not inside its parent
};

// Every shown control under root.
void Inspect(QWidget* form, QWidget* root, Faults& faults) {
  QList<QWidget*> widgets = root->findChildren<QWidget*>();
  widgets.prepend(root);
  for (QWidget* w : widgets) {
    if (!w->isVisible() || w->window() != form) continue;
    const QString where = Where(w, form);
    if (ShowsCaption(w) && PixelSize(w) < kSmallestPixels)
      faults.small << QString("%1 \"%2\" %3 px").arg(where, Caption(w)).arg(PixelSize(w), 0, 'f', 1);
    if (const QString r = NotWhole(w); !r.isEmpty()) faults.cut << where + " " + r;
    if (auto* bar = qobject_cast<QTabBar*>(w)) {
      for (int i = 0; i < bar->count(); ++i)
        if (bar->isTabVisible(i) && !bar->rect().contains(bar->tabRect(i)))
          faults.outside << QString("%1 tab \"%2\" beyond its bar").arg(where, bar->tabText(i));
    }
    if (auto* tools = qobject_cast<QToolBar*>(w)) {
      // A tool bar too narrow for its buttons hides the last ones behind its extension arrow.
      for (QWidget* ext : tools->findChildren<QWidget*>("qt_toolbar_ext_button"))
        if (ext->isVisible()) faults.outside << where + " hides buttons behind its arrow";
    }
    QWidget* parent = w->parentWidget();
    if (w == form || !parent || w->isWindow()) continue;
    // The contents of a scroll area move under its view; the view shows its scroll bars.
    if (parent->parentWidget() && qobject_cast<QAbstractScrollArea*>(parent->parentWidget()) &&
        static_cast<QAbstractScrollArea*>(parent->parentWidget())->viewport() == parent)
      continue;
    if (!parent->rect().contains(w->geometry()))
      faults.outside << QString("%1 at %2,%3 %4x%5 outside %6x%7")
                            .arg(where)
                            .arg(w->x())
                            .arg(w->y())
                            .arg(w->width())
                            .arg(w->height())
                            .arg(parent->width())
                            .arg(parent->height());
  }
}

using gem_test::PrintTo;  // cases print as their names

struct ModelCase {
  const char* name;
  const char* model;
  const char* edition;  // empty: the edition Option.ini names
  const char* folder;
  const char* printer = nullptr;  // the virtual printer's model, when not the model itself
};

// The language made current as a user makes it, or, for one the edition does not offer, by the same
// steps the switch takes.
void UseLanguage(TfrmSetTool* form, const QString& id) {
  const int target = form->LangIdList().indexOf(id);
  if (target >= 0 && target < form->cbbLanguageList->count()) {
    form->btnT_System->click();
    {
      const QSignalBlocker block(form->cbbLanguageList);
      form->cbbLanguageList->setCurrentIndex(target > 0 ? target - 1 : target + 1);
    }
    form->cbbLanguageList->setFocus();
    QTest::keyClick(form->cbbLanguageList, target > 0 ? Qt::Key_Down : Qt::Key_Up);
  } else {
    gLangId = id;
    gConstLangV->SetLanguageId(id);
    gConstLangV->LoadAllTexts();
    form->ApplyLanguage();
  }
}

// Every fault, sorted, each after its key.
QStringList Listed(const QString& key, const Faults& faults) {
  QStringList all;
  for (const QSet<QString>* set : {&faults.small, &faults.cut, &faults.outside}) {
    QStringList sorted(set->cbegin(), set->cend());
    sorted.sort();
    for (const QString& f : sorted) all << key + " " + f;
  }
  return all;
}

class CaptionsLegibleTest : public MainWindowTest, public ::testing::WithParamInterface<ModelCase> {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    SetParameterServices(MakeParameterPageServices());
  }
};

TEST_P(CaptionsLegibleTest, EveryShownCaptionIsLegibleAndWholeAndEveryControlInsideItsParent) {
  const ModelCase& c = GetParam();
  const vprinter::Profile* profile = vprinter::findProfile(c.printer ? c.printer : c.model);
  ASSERT_NE(profile, nullptr) << c.model;
  vprinter::VirtualPrinter printer(*profile);
  const uint16_t printerPort = printer.listenTcp(0);
  SaveLastModelPort(c.model, "4", QStringLiteral("NET,127.0.0.1,%1").arg(printerPort), c.folder);
  TfrmSetTool* form = Start(QString::fromLatin1(c.edition));
  ASSERT_NE(form, nullptr);
  ASSERT_TRUE(WaitFor([&] { return !form->timStartUp->isActive(); }));
  ASSERT_EQ(form->ComboBox5->currentText(), c.model);
  form->show();

  QMap<QString, Faults> byLanguage;
  for (const QString& id : NineLanguages()) {
    UseLanguage(form, id);
    ASSERT_EQ(gLangId, id);
    Faults& faults = byLanguage[id];
    Inspect(form, form->pnlPrinter, faults);
    Inspect(form, form->tlbUtility->isVisible() ? static_cast<QWidget*>(form->tlbUtility) : form->pnlUtility,
            faults);
    // Every page the tool bar offers, and every tab of each tab control on it.
    const QList<QToolButton*> pages =
        form->tlbUtility->findChildren<QToolButton*>(QRegularExpression("^btnT_"));
    ASSERT_GE(pages.size(), 8);
    int tours = 0;
    for (QToolButton* page : pages) {
      if (page->isHidden()) continue;
      page->click();
      QWidget* shown = form->CurrentPage();
      ASSERT_NE(shown, nullptr) << page->objectName().toStdString();
      Inspect(form, shown, faults);
      ++tours;
      for (QTabWidget* tabs : shown->findChildren<QTabWidget*>()) {
        if (!tabs->isVisible()) continue;
        for (int i = 0; i < tabs->count(); ++i) {
          if (!tabs->isTabVisible(i)) continue;
          tabs->setCurrentIndex(i);
          Inspect(form, shown, faults);
          ++tours;
        }
      }
    }
    EXPECT_GT(tours, 12) << id.toStdString();
  }
  QString summary;
  QStringList all;
  for (auto it = byLanguage.cbegin(); it != byLanguage.cend(); ++it) {
    summary += QString("%1: %2 under %3 px, %4 not whole, %5 outside\n")
                   .arg(it.key())
                   .arg(it->small.size())
                   .arg(kSmallestPixels)
                   .arg(it->cut.size())
                   .arg(it->outside.size());
    all << Listed(it.key(), *it);
  }
  EXPECT_TRUE(all.isEmpty()) << c.model << "\n" << summary.toStdString() << all.join("\n").toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Models, CaptionsLegibleTest,
    ::testing::Values(ModelCase{"hB8B", "hB8B", "", kEditionFolder},
                      ModelCase{"tQ1V", "tQ1V", "", kEditionFolder},
                      ModelCase{"rT2D", "rT2D", "", kEditionFolder},
                      // A model with the RFID tab, on a printer that answers as a model of its generation.
                      ModelCase{"kB6S", "kB6S", "", kEditionFolder, "hB8B"},
                      ModelCase{"ZN115PLUS", "ZN115 PLUS", "gemesok_ZN115", "PI10022ZN115/OcUserData/"},
                      ModelCase{"MXJ76KX", "MXJ-76KX", "gemesok_FEDODOL", "PI10023FEDODOL/OcUserData/"}),
    [](const auto& info) { return std::string(info.param.name); });

// The windows and dialogs the window opens, each made as its opener makes it; the states after the
// first that it shows (a choice of its own that shows other controls).
struct OpenedWindow {
  const char* name;
  std::function<QWidget*(TfrmSetTool* form)> make;
  std::vector<std::function<void(QWidget* window)>> states = {};
};

// A choice made as a user makes it: the combo's next item by the keyboard.
void ChooseNext(QWidget* window, const char* combo) {
  auto* box = window->findChild<QComboBox*>(QString::fromLatin1(combo));
  ASSERT_NE(box, nullptr) << combo;
  box->setFocus();
  QTest::keyClick(box, Qt::Key_Down);
}

const std::vector<OpenedWindow>& OpenedWindows() {
  static const std::vector<OpenedWindow> windows = {
      {"SystemOptions", [](TfrmSetTool* f) { return new TfrmSysPara(f); }},
      {"About", [](TfrmSetTool* f) { return new TfrmAbout(f); }},
      {"PrinterDisplayLanguage", [](TfrmSetTool*) { return new TfrmDisplayLang(); }},
      {"AdvancedCalibration", [](TfrmSetTool* f) { return new TForm3(f); }},
      {"Pressure", [](TfrmSetTool* f) { return new TlblPressureX(f); }},
      {"TemplateOffsets", [](TfrmSetTool*) { return new TForm12(); }},
      {"TemplateOffsetsSecondTable", [](TfrmSetTool*) { return new TForm22(); }},
      {"Clock", [](TfrmSetTool* f) { return new Tfrm_RTC(f); }},
      {"Bluetooth", [](TfrmSetTool* f) { return new TfrmSet_Bt_1(f); }},
      {"BluetoothServiceMask", [](TfrmSetTool* f) { return new TfrmSet_Bt_svcmask(f); }},
      {"BluetoothAdvanced", [](TfrmSetTool* f) { return new TfrmAdvancedSettings(f); }},
      {"WifiCertificates",
       [](TfrmSetTool* f) {
         auto* d = new TForm28(f);
         d->SetSecurityMode(2);
         return d;
       },
       {[](QWidget* w) { ChooseNext(w, "cmbDownloadType"); }}},
      {"WifiCertificatesTls",
       [](TfrmSetTool* f) {
         auto* d = new TForm28(f);
         d->SetSecurityMode(1);
         return d;
       }},
      {"FirmwareVersion",
       [](TfrmSetTool* f) {
         auto* d = new TfrmCheckVer(f);
         d->SetPrinterName(QStringLiteral("hB8B"));
         return d;
       }},
      {"NewFirmware",
       [](TfrmSetTool* f) {
         auto* d = new TfrmCheckPrtFwVer(f);
         d->SetNewVersionInfo(QStringLiteral("1.00.48"), QStringLiteral("https://www.gemesok.com/"));
         return d;
       }},
      {"TestSettings", [](TfrmSetTool*) { return new TfrmTestCfg(); }},
      {"Fonts", [](TfrmSetTool* f) { return new TfrmDownFonts(f); }},
      {"FontsCompact",
       [](TfrmSetTool* f) {
         auto* d = new TfrmDownFontsCompact(f);
         d->SetDownloadType(1);
         return d;
       }},
      {"CommandConsole", [](TfrmSetTool* f) { return new T_frmCommandTest(f); }},
      {"CodePageBatch",
       [](TfrmSetTool*) {
         auto* d = new TForm24();
         d->FillCodePages();
         return d;
       }},
      {"OutputCapture", [](TfrmSetTool* f) { return new TForm23(f); }},
      {"ProductionLine", [](TfrmSetTool* f) { return new TForm5(f, QDir::tempPath()); }},
      {"PickList", [](TfrmSetTool* f) { return new TForm4(f, QDir::tempPath()); }},
      {"UsbPort", [](TfrmSetTool* f) { return new TForm21(f); }},
      {"ParallelPort", [](TfrmSetTool* f) { return new TfrmLPTSet(f); }},
      {"NetworkPort", [](TfrmSetTool* f) { return new TfrmNetSet(f); }},
      {"SerialPort", [](TfrmSetTool* f) { return new TfrmRS232Set(f); }},
      {"ByteText", [](TfrmSetTool*) { return new TfrmByte2Str(); }},
      {"ReducedWindow",
       [](TfrmSetTool* f) {
         auto* w = new TfrmSetTool2(f);
         w->setWindowFlag(Qt::Window);
         return w;
       }},
      {"StringKeys", [](TfrmSetTool*) { return CreateFormCommands(); }},
      {"DebugTest", [](TfrmSetTool*) { return CreateTestMainWindow(); }},
  };
  return windows;
}

// Every shown control of the window, on each tab of each of its tab controls.
void InspectWindow(QWidget* window, Faults& faults) {
  Inspect(window, window, faults);
  for (QTabWidget* tabs : window->findChildren<QTabWidget*>()) {
    if (!tabs->isVisible()) continue;
    for (int i = 0; i < tabs->count(); ++i) {
      if (!tabs->isTabVisible(i)) continue;
      tabs->setCurrentIndex(i);
      Inspect(window, window, faults);
    }
  }
}

struct LanguageCase {
  const char* name;
  const char* id;
};

class OpenedWindowCaptionsTest : public MainWindowTest, public ::testing::WithParamInterface<LanguageCase> {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    SetParameterServices(MakeParameterPageServices());
  }
};

TEST_P(OpenedWindowCaptionsTest, EveryShownCaptionOfEveryOpenedWindowIsLegibleAndWhole) {
  SaveLastModelPort("hB8B", "4", Descriptor());
  TfrmSetTool* form = Start();
  ASSERT_NE(form, nullptr);
  ASSERT_TRUE(WaitFor([&] { return !form->timStartUp->isActive(); }));
  form->show();
  const QString id = QString::fromLatin1(GetParam().id);
  UseLanguage(form, id);
  ASSERT_EQ(gLangId, id);
  QStringList all;
  QStringList faulty;
  for (const OpenedWindow& opened : OpenedWindows()) {
    SCOPED_TRACE(opened.name);
    std::unique_ptr<QWidget> window(opened.make(form));
    ASSERT_NE(window, nullptr);
    window->show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(window->isVisible());
    Faults faults;
    InspectWindow(window.get(), faults);
    for (const auto& state : opened.states) {
      state(window.get());
      QCoreApplication::processEvents();
      InspectWindow(window.get(), faults);
    }
    const QStringList found = Listed(QString::fromLatin1(opened.name), faults);
    if (!found.isEmpty()) faulty << QString("%1 (%2)").arg(opened.name).arg(found.size());
    all << found;
    window->hide();
  }
  EXPECT_TRUE(all.isEmpty()) << GetParam().name << ": " << faulty.join(", ").toStdString() << "\n"
                             << all.join("\n").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Languages, OpenedWindowCaptionsTest,
                         ::testing::Values(LanguageCase{"SimplifiedChinese", "2052"},
                                           LanguageCase{"English", "1033"},
                                           LanguageCase{"TraditionalChinese", "1028"},
                                           LanguageCase{"French", "1036"}, LanguageCase{"Spanish", "1034"},
                                           LanguageCase{"Russian", "1049"}, LanguageCase{"Japanese", "1041"},
                                           LanguageCase{"Portuguese", "1046"},
                                           LanguageCase{"Korean", "1042"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mwtest

namespace mwtest {
namespace {

// The reading panel lies over the parameter page while a read of all parameters runs: nothing of
// the page shows through it or mixes with its caption, as nothing shows through the waiting panel.
TEST_F(MainWindowTest, NothingOfThePageShowsThroughTheReadingOrTheWaitingPanel) {
  SetParameterServices(MakeParameterPageServices());
  SaveLastModelPort("hB8B", "4", Descriptor());
  TfrmSetTool* form = Start();
  ASSERT_NE(form, nullptr);
  ASSERT_TRUE(WaitFor([&] { return !form->timStartUp->isActive(); }));
  form->show();
  form->btnT_Config->click();
  QWidget* reading = form->ParamShell()->TestWidgets().pnlReading;
  ASSERT_NE(reading, nullptr);
  ASSERT_EQ(reading->parentWidget(), form);
  ASSERT_EQ(form->pnlWaiting->parentWidget(), form);
  // The waiting panel where the page's read shows it, over the page's rows.
  form->pnlWaiting->move(reading->x() + 100, reading->y() + 60);
  for (QWidget* panel : {reading, static_cast<QWidget*>(form->pnlWaiting)}) {
    SCOPED_TRACE(panel->objectName().toStdString());
    panel->show();
    panel->raise();
    const QImage onWindow = form->grab(panel->geometry()).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage alone = panel->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(onWindow.size(), alone.size());
    EXPECT_TRUE(onWindow == alone) << "the page shows through";
    panel->hide();
  }
}

}  // namespace
}  // namespace mwtest
