#pragma once
// What the item readers and writers ask of the page they fill: its controls by name, their texts,
// choices and captions, and the follow-up a control runs once a read has set it. The page on the
// main window is one; the core's tests give their own, so no widget is needed to read or write.
//
// Ui may be called from any thread and runs its function on the thread that owns the controls
// (at once when already there). Every other call is made from inside Ui.
#include <QString>
#include <functional>

class QObject;

class TParamSurface {
 public:
  virtual ~TParamSurface() = default;

  virtual void Ui(const std::function<void()>& fn) = 0;

  // The control of that object name; nullptr when the page has none.
  virtual QObject* Control(const QString& name) = 0;
  // A write-enable box of that name is ticked (false when there is none).
  virtual bool BoxTicked(const QString& box) = 0;
  // A label's caption.
  virtual QString Caption(const QObject* label) = 0;
  // An edit's text, or the text of a combo's current item.
  virtual QString Text(const QObject* control) = 0;
  virtual void SetText(QObject* edit, const QString& text) = 0;
  // A combo's current index (-1: none), its item count and its choice.
  virtual int Index(const QObject* combo) = 0;
  virtual int Count(const QObject* combo) = 0;
  virtual void SetIndex(QObject* combo, int index) = 0;
  // Selects the item of that text (with or without regard to case); false, and the choice kept,
  // when there is none.
  virtual bool SelectText(QObject* combo, const QString& text, bool caseBlind) = 0;
  // What the control does once a read has shown a printer value in it (refilling or enabling the
  // controls that depend on it), as when the user picks the value.
  virtual void Follow(const QObject* control) = 0;
  // The control is shown on its tab (whatever tab is current) / takes input.
  virtual bool Shown(const QObject* control) = 0;
  virtual bool Enabled(const QObject* control) = 0;
  // The printer's command-language names and the page's own names for them.
  virtual QString PrinterLangToUiName(const QString& name) = 0;
  virtual QString UiLangToPrinterName(const QString& name) = 0;
};
