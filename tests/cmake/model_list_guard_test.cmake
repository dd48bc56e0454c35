# Runs the configure step's model-list check over small trees: a list written outside the model
# table must stop it, and the texts that only look like one must not.
# -DGEM_SOURCE_DIR=<the source tree> -DWORK=<a scratch folder>
include(${GEM_SOURCE_DIR}/cmake/GemLibrary.cmake)

if(DEFINED CHECK_ROOT)
  # The child run: the check itself, whose fatal error is the parent's verdict.
  gem_refuse_model_list_literals(ROOT ${CHECK_ROOT})
  return()
endif()

set(table [=[const QString KeyFrameOnlyModels = QStringLiteral(",X137,")]=])
# name | file | text (no semicolons: they would split the row) | must the check stop?
set(cases
  "plain literal|parameters/Groups.h|inline const QString X137 = QStringLiteral(\",X137,\")|1"
  "list with empty entries|downloads/Page.cpp|IsModelInList(m, QStringLiteral(\",MJB-15GRB,,\"))|1"
  "first piece of a split literal|mainwindow/Rows.cpp|QStringLiteral(\",MXJ-76KX,ZN115 \" \"PLUS,\")|1"
  "after another literal on the line|printer/Info.cpp|f(\"a\", \",qG550 Plus,VF828,\")|1"
  "edition file with another list|app/editions/mdlOemClass.cpp|return QStringLiteral(\",hN9Z,tZ4K,\")|1"
  "the table itself|printer/ModelLists.cpp|${table}|0"
  "the editions' own second list|app/editions/mdlOemClass.cpp|return QStringLiteral(\",hN9Z,tZ4K,kW0Q,bB6V,\")|0"
  "a comment line|parameters/Groups.h|// the models \",X137,\" take keys|0"
  "numbers only|downloads/Fonts.cpp|QStringLiteral(\",0,48,48,\")|0"
  "a port descriptor|printer/Port.cpp|QStringLiteral(\"NET,127.0.0.1,9100\")|0"
  "commas between literals|printer/Table.cpp|{\"CT18Z\", \"DS139\", Name(), \"Q32\"},|0"
  "a lone separator|app/Join.cpp|list.join(QStringLiteral(\", \"))|0"
  "a test file|tests/printer/t.cpp|QStringLiteral(\",X137,\")|0")

function(write_case_tree root file text)
  file(WRITE ${root}/${file} "${text}\n")
endfunction()
include(${CMAKE_CURRENT_LIST_DIR}/GuardCases.cmake)
run_guard_cases("model-list check" "" ${cases})
