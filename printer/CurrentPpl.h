#pragma once
// The printer's command language in use, lower case: "auto", "zpl", "epl", "dpl" or "tspl" (empty
// until a read or a write has told it). The parameter page's language read and write keep it; the
// download pages read it to choose between the printer's own commands and a label language.
#include <QString>
#include <mutex>

class TCurrentPpl {
 public:
  TCurrentPpl& operator=(const QString& language);
  operator QString() const { return value(); }
  QString value() const;
  // Case aside: a text-path read keeps the reply as it came ("DPL").
  bool is(const char* language) const { return value().compare(QLatin1String(language), Qt::CaseInsensitive) == 0; }

 private:
  // The download workers read it while the window may write it.
  mutable std::mutex lock_;
  QString language_;
};
extern TCurrentPpl gCurrentPpl;
