#pragma once
namespace plat {
// Hands freed heap pages back to the system (SetProcessWorkingSetSize stand-in).
void TrimWorkingSet();
}  // namespace plat
