/*
 * Builds the rows of line edits for the four user control codes and takes them down again. The
 * four public add methods hand a fixed index to AddRow, which reads the host box, the positions
 * and the colour as it builds, so these must be set before the first add. Each row is then held
 * twice: Paras owns it in the order of the add calls and frees its edits, while Rows only points
 * at the edits by index. UserCodes goes the other way, from the built rows back to the code table
 * by name.
 */
#include "parameters/RuntimeRows.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <stdexcept>

#include "app/LangMessages.h"
#include "app/LangRoutines.h"
#include "app/mdlGlobalFunc.h"
#include "printer/mdlKotugiVar.h"

namespace {

constexpr char kHintText[] = "00~FF";

// The input edits take hexadecimal digits only and show them in capitals once left.
class THexInputFilter : public QObject {
 public:
  using QObject::QObject;

 protected:
  // Returning true swallows the event before the edit sees it, so a refused key never changes the
  // text; false lets the edit handle it as usual.
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (!edit) return false;
    if (event->type() == QEvent::KeyPress) {
      const auto* key = static_cast<QKeyEvent*>(event);
      // Keys without a character (arrows, Delete, Tab) are the edit's own.
      if (key->text().isEmpty()) return false;
      return !HexKeyFilter(key->text().at(0));
    }
    if (event->type() == QEvent::FocusOut) UpperCaseOnExit(*edit);
    return false;
  }

 public:
  // Backspace and the hexadecimal digits, as the session store's key test.
  static bool HexKeyFilter(QChar ch) { return ch == QChar(0x08) || TKotugiVar::IsHexKey(ch); }
  static void UpperCaseOnExit(QLineEdit& edit) { edit.setText(edit.text().toUpper()); }
};

}  // namespace

// ---- One row ----

TObj_Ult_DynamicPara::~TObj_Ult_DynamicPara() {
  // FreeControls throws on an entry that is not an edit, and an exception leaving a destructor
  // would end the program.
  try {
    FreeControls();
  } catch (const std::exception&) {
    // A destructor must not throw; the builders never leave a non-edit entry behind.
  }
}

void TObj_Ult_DynamicPara::FreeControls() {
  while (!Entries.empty()) {
    // The entry leaves the list before its control is tested, so the loop moves on even when the
    // test throws. A control its parent widget has already deleted reads as null here and is
    // skipped, which prevents a second delete.
    std::unique_ptr<TObj_Ult_CtlOfDynamicPara> entry = std::move(Entries.back());
    Entries.pop_back();
    if (!entry->Control) continue;
    if (!qobject_cast<QLineEdit*>(entry->Control.data())) throw std::runtime_error("ERRNO:20210722_161900");
    delete entry->Control.data();
  }
}

int TObj_Ult_DynamicPara::AddControl(std::unique_ptr<TObj_Ult_CtlOfDynamicPara> entry) {
  Entries.push_back(std::move(entry));
  return static_cast<int>(Entries.size()) - 1;
}

// The first entry marked as input, or null for a row that has none.
TObj_Ult_CtlOfDynamicPara* TObj_Ult_DynamicPara::Input() const {
  for (const auto& e : Entries)
    if (e->IsInput) return e.get();
  return nullptr;
}

// ---- The rows of the DPL tab ----

TObj_Ult_DynamicParaManage::~TObj_Ult_DynamicParaManage() {
  ClearParas();
}

void TObj_Ult_DynamicParaManage::ClearParas() {
  while (!Paras.empty()) Paras.pop_back();
  // Rows owns nothing; resetting it drops pointers to edits that went with their rows.
  for (RowEdits& r : Rows) r = {};
}

int TObj_Ult_DynamicParaManage::AddPara(std::unique_ptr<TObj_Ult_DynamicPara> para) {
  Paras.push_back(std::move(para));
  return static_cast<int>(Paras.size()) - 1;
}

