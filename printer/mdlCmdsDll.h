#pragma once
// The binding to the optional command plug-in "PrtDll/PrtCommandsDll.so" in the program folder: its
// 38 entry points bound by name, one thin wrapper per entry the program uses, the start-up and
// shutdown sequence, the permission query, and the six callbacks through which the plug-in reaches
// the printer over the program's port layer and reports communication events.
//
// Without the library (or without one of its entries) every wrapper is a no-op that answers false,
// 0 or an empty text. The wrappers are called from the UI thread; the callbacks run on whatever
// thread the plug-in uses.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

#include "printer/PrtCommandsApi.h"

class QLibrary;

// The library beside the program, relative to the program folder.
inline constexpr const char* kCmdsDllRelPath = "PrtDll/PrtCommandsDll.so";
// The permission numbers in use.
inline constexpr const char* kPermNoFirmwareCheck = "8523863384";  // online firmware-version check
inline constexpr const char* kPermNoKeyCommands = "2114478943";    // key commands for every model

// The entry points, one per exported name, in binding order; empty when not bound.
struct TCmdsEntries {
  PFN_CmdsInit CmdsInit = nullptr;
  PFN_CmdsUnInit CmdsUnInit = nullptr;
  PFN_Cmn_GetHexadecimalStrNum Cmn_GetHexadecimalStrNum = nullptr;
  PFN_Cmn_HexadecimalStrToBytes Cmn_HexadecimalStrToBytes = nullptr;
  PFN_Cmn_BytesToStrByCharUntilZero Cmn_BytesToStrByCharUntilZero = nullptr;
  PFN_Cmds_SetPrinterDefName Cmds_SetPrinterDefName = nullptr;
  PFN_Cmds_SetPrinterBasName Cmds_SetPrinterBasName = nullptr;
  PFN_Cmds_SetToolType Cmds_SetToolType = nullptr;
  PFN_Cmds_SetOemCo Cmds_SetOemCo = nullptr;
  PFN_Cmds_TrySetAppToReady Cmds_TrySetAppToReady = nullptr;
  PFN_Cmds_GetAppIsReady Cmds_GetAppIsReady = nullptr;
  PFN_Cmds_TransformPrtName Cmds_TransformPrtName = nullptr;
  PFN_Cmds_TransformPrtMapModel Cmds_TransformPrtMapModel = nullptr;
  PFN_Cmds_SetIsDebug Cmds_SetIsDebug = nullptr;
  PFN_Cmds_SetBaseDbgPath Cmds_SetBaseDbgPath = nullptr;
  PFN_Cmds_SetLogFile Cmds_SetLogFile = nullptr;
  PFN_Cmds_DoTest Cmds_DoTest = nullptr;
  PFN_Cmds_GetPrtFirmwareLastOutputInfo Cmds_GetPrtFirmwareLastOutputInfo = nullptr;
  PFN_Cmds_GetPermissionByNo Cmds_GetPermissionByNo = nullptr;
  PFN_Cmds_RegIoIsPortOpen Cmds_RegIoIsPortOpen = nullptr;
  PFN_Cmds_RegIoOpenPort Cmds_RegIoOpenPort = nullptr;
  PFN_Cmds_RegIoClosePort Cmds_RegIoClosePort = nullptr;
  PFN_Cmds_RegIoWriteData Cmds_RegIoWriteData = nullptr;
  PFN_Cmds_RegIoReadData Cmds_RegIoReadData = nullptr;
  PFN_Cmds_RegIoReadBuf Cmds_RegIoReadBuf = nullptr;
  PFN_Cmds_RegIoReadDataEOF Cmds_RegIoReadDataEOF = nullptr;
  PFN_Cmds_RegIoReadBufEOF Cmds_RegIoReadBufEOF = nullptr;
  PFN_Cmds_IsPortOpen Cmds_IsPortOpen = nullptr;
  PFN_Cmds_OpenPort Cmds_OpenPort = nullptr;
  PFN_Cmds_ClosePort Cmds_ClosePort = nullptr;
  PFN_Cmds_WriteData Cmds_WriteData = nullptr;
  PFN_Cmds_ReadData Cmds_ReadData = nullptr;
  PFN_Cmds_ReadBuf Cmds_ReadBuf = nullptr;
  PFN_Cmds_ReadDataEOF Cmds_ReadDataEOF = nullptr;
  PFN_Cmds_ReadBufEOF Cmds_ReadBufEOF = nullptr;
  PFN_Cmds_PrtDown_FontLib_font_download Cmds_PrtDown_FontLib_font_download = nullptr;
  PFN_Cmds_PrtDown_FontLib_font_download__Stop Cmds_PrtDown_FontLib_font_download__Stop = nullptr;
  PFN_Cmds_RegCommunicationED Cmds_RegCommunicationED = nullptr;
};
// The exported names in binding order (38).
const char* const* CmdsEntryNames(int& count);

