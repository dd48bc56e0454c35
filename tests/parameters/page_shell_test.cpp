// The parameter page's shell (its panel, tabs, button row and reading panel): the window's names and
// the page reach the same controls, in their creation (tab) order, and a page left behind by its
// window, as the worker keeper leaves one, finds no shell instead of a freed one.
#include <QPointer>
#include <QTabWidget>

#include "ParamPageFixture.h"

namespace ptest {
namespace {

class PageShell : public ParamPageTest {
 protected:
  TfrmSetTool* StartOnPrinter(vprinter::VirtualPrinter& printer) {
    return StartOn("hB8B", QStringLiteral("NET,127.0.0.1,%1").arg(printer.listenTcp(0)));
  }
};

// The object names of the children of `parent` of class T in the order Tab moves through them.
template <class T>
QStringList FocusOrder(QWidget* parent) {
  QStringList names;
  QWidget* w = parent;
  do {
    w = w->nextInFocusChain();
    if (qobject_cast<T*>(w) && w->parentWidget() == parent) names << w->objectName();
  } while (w != parent);
  return names;
}

TEST_F(PageShell, TabsAndButtonRowKeepTheirOrder) {
  vprinter::VirtualPrinter printer(*vprinter::findProfile("hB8B"));
  TfrmSetTool* form = StartOnPrinter(printer);
  ASSERT_NE(form, nullptr);

  QStringList tabs;
  for (int i = 0; i < form->ParamShell()->TestWidgets().stbSS->count(); ++i)
    tabs << form->ParamShell()->TestWidgets().stbSS->widget(i)->objectName();
  EXPECT_EQ(tabs, QStringList({"tabComSet", "tabComSet2", "tabZPL", "tabDPL", "tabRS232", "tabBT", "tabNet",
                               "tabV6", "tabWifi", "tabIntelligentVar", "tabRfidTest", "tabOtherA"}));
  EXPECT_EQ(FocusOrder<QPushButton>(form->ParamShell()->TestWidgets().pnlConfig),
            QStringList({"btnSet", "btnGet", "btnLoad", "btnSave", "btnScreen", "btnMore", "btnRTC",
                         "Button9", "btnAdvancedSettings"}));
  // The Wi-Fi address rows: address, mask, gateway, four parts each, left to right.
  EXPECT_EQ(FocusOrder<QLineEdit>(W<QWidget>("tabWifi")).mid(0, 12),
            QStringList({"txtWIP1", "txtWIP2", "txtWIP3", "txtWIP4", "txtWSN1", "txtWSN2", "txtWSN3",
                         "txtWSN4", "txtWGate1", "txtWGate2", "txtWGate3", "txtWGate4"}));
}

TEST_F(PageShell, ThePageAndTheWindowShareOneSetOfShellControls) {
  vprinter::VirtualPrinter printer(*vprinter::findProfile("hB8B"));
  TfrmSetTool* form = StartOnPrinter(printer);
  ASSERT_NE(form, nullptr);
  TParamPage* page = Page();
  ASSERT_NE(page, nullptr);
  const TParamShellWidgets& shell = page->Shell();
  EXPECT_EQ(shell.btnGet, form->ParamShell()->TestWidgets().btnGet);
  EXPECT_EQ(shell.btnSet, form->ParamShell()->TestWidgets().btnSet);
  EXPECT_EQ(shell.txtTearOff, form->ParamShell()->TestWidgets().txtTearOff);
  EXPECT_EQ(shell.EthMacEdits, form->ParamShell()->TestWidgets().EthMacEdits);
  // The tear-off row of the first basic tab is the shell's edit, placed in the row, not a second one.
  EXPECT_EQ(form->ParamShell()->TestWidgets().tabComSet->findChildren<QLineEdit*>("txtTearOff").size(), 1);
  EXPECT_EQ(W<QProgressBar>("pgbReading"), shell.pgbReading);
}

TEST_F(PageShell, APageLeftBehindByItsWindowFindsNoShell) {
  vprinter::VirtualPrinter printer(*vprinter::findProfile("hB8B"));
  ASSERT_NE(StartOnPrinter(printer), nullptr);
  QPointer<TParamPage> page = Page();
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->Shell().EthMacEdits.size(), 6);
  ASSERT_NE(page->Shell().pnlReading, nullptr);

  // The worker keeper takes a page whose worker was held up past the stop: it loses its parent and
  // lives on after the window.
  page->setParent(nullptr);
  window->close();
  delete window.data();
  ASSERT_FALSE(page.isNull());

  const TParamShellWidgets& shell = page->Shell();
  EXPECT_EQ(shell.pnlConfig, nullptr);
  EXPECT_EQ(shell.btnGet, nullptr);
  EXPECT_EQ(shell.pgbReading, nullptr);
  EXPECT_TRUE(shell.EthMacEdits.isEmpty());
  // A step of the page that goes through the shell touches nothing of the window.
  page->SetEthMacEditable(true);
  delete page.data();
}

}  // namespace
}  // namespace ptest
