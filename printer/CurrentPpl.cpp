/*
 * Guards the shared language text: assignment and reading take the same lock, and readers get a
 * copy.
 */
#include "printer/CurrentPpl.h"

TCurrentPpl gCurrentPpl;

TCurrentPpl& TCurrentPpl::operator=(const QString& language) {
  const std::lock_guard<std::mutex> hold(lock_);
  language_ = language;
  return *this;
}

QString TCurrentPpl::value() const {
  const std::lock_guard<std::mutex> hold(lock_);
  return language_;
}
