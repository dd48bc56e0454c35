#pragma once
// Test double of the box sink (app/BoxSink.h): records every box and answers from a queue, else
// with the box's default button (an input box with its initial text). Installs itself for its
// lifetime and puts the previous sink back on exit.
#include <QList>

#include "app/BoxSink.h"

class RecordingBoxSink {
 public:
  RecordingBoxSink();
  ~RecordingBoxSink();
  RecordingBoxSink(const RecordingBoxSink&) = delete;
  RecordingBoxSink& operator=(const RecordingBoxSink&) = delete;
  void queueAnswer(BoxAnswer answer);
  QList<BoxRequest> boxes() const;
  void clear();

 private:
  struct State;
  State* state_;
  BoxSink previous_;
};
