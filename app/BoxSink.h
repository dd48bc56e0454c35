#pragma once
// Every message box, question, input box and file dialog of the program goes through one sink so
// that tests can record what was shown and answer it. The user-interface library installs the real
// Qt dialogs as the default (app/ui/BoxDialogs.h); without it a box answers its default button.
#include <QString>
#include <QStringList>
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
