#pragma once
// The printer port library: a C-callable library with the exports the program's port layer calls.
// A printer object owns at most one open port, named by a port descriptor:
//   "NET,a.b.c.d[,port]"                 TCP (port 9100 when left out)
//   "COMn,baud[,parity][,data][,stop][,flow]"  serial line (termios); "COM,BAUDRATE_9600" is the
//                                          first serial port at 9600 baud
//   "LPT1".."LPT4"                       parallel port /dev/lp0../dev/lp3
//   "USB" | "USB,<entry>"                the first USB printer, or the one whose USB-list entry is
//                                          given, found again by vendor, product and serial number
// No device path is ever taken from a descriptor: COMn names a device through the mapping file
// "SerialPorts.ini" beside the program or the environment (see PortConfig.h), else /dev/ttyS(n-1).
//
// Every export returns 0 on success and one of the PORTLIB_E_ codes below on failure (never 5, never
// -6: the port layer gives those their own meanings). Every export is safe from any thread; calls on
// one printer object run one at a time. The exports that may wait on the device (the destroy, open,
// close, write and reads) run through the blocking seam (platform/blocking/Blocking.h).
#include <stdint.h>
#ifdef __cplusplus
extern "C" {
#else
#include <uchar.h>
#endif

typedef intptr_t PrtHandle;  // 0 is never a valid printer object

enum PortLibResult {
  PORTLIB_OK = 0,
  PORTLIB_E_BAD_HANDLE = 1001,       // no such printer object (never created, or destroyed)
  PORTLIB_E_BAD_ARGUMENT = 1002,     // a null pointer or a negative size
  PORTLIB_E_BAD_DESCRIPTOR = 1003,   // the descriptor's form is wrong (empty item, bad number, ...)
  PORTLIB_E_UNKNOWN_PORT = 1004,     // a port name that names no port kind ("FOO", "LPT7", "COM0")
  PORTLIB_E_NO_DEVICE = 1005,        // the device is not there (no such node, printer unplugged)
  PORTLIB_E_ACCESS = 1006,           // no permission to open the device
  PORTLIB_E_BUSY = 1007,             // another program holds the device
  PORTLIB_E_REFUSED = 1008,          // TCP: the printer refused the connection
  PORTLIB_E_CONNECT_TIMEOUT = 1009,  // TCP: no answer within the connect time-out
  PORTLIB_E_UNREACHABLE = 1010,      // TCP: no route to the address
  PORTLIB_E_PORT_SETUP = 1011,       // the device opened but could not be set up (not a serial line, ...)
  PORTLIB_E_OPEN = 1012,             // any other open failure
  PORTLIB_E_NOT_OPEN = 1013,         // write or read without an open port
  PORTLIB_E_WRITE = 1014,            // the write failed
  PORTLIB_E_WRITE_TIMEOUT = 1015,    // the printer took no data for the whole write time-out
  PORTLIB_E_READ = 1016,             // the read failed
  PORTLIB_E_DISCONNECTED = 1017,     // the printer closed the connection or went away
  PORTLIB_E_NO_MEMORY = 1018,
  PORTLIB_E_CANCELLED = 1019,        // not run: the operation that made the call is being stopped
};

// Creates a printer object; *handle receives it. The model text is kept, not interpreted.
int32_t PrinterCreator(PrtHandle* handle, const char16_t* model);
// Closes the object's port, frees it and sets *handle to 0.
int32_t PrinterDestroy(PrtHandle* handle);
// Opens the port the descriptor names. With the same descriptor on an open port the connection is
// kept; with another one the old port is closed first (and stays closed when the new open fails).
int32_t PortOpen(PrtHandle handle, const char16_t* descriptor);
// Closes the port; a closed port gives 0.
int32_t PortClose(PrtHandle handle);
// Sends all bytes; fails when the printer takes nothing for the whole write time-out.
int32_t WriteData(PrtHandle handle, const uint8_t* data, uint32_t count);
// Returns as soon as `wanted` bytes arrived, else after the read time-out with what came (*count).
int32_t ReadData(PrtHandle handle, uint8_t* buffer, uint32_t wanted, uint32_t* count);
// Reads one reply: waits for its first byte up to the read time-out, then reads until the line stays
// quiet for the quiet gap or `replyLimit` bytes came. Never writes more than replyLimit bytes, so
// the caller keeps replyLimit within its buffer. `start` and `flags` are not used (callers pass 0);
// `sizeLow`, the low byte of the caller's buffer size, is not needed either.
int32_t ReadDataEOF(PrtHandle handle, uint8_t* buffer, int32_t start, int32_t replyLimit, uint8_t flags,
                    uint8_t sizeLow, uint32_t* count);
// Not one of the classic exports: reads a reply of one line, with ReadDataEOF's arguments. As
// ReadDataEOF, except that a reply that has reached a line end (its last byte so far is LF, after
// CR or alone) is whole as soon as no further byte follows within the link's short gap: a few ms on
// TCP, USB and LPT, a few character times on a serial line (GEMESOK_PORT_LINE_END_MS sets it). A
// reply without its line end still ends after the quiet gap. Not for replies that may come in
// several lines: a pause after one of their lines would end them early.
int32_t ReadDataEOL(PrtHandle handle, uint8_t* buffer, int32_t start, int32_t replyLimit, uint8_t flags,
                    uint8_t sizeLow, uint32_t* count);
// Not one of the classic exports: reads a reply of a known size (a key frame's value), with
// ReadDataEOF's reply limit. As ReadDataEOF, except that once it holds exactly `wholeAt` bytes it is
// whole as soon as no further byte follows within the link's short gap; a shorter reply, or one that
// runs past wholeAt, ends after the quiet gap. wholeAt 0: as ReadDataEOF.
int32_t ReadDataSized(PrtHandle handle, uint8_t* buffer, uint32_t wholeAt, int32_t replyLimit,
                      uint32_t* count);
// Not one of the classic exports: reads only what has already arrived, for draining stale input.
// It does not wait for a first byte; once bytes come it goes on while more follow within the quiet
// gap, so a reply still arriving is taken whole. Ends at `room` bytes. An idle line costs nothing.
int32_t ReadDataPending(PrtHandle handle, uint8_t* buffer, uint32_t room, uint32_t* count);

// Not one of the classic exports: the readable reason of the last failure on this printer object
// ("/dev/usb/lp0 is busy: ..."), as zero-terminated UTF-16 cut to `chars` characters. Empty after a
// success. Returns the result code of that failure (0 when the last call succeeded).
int32_t PortLastErrorText(PrtHandle handle, char16_t* text, uint32_t chars);

#ifdef __cplusplus
}
#endif
