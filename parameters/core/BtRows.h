#pragma once
// The Bluetooth tab (tabBT) as rows: switch, name, simple pairing, PIN and the module's MAC.
#include <QList>

#include "parameters/core/ParamRows.h"

// Which way the Bluetooth name, PIN and MAC travel: key frames for generation 1, the three key
// models, X137 and the plug-in's grant.
bool BtFullRule(const TParamSnapshot& x);

const QList<TParamRow>& BtRows();

// The reader: -1 when every item read succeeded, 0 when any failed.
int ReadBtParams(TItemReader& r);
void WriteBtParams(TItemWriter& w);
