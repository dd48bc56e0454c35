#pragma once
// The ZPL tab (tabZPL) as rows: the print width and the three prefixes.
#include <QList>

#include "parameters/core/ParamRows.h"

const QList<TParamRow>& ZplRows();

bool ReadZplParams(TItemReader& r);
void WriteZplParams(TItemWriter& w);
