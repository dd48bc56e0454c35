# Runs the configure step's layer guards over small trees: a second name for a model list, a use of
# TestWidgets() in the program, a lookup in the window of a control another part names, an include
# of a layer that the including folder does not link. Each row is one tree of one file.
# -DGEM_SOURCE_DIR=<the source tree> -DWORK=<a scratch folder>
cmake_minimum_required(VERSION 3.25)
include(${GEM_SOURCE_DIR}/cmake/GemLibrary.cmake)

if(DEFINED CHECK_ROOT)
  # The child run: a small stack of layers like the program's, then the guards.
  gem_layer(blocking DIR platform/blocking)
  gem_layer(platform DIR platform DEPS blocking Qt6::Core)
  gem_layer(app DIR app DEPS platform)
  gem_layer(printer DIR printer DEPS app platform)
  gem_layer(parameters DIR parameters DEPS printer app)
  gem_layer(downloads DIR downloads DEPS printer app)
  gem_layer(mainwindow DIR mainwindow DEPS parameters downloads)
  gem_refuse_model_list_second_names(ROOT ${CHECK_ROOT})
  gem_refuse_test_widgets_in_program(ROOT ${CHECK_ROOT})
  gem_refuse_foreign_control_lookups(ROOT ${CHECK_ROOT})
  gem_refuse_upward_includes(ROOT ${CHECK_ROOT})
  return()
endif()

# Every tree has the model table's header and a page that names its controls.
set(header "extern const QString KeyFrameOnlyModels<SC>\nextern const QString Zn115PlusModel<SC>\n")
set(page [=[  box->setObjectName(QStringLiteral("cmbRibbon"))<SC>
  auto* b = Make<QPushButton>(panel, "btnGetAllImage", 10, 20, 80, 24)<SC>
  edit->setObjectName(QStringLiteral("txtIP_MAC%1").arg(i + 1))<SC>
  w.chooseFile = ListButton(panel, "btnPrintTmp", tmp, 1)<SC>]=])
