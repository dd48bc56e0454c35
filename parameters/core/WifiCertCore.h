#pragma once
// The Wi-Fi enterprise certificates without any widget: cutting PEM blocks, sending a certificate
// or key to the printer (a do command, the raw bytes, the printer's "OK"), splitting a PKCS #12
// bundle with the openssl command-line tool, and the enterprise server settings on the key path.
#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QTemporaryDir;
class QTimer;

namespace wificert {

// RFC 7468 encapsulation boundaries of the two kinds the printer takes.
inline constexpr char kCertBegin[] = "-----BEGIN CERTIFICATE-----";
inline constexpr char kCertEnd[] = "-----END CERTIFICATE-----";
inline constexpr char kKeyBegin[] = "-----BEGIN PRIVATE KEY-----";
inline constexpr char kKeyEnd[] = "-----END PRIVATE KEY-----";

// The three files of a download, with the do command that announces each.
inline constexpr char kClientCertFile[] = "ClientCert.pem";
inline constexpr char kClientKeyFile[] = "Clientkey.pem";
inline constexpr char kRootCaFile[] = "RootCA.pem";

// Reads of the printer's answer after the bytes, and the most each read takes.
inline constexpr int kAnswerReads = 3;
inline constexpr int kAnswerReadSize = 24;

// The server settings: one byte and three texts of 32 bytes in the ANSI code page.
inline constexpr uint16_t kKeySecurity = 159;
inline constexpr uint16_t kKeyUser = 160;
inline constexpr uint16_t kKeyPassword = 125;
inline constexpr uint16_t kKeyDomain = 161;
inline constexpr int kServerTextSize = 32;

// The first block of the data: from the first "---" when the begin marker stands there, through the
// next "---" after it when the end marker stands there (no line break after it); else empty.
QByteArray ExtractPemBlock(const QByteArray& data, const QByteArray& begin, const QByteArray& end);

// Which block a file carries, told by its file name alone (a folder named "ClientCert" says
// nothing): "ClientCert" and "RootCA" a certificate, "Clientkey" the private key, tested in that
// order and with exact case. False when the name holds none of them.
bool PemMarkersForFile(const QString& path, QByteArray& begin, QByteArray& end);

// Sends one file's bytes after the do command of name on the shared port (opened when closed and
// left as found): first the do, then the bytes in one raw write, then up to three reads until the
// answer is "OK". cutBlock: send only the first PEM block that the file name calls for. Shows its
// own error box on failure (gTxt_Err_WriteData, with "[0]" for no block and "[1]" for the raw
// write; gTxt_Err_ReadData for a missing "OK"). The bytes are wiped from memory afterwards.
bool DownloadPemBytes(QByteArray& data, const QString& fileName, const QByteArray& cmdName, bool cutBlock);
// The same with the bytes read from the file (a file that cannot be read: its message, nothing sent).
bool DownloadPemFile(const QString& path, const QByteArray& cmdName, bool cutBlock);

// The three parts of a bundle, in the order they go to the printer.
struct PemSet {
  QByteArray clientCert, clientKey, rootCa;
  void Wipe();
};

// Opens the port (closed again at the end when it opened it), sends the client certificate, the
// key and the root CA, each cut to its first block; stops at the first failure (its box shown).
// The success text once when all three went. The set is wiped.
bool DownloadPemSet(PemSet& set);

// The do command names of the three files ("\"wifi_client_cert\"", ...); empty for another name.
QByteArray CmdNameForFile(const QString& fileName);

// ---- Splitting a PKCS #12 bundle ----

// What the split hands the observer before each run of the tool (tests check that the password is
// in no argument and no file of the working folder, and that the folder is gone afterwards).
struct ToolRun {
  QString program;
  QStringList arguments;
  QString workingFolder;
};
using ToolRunObserver = std::function<void(const ToolRun&)>;
// Installs an observer (empty: none); returns the previous one.
ToolRunObserver SetToolRunObserver(ToolRunObserver observer);
// The tool's time-out per run (default 30 s); returns the previous one. Tests shorten it.
int SetToolTimeoutMs(int ms);

// Splits a bundle into its client certificate, key and CA certificates with three runs of openssl
// (pkcs12 -nodes), one after the other, without blocking the thread: the runs are QProcess children
// with an argument list, no shell. The bundle is copied under a fixed name into a private folder
// (owner-only, removed when the split ends on any path); the password goes to the tool on its
// standard input, never in an argument, the environment or a file; the parts are read from the tool's
// output, so the key never lands on disk. A run that fails, cannot start or outlives the time-out
// (then killed) ends the split with the message to show.
class TPkcs12Split : public QObject {
  Q_OBJECT
 public:
  explicit TPkcs12Split(QObject* parent = nullptr);
  ~TPkcs12Split() override;

  // False, with the message, when the working folder or the copy cannot be made; else the runs start
  // and finished() follows.
  bool Start(const QString& bundlePath, const QString& password, QString& message);
  bool Running() const { return running_; }
  // The parts, valid after a finished(true); the caller wipes them.
  PemSet& Parts() { return parts_; }

 signals:
  // ok false: message says why (the tool's own error text included where it gave one).
  void finished(bool ok, const QString& message);

 private:
  void RunNext();
  void RunEnded(int exitCode, QProcess::ExitStatus status);
  void RunFailed(QProcess::ProcessError error);
  void TimedOut();
  void Finish(bool ok, const QString& message);

  std::unique_ptr<QTemporaryDir> folder_;
  QPointer<QProcess> process_;
  QTimer* timer_ = nullptr;
  QByteArray password_;
  PemSet parts_;
  int step_ = 0;
  // The tool's legacy algorithms are asked for once a bundle of an older exporter needed them.
  bool legacy_ = false;
  bool running_ = false;
};

// ---- Server settings ----

// The security type chosen on the Wi-Fi tab: 1 EAP-TLS (domain), 2 EAP-PEAP (user name, password).
struct ServerSettings {
  int securityMode = 1;
  QString user, password, domain;
};

// Reads the settings of the mode into the texts (domain, or user name and password); the port is
// opened for it and closed again. False after the open-port box when the port cannot be opened.
bool ReadServerSettings(ServerSettings& s);

// Writes the settings of the mode: the fields checked first (empty, or longer than 32 bytes in the
// ANSI code page: the message, nothing written), then unlock_para when the model or generation and
// factory mode ask for it, the non-empty texts, the security byte, and save_param_zone where the
// model or generation keeps parameters in a zone. Shows the settings-written text or the failure.
// userCaption, passwordCaption, domainCaption: the labels the length message names.
bool WriteServerSettings(const ServerSettings& s, const QString& model, const QString& userCaption,
                         const QString& passwordCaption, const QString& domainCaption);

}  // namespace wificert
