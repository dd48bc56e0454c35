#pragma once
// The reduced main window: a model combo and the auto-template frame, nothing else. The editions
// that ask for it get it as the application's main window; the full window opens it modally from
// its debug menu. It uses the current port descriptor of the port layer and has no timers.
#include <QWidget>

class QComboBox;
class QFrame;
class QTabWidget;
class QTreeWidget;
class TfraDownAutoTempFile;

// Set once a main window (full or reduced) has done the start-up of the shared objects; the reduced
// window opened from the full one skips its own.
extern bool gStartUpDone;

class TfrmSetTool2 : public QWidget {
  Q_OBJECT
 public:
  explicit TfrmSetTool2(QWidget* parent = nullptr);
  ~TfrmSetTool2() override;

  void cmbPrtsChange();
  void ApplyLanguage();
  TfraDownAutoTempFile* AutoTempFrame() const { return FAutoTempFrame; }
  int MinHeight() const { return FMinHeight; }
  int MinWidth() const { return FMinWidth; }

  QFrame* scrollbT;
  QComboBox* cmbPrts;
  QFrame* scrollbC;
  QFrame* scrollbCl;
  QTreeWidget* treevA;
  QFrame* scrollbCc;
  QTabWidget* pagecA;
  QWidget* tabsA;
  QWidget* tabsB;
  QFrame* pnlDownAutoTempFile;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void InitWindow();
  void CreateAutoTempFrame();
  void FreeAutoTempFrame();
  void StartUp();
  void FillPrinterList();

  TfraDownAutoTempFile* FAutoTempFrame = nullptr;
  int FMinHeight = 0;
  int FMinWidth = 0;
};

// Opens the reduced window modally over `owner` and restores the model that was current before
// (the session store's model and the feature model), so the full window goes on with its own.
void ShowSetTool2Modal(QWidget* owner);
