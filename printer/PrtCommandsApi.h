#pragma once
// The C interface of the optional command plug-in "PrtDll/PrtCommandsDll.so" beside the program:
// the 38 entry points the program binds by name, and the callbacks it hands the plug-in so that the
// plug-in can reach the printer over the program's own port and report communication events.
//
// Texts are zero-terminated UTF-16. Every text buffer the program passes, in or out, holds
// PRTCMDS_TEXT_CHARS characters unless a size is given below; a plug-in writes at most that many
// characters, the terminating zero included. Pointers and the unused event arguments are
// pointer-sized, so the same interface serves 32- and 64-bit builds.
#include <stdint.h>
#ifdef __cplusplus
extern "C" {
#else
#include <uchar.h>
#endif

typedef char16_t PrtCmdsChar;

enum {
  PRTCMDS_TEXT_CHARS = 255,       // every text buffer, unless stated otherwise
  PRTCMDS_FW_INFO5_CHARS = 1024,  // the fifth output of Cmds_GetPrtFirmwareLastOutputInfo
  PRTCMDS_BLOCK_BYTES = 255,      // the download-handle block of the font-library download
};

// Result codes of the open and close callbacks and of Cmds_OpenPort / Cmds_ClosePort.
enum {
  PRTCMDS_OPEN_NONE = 0,
  PRTCMDS_OPEN_OPENED = 1,
  PRTCMDS_OPEN_FAILED = 2,
  PRTCMDS_OPEN_WAS_OPEN = 3,
  PRTCMDS_CLOSE_NONE = 0,
  PRTCMDS_CLOSE_CLOSED = 1,
  PRTCMDS_CLOSE_FAILED = 2,
  PRTCMDS_CLOSE_WAS_CLOSED = 3,
};

// ---- Callbacks the program registers (each answers 1 for true, 0 for false) ----
typedef uint8_t (*PrtCmdsCbIsPortOpen)(void);
typedef uint8_t (*PrtCmdsCbOpenPort)(int32_t* resultCode);
typedef uint8_t (*PrtCmdsCbClosePort)(int32_t* resultCode);
typedef uint8_t (*PrtCmdsCbWriteData)(const uint8_t* bytes, int32_t count);
typedef uint8_t (*PrtCmdsCbReadData)(uint8_t* buffer, int32_t length, uint32_t* received);
// A communication event: seven byte texts, each given by its bytes and the address of its count
// (in the ANSI code page), the event class (only class 2 is queued), and the addresses of kind,
// subkind and two numbers. The intptr_t arguments carry nothing the program reads. Answers 0.
typedef uint8_t (*PrtCmdsCbCommEvent)(const uint8_t* text1, const int32_t* text1Count, intptr_t unused3,
                                      intptr_t unused4, intptr_t unused5, intptr_t unused6,
                                      int32_t eventClass, const int32_t* kind, const int32_t* subKind,
                                      const int32_t* num1, const int32_t* num2, const uint8_t* text2,
                                      const int32_t* text2Count, intptr_t unused14, const uint8_t* text3,
                                      const int32_t* text3Count, intptr_t unused17, const uint8_t* text4,
                                      const int32_t* text4Count, intptr_t unused20, const uint8_t* text5,
                                      const int32_t* text5Count, intptr_t unused23, const uint8_t* text6,
                                      const int32_t* text6Count, intptr_t unused26, const uint8_t* text7,
                                      const int32_t* text7Count, intptr_t unused29);

// ---- Entry points, in binding order ----
typedef void (*PFN_CmdsInit)(void);
typedef void (*PFN_CmdsUnInit)(void);
typedef int32_t (*PFN_Cmn_GetHexadecimalStrNum)(const PrtCmdsChar* hexText);
typedef void (*PFN_Cmn_HexadecimalStrToBytes)(const PrtCmdsChar* hexText, int32_t byteCount, uint8_t* buffer,
                                              int32_t zero, int32_t bufferLength);
// out holds count + 1 characters.
typedef void (*PFN_Cmn_BytesToStrByCharUntilZero)(const uint8_t* bytes, int32_t start, int32_t count,
                                                  PrtCmdsChar* out);
typedef void (*PFN_Cmds_SetPrinterDefName)(const PrtCmdsChar* shownName);
typedef void (*PFN_Cmds_SetPrinterBasName)(const PrtCmdsChar* canonicalName);
typedef void (*PFN_Cmds_SetToolType)(const PrtCmdsChar* toolType);
typedef void (*PFN_Cmds_SetOemCo)(const PrtCmdsChar* oemCo);
typedef void (*PFN_Cmds_TrySetAppToReady)(void);
typedef uint8_t (*PFN_Cmds_GetAppIsReady)(void);
// Answers 1 when it mapped the name into out.
typedef uint8_t (*PFN_Cmds_TransformPrtName)(const PrtCmdsChar* name, PrtCmdsChar* out);
typedef void (*PFN_Cmds_TransformPrtMapModel)(void);  // bound, never called
typedef void (*PFN_Cmds_SetIsDebug)(int32_t isDebug);
typedef void (*PFN_Cmds_SetBaseDbgPath)(const PrtCmdsChar* logDir);
typedef void (*PFN_Cmds_SetLogFile)(const PrtCmdsChar* logFile);
typedef void (*PFN_Cmds_DoTest)(void);  // bound, never called
// out1: latest firmware version, out2: its download link; out5 holds PRTCMDS_FW_INFO5_CHARS.
typedef uint8_t (*PFN_Cmds_GetPrtFirmwareLastOutputInfo)(const PrtCmdsChar* serviceAddr,
                                                         const PrtCmdsChar* shownModel, PrtCmdsChar* out1,
                                                         PrtCmdsChar* out2, PrtCmdsChar* out3,
                                                         PrtCmdsChar* out4, PrtCmdsChar* out5);
// Answers 1 when the number is granted.
typedef int32_t (*PFN_Cmds_GetPermissionByNo)(const PrtCmdsChar* number, uint8_t* flag, PrtCmdsChar* out);
typedef void (*PFN_Cmds_RegIoIsPortOpen)(PrtCmdsCbIsPortOpen callback);
typedef void (*PFN_Cmds_RegIoOpenPort)(PrtCmdsCbOpenPort callback);
typedef void (*PFN_Cmds_RegIoClosePort)(PrtCmdsCbClosePort callback);
typedef void (*PFN_Cmds_RegIoWriteData)(PrtCmdsCbWriteData callback);
typedef void (*PFN_Cmds_RegIoReadData)(PrtCmdsCbReadData callback);
typedef void (*PFN_Cmds_RegIoReadBuf)(void);      // bound, never called
typedef void (*PFN_Cmds_RegIoReadDataEOF)(void);  // bound, never called
typedef void (*PFN_Cmds_RegIoReadBufEOF)(void);   // bound, never called
typedef int32_t (*PFN_Cmds_IsPortOpen)(void);
typedef int32_t (*PFN_Cmds_OpenPort)(int32_t* state);
typedef int32_t (*PFN_Cmds_ClosePort)(int32_t* state);
typedef int32_t (*PFN_Cmds_WriteData)(const uint8_t* bytes, int32_t count);
typedef int32_t (*PFN_Cmds_ReadData)(uint8_t* buffer, int32_t length, uint32_t* received);
typedef void (*PFN_Cmds_ReadBuf)(void);      // bound, never called
typedef void (*PFN_Cmds_ReadDataEOF)(void);  // bound, never called
typedef void (*PFN_Cmds_ReadBufEOF)(void);   // bound, never called
// block holds PRTCMDS_BLOCK_BYTES bytes; *blockLength receives how many of them the handle takes.
typedef uint8_t (*PFN_Cmds_PrtDown_FontLib_font_download)(const PrtCmdsChar* fontLibPath, PrtCmdsChar* out,
                                                          int32_t* number, uint8_t* block,
                                                          int32_t* blockLength);
typedef uint8_t (*PFN_Cmds_PrtDown_FontLib_font_download__Stop)(const PrtCmdsChar* handle);
typedef void (*PFN_Cmds_RegCommunicationED)(PrtCmdsCbCommEvent callback);

#ifdef __cplusplus
}
#endif
