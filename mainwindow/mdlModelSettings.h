#pragma once
#include <optional>

#include "printer/PortOwner.h"
// What the model application and the port probe keep in the settings files of the session store:
// the port kind and descriptor last used with each model (PrtConfig_SysPm.ini), the model last
// applied, the resolution read, and the probe's record of its port open (PrtInfo.ini), which the
// next run reads to warn about a printer that did not answer.
#include <QString>
#include <QStringList>
#include <array>

class QComboBox;
class TDevPrt;
class TKotugiVar;

// The four port-kind words by kind 1 to 4 ("USB", "COM", "LPT", "ETH").
using TPortWords = std::array<QString, 4>;

// The port kinds a model is offered: "USB" alone with the feature "FTNNo_PortType1"; "USB", "COM",
// "ETH" for NoLptPortModels; else all four.
QStringList PortKindsForModel(const QString& canonicalName, const TPortWords& words);

// Selects the first item whose text equals text; nothing when none matches.
void SelectPortTypeByText(QComboBox& cbbPortType, const QString& text);

// The three keys saved for a model (section "SysPm_LastPrtPort", shown name + "_LastPrt",
// "_LastPortTypeId", "_LastPrtPort").
struct TSavedPort {
  QString printer;
  QString kindId;
  QString descriptor;
};
TSavedPort ReadSavedPort(TKotugiVar& store, const QString& shownName);

// Puts the saved port in force: by a saved kind "1" to "4" its item is selected and the port's
// descriptor becomes the saved descriptor (the kind's last descriptor when none was saved);
// for COM, LPT and ETH that becomes the kind's last descriptor too. Any other kind changes nothing. When no
// item is selected afterwards, the first (USB) is, with the last USB descriptor. Returns the model's port
// kind (1 to 4) for the global state, 0 when nothing was selected (an empty combo).
int RestoreSavedPort(QComboBox& cbbPortType, const TSavedPort& saved, const TPortWords& words);

// Writes shown name + "_LastPrt" (the shown name) and + "_LastPortTypeId" (the kind, decimal).
void SavePortTypeForModel(TKotugiVar& store, const QString& shownName, int kindIndex);

// "LastSelPrtName" := the shown name, in the file and in the store.
void SaveLastSelectedModel(TKotugiVar& store, const QString& shownName);

// The resolution of the last successful query: "DPI" and "DPIReadTime:" of section "PrtInfo".
void RecordPrinterDpi(TKotugiVar& store, const QString& dpiText);

// The port probe's open, recorded around it: "OpenPortRes" is "UnKnown" on disk while the open
// runs, so that a run that never comes back from it leaves "UnKnown" for the next run; then "Failed",
// or "Succ" with the printer-name record. True when the device port opened; port holds the session
// that opened it (the caller's end closes it).
bool ProbeOpenDevicePort(TKotugiVar& store, std::optional<TPortSession>& port);
// "PrinterName" := the canonical name, "PrtName" := empty (the printer is not asked), and the time.
void RecordProbedModel(TKotugiVar& store, const QString& canonicalName);

// The question the next run asks when the last probe's open failed or never returned (not for
// "ZN115 PLUS"), or when the name step never finished; empty when there is nothing to warn about.
QString LastProbeWarningText(TKotugiVar& store, const QString& canonicalName);
