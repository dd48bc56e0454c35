#pragma once
// The port calls of the text and key senders, in one place: each forwards to the port layer and
// stores the library result in gLastPortResult. Internal to mdlTextCmd and mdlKeyCmd.
#include <QByteArray>
#include <cstdint>
#include <functional>
#include <initializer_list>

#include "printer/ReplyEnd.h"

int32_t CmdWrite(const QByteArray& frame);
// One plain read of up to wanted bytes into the start of buf (never past buf's size).
int32_t CmdRead(QByteArray& buf, int wanted, int& count);
// One read-until-end into buf: arguments 2 and 4 are 0, the buffer-size argument is buf's size and
// the reply limit is held to it, so the library never writes past the buffer. `end`: how the reply
// is known to be over (a scripted device below ignores it).
int32_t CmdReadEof(QByteArray& buf, int limit, int& count, ReplyEnd end);
// The same for a reply of a known size: whole once it holds wholeAt bytes and nothing follows within
// the link's short gap (SdkPortReadSized); the scripted device below reads it as any EOF read.
int32_t CmdReadSized(QByteArray& buf, int wholeAt, int limit, int& count);
bool CmdEnsurePortOpen();
void CmdClosePortQuiet();
// The pause between a command's write and its reply, by port kind.
void CmdWaitAfterWrite();
// The key layer's own open and close of gCurrentPortText (they leave gPortOpenFlag alone).
int32_t CmdPortOpenCurrent();
void CmdPortCloseAndDestroy();
// The key layer's open-port box: gTxt_Err_OpenPort + ":" + the code.
void CmdShowOpenPortError(int32_t code);
// The one box of a refused input: a name, value or argument that holds CR, LF or NUL.
// (A value holding a double quote gets a box of its own, "_Err_CmdValueQuote".)
void CmdShowInputError(const QByteArray& name);
// The senders' one input check: true (after its box) when the name or a piece is not clean or a
// piece holds a double quote, and then nothing may be sent.
// names: further name pieces (vocabulary names carry their own quotes), checked like the name.
bool CmdRefused(const QByteArray& name, std::initializer_list<QByteArray> pieces = {},
                std::initializer_list<QByteArray> names = {});

// Test seam: replaces the library's write and reads with a scripted device, so that replies the real
// library never gives (bytes together with a read error) can be played. Empty members: the port.
struct CmdPortIo {
  std::function<int32_t(const QByteArray& bytes)> write;
  std::function<int32_t(char* buffer, int wanted, int& count)> read;
  std::function<int32_t(char* buffer, int limit, int& count)> readEof;
};
// Returns the previous seam. Thread-safe.
CmdPortIo SetCmdPortIo(CmdPortIo io);
