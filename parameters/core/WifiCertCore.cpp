#include "parameters/core/WifiCertCore.h"

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstring>
#include <optional>

#include "app/BoxSink.h"
#include "app/GuardedCall.h"
#include "app/LangFormat.h"
#include "app/LangMessages.h"
#include "app/LangRoutines.h"
#include "app/mdlFunction.h"
#include "app/mdlGlobalVar.h"
#include "platform/AnsiCodePage.h"
#include "printer/ModelLists.h"
#include "printer/PortOwner.h"
#include "printer/mdlDevPrt.h"
#include "printer/mdlKeyCmd.h"
#include "printer/mdlPort.h"
#include "printer/mdlTextCmd.h"

namespace wificert {

namespace {

// Models that keep their parameters in a zone: unlocked before a factory write, saved after.
// The name the bundle takes in the working folder, so that no user path reaches the tool.
const QString kBundleCopyName = QStringLiteral("bundle.p12");
const QString kTool = QStringLiteral("openssl");
// Lines of the tool's error text shown to the user; the rest is its call stack.
constexpr int kToolErrorLines = 3;

ToolRunObserver& Observer() {
  static ToolRunObserver observer;
  return observer;
}

int& TimeoutMs() {
  static int ms = 30000;
  return ms;
}

void Info(const QString& text) {
  BoxRequest r;
  r.kind = BoxKind::Info;
  r.title = gTxt_MSG_Title_Message;
  r.text = text;
  ShowBox(r);
}

// Overwrites the bytes in place before they are released: key material must not linger in freed
// heap memory.
void Wipe(QByteArray& bytes) {
  if (!bytes.isEmpty()) std::fill(bytes.begin(), bytes.end(), '\0');
  bytes.clear();
}

// Opens the shared port when it is closed and closes it again at the end, so that an action leaves
// the port as it found it on every path.
class PortUse {
 public:
  PortUse() : wasOpen_(gPortOpenFlag.load() != 0) {}
  ~PortUse() {
    if (session_) session_->CloseQuiet();
  }
  bool Open() {
    // Under another run the port that is open is the run's: the busy message, and nothing more (no
    // write error after it, no fields shown as if read).
    if (RefuseWhenPrinterBusy()) return false;
    if (wasOpen_) return true;
    if (!session_) session_.emplace();
    return session_->ok();
  }

