#pragma once
// What the port library takes from its surroundings: its time-outs, the device folder and the
// serial-port mapping. Everything here comes from the environment or from files beside the program,
// never from a port descriptor.
#include <optional>
#include <string>

namespace portlib {

struct Timeouts {
  // A silent printer costs one read time-out per read, so it stays short.
  int connectMs = 3000;  // GEMESOK_PORT_CONNECT_MS
  int readMs = 500;      // GEMESOK_PORT_READ_MS
  int writeMs = 5000;    // GEMESOK_PORT_WRITE_MS: a write fails after this long without progress
  int quietGapMs = 80;   // GEMESOK_PORT_QUIET_MS: a reply has ended when the line is quiet this long
  // GEMESOK_PORT_LINE_END_MS: a one-line reply (ReadDataEOL) has ended when nothing follows its line
  // end this long, a reply of a known size (ReadDataSized) when nothing follows its last byte.
  // -1: the link's own short gap (Transport::lineEndGapMs).
  int lineEndMs = -1;
};

// The defaults above, each replaced by its environment variable when that holds a number >= 0.
Timeouts LoadTimeouts();

// The folder of the running program (no trailing slash).
std::string ProgramDir();

// "/dev", or GEMESOK_DEV_ROOT for tests that build their own device folder.
std::string DevRoot();

// The device of serial port COMn (n >= 1). GEMESOK_COM_MAP ("COM1=/dev/ttyUSB0;COM2=...") wins over
// the file "SerialPorts.ini" beside the program (lines "COMn=/dev/..."; '#' and ';' start comments);
// a port named in neither is DevRoot()/ttyS(n-1).
std::string ComDevice(int n);
// The lowest-numbered port that the mapping names, else 1: what "the first serial port" means.
int FirstComPort();

}  // namespace portlib