void TObj_Ult_DynamicParaManage::AddUserCodeSohRow(const TDynamicRowEnv& env) {
  AddRow(0, env);
}
void TObj_Ult_DynamicParaManage::AddUserCodeStxRow(const TDynamicRowEnv& env) {
  AddRow(1, env);
}
void TObj_Ult_DynamicParaManage::AddUserCodeCrRow(const TDynamicRowEnv& env) {
  AddRow(2, env);
}
void TObj_Ult_DynamicParaManage::AddUserCodeCntbyRow(const TDynamicRowEnv& env) {
  AddRow(3, env);
}

// The index picks both the code's definition and the slot in Rows, so the order of the add calls
// changes Paras but not Rows.
void TObj_Ult_DynamicParaManage::AddRow(int index, const TDynamicRowEnv& env) {
  const TDplUserCode& def = DplUserCodes()[static_cast<size_t>(index)];
  const bool enabled = env.hasFeature(QString::fromLatin1(def.feature));
  const QString caption = LangFileText("Lang_All_00210352_13") + QLatin1Char('(') +
                          LangFileText(def.captionKey) + QLatin1Char(')');

  const auto looks = [this](QLineEdit* edit) {
    if (gGlobalFunc) gGlobalFunc->SetEditReadOnly(edit);
    edit->setReadOnly(true);
    QPalette pal = edit->palette();
    if (RowColor.isValid()) pal.setColor(QPalette::Base, RowColor);
    edit->setPalette(pal);
    edit->setFrame(false);
  };

  auto* captionEdit = new QLineEdit(HostScrollBox);
  captionEdit->setObjectName(QString::fromLatin1(def.name) + QStringLiteral("_Caption"));
  looks(captionEdit);
  captionEdit->setText(caption + LangFileText("Lang_All_00010002_11"));
  captionEdit->setCursorPosition(0);  // a caption wider than its edit shows its beginning
  captionEdit->move(CaptionLeft, captionEdit->y());
  // The caption ends 4 pixels before the input: with CaptionLeft 10 and InputLeft 150 it is 136
  // wide. Where the positions leave no room it falls back to 140.
  captionEdit->resize(InputLeft > CaptionLeft + 4 ? InputLeft - CaptionLeft - 4 : 140, captionEdit->height());

  auto* input = new QLineEdit(HostScrollBox);
  input->setObjectName(QString::fromLatin1(def.name) + QStringLiteral("_Input"));
  input->move(InputLeft, input->y());
  input->resize(InputWidth, input->sizeHint().height());
  // The filter is a child of the input and is deleted with it.
  input->installEventFilter(new THexInputFilter(input));

  auto* hint = new QLineEdit(HostScrollBox);
  hint->setObjectName(QString::fromLatin1(def.name) + QStringLiteral("_Hint"));
  looks(hint);
  hint->setText(QString::fromLatin1(kHintText));
  hint->move(HintLeft, hint->y());
  hint->resize(60, hint->height());

  for (QLineEdit* e : {captionEdit, input, hint}) {
    e->setEnabled(enabled);
    e->hide();  // the layout shows the rows it places
  }
  Rows[static_cast<size_t>(index)] = {captionEdit, input, hint};

  auto para = std::make_unique<TObj_Ult_DynamicPara>();
  para->Name = QString::fromLatin1(def.name);
  para->Caption = caption;
  para->Height = input->height();
  // This order puts the hint last, so FreeControls deletes it first and the caption last.
  for (auto [edit, isInput] :
       {std::pair<QLineEdit*, bool>{captionEdit, false}, {input, true}, {hint, false}}) {
    auto entry = std::make_unique<TObj_Ult_CtlOfDynamicPara>();
    entry->Control = edit;
    entry->IsInput = isInput;
    para->AddControl(std::move(entry));
  }
  AddPara(std::move(para));
}

QList<TDplUserCodeRow> TObj_Ult_DynamicParaManage::UserCodes() const {
  QList<TDplUserCodeRow> codes;
  // A row whose name has no entry in the code table is left out.
  for (const auto& para : Paras)
    if (const TDplUserCode* code = FindDplUserCode(para->Name)) codes << TDplUserCodeRow{code, para->Caption};
  return codes;
}
