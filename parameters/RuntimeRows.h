#pragma once
// The DPL user control-code rows (SOH, STX, CR, count-by) built at run time on the DPL tab: each row
// is a caption, an input and a hint edit that the row creates and frees; the rows read and write
// their values themselves, by key frame on generation 1 and by text command otherwise.
#include <QColor>
#include <QLineEdit>
#include <QList>
#include <QPointer>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// One edit of a dynamic row; IsInput marks the edit whose text is the row's value.
class TObj_Ult_CtlOfDynamicPara {
 public:
  QPointer<QWidget> Control;
  bool IsInput = false;
};

void SetControlText(TObj_Ult_CtlOfDynamicPara& entry, const QString& text);
QString GetControlText(const TObj_Ult_CtlOfDynamicPara& entry);

class TObj_Ult_DynamicPara {
 public:
  ~TObj_Ult_DynamicPara();
  // Frees the edit of every entry, the last first, and empties the entries. An entry that is not an
  // edit is an error ("ERRNO:20210722_161900"): the builders only make edits.
  void FreeControls();
  int AddControl(std::unique_ptr<TObj_Ult_CtlOfDynamicPara> entry);
  TObj_Ult_CtlOfDynamicPara* Input() const;

  std::vector<std::unique_ptr<TObj_Ult_CtlOfDynamicPara>> Entries;
  QString Caption;
  int Height = 0;
  QString Name;
};

// What one user-code row is: its name, the feature that enables it, its caption key, its quoted
// text name and its key id (one byte).
struct TDynamicRowDef {
  const char* name;
  const char* feature;
  const char* captionKey;
  const char* textName;
  uint16_t key;
};
const std::array<TDynamicRowDef, 4>& DynamicRowDefs();

// How the rows reach the world: whether the model has a feature, and a runner that puts a control
// change on the UI thread (the read runs in the read-all worker).
struct TDynamicRowEnv {
  std::function<bool(const QString& feature)> hasFeature;
  std::function<void(const std::function<void()>&)> ui;
};

class TObj_Ult_DynamicParaManage {
 public:
  struct RowEdits {
    QPointer<QLineEdit> caption, input, hint;
  };

  ~TObj_Ult_DynamicParaManage();
  // Frees every row with its edits, the last first.
  void ClearParas();
  void SetHostScrollBox(QWidget* content) { HostScrollBox = content; }
  int AddPara(std::unique_ptr<TObj_Ult_DynamicPara> para);
  void AddUserCodeSohRow(const TDynamicRowEnv& env);
  void AddUserCodeStxRow(const TDynamicRowEnv& env);
  void AddUserCodeCrRow(const TDynamicRowEnv& env);
  void AddUserCodeCntbyRow(const TDynamicRowEnv& env);

  // Reads the rows whose feature the model has; stops at the first failed one. countProgress adds
  // one to progress per row read. True when there is a row and none failed.
  bool ReadDynamicParas(const TDynamicRowEnv& env, bool countProgress, int& progress, uint8_t access,
                        int generation);
  // The inputs checked before anything is sent: generation 1 takes a decimal byte (0 to 255), the
  // others one or two hexadecimal digits; an empty input is skipped. False with the message of the
  // first bad row.
  bool CheckDynamicParas(const TDynamicRowEnv& env, int generation, QString& message) const;
  // Writes the rows whose feature the model has and whose input is not empty; the inputs must have
  // passed CheckDynamicParas. Returns the failure lines (empty when every write went out) and the
  // number of commands written.
  QString WriteDynamicParas(const TDynamicRowEnv& env, int generation, uint8_t access, int& written);

  const TDynamicRowDef* DefOf(const TObj_Ult_DynamicPara& para) const;

  std::vector<std::unique_ptr<TObj_Ult_DynamicPara>> Paras;
  QPointer<QWidget> HostScrollBox;
  int CaptionLeft = 0;
  int InputLeft = 0;
  int InputWidth = 80;
  int HintLeft = 0;
  QColor RowColor;
  std::array<RowEdits, 4> Rows;  // SOH, STX, CR, count-by
  QString FailedCaption;         // the caption of the row the last read stopped at (empty: none)

 private:
  void AddRow(int index, const TDynamicRowEnv& env);
};
