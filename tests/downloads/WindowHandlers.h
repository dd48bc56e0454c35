#pragma once
// What the handler tables share when they enumerate the window's controls: one name per control
// (its object name, with "#2", "#3" for the later ones of the same name) and a combo's change as a
// user makes it (another item, then back to the one it had).
#include <QComboBox>
#include <QObject>
#include <QPointer>
#include <functional>
#include <map>
#include <string>

namespace xferwin {

class UniqueNames {
 public:
  std::string operator()(const QObject* o) {
    std::string n = o->objectName().toStdString();
    const int k = seen_[n]++;
    return k == 0 ? n : n + "#" + std::to_string(k + 1);
  }

 private:
  std::map<std::string, int> seen_;
};

// The combo moved to another item and back, each as a user's choice (activated); nothing once the
// combo is gone.
inline std::function<void()> ChooseAnotherAndBack(QComboBox* combo) {
  return [p = QPointer<QComboBox>(combo)] {
    if (!p) return;
    const int was = p->currentIndex();
    const int other = was == 0 ? 1 : 0;
    p->setCurrentIndex(other);
    if (p) emit p->activated(other);
    if (p && p->currentIndex() != was) {
      p->setCurrentIndex(was);
      if (p) emit p->activated(was);
    }
  };
}

}  // namespace xferwin
