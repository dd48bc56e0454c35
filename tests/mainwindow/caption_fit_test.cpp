// The caption fitter: a caption keeps the window's 11 px while it fits, takes a smaller font down
// to 10 px when that makes it fit, and is never drawn smaller than 10 px, whatever it needs.
#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QWidget>
#include <string>

#include "common/CaseNames.h"
#include "mainwindow/CaptionFit.h"

namespace {

using gem_test::PrintTo;  // cases print as their names

double PixelSize(const QWidget* w) {
  const QFont f = w->font();
  return f.pixelSize() > 0 ? f.pixelSize() : f.pointSizeF() * w->logicalDpiY() / 72.0;
}

QFont WindowFont(int pixels) {
  QFont f;
  f.setPixelSize(pixels);
  return f;
}

// What a line edit of this width keeps beside its text: its frame as the style draws it and the
// two pixels it leaves free at each side.
int EditEdges(QWidget* parent) {
  QLineEdit probe(parent);
  probe.setGeometry(0, 0, 200, 22);
  QStyleOptionFrame opt;
  opt.initFrom(&probe);
  opt.rect = probe.rect();
  opt.lineWidth = probe.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, &probe);
  const QRect contents = probe.style()->subElementRect(QStyle::SE_LineEditContents, &opt, &probe);
  return 200 - contents.width() + 2 * 2;
}

// The width a plain label needs for its text in a font of that many pixels.
int LabelNeed(const QString& text, int pixels) {
  return QFontMetrics(WindowFont(pixels))
      .boundingRect(QRect(0, 0, 2000, 40), Qt::AlignLeft | Qt::AlignVCenter, text)
      .width();
}

enum class Kind { Label, WrappedLabel, ReadOnlyEdit, Edit };

struct FitCase {
  const char* name;
  Kind kind;
  // The control's width from what its text needs: at 11 px or at 10 px, plus this many pixels.
  int needAt;
  int plus;
  // What the fitter draws it in: 11 (the window's own), "between 10 and 11" (0), or exactly 10.
  int expected;
};

class CaptionFitFloor : public ::testing::TestWithParam<FitCase> {};

TEST_P(CaptionFitFloor, ShrinksOnlyAsFarAsTenPixels) {
  const FitCase& c = GetParam();
  const QString text = QStringLiteral("Носитель при закрытии головки");
  QWidget window;
  window.setFont(WindowFont(11));
  window.resize(800, 200);
  QWidget* control = nullptr;
  const int edgeRoom = c.kind == Kind::ReadOnlyEdit || c.kind == Kind::Edit ? EditEdges(&window) : 0;
  const int width = LabelNeed(text, c.needAt) + c.plus + edgeRoom;
  switch (c.kind) {
    case Kind::Label:
    case Kind::WrappedLabel: {
      auto* label = new QLabel(text, &window);
      label->setWordWrap(c.kind == Kind::WrappedLabel);
      // A wrapped label has room for two lines at 11 px.
      label->setGeometry(4, 4, width, c.kind == Kind::WrappedLabel ? 32 : 18);
      control = label;
      break;
    }
    case Kind::ReadOnlyEdit:
    case Kind::Edit: {
      auto* edit = new QLineEdit(text, &window);
      edit->setReadOnly(c.kind == Kind::ReadOnlyEdit);
      edit->setGeometry(4, 4, width, 22);
      control = edit;
      break;
    }
  }
  FitCaptions(&window);
  const double px = PixelSize(control);
  if (c.expected == 11) {
    EXPECT_DOUBLE_EQ(px, 11.0);
    EXPECT_FALSE(control->testAttribute(Qt::WA_SetFont)) << "it inherits the window's font again";
  } else if (c.expected == 10) {
    EXPECT_DOUBLE_EQ(px, 10.0);
  } else {
    EXPECT_GE(px, 10.0);
    EXPECT_LT(px, 11.0);
  }
  // A second fit of the same control changes nothing, and a wider control gets its own font back.
  FitCaptions(&window);
  EXPECT_DOUBLE_EQ(PixelSize(control), px);
  control->resize(LabelNeed(text, 11) + 40 + edgeRoom, control->height());
  FitCaptions(&window);
  EXPECT_DOUBLE_EQ(PixelSize(control), 11.0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CaptionFitFloor,
    ::testing::Values(FitCase{"FitsAtItsOwnSize", Kind::Label, 11, 0, 11},
                      FitCase{"OnePixelShortShrinks", Kind::Label, 11, -1, 0},
                      FitCase{"FitsJustAtTheFloor", Kind::Label, 10, 0, 10},
                      FitCase{"TooLongEvenAtTheFloorStaysAtIt", Kind::Label, 10, -1, 10},
                      FitCase{"FarTooLongStaysAtTheFloor", Kind::Label, 10, -60, 10},
                      // Two lines of room: the caption wraps at its own size.
                      FitCase{"WrappedTakesASecondLine", Kind::WrappedLabel, 11, -60, 11},
                      FitCase{"ReadOnlyEditFits", Kind::ReadOnlyEdit, 11, 0, 11},
                      FitCase{"ReadOnlyEditOnePixelShort", Kind::ReadOnlyEdit, 11, -1, 0},
                      FitCase{"ReadOnlyEditTooLongStaysAtTheFloor", Kind::ReadOnlyEdit, 10, -30, 10},
                      // What the user types is no caption: an edit keeps its font.
                      FitCase{"EditableEditIsLeftAlone", Kind::Edit, 10, -30, 11}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
