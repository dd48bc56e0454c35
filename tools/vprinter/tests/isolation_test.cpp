// The virtual printer is written from the wire formats alone: no file of it may include the
// program's own code, or both sides could share one mistake.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The #include lines of a source text that reach into the program: its folders, or out of ours.
std::vector<std::string> programIncludes(const std::string& source) {
  static const std::regex include(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])");
  static const std::regex program(
      R"(^(\.\./|/)|(^|/)(app|printer|platform|mainwindow|parameters|downloads)/)");
  std::vector<std::string> found;
  std::istringstream in(source);
  std::string line;
  std::smatch m;
  while (std::getline(in, line))
    if (std::regex_search(line, m, include) && std::regex_search(m[1].str(), program))
      found.push_back(m[1].str());
  return found;
}

TEST(Isolation, DetectorFlagsProgramIncludes) {
  struct Case {
    const char* line;
    bool flagged;
  } cases[] = {
      {"#include \"app/mdlGlobalVar.h\"", true},
      {"  #  include <printer/PortLayer.h>", true},
      {"#include \"platform/portlib/portlib.h\"", true},
      {"#include \"../../mainwindow/frm_SetTool.h\"", true},
      {"#include \"parameters/x.h\"", true},
      {"#include \"/work/main/downloads/y.h\"", true},
      {"#include \"vprinter/Protocol.h\"", false},
      {"#include <string>", false},
      {"#include <sys/socket.h>", false},
      {"// #include in a comment mentions app/ but is no include", false},
  };
  for (const auto& c : cases) EXPECT_EQ(!programIncludes(c.line).empty(), c.flagged) << c.line;
}

TEST(Isolation, NoFileOfTheVirtualPrinterIncludesTheProgram) {
  namespace fs = std::filesystem;
  int scanned = 0;
  for (const auto& e : fs::recursive_directory_iterator(VPRINTER_SOURCE_DIR)) {
    const auto ext = e.path().extension().string();
    if (!e.is_regular_file() || (ext != ".h" && ext != ".cpp" && ext != ".c" && ext != ".hpp")) continue;
    std::ifstream f(e.path());
    const std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    ++scanned;
    for (const auto& inc : programIncludes(text)) ADD_FAILURE() << e.path() << " includes " << inc;
  }
  EXPECT_GT(scanned, 5) << "the sources were not found under " << VPRINTER_SOURCE_DIR;
}

}  // namespace
