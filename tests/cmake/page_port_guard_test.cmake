# Runs the configure step's check that the download pages leave the port to the transfer core,
# over small trees: a page's own port call must stop it; the core's calls, comments, mentions that
# are no call and other folders must not.
# -DGEM_SOURCE_DIR=<the source tree> -DWORK=<a scratch folder>
include(${GEM_SOURCE_DIR}/cmake/GemLibrary.cmake)

if(DEFINED CHECK_ROOT)
  # The child run: the check itself, whose fatal error is the parent's verdict.
  gem_refuse_page_port_calls(ROOT ${CHECK_ROOT})
  return()
endif()

# name | file | text (no semicolons: they would split the row) | must the check stop?
set(cases
  "a write on a page|downloads/FontsPage.cpp|  if (SdkPortWrite(bytes) != 0) return|1"
  "a timed read with a blank before the parenthesis|downloads/ScreenFiles.cpp|r = SdkPortReadTimed (buf, 2, n, 5, 150)|1"
  "a qualified call in a header|downloads/PageHost.h|inline int f() { return ::SdkPortClose() }|1"
  "a call in a sub-folder of a page|downloads/widgets/Row.cpp|SdkPortReadEOF(b, 0, 128, 0, 256, n)|1"
  "a call after code and before a comment|downloads/FilesPage.cpp|x = 1, SdkPortRead(b, 2, n) // the answer|1"
  "the transfer core|downloads/xfer/PortSteps.cpp|  return SdkPortWrite(label)|0"
  "the core's sub-folder|downloads/xfer/more/Steps.cpp|SdkPortRead(b, 2, n)|0"
  "a comment line|downloads/FontsPage.cpp|  // SdkPortWrite(bytes) used to sit here|0"
  "a block comment line|downloads/FontsPage.cpp|  /* SdkPortWrite(bytes) */|0"
  "a trailing comment|downloads/FontsPage.cpp|SendTestLabel(bytes)  // was SdkPortWrite(bytes)|0"
  "a name that only begins alike|downloads/Files.cpp|MySdkPortWrite(bytes)|0"
  "a mention that is no call|downloads/Files.cpp|const auto f = &SdkPortWrite|0"
  "a folder beside the pages|printer/PortOwner.cpp|SdkPortClose()|0"
  "a folder whose name begins alike|downloadsx/Page.cpp|SdkPortWrite(b)|0")

function(write_case_tree root file text)
  file(WRITE ${root}/${file} "${text}\n")
endfunction()
include(${CMAKE_CURRENT_LIST_DIR}/GuardCases.cmake)
run_guard_cases("page port check" "" ${cases})
