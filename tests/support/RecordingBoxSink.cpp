/*
 * Takes the place of the installed box sink while the object lives: each request is recorded and
 * answered at once, from the queued answers in their order or else with the request's own default
 * button and input text.
 */
#include "support/RecordingBoxSink.h"

#include <deque>
#include <mutex>

struct RecordingBoxSink::State {
  mutable std::mutex lock;
  QList<BoxRequest> boxes;
  std::deque<BoxAnswer> answers;
};

RecordingBoxSink::RecordingBoxSink() : state_(new State) {
  State* s = state_;
  previous_ = SetBoxSink([s](const BoxRequest& r) {
    std::lock_guard<std::mutex> g(s->lock);
    s->boxes.append(r);
    if (!s->answers.empty()) {
      BoxAnswer a = s->answers.front();
      s->answers.pop_front();
      return a;
    }
    BoxAnswer a;
    a.button = r.defaultButton;
    if (r.kind == BoxKind::Input) a.text = r.inputDefault;
    return a;
  });
}

RecordingBoxSink::~RecordingBoxSink() {
  // The installed function holds a bare pointer to the state, so it is replaced before the state
  // is deleted.
  SetBoxSink(previous_);
  delete state_;
}

void RecordingBoxSink::queueAnswer(BoxAnswer answer) {
  std::lock_guard<std::mutex> g(state_->lock);
  state_->answers.push_back(std::move(answer));
}

QList<BoxRequest> RecordingBoxSink::boxes() const {
  std::lock_guard<std::mutex> g(state_->lock);
  return state_->boxes;
}

void RecordingBoxSink::clear() {
  std::lock_guard<std::mutex> g(state_->lock);
  state_->boxes.clear();
  state_->answers.clear();
}
