#pragma once
// The network items: the paths they take, the shapes their addresses have on the wire and in the
// edits, and the Ethernet (tabNet) and IPv6 (tabV6) tabs as rows.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include "parameters/core/ParamRows.h"
#include "printer/ModelLists.h"

// Which way an item travels.
namespace NetPath {
// Key frames for generation 1, the plug-in's grant, the three legacy models and X137.
bool Full(const TParamSnapshot& x);
// The same with the five-model list: the Ethernet and Wi-Fi addresses when written.
bool Address(const TParamSnapshot& x);
// The Wi-Fi addresses when read.
bool WlanAddressRead(const TParamSnapshot& x);
// The Wi-Fi MAC address when read.
bool WlanMacRead(const TParamSnapshot& x);
// Full and Address as the path of a row: key frames where they hold, else getval/setval.
TItemPath FullItems(const TParamSnapshot& x);
TItemPath AddressItems(const TParamSnapshot& x);
}  // namespace NetPath

namespace NetAddress {
// Whether the model's address key bytes go first octet first (the five-model list).
bool FirstOctetFirst(const TParamSnapshot& x);
// Four key bytes as the dotted text: first octet first for the five-model list, else last first.
QString FromKeyBytes(const QByteArray& bytes, bool firstOctetFirst);
// The dotted octets as four key bytes in the same order; empty when an octet is not 0 to 255.
QByteArray ToKeyBytes(const QStringList& octets, bool firstOctetFirst);
// Six bytes as "AA:BB:CC:DD:EE:FF".
QString MacFromBytes(const QByteArray& bytes);
// Six two-digit hexadecimal parts as bytes; empty when a part is not two hexadecimal digits.
QByteArray MacToBytes(const QStringList& parts);
// The parts of a reply as the edits take them: four when the text is longer than 6 characters
// and splits at "." into at least four parts, else none.
QStringList SplitIp(const QString& reply);
// Six when the text has exactly 17 characters and splits at ":" into six parts, else none.
QStringList SplitMac(const QString& reply);
bool IsOctet(const QString& text);
bool IsMacPart(const QString& text);
}  // namespace NetAddress

const QList<TParamRow>& EthRows();
const QList<TParamRow>& IPv6Rows();

bool ReadEthParams(TItemReader& r);
void WriteEthParams(TItemWriter& w);
bool ReadIPv6Params(TItemReader& r);
void WriteIPv6Params(TItemWriter& w);

// ---- Wi-Fi (tabWifi) ----

// On the key path the module keeps its station (STA) and access-point (AP) settings under keys of
// their own; the work mode picks the half.
enum class TWlanHalf { None, Sta, Ap };
// The half of a work-mode value the printer sent.
TWlanHalf WlanHalfOfValue(const QString& value);
// The half of the text the work-mode combo shows.
TWlanHalf WlanHalfOfText(const QString& shown);
// Whether the Wi-Fi DHCP combo's item at that index is its off / its on entry (by place, so that
// a translated caption decides the same way as the English one).
bool WlanDhcpOffAt(int index);
bool WlanDhcpOnAt(int index);

// Whether the page offers the access point's key requirement (model has the feature, or is one of
// the models that show the row by name): shown, read, checked and written alike, so that a choice
// the page shows always goes out and nothing is asked that the page would not show.
bool WlanKeyRequireOffered(bool hasFeature, const QString& model);

const QList<TParamRow>& WlanRows();
// The rows with the keys of the half (none where the half is neither).
QList<TParamRow> WlanRowsOfHalf(TWlanHalf half);

bool ReadWlanParams(TItemReader& r);
void WriteWlanParams(TItemWriter& w);
