// The debug self-test of the command plug-in's own port path.
#include "app/mdlGlobalVar.h"
#include "printer/mdlCmdsDll.h"
#include "printer/mdlKotugiVar.h"

namespace {
// The text command getval "version", as the plug-in's hexadecimal text.
const QString kGetVersionHex =
    QStringLiteral("1b 1c 26 20 56 31 20 67 65 74 76 61 6c 20 22 76 65 72 73 69 6f 6e 22 0d 0a");
constexpr int kVersionReplyBytes = 9;
}  // namespace

QString TKotugiVar::DebugQueryVersion() {
  if (!DebugModeOn()) return QString();
  gCmdsDll.CmdsIsPortOpen();
  int32_t state = 0;
  gCmdsDll.CmdsOpenPort(state);
  const int32_t count = gCmdsDll.CmnGetHexadecimalStrNum(kGetVersionHex);
  QByteArray frame(std::max<int32_t>(count, 0), '\0');
  gCmdsDll.CmnHexadecimalStrToBytes(kGetVersionHex, count, frame);
  gCmdsDll.CmdsWriteData(frame);
  QByteArray reply(kVersionReplyBytes, '\0');
  uint32_t received = 0;
  gCmdsDll.CmdsReadData(reply, received);
  const QString text = gCmdsDll.CmnBytesToStrByCharUntilZero(reply, static_cast<int32_t>(received));
  gCmdsDll.CmdsClosePort(state);
  Log(QStringLiteral("DebugQueryVersion:") + text);
  return text;
}
