/*
 * Builds a scrolling stack of ten rows, each of which reads and sets one user variable of the
 * printer. A row's Index is its link to the variable: the device channel turns it into the
 * printer's key. The unread mark on the edit carries state between the handlers: a read sets or
 * clears it, typing clears it, and the set consults it to tell a value emptied on purpose from one
 * that never arrived. Both buttons run their work under the error box, open a channel session of
 * their own and close it before reporting the result.
 */
#include "parameters/FrameIntelligentVar.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <algorithm>

#include "app/GuardedCall.h"
#include "app/LangFormat.h"
#include "app/LangRoutines.h"
#include "app/LangSeam.h"
#include "parameters/FeatureParts.h"
#include "parameters/core/ParamItems.h"
#include "printer/PortOwner.h"
#include "printer/mdlDevPrt.h"
#include "printer/mdlKotugiVar.h"

namespace {

constexpr int kMaxLength = 16;
constexpr int kFrameHeight = 32;
const char kErrorTag[] = " (ERRNO:20200303_100101)";

}  // namespace

TfraIntelligentVar::TfraIntelligentVar(QWidget* parent, int index) : QWidget(parent), Index(index) {
  setObjectName(QStringLiteral("fraIntelligentVar%1").arg(index));
  resize(600, kFrameHeight);
  lblIntelligentVar = new QLabel(this);
  lblIntelligentVar->setObjectName(QStringLiteral("lblIntelligentVar"));
  // The frame's whole height: a long name takes two lines beside its edit.
  lblIntelligentVar->setGeometry(4, 0, 150, kFrameHeight);
  lblIntelligentVar->setWordWrap(true);
  txtIntelligentVar = new QLineEdit(this);
  txtIntelligentVar->setObjectName(QStringLiteral("txtIntelligentVar"));
  txtIntelligentVar->setGeometry(160, 4, 220, 24);
  txtIntelligentVar->setMaxLength(kMaxLength);
  features::InstallKeyFilter(txtIntelligentVar, &TKotugiVar::IsAlnumKey);
  // No value until a read brings one or the user types one: an empty edit then sends nothing.
  MarkUnread(txtIntelligentVar, true);
  // textEdited fires for the user's input only, not for setText(), so filling the edit from code
  // does not touch the mark; the read handler sets it itself.
  ConnectGuarded(txtIntelligentVar, &QLineEdit::textEdited, this, "TfraIntelligentVar.txtIntelligentVarChange",
                 [this] { MarkUnread(txtIntelligentVar, false); });
  btnSetIntelligentVar = new QPushButton(this);
  btnSetIntelligentVar->setObjectName(QStringLiteral("btnSetIntelligentVar"));
  btnSetIntelligentVar->setGeometry(390, 2, 90, 28);
  btnGetIntelligentVar = new QPushButton(this);
  btnGetIntelligentVar->setObjectName(QStringLiteral("btnGetIntelligentVar"));
  btnGetIntelligentVar->setGeometry(486, 2, 90, 28);
  ConnectGuarded(btnGetIntelligentVar, &QPushButton::clicked, this,
                 "TfraIntelligentVar.btnGetIntelligentVarClick", [this] { btnGetIntelligentVarClick(); });
  ConnectGuarded(btnSetIntelligentVar, &QPushButton::clicked, this,
                 "TfraIntelligentVar.btnSetIntelligentVarClick", [this] { btnSetIntelligentVarClick(); });
  InitLanguage();
}

void TfraIntelligentVar::InitLanguage() {
  btnSetIntelligentVar->setText(LangText(QStringLiteral("Lang_Word_Set")));
  btnGetIntelligentVar->setText(LangText(QStringLiteral("Lang_Word_Read")));
}

// Index counts from 1 and the channel's keys from 0, hence the minus one. Without a channel the
// name is empty; both click handlers leave before they could send such a name.
QString TfraIntelligentVar::VariableName() const {
  TDevPrt* dev = features::Channel();
  return dev ? dev->GetUserVarKey(Index - 1) : QString();
}