set(helper [=[QPushButton* ListButton(QWidget* parent, const char* name, int left, int row) {
  auto* b = new QPushButton(parent)<SC>
  b->setObjectName(QString::fromLatin1(name))<SC>]=])
# name | file | text (<SC> for a semicolon, which would split the row) | must the guards stop?
set(cases
  "a reference in a namespace|parameters/core/Ctx.h|inline const QString& X137 = KeyFrameOnlyModels<SC>|1"
  "a file's own reference|downloads/Check.cpp|const QString& kModels = KeyFrameOnlyModels<SC>|1"
  "a pointer|mainwindow/W.cpp|const QString* list = &KeyFrameOnlyModels<SC>|1"
  "a constant copy|printer/Info.cpp|static const QString kList = KeyFrameOnlyModels<SC>|1"
  "a reference to the one model|printer/Info.cpp|const QString& kBig = Zn115PlusModel<SC>|1"
  "brace initialised|app/A.cpp|  const auto& list{KeyFrameOnlyModels}<SC>|1"
  "a macro|printer/P.h|#define X137_MODELS KeyFrameOnlyModels|1"
  "a one-line getter|parameters/G.cpp|const QString& X137List() { return KeyFrameOnlyModels<SC> }|1"
  "a working copy|printer/Vocab.cpp|  QString less = KeyFrameOnlyModels<SC>|0"
  "a use of the list|parameters/R.cpp|  const bool key = x.InList(KeyFrameOnlyModels)<SC>|0"
  "a name one letter longer|parameters/R.cpp|const QString& k = KeyFrameOnlyModelsX<SC>|0"
  "the table refers one list to another|printer/ModelLists.cpp|const QString ProdKeyModels = KeyFrameOnlyModels<SC>|0"
  "a reference in a test|tests/printer/t.cpp|const QString& k = KeyFrameOnlyModels<SC>|0"
  "a commented-out reference|parameters/R.cpp|// const QString& k = KeyFrameOnlyModels<SC>|0"

  "the window calls it|mainwindow/Shell.cpp|  auto& w = files_->TestWidgets()<SC>|1"
  "a page calls its own|downloads/FilesPage.cpp|void TFilesPage::F() { TestWidgets().btnX->click()<SC> }|1"
  "a getter hands it on|downloads/P.h|  TFilesWidgets& W() { return TestWidgets()<SC> }|1"
  "the getter itself|downloads/FilesPage.h|  TFilesWidgets& TestWidgets() { return w<SC> }|0"
  "its out-of-line definition|downloads/FilesPage.cpp|TFilesWidgets& TFilesPage::TestWidgets() {|0"
  "a test calls it|tests/downloads/t.cpp|  page.TestWidgets().btn->click()<SC>|0"
  "a tool calls it|tools/shots/s.cpp|  page.TestWidgets()<SC>|0"
  "a type whose name ends alike|mainwindow/F.cpp|  TFunctionTestWidgets w<SC>|0"
  "a comment names it|mainwindow/F.cpp|  // the tests reach it through TestWidgets()|0"

  "the window looks up a page's control|mainwindow/M.cpp|  auto* c = findChild<QComboBox*>(QStringLiteral(\"cmbRibbon\"))<SC>|1"
  "a plain literal|mainwindow/M.cpp|  auto* b = form->findChild<QPushButton*>(\"btnGetAllImage\")<SC>|1"
  "a caption lookup|mainwindow/M.cpp|  SetControlCaption(FindFormControl(this, QStringLiteral(\"btnGetAllImage\"), {}), t)<SC>|1"
  "a numbered name|mainwindow/M.cpp|  findChild<QLineEdit*>(QStringLiteral(\"txtIP_MAC3\"))<SC>|1"
  "a name a helper of the page gives|mainwindow/M.cpp|  findChildren<QPushButton*>(QStringLiteral(\"btnPrintTmp\"))<SC>|1"
  "a name one letter off|mainwindow/M.cpp|  findChild<QComboBox*>(QStringLiteral(\"cmbRibbons\"))<SC>|0"
  "a name the window gives its own control|mainwindow/M.cpp|  b->setObjectName(QStringLiteral(\"btnPrintTmp\"))<SC> findChild<QPushButton*>(QStringLiteral(\"btnPrintTmp\"))<SC>|0"
  "the name as a language key|mainwindow/M.cpp|  tab->setText(LangText(QStringLiteral(\"cmbRibbon\")))<SC>|0"
  "a page looks up its own|downloads/D.cpp|  findChild<QPushButton*>(QStringLiteral(\"btnGetAllImage\"))<SC>|0"

  "the printer layer includes the parameters|printer/P.cpp|#include \"parameters/ParamPage.h\"|1"
  "the lowest layer includes its parent folder|platform/blocking/B.cpp|#include \"platform/HookSlot.h\"|1"
  "a sibling it does not link|parameters/P.cpp|#include \"downloads/FilesPage.h\"|1"
  "the core includes the window|app/A.cpp|#include \"mainwindow/frm_SetTool.h\"|1"
  "program code includes test support|printer/P.cpp|#include \"tests/support/RecordingClock.h\"|1"
  "the window includes a page|mainwindow/M.cpp|#include \"parameters/ParamPage.h\"|0"
  "the platform includes the lowest layer|platform/C.cpp|#include \"platform/blocking/Blocking.h\"|0"
  "its own folder|printer/P.cpp|#include \"printer/CmdPort.h\"|0"
  "a layer reached through another|mainwindow/M.cpp|#include \"platform/blocking/Blocking.h\"|0"
  "a system header|printer/P.cpp|#include <QString>|0"
  "a folder whose name begins alike|app/A.cpp|#include \"applets/x.h\"|0"
  "a test includes the window|tests/x/t.cpp|#include \"mainwindow/frm_SetTool.h\"|0")

# Every tree: the model table's header, a page that names its controls, a helper that names what it
# builds, and the row's text appended to the row's file.
function(write_case_tree root file text)
  foreach(part header page helper text)
    string(REPLACE "<SC>" ";" ${part} "${${part}}")
  endforeach()
  file(WRITE ${root}/printer/ModelLists.h "${header}")
  file(WRITE ${root}/parameters/PageBuild.cpp "${page}\n")
  file(WRITE ${root}/downloads/FilesPage.cpp "${helper}\n}\n")
  file(APPEND ${root}/${file} "\n\n${text}\n")
endfunction()
include(${CMAKE_CURRENT_LIST_DIR}/GuardCases.cmake)
run_guard_cases("layer guards" ":[0-9]+:" ${cases})
