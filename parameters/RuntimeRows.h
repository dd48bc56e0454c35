#pragma once
// The DPL user control-code rows (SOH, STX, CR, count-by) built at run time on the DPL tab: each row
// is a caption, an input and a hint edit that the row creates and frees. What each code is, and its
// read, check and write, are rows of the core (parameters/core/DplUserCodeRows.h).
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

#include "parameters/core/DplUserCodeRows.h"

// One edit of a dynamic row; IsInput marks the edit whose text is the row's value.
class TObj_Ult_CtlOfDynamicPara {
 public:
  QPointer<QWidget> Control;
  bool IsInput = false;
};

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

// How the rows reach the world: whether the model has a feature (a row it lacks is disabled).
struct TDynamicRowEnv {
  std::function<bool(const QString& feature)> hasFeature;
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

  // The codes of the rows built, in their order, with the captions they show: what the core's
  // readers, checks and writers walk (parameters/core/DplUserCodeRows.h).
  QList<TDplUserCodeRow> UserCodes() const;

  std::vector<std::unique_ptr<TObj_Ult_DynamicPara>> Paras;
  QPointer<QWidget> HostScrollBox;
  int CaptionLeft = 0;
  int InputLeft = 0;
  int InputWidth = 80;
  int HintLeft = 0;
  QColor RowColor;
  std::array<RowEdits, 4> Rows;  // SOH, STX, CR, count-by

 private:
  void AddRow(int index, const TDynamicRowEnv& env);
};