 private:
  bool wasOpen_;
  std::optional<TPortSession> session_;
};

bool InZoneList(const QString& model) {
  return IsModelInList(model, FirstFamilyWithEmptyModels) || gCmdGeneration == 1;
}

}  // namespace

QByteArray ExtractPemBlock(const QByteArray& data, const QByteArray& begin, const QByteArray& end) {
  static const QByteArray kDashes("---");
  const qsizetype first = data.indexOf(kDashes);
  if (first < 0 || begin.isEmpty() || end.isEmpty()) return {};
  if (data.mid(first, begin.size()) != begin) return {};
  const qsizetype after = first + begin.size();
  const qsizetype second = data.indexOf(kDashes, after);
  if (second < 0) return {};
  if (data.mid(second, end.size()) != end) return {};
  return data.mid(first, second + end.size() - first);
}

bool PemMarkersForFile(const QString& path, QByteArray& begin, QByteArray& end) {
  const QString name = QFileInfo(path).fileName();
  const auto set = [&](const char* b, const char* e) {
    begin = b;
    end = e;
    return true;
  };
  if (name.contains(QLatin1String("ClientCert"))) return set(kCertBegin, kCertEnd);
  if (name.contains(QLatin1String("Clientkey"))) return set(kKeyBegin, kKeyEnd);
  if (name.contains(QLatin1String("RootCA"))) return set(kCertBegin, kCertEnd);
  begin.clear();
  end.clear();
  return false;
}

QByteArray CmdNameForFile(const QString& fileName) {
  if (fileName == QLatin1String(kClientCertFile)) return kCmd_wifi_client_cert;
  if (fileName == QLatin1String(kClientKeyFile)) return kCmd_wifi_client_key;
  if (fileName == QLatin1String(kRootCaFile)) return kCmd_wifi_root_ca;
  return {};
}

bool DownloadPemBytes(QByteArray& data, const QString& fileName, const QByteArray& cmdName, bool cutBlock) {
  const auto wipeData = qScopeGuard([&data] { Wipe(data); });
  QString drained;
  DrainInput(drained);
  if (SendDoKeepOpen(cmdName) != kCmdWritten) {
    ShowErrorBox(gTxt_Err_WriteData);
    return false;
  }
  QByteArray block;
  const auto wipeBlock = qScopeGuard([&block] { Wipe(block); });
  if (cutBlock) {
    QByteArray begin, end;
    if (PemMarkersForFile(fileName, begin, end)) block = ExtractPemBlock(data, begin, end);
    if (block.isEmpty()) {
      ShowErrorBox(gTxt_Err_WriteData + QStringLiteral("[0]"));
      return false;
    }
  } else {
    block = data;
  }
  const int32_t written = SdkPortWrite(block);
  gLastPortResult = written;
  if (written != 0) {
    ShowErrorBox(gTxt_Err_WriteData + QStringLiteral("[1]"));
    return false;
  }
  QString answer;
  for (int i = 0; i < kAnswerReads && answer != QLatin1String("OK"); ++i) {
    char buffer[kAnswerReadSize] = {};
    uint32_t count = 0;
    gLastPortResult = SdkPortRead(buffer, kAnswerReadSize, count);
    for (uint32_t k = 0; k < count && k < sizeof buffer; ++k)
      if (buffer[k] != 0) answer += QChar(static_cast<char16_t>(static_cast<uint8_t>(buffer[k])));
  }
  if (answer != QLatin1String("OK")) {
    ShowErrorBox(gTxt_Err_ReadData);
    return false;
  }
  return true;
}

bool DownloadPemFile(const QString& path, const QByteArray& cmdName, bool cutBlock) {
  QByteArray data;
  try {
    data = ReadFileBytes(path);
  } catch (const std::exception& e) {
    ShowErrorBox(QString::fromLocal8Bit(e.what()));
    return false;
  }
  PortUse port;
  if (!port.Open()) {
    Wipe(data);
    return false;
  }
  return DownloadPemBytes(data, QFileInfo(path).fileName(), cmdName, cutBlock);
}

void PemSet::Wipe() {
  wificert::Wipe(clientCert);
  wificert::Wipe(clientKey);
  wificert::Wipe(rootCa);
}

bool DownloadPemSet(PemSet& set) {
  const auto wipe = qScopeGuard([&set] { set.Wipe(); });
  PortUse port;
  if (!port.Open()) return false;
  const struct {
    QByteArray* bytes;
    const char* file;
  } parts[] = {
      {&set.clientCert, kClientCertFile}, {&set.clientKey, kClientKeyFile}, {&set.rootCa, kRootCaFile}};
  for (const auto& p : parts) {
    const QString file = QString::fromLatin1(p.file);
    if (!DownloadPemBytes(*p.bytes, file, CmdNameForFile(file), true)) return false;
  }
  Info(gTxt_DownloadSuccess);
  return true;
}

// ---- The split ----

ToolRunObserver SetToolRunObserver(ToolRunObserver observer) {
  std::swap(Observer(), observer);
  return observer;
}

int SetToolTimeoutMs(int ms) {
  std::swap(TimeoutMs(), ms);
  return ms;
}

TPkcs12Split::TPkcs12Split(QObject* parent) : QObject(parent), timer_(new QTimer(this)) {
  timer_->setSingleShot(true);
  ConnectGuarded(timer_, &QTimer::timeout, this, "Form28.RunAndWait", [this] { TimedOut(); });
}

TPkcs12Split::~TPkcs12Split() {
  if (process_) {
    process_->disconnect(this);
    process_->kill();
    process_->waitForFinished(1000);
  }
  Wipe(password_);
  parts_.Wipe();
}

bool TPkcs12Split::Start(const QString& bundlePath, const QString& password, QString& message) {
  message.clear();
  if (running_) return false;
  folder_ = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/gemesok-cert-XXXXXX"));
  if (!folder_->isValid()) {
    message = folder_->errorString();
    folder_.reset();
    return false;
  }
  const QString folder = folder_->path();
  // QTemporaryDir makes the folder owner-only already; say so explicitly, since the key passes
  // through nothing else here but the copy of the bundle lies in it.
  QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  try {
    const QByteArray bundle = ReadFileBytes(bundlePath);
    QFile copy(folder + QLatin1Char('/') + kBundleCopyName);
    if (!copy.open(QIODevice::WriteOnly | QIODevice::NewOnly) || copy.write(bundle) != bundle.size())
      throw EInOutError(copy.errorString().toLocal8Bit().toStdString());
    copy.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  } catch (const std::exception& e) {
    message = QString::fromLocal8Bit(e.what());
    folder_.reset();
    return false;
  }
  password_ = password.toUtf8();
  parts_.Wipe();
  step_ = 0;
  legacy_ = false;
  running_ = true;
  RunNext();
  return true;
}

void TPkcs12Split::RunNext() {
  // The key first: a wrong password shows there, before anything else is asked of the tool.
  static const QStringList kSelect[] = {
      {QStringLiteral("-nocerts")},
      {QStringLiteral("-clcerts"), QStringLiteral("-nokeys")},
      {QStringLiteral("-cacerts"), QStringLiteral("-nokeys")},
  };
  QStringList args{QStringLiteral("pkcs12"), QStringLiteral("-in"),     kBundleCopyName,
                   QStringLiteral("-nodes"), QStringLiteral("-passin"), QStringLiteral("stdin")};
  args << kSelect[step_];
  if (legacy_) args << QStringLiteral("-legacy");
  auto* p = new QProcess(this);
  process_ = p;
  p->setWorkingDirectory(folder_->path());
  p->setProgram(kTool);
  p->setArguments(args);
  p->setProcessChannelMode(QProcess::SeparateChannels);
  ConnectGuarded(p, &QProcess::finished, this, "Form28.RunAndWait",
                 [this](int code, QProcess::ExitStatus status) { RunEnded(code, status); });
  ConnectGuarded(p, &QProcess::errorOccurred, this, "Form28.RunAndWait",
                 [this](QProcess::ProcessError e) { RunFailed(e); });
  if (Observer()) Observer()({kTool, args, folder_->path()});
  timer_->start(TimeoutMs());
  p->start(QIODevice::ReadWrite);
  if (!process_) return;  // the start failed and the split has ended
  // The tool reads the password as the first line of its input.
  p->write(password_ + '\n');
  p->closeWriteChannel();
}

void TPkcs12Split::RunEnded(int exitCode, QProcess::ExitStatus status) {
  if (!process_ || !running_) return;
  timer_->stop();
  QByteArray out = process_->readAllStandardOutput();
  const QString err = QString::fromLocal8Bit(process_->readAllStandardError());
  process_->deleteLater();
  process_ = nullptr;
  if (status != QProcess::NormalExit || exitCode != 0) {
    Wipe(out);
    // A bundle of an older exporter is protected by algorithms the tool keeps apart: the same
    // step once more with them.
    if (status == QProcess::NormalExit && !legacy_ &&
        err.contains(QLatin1String("unsupported"), Qt::CaseInsensitive)) {
      legacy_ = true;
      RunNext();
      return;
    }
    QStringList lines = err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    lines = lines.mid(0, kToolErrorLines);
    QString text = LangFileText("certificateTip3");
    if (!lines.isEmpty()) text += QLatin1Char('\n') + lines.join(QLatin1Char('\n')).trimmed();
    Finish(false, text);
    return;
  }
  QByteArray* target[] = {&parts_.clientKey, &parts_.clientCert, &parts_.rootCa};
  *target[step_] = out;
  Wipe(out);
  if (step_ == 0 && parts_.clientKey.isEmpty()) {
    Finish(false, LangFileText("certificateTip3"));
    return;
  }
  if (++step_ < 3) {
    RunNext();
    return;
  }
  Finish(true, QString());
}

void TPkcs12Split::RunFailed(QProcess::ProcessError error) {
  if (!process_ || !running_) return;
  // A crash or a failed write is followed by finished(), which reports it; only a tool that never
  // started ends here.
  if (error != QProcess::FailedToStart) return;
  timer_->stop();
  process_->deleteLater();
  process_ = nullptr;
  Finish(false, LangFileText("Lang_Cert_ToolMissing"));
}

void TPkcs12Split::TimedOut() {
  if (!process_ || !running_) return;
  process_->disconnect(this);
  process_->kill();
  process_->waitForFinished(1000);
  process_->deleteLater();
  process_ = nullptr;
  Finish(false, FormatLangText(LangFileText("Lang_Cert_ToolTimeout"),
                               {QString::number((TimeoutMs() + 999) / 1000)}));
}

void TPkcs12Split::Finish(bool ok, const QString& message) {
  running_ = false;
  Wipe(password_);
  // The working folder goes on every path; the user's own bundle was never in it.
  folder_.reset();
  if (!ok) parts_.Wipe();
  // Always from the event loop: a tool that cannot start ends the split inside Start(), before its
  // caller is done.
  QMetaObject::invokeMethod(
      this, [this, ok, message] { emit finished(ok, message); }, Qt::QueuedConnection);
}

// ---- Server settings ----

bool ReadServerSettings(ServerSettings& s) {
  PortUse port;
  if (!port.Open()) return false;
  QString drained;
  DrainInput(drained);
  const auto access = static_cast<uint8_t>(gAccessLevel);
  uint8_t ok = 0;
  if (s.securityMode == 1) {
    GetKeyText(kKeyTypeText, ok, false, access, kKeyDomain, kServerTextSize, s.domain);
  } else {
    GetKeyText(kKeyTypeText, ok, false, access, kKeyUser, kServerTextSize, s.user);
    GetKeyText(kKeyTypeText, ok, false, access, kKeyPassword, kServerTextSize, s.password);
  }
  return true;
}

bool WriteServerSettings(const ServerSettings& s, const QString& model, const QString& userCaption,
                         const QString& passwordCaption, const QString& domainCaption) {
  const bool peap = s.securityMode == 2;
  if (peap) {
    if (s.user.trimmed().isEmpty()) {
      ShowErrorBox(LangFileText("usernameEmptyTip"));
      return false;
    }
    if (s.password.trimmed().isEmpty()) {
      ShowErrorBox(LangFileText("passwordEmptyTip"));
      return false;
    }
  } else if (s.domain.trimmed().isEmpty()) {
    ShowErrorBox(LangFileText("domianEmptyTip"));
    return false;
  }
  // A longer text would be cut to 32 bytes on the wire and the printer would keep a different name
  // or password than the one typed: refused instead.
  const struct {
    uint16_t key;
    QString text;
    QString caption;
  } texts[] = {{kKeyUser, peap ? s.user : QString(), userCaption},
               {kKeyPassword, peap ? s.password : QString(), passwordCaption},
               {kKeyDomain, peap ? QString() : s.domain, domainCaption}};
  for (const auto& t : texts)
    if (plat::ToAnsi(t.text).size() > kServerTextSize) {
      ShowErrorBox(
          FormatLangText(LangFileText("Lang_Cert_TooLong"), {t.caption, QString::number(kServerTextSize)}));
      return false;
    }
  PortUse port;
  if (!port.Open()) return false;
  const auto access = static_cast<uint8_t>(gAccessLevel);
  const bool zone = InZoneList(model);
  bool written = true;
  if (zone && gAccessLevel == 0) written = SendDoKeepOpen(kKeyDo_unlock_para) == kCmdWritten;
  uint8_t ok = 0;
  for (const auto& t : texts)
    if (written && !t.text.trimmed().isEmpty())
      written = SetKeyText(kKeyTypeText, ok, false, access, t.key, t.text, false, kServerTextSize) == 0;
  if (written)
    written =
        SetKeyByte(kKeyTypeByte, ok, false, access, kKeySecurity, static_cast<uint8_t>(s.securityMode)) == 0;
  if (written && zone) written = SendDoKeepOpen(kKeyDo_save_param_zone) == kCmdWritten;
  if (!written) {
    ShowErrorBox(gTxt_Err_WriteData);
    return false;
  }
  Info(gTxt_msgSSC);
  return true;
}

}  // namespace wificert
