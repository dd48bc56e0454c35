#pragma once
// Every message box, question, input box and file dialog of the program goes through one sink so
// that tests can record what was shown and answer it. The user-interface library installs the real
// Qt dialogs as the default (app/ui/BoxDialogs.h); without it a box answers its default button.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

enum class BoxKind { Info, Error, Warning, Question, Input, OpenFile, SaveFile, FormMsg };

// Buttons of a box, as bits; the answer is one of them.
enum BoxButton : int {
  BoxNone = 0,
  BoxOk = 1,
  BoxCancel = 2,
  BoxYes = 4,
  BoxNo = 8,
};

struct BoxRequest {
  BoxKind kind = BoxKind::Info;
  QString title;
  QString text;
  int buttons = BoxOk;
  int defaultButton = BoxOk;
  bool onTop = false;
  QString inputDefault;  // Input: the edit's initial text
  QString filter;        // OpenFile / SaveFile
  QString initialDir;    // OpenFile / SaveFile
  int mode = 0;          // FormMsg: 0 or 1 plain message, 3 OK and Cancel
  int height = 0;        // FormMsg: form height and width when not 0 (they become the minimum)
  int width = 0;
};

struct BoxAnswer {
  int button = BoxOk;  // the button pressed
  QString text;        // Input: the text entered; OpenFile / SaveFile: the path, empty when cancelled
};

using BoxSink = std::function<BoxAnswer(const BoxRequest&)>;

// Shows a box through the current sink. Safe from any thread: a call off the UI thread is made on
// the UI thread through a blocking queued call.
BoxAnswer ShowBox(const BoxRequest& request);
// The program's event loop has ended: nobody is left to answer a worker's box, which from now on
// takes its default button without a box (its text goes to the log), also one already on its way.
void EndWorkerBoxes();
// An error box titled with the language's error title ("_MSG_Title_Error"): the one error box of
// the program's own messages.
void ShowErrorBox(const QString& text);
// An information box titled with the language's message title ("_MSG_Title_Message").
void ShowInfoBox(const QString& text);
// Installs a sink (empty: the default); returns the previous one.
BoxSink SetBoxSink(BoxSink sink);
// Installs the default sink used while no sink is installed; returns the previous default.
BoxSink SetDefaultBoxSink(BoxSink sink);

// The program's own message box (BoxKind::FormMsg) through the sink; true when OK was pressed.
bool ShowFormMsgBox(const QString& text, int mode, int height = 0, int width = 0);

// ---- Each failure told once ----
// A press of the user meets a printer that is gone or silent in every step that reaches it (the
// model application, the probe, the open, the queries): the first step to find it tells it, and
// after that box the press shows no further notice (information, warning, error, the plain form
// message); its questions are still asked. On a worker thread every box is shown.

// A box that tells a printer failure: an error box whose text begins with one of the language's
// texts for a port that does not open or a printer that does not answer or take data.
bool IsPrinterFailureBox(const BoxRequest& request);
// A box the press no longer shows once a printer failure was told in it.
bool IsNotice(const BoxRequest& request);
// The press (CurrentPressEpoch) has told the user something already (a notice, shown or held).
bool NoticeToldIn(uint64_t press);

// While one lives on the UI thread, notices wait, in order, and are shown when the last one goes:
// a language switch shows nothing over a window still half in the old language. Questions, input
// and file boxes are asked at once (their answer is needed).
class TNoticesAfter {
 public:
  TNoticesAfter();
  ~TNoticesAfter();
  TNoticesAfter(const TNoticesAfter&) = delete;
  TNoticesAfter& operator=(const TNoticesAfter&) = delete;
};
