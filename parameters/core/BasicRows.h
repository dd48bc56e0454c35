#pragma once
// The two basic-settings tabs as rows (tabComSet and tabComSet2), and their groups' reads and writes.
#include <QList>

#include "parameters/core/ParamRows.h"

const QList<TParamRow>& Page1Rows();
const QList<TParamRow>& Page2Rows();

bool ReadPage1Params(TItemReader& r);
void WritePage1Params(TItemWriter& w);
bool ReadPage2Params(TItemReader& r);
void WritePage2Params(TItemWriter& w);
