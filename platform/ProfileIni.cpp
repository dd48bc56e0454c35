#include "platform/ProfileIni.h"

#include <QFile>
#include <QHash>
#include <QSaveFile>
#include <mutex>
#include <optional>

#include "platform/AnsiCodePage.h"

// Our own small parser rather than SimpleIni: SimpleIni re-serialises the whole file on save ("k = v",
// LF line ends, blank lines between sections) and drops comments after the last key, which breaks the
// "one value changes, everything else stays" rule that hand-edited settings files rely on.

namespace plat {
namespace {

enum class Encoding { Utf16Le, Utf8Bom, Ansi };

struct Line {
  enum Kind { Other, Section, Key } kind = Other;
  QString text;   // the line as it stands in the file
  QString name;   // section or key name, trimmed
  QString value;  // key value, trimmed
};

struct Document {
  bool exists = false;
  Encoding encoding = Encoding::Utf8Bom;
  QString eol = QStringLiteral("\r\n");
  bool finalEol = true;
  QList<Line> lines;
};

// Each call reads and writes the whole file; one process-wide lock keeps two threads of ours from
// interleaving a read-modify-write of the same file.
std::recursive_mutex& FileLock() {
  static std::recursive_mutex m;
  return m;
}

Line ParseLine(const QString& text) {
  Line l;
  l.text = text;
  const QString t = text.trimmed();
  if (t.startsWith('[')) {
    int close = t.indexOf(']');
    l.kind = Line::Section;
    l.name = (close < 0 ? t.mid(1) : t.mid(1, close - 1)).trimmed();
    return l;
  }
  if (t.startsWith(';')) return l;
  int eq = t.indexOf('=');
  if (eq <= 0) return l;
  l.kind = Line::Key;
  l.name = t.left(eq).trimmed();
  l.value = t.mid(eq + 1).trimmed();
  if (l.name.isEmpty()) l.kind = Line::Other;
  return l;
}

QString Decode(const QByteArray& raw, Encoding* enc) {
  if (raw.size() >= 2 && static_cast<uchar>(raw[0]) == 0xFF && static_cast<uchar>(raw[1]) == 0xFE) {
    *enc = Encoding::Utf16Le;
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(raw.constData() + 2), (raw.size() - 2) / 2);
  }
  if (raw.startsWith("\xEF\xBB\xBF")) {
    *enc = Encoding::Utf8Bom;
    return QString::fromUtf8(raw.mid(3));
  }
  *enc = Encoding::Ansi;
  return FromAnsi(raw);
}

QByteArray Encode(const QString& text, Encoding enc) {
  switch (enc) {
    case Encoding::Utf16Le: {
      QByteArray out("\xFF\xFE", 2);
      out.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
      return out;
    }
    case Encoding::Utf8Bom:
      return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    case Encoding::Ansi:
      break;
  }
  return ToAnsi(text);
}

Document Load(const QString& file) {
  Document doc;
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return doc;
  doc.exists = true;
  const QString text = Decode(f.readAll(), &doc.encoding);
  f.close();
  int crlf = text.indexOf(QStringLiteral("\r\n"));
  int lf = text.indexOf('\n');
  if (lf >= 0 && (crlf < 0 || lf < crlf)) doc.eol = QStringLiteral("\n");
  qsizetype start = 0;
  const qsizetype n = text.size();
  while (start < n) {
    qsizetype i = start;
    while (i < n && text[i] != '\r' && text[i] != '\n') ++i;
    doc.lines.append(ParseLine(text.mid(start, i - start)));
    if (i >= n) {
      doc.finalEol = false;
      break;
    }
    if (text[i] == '\r' && i + 1 < n && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  return doc;
}

bool Save(const QString& file, const Document& doc) {
  QString text;
  for (qsizetype i = 0; i < doc.lines.size(); ++i) {
    text += doc.lines[i].text;
    if (i + 1 < doc.lines.size() || doc.finalEol) text += doc.eol;
  }
  // Written beside the file and renamed over it, so a crash never leaves half a settings file.
  QSaveFile f(file);
  f.setDirectWriteFallback(true);
  if (!f.open(QIODevice::WriteOnly)) return false;
  const QByteArray bytes = Encode(text, doc.encoding);
  if (f.write(bytes) != bytes.size()) {
    f.cancelWriting();
    return false;
  }
  return f.commit();
}

bool Same(const QString& a, const QString& b) {
  return a.compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// [first, end) of the first section with that name: the header line and the lines up to the next
// header. first = -1 when there is none.
std::pair<qsizetype, qsizetype> FindSection(const Document& doc, const QString& section) {
  for (qsizetype i = 0; i < doc.lines.size(); ++i) {
    if (doc.lines[i].kind != Line::Section || !Same(doc.lines[i].name, section)) continue;
    qsizetype end = i + 1;
    while (end < doc.lines.size() && doc.lines[end].kind != Line::Section) ++end;
    return {i, end};
  }
  return {-1, -1};
}

qsizetype FindKey(const Document& doc, const QString& section, const QString& key) {
  auto [first, end] = FindSection(doc, section);
  if (first < 0) return -1;
  for (qsizetype i = first + 1; i < end; ++i)
    if (doc.lines[i].kind == Line::Key && Same(doc.lines[i].name, key)) return i;
  return -1;
}

// The value FindKey would find in the document Load would build, looked up line by line: a
// language file is read hundreds of times while a window applies its texts, and a read must not pay
// for a copy of every line. Fed the trimmed lines in order; Done once the answer is known.
class ValueScan {
 public:
  ValueScan(const QString& section, const QString& key) : section_(section.trimmed()), key_(key.trimmed()) {}
  bool inSection() const { return inSection_; }
  bool done() const { return done_; }
  const std::optional<QString>& value() const { return value_; }

  void feed(QStringView t) {
    if (t.startsWith(u'[')) {
      // Only the first section of that name counts.
      if (inSection_) {
        done_ = true;
        return;
      }
      const qsizetype close = t.indexOf(u']');
      const QStringView name = (close < 0 ? t.mid(1) : t.mid(1, close - 1)).trimmed();
      inSection_ = name.compare(section_, Qt::CaseInsensitive) == 0;
    } else if (inSection_ && !t.startsWith(u';')) {
      const qsizetype eq = t.indexOf(u'=');
      if (eq > 0) feedKey(t.left(eq).trimmed(), t.mid(eq + 1));
    }
  }
  // A key line of the section, its name trimmed; the value is trimmed here.
  void feedKey(QStringView name, QStringView value) {
    if (name.isEmpty() || name.compare(key_, Qt::CaseInsensitive) != 0) return;
    value_ = value.trimmed().toString();
    done_ = true;
  }

 private:
  QString section_;
  QString key_;
  bool inSection_ = false;
  bool done_ = false;
  std::optional<QString> value_;
};

// Calls f(begin, end) for every line of data, split as Load splits it.
template <class Data, class F>
void ForEachLine(const Data& data, F&& f) {
  qsizetype start = 0;
  const qsizetype n = data.size();
  while (start < n) {
    qsizetype i = start;
    while (i < n && data[i] != '\r' && data[i] != '\n') ++i;
    if (!f(start, i)) return;
    if (i >= n) return;
    if (data[i] == '\r' && i + 1 < n && data[i + 1] == '\n') ++i;
    start = i + 1;
  }
}

std::optional<QString> ScanText(const QString& text, const QString& section, const QString& key) {
  ValueScan scan(section, key);
  const QStringView all(text);
  ForEachLine(all, [&](qsizetype b, qsizetype e) {
    scan.feed(all.mid(b, e - b).trimmed());
    return !scan.done();
  });
  return scan.value();
}

// The same on the bytes of a UTF-8 file, decoding only what can matter: outside the section only a
// line holding "[" can start it; inside it a key line needs its name decoded, and its value only
// when the name matches. CR, LF, "[", ";" and "=" never occur inside a multi-byte character.
std::optional<QString> ScanUtf8(QByteArrayView bytes, const QString& section, const QString& key) {
  ValueScan scan(section, key);
  ForEachLine(bytes, [&](qsizetype b, qsizetype e) {
    const QByteArrayView line = bytes.sliced(b, e - b);
    const qsizetype bracket = line.indexOf('[');
    const qsizetype eq = line.indexOf('=');
    if (bracket >= 0 && (eq < 0 || bracket < eq)) {
      scan.feed(QString::fromUtf8(line).trimmed());
    } else if (scan.inSection() && eq >= 0) {
      const QString name = QString::fromUtf8(line.first(eq)).trimmed();
      if (!name.startsWith(u';')) scan.feedKey(name, QString::fromUtf8(line.sliced(eq + 1)));
    }
    return !scan.done();
  });
  return scan.value();
}

bool HasLineBreak(const QString& s) {
  return s.contains('\r') || s.contains('\n');
}

// The answers given for the bytes a file held when it was last read. A window applying its texts
// asks one language file a couple of thousand times; scanning it anew each time was a fifth of the
// window's start. The file is still read whole on every call, and a file that differs in any byte
// from the bytes remembered is scanned afresh, so a hand edit is seen by the next read.
struct ReadMemo {
  QByteArray raw;
  QHash<std::pair<QString, QString>, std::optional<QString>> answers;  // by section and key as asked
};

QHash<QString, ReadMemo>& ReadMemos() {
  static QHash<QString, ReadMemo> memos;
  return memos;
}

constexpr qsizetype kMemoFiles = 16;

std::optional<QString> Scan(const QByteArray& raw, const QString& section, const QString& key) {
  if (raw.startsWith("\xEF\xBB\xBF")) return ScanUtf8(QByteArrayView(raw).sliced(3), section, key);
  Encoding encoding = Encoding::Utf8Bom;
  return ScanText(Decode(raw, &encoding), section, key);
}

}  // namespace

QString ReadProfileString(const QString& file, const QString& section, const QString& key,
                          const QString& defaultValue) {
  std::lock_guard<std::recursive_mutex> g(FileLock());
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return defaultValue;
  const QByteArray raw = f.readAll();
  f.close();
  QHash<QString, ReadMemo>& memos = ReadMemos();
  auto memo = memos.find(file);
  if (memo == memos.end() || memo->raw != raw) {
    if (memo == memos.end() && memos.size() >= kMemoFiles) memos.clear();
    memo = memos.insert(file, ReadMemo{raw, {}});
  }
  const std::pair<QString, QString> asked{section, key};
  auto answer = memo->answers.constFind(asked);
  if (answer == memo->answers.cend()) answer = memo->answers.insert(asked, Scan(raw, section, key));
  return answer->value_or(defaultValue);
}

int ReadProfileInt(const QString& file, const QString& section, const QString& key, int defaultValue) {
  const QString v = ReadProfileString(file, section, key);
  if (v.isEmpty()) return defaultValue;
  // Like the Windows call: the leading decimal digits count, anything else reads as 0.
  qsizetype i = 0;
  bool negative = false;
  if (v[0] == '-' || v[0] == '+') {
    negative = v[0] == '-';
    ++i;
  }
  qint64 n = 0;
  for (; i < v.size() && v[i].isDigit() && v[i].unicode() < 128; ++i) {
    n = n * 10 + (v[i].unicode() - '0');
    if (n > 0xFFFFFFFFLL) n &= 0xFFFFFFFFLL;
  }
  return static_cast<int>(static_cast<quint32>(negative ? -n : n));
}

bool WriteProfileString(const QString& file, const QString& section, const QString& key,
                        const QString& value) {
  // A line break would let a value add keys or sections of its own.
  if (section.trimmed().isEmpty() || key.trimmed().isEmpty() || HasLineBreak(section) || HasLineBreak(key) ||
      HasLineBreak(value) || key.contains('=') || key.trimmed().startsWith('[') ||
      key.trimmed().startsWith(';'))
    return false;
  std::lock_guard<std::recursive_mutex> g(FileLock());
  Document doc = Load(file);
  if (!doc.exists && QFile::exists(file)) return false;  // there but unreadable: never overwrite it
  const QString k = key.trimmed();
  auto [first, end] = FindSection(doc, section);
  if (first < 0) {
    doc.lines.append(ParseLine('[' + section.trimmed() + ']'));
    doc.lines.append(ParseLine(k + '=' + value));
    doc.finalEol = true;
    return Save(file, doc);
  }
  qsizetype insertAt = first + 1;
  for (qsizetype i = first + 1; i < end; ++i) {
    const Line& l = doc.lines[i];
    if (l.kind != Line::Key) continue;
    if (Same(l.name, k)) {
      // Keep the key as spelled in the file. A line that already reads so is left as it stands:
      // every save is synced to the disk, and the port probe writes the same values again and again.
      const QString text = l.name + '=' + value;
      if (l.text == text) return true;
      doc.lines[i] = ParseLine(text);
      return Save(file, doc);
    }
    insertAt = i + 1;
  }
  doc.lines.insert(insertAt, ParseLine(k + '=' + value));
  if (insertAt == doc.lines.size() - 1) doc.finalEol = true;
  return Save(file, doc);
}

bool DeleteProfileKey(const QString& file, const QString& section, const QString& key) {
  std::lock_guard<std::recursive_mutex> g(FileLock());
  Document doc = Load(file);
  const qsizetype i = FindKey(doc, section, key);
  if (i < 0) return true;
  doc.lines.removeAt(i);
  return Save(file, doc);
}

bool EraseProfileSection(const QString& file, const QString& section) {
  std::lock_guard<std::recursive_mutex> g(FileLock());
  Document doc = Load(file);
  auto [first, end] = FindSection(doc, section);
  if (first < 0) return true;
  doc.lines.remove(first, end - first);
  return Save(file, doc);
}

QStringList ReadProfileSectionNames(const QString& file) {
  std::lock_guard<std::recursive_mutex> g(FileLock());
  QStringList out;
  for (const Line& l : Load(file).lines)
    if (l.kind == Line::Section) out << l.name;
  return out;
}

QStringList ReadProfileSectionKeys(const QString& file, const QString& section) {
  std::lock_guard<std::recursive_mutex> g(FileLock());
  const Document doc = Load(file);
  auto [first, end] = FindSection(doc, section);
  QStringList out;
  for (qsizetype i = first + 1; first >= 0 && i < end; ++i)
    if (doc.lines[i].kind == Line::Key) out << doc.lines[i].name;
  return out;
}

QStringList ReadProfileSection(const QString& file, const QString& section) {
  std::lock_guard<std::recursive_mutex> g(FileLock());
  const Document doc = Load(file);
  auto [first, end] = FindSection(doc, section);
  QStringList out;
  for (qsizetype i = first + 1; first >= 0 && i < end; ++i)
    if (doc.lines[i].kind == Line::Key) out << doc.lines[i].name + '=' + doc.lines[i].value;
  return out;
}

bool ProfileSectionExists(const QString& file, const QString& section) {
  std::lock_guard<std::recursive_mutex> g(FileLock());
  return FindSection(Load(file), section).first >= 0;
}

bool ProfileKeyExists(const QString& file, const QString& section, const QString& key) {
  std::lock_guard<std::recursive_mutex> g(FileLock());
  return FindKey(Load(file), section, key) >= 0;
}

}  // namespace plat