// What the start-up sequence tells the plug-in, taken from the global state.
struct TCmdsStartupSettings {
  QString programDir;  // the program folder, with a trailing "/"
  bool debugMode = false;
  QString logDir;       // GetLogDir: the debug-log folder, empty outside debug mode
  QString logFileName;  // GetLogFileName
  QString toolType;
  QString oemCo;
};

class TCmdsDll {
 public:
  TCmdsDll();
  ~TCmdsDll();  // leaves a loaded library loaded (QLibrary does): UninitCmdsDll unloads
  TCmdsDll(const TCmdsDll&) = delete;
  TCmdsDll& operator=(const TCmdsDll&) = delete;

  QString CmdsDllPath;
  std::unique_ptr<QLibrary> CmdsDllModule;  // the loaded library, or none
  TCmdsEntries Entry;

  bool IsLoaded() const;

  // ---- Life cycle ----
  // Sets CmdsDllPath; when the file exists, loads it by its absolute path and binds the entries by
  // name. Also routes MapPrinterName's plug-in transform here.
  void LoadCmdsDll(const QString& programDir);
  // Load, then CmdsInit, debug switch, log folder, log file, edition pair, ready; in debug mode the
  // firmware-check permission is asked once (answer unused). Each step is skipped without its entry.
  void InitCmdsDll(const TCmdsStartupSettings& settings);
  // CmdsUnInit, then FreeCmdsDllLib.
  void UninitCmdsDll();
  // Unloads the library when one was loaded and empties every entry.
  void FreeCmdsDllLib();

  // ---- Queries ----
  // The plug-in's answer for the number (1 = granted); 0 without the plug-in.
  int32_t GetPermissionByNo(const QString& number);

  // ---- Wrappers, one per used entry ----
  void CmdsInit();
  void CmdsUnInit();
  int32_t CmnGetHexadecimalStrNum(const QString& hexText);
  // Fills buffer (its size is the buffer length handed on); nothing without the entry.
  void CmnHexadecimalStrToBytes(const QString& hexText, int32_t byteCount, QByteArray& buffer);
  QString CmnBytesToStrByCharUntilZero(const QByteArray& bytes, int32_t count);
  void CmdsSetPrinterDefName(const QString& shownName);
  void CmdsSetPrinterBasName(const QString& canonicalName);
  void CmdsSetToolType(const QString& toolType);
  void CmdsSetOemCo(const QString& oemCo);
  void CmdsTrySetAppToReady();
  void CmdsGetAppIsReady();
  // True and the new name when the plug-in mapped the name (a name longer than 254 characters is
  // cut to 254 before it is handed on).
  bool CmdsTransformPrtName(const QString& name, QString& newName);
  void CmdsSetIsDebug(int32_t isDebug);
  void CmdsSetBaseDbgPath(const QString& logDir);
  void CmdsSetLogFile(const QString& logFile);
  // ok: the answer is valid; out1 the latest firmware version, out2 its download link.
  uint8_t CmdsGetPrtFirmwareLastOutputInfo(const QString& serviceAddr, const QString& shownModel,
                                           QString& out1, QString& out2, QString& out3, QString& out4,
                                           QString& out5);
  int32_t CmdsGetPermissionByNo(const QString& number, uint8_t& flag, QString& text);
  void CmdsRegIoIsPortOpen(PrtCmdsCbIsPortOpen callback);
  void CmdsRegIoOpenPort(PrtCmdsCbOpenPort callback);
  void CmdsRegIoClosePort(PrtCmdsCbClosePort callback);
  void CmdsRegIoWriteData(PrtCmdsCbWriteData callback);
  void CmdsRegIoReadData(PrtCmdsCbReadData callback);
  int32_t CmdsIsPortOpen();
  int32_t CmdsOpenPort(int32_t& state);   // state preset to PRTCMDS_OPEN_NONE
  int32_t CmdsClosePort(int32_t& state);  // state preset to PRTCMDS_CLOSE_NONE
  int32_t CmdsWriteData(const QByteArray& bytes);
  int32_t CmdsReadData(QByteArray& buffer, uint32_t& received);  // reads up to buffer.size()
  // Starts the plug-in's font-library download; handle: the first blockLength bytes of the block as
  // ANSI text. A block length above 255 is refused (false, empty handle) with an error box.
  uint8_t CmdsPrtDownFontLib(const QString& fontLibPath, QString& text, int32_t& number, QString& handle);
  uint8_t CmdsPrtDownFontLibStop(const QString& handle);
  void CmdsRegCommunicationED(PrtCmdsCbCommEvent callback);

