#pragma once
// The one replaceable hook of the program: an object behind an interface that a later unit, or a
// test, installs in place of the default one. Installing null puts the default back; the object it
// replaces is handed back, so that a test can restore it.
//
//   TModelControls& ModelControls() { return Replaceable<TModelControls>::Current(); }
#include <memory>

template <class Interface>
class Replaceable {
 public:
  // The object in use (the default, Interface itself, until one is installed).
  static Interface& Current() { return *Slot(); }
  static std::unique_ptr<Interface> Install(std::unique_ptr<Interface> object) {
    std::unique_ptr<Interface> previous = std::move(Slot());
    Slot() = object ? std::move(object) : std::make_unique<Interface>();
    return previous;
  }

 private:
  static std::unique_ptr<Interface>& Slot() {
    static std::unique_ptr<Interface> slot = std::make_unique<Interface>();
    return slot;
  }
};
