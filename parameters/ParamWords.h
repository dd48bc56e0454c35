#pragma once
// A text of the current language, as the parameter page's files read it: written once so that
// the lookup changes in one place for all of them.
#include <QString>

#include "app/LangRoutines.h"
#include "app/LangSeam.h"

namespace pwords {

inline QString T(const QString& key) {
  return ReadLangString(gLangFileName, gLangId, key);
}
inline QString T(const char* key) {
  return T(QString::fromLatin1(key));
}

// The same key through the language seam (what the application core reads; empty before the
// language routines are plugged in).
inline QString SeamT(const char* key) {
  return LangText(QString::fromLatin1(key));
}

}  // namespace pwords
