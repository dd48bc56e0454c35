#pragma once
// The serial-port tab (tabRS232) as rows: baud rate, data bits, parity, flow control, stop bits.
#include <QList>

#include "parameters/core/ParamRows.h"

// The serial writer's key path (not the reader's: the grant writes by key what was read as text).
bool ComWriteByKey(const TParamSnapshot& x);

const QList<TParamRow>& SerialRows();

// The reader: -1 when every item read succeeded (also when the group is skipped), 0 when any failed.
int ReadComParams(TItemReader& r);
void WriteComParams(TItemWriter& w);
