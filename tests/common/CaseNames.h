#pragma once
// A table case prints as its name: gtest shows it in failures and in the test lists from which
// ctest names the tests, where the case's raw bytes would say nothing. A test file brings it into
// the namespace of its case types with `using gem_test::PrintTo;` (argument-dependent lookup
// finds it there).
#include <ostream>
#include <string>
#include <type_traits>

#include <QString>

namespace gem_test {

template <class Case>
  requires requires(const Case& c) { c.name; }
void PrintTo(const Case& c, std::ostream* os) {
  using Name = std::remove_cvref_t<decltype(c.name)>;
  if constexpr (std::is_same_v<Name, QString>)
    *os << c.name.toStdString();
  else
    *os << c.name;
}

}  // namespace gem_test
