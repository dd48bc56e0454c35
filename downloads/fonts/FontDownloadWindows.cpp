#include "downloads/fonts/FontDownloadWindows.h"

#include <QFrame>

#include "app/LangSeam.h"
#include "app/mdlGlobalVar.h"
#include "app/ui/WidgetFactory.h"
#include "downloads/fonts/FontsPage.h"

namespace {

constexpr int kFullWidth = 771;
constexpr int kFullHeight = 509;
constexpr int kCompactClientHeight = 118;

// The window's frame at its top left with the page's panel inside, a margin of 8 all round, and the
// page of that kind built into it.
TFontsPage* PlacePage(QDialog* window, const char* frameName, TFontsPageKind kind) {
  auto* frame = new QFrame(window);
  frame->setObjectName(QString::fromLatin1(frameName));
  QWidget* panel = ui::Make<QWidget>(frame, "pnlFont", 8, 8, 755, 493);
  frame->resize(2 * panel->x() + panel->width(), 2 * panel->y() + panel->height());
  auto* page = new TFontsPage(window, kind);
  page->Build(panel);
  frame->move(0, 0);
  frame->show();
  return page;
}

QWidget* FrameOf(const TFontsPage* page) {
  return page->Panel()->parentWidget();
}

}  // namespace

TfrmDownFonts::TfrmDownFonts(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmDownFonts"));
  FFontsFrame = PlacePage(this, "fraDownFonts", TFontsPageKind::FontWindow);
  setFixedSize(kFullWidth, kFullHeight);
  setWindowTitle(LangText(QStringLiteral("btnT_Fonts")));
}

TfrmDownFonts::~TfrmDownFonts() {
  // The page goes first, while its controls still exist: a running download is stopped and said.
  delete FFontsFrame;
}

void TfrmDownFonts::done(int result) {
  FFontsFrame->StopTransferForClose();
  QDialog::done(result);
}

TfrmDownFontsCompact::TfrmDownFontsCompact(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmDownFontsCompact"));
  FFontsFrame = PlacePage(this, "fraDownFontsCompact", TFontsPageKind::CompactFontWindow);
  const int width = FrameOf(FFontsFrame)->width();
  if (DebugModeOn())
    resize(width, kCompactClientHeight);
  else
    setFixedSize(width, kCompactClientHeight);
}

TfrmDownFontsCompact::~TfrmDownFontsCompact() {
  delete FFontsFrame;
}

void TfrmDownFontsCompact::done(int result) {
  FFontsFrame->StopTransferForClose();
  QDialog::done(result);
}

void TfrmDownFontsCompact::SetDownloadType(int kind) {
  setWindowTitle(LangText(QStringLiteral("btnT_Fonts")));
  FFontsFrame->SetSelectLabel(kind);
  FFontsFrame->SetMode(kind);
}