void TfraIntelligentVar::btnGetIntelligentVarClick() {
  features::RunTagged(kErrorTag, [this] {
    TDevPrt* dev = features::Channel();
    if (!dev) return;
    TPortSession port(PortBox::Show, PortRoute::Channel);
    // A session that does not open leaves the edit and its mark as they were.
    if (!port) return;
    int count = 0;
    QString reply;
    dev->GetVal(VariableName().toLatin1(), count, reply);
    // A silent printer's value is no value: the edit is emptied rather than keep an earlier one,
    // which a set would write back.
    const bool answered = !reply.isEmpty() || count > 0;
    txtIntelligentVar->setText(answered ? reply : QString());
    // An empty reply with a count above 0 is a real, empty value: the edit is blank but not
    // unread, and a set would write it back. With a count of 0 the edit is blank and unread, and a
    // set is refused.
    MarkUnread(txtIntelligentVar, !answered);
    port.Close();
    if (!answered) features::ShowInfoText(gTxt_Err_ReadData);
  });
}

void TfraIntelligentVar::btnSetIntelligentVarClick() {
  features::RunTagged(kErrorTag, [this] {
    // Emptied by the user it clears the variable; empty for want of a value it sends nothing.
    if (txtIntelligentVar->text().isEmpty() && IsUnread(txtIntelligentVar)) {
      features::ShowInfoText(
          FormatLangText(LangText(QStringLiteral("Lang_Param_NotWrittenEmpty")), {lblIntelligentVar->text()}));
      return;
    }
    // From here the text is sent as it stands, and it may be empty: a user who deletes "ABC" has
    // cleared the mark by typing, so the variable is set to an empty text.
    TDevPrt* dev = features::Channel();
    if (!dev) return;
    TPortSession port(PortBox::Show, PortRoute::Channel);
    if (!port) return;
    const int32_t written = dev->SetVal(VariableName().toLatin1(), txtIntelligentVar->text());
    // The result is kept so that the port can be closed before a box waits for the user.
    port.Close();
    if (written == 0)
      features::ShowSetSuccess();
    else
      features::ShowSetFailed();
  });
}

QList<QWidget*> CreateIntelligentVarFrames(QWidget& form) {
  auto* box = form.findChild<QScrollArea*>(QStringLiteral("sboxIntelligentVar"));
  if (!box) return {};
  // The frames sit on the box's content page, which grows to hold all ten so that they scroll.
  QWidget* page = box->widget();
  if (!page) {
    // Created without a parent because setWidget() hands it to the scroll area, which then owns
    // it.
    page = new QWidget;
    box->setWidget(page);
  }
  QList<QWidget*> frames;
  int bottom = 0;
  for (int n = 1; n <= 10; ++n) {
    auto* frame = new TfraIntelligentVar(page, n);
    // With a height of 32 and a gap of 4, frame 1 sits at y 8, frame 2 at 44 and frame 10 at 332.
    // The last bottom is then 364, and the page becomes 372 high.
    frame->move(4, (n - 1) * (frame->height() + 4) + 8);
    // The constructor has set the button texts only; the numbered caption comes from this call.
    InitIntelligentVarLanguage(*frame);
    // A child added to a parent that is already visible stays hidden until it is shown.
    frame->show();
    bottom = frame->y() + frame->height();
    frames.append(frame);
  }
  page->resize(std::max(page->width(), 600), bottom + 8);
  return frames;
}

// Takes a plain QWidget so that callers need not know the frame's class; a widget of another kind
// is left alone.
void InitIntelligentVarLanguage(QWidget& frame) {
  auto* f = dynamic_cast<TfraIntelligentVar*>(&frame);
  if (!f) return;
  f->InitLanguage();
  f->lblIntelligentVar->setText(
      FormatLangText(LangText(QStringLiteral("Lang_Word_IntelligentVar_21")), {QString::number(f->Index)}));
}