 private:
  void BindEntries();
};

// The one binding of the program.
extern TCmdsDll gCmdsDll;

class TGlobalVar;
// What InitCmdsDll tells the plug-in, from the global state (its GetLogDir creates the log folders
// in debug mode).
TCmdsStartupSettings CmdsStartupSettingsOf(TGlobalVar& globalVar);
// Routes the global state's InitCmdsDll, UninitCmdsDll and GetPermissionByNo to gCmdsDll through
// gStartupHooks, and closes the event gate before the session store is freed. The program calls it
// once, after the other hooks are filled (it wraps FreeKotugiVar).
void InstallCmdsDllHooks();

// The plug-in may post events only while the gate is open: RegisterCmdDllCallbacks opens it, and
// the session store's freeing closes it first (waiting for an event on its way in), so that no
// event reaches a store that is being freed.
void OpenCmdEventGate();
void CloseCmdEventGate();
// Wraps gStartupHooks.FreeKotugiVar so that it closes the gate first (InstallCmdsDllHooks does it).
void InstallCmdEventGateHook();

// Registers, in this order, CbCommEvent, CbIsPortOpen, CbOpenPort, CbClosePort, CbWriteData and
// CbReadData with the plug-in (the session store's RegisterCmdDllCallbacks). From then on the
// plug-in may call them from its own thread until the library is unloaded.
void RegisterCmdDllCallbacks();

// The callbacks. They use the port layer's globals only (printer object, gCurrentPortText,
// gPortOpenFlag, gLastPortResult), never the device channel's flag. No exception leaves them.
extern "C" {
uint8_t CbIsPortOpen(void);
uint8_t CbOpenPort(int32_t* resultCode);
uint8_t CbClosePort(int32_t* resultCode);
uint8_t CbWriteData(const uint8_t* bytes, int32_t count);
uint8_t CbReadData(uint8_t* buffer, int32_t length, uint32_t* received);
uint8_t CbCommEvent(const uint8_t* text1, const int32_t* text1Count, intptr_t unused3, intptr_t unused4,
                    intptr_t unused5, intptr_t unused6, int32_t eventClass, const int32_t* kind,
                    const int32_t* subKind, const int32_t* num1, const int32_t* num2, const uint8_t* text2,
                    const int32_t* text2Count, intptr_t unused14, const uint8_t* text3,
                    const int32_t* text3Count, intptr_t unused17, const uint8_t* text4,
                    const int32_t* text4Count, intptr_t unused20, const uint8_t* text5,
                    const int32_t* text5Count, intptr_t unused23, const uint8_t* text6,
                    const int32_t* text6Count, intptr_t unused26, const uint8_t* text7,
                    const int32_t* text7Count, intptr_t unused29);
}

// Opens a link or address that came back from the plug-in (a firmware download link, say) with
// the desktop's handler, only when its scheme is http or https; any other is refused with an error
// box. True when it was handed to the desktop.
bool OpenPluginLink(const QString& link);
