# Runs the include-circle guard over small trees, then over the program's printer/ folder, which must
# pass it. -DGEM_SOURCE_DIR=<the source tree> -DWORK=<a scratch folder>
cmake_minimum_required(VERSION 3.25)
include(${GEM_SOURCE_DIR}/cmake/IncludeCircles.cmake)

if(DEFINED CHECK_ROOT)
  gem_refuse_include_circles(ROOT ${CHECK_ROOT} DIR printer)
  return()
endif()

# name | the circle a stop must name ("-" where it must pass) | the tree's files, each
# "name=text", apart by <F>; <NL> for a line break, <SC> for a semicolon | must the guard stop?
set(cases
  "a circle of two|A -> B -> A|A.h=#include \"printer/B.h\"<F>A.cpp=#include \"printer/A.h\"<F>B.cpp=#include \"printer/A.h\"|1"
  "a circle of three|A -> B -> C -> A|A.cpp=#include \"printer/B.h\"<F>B.h=#pragma once<NL>#include \"printer/C.h\"<F>C.cpp=#include \"printer/C.h\"<NL>#include \"printer/A.h\"|1"
  "a circle of headers alone|A -> B -> A|A.h=#pragma once<NL>#include \"printer/B.h\"<F>B.h=#pragma once<NL>#include \"printer/A.h\"|1"
  "a circle through an included table|A -> B -> A|A.cpp=#include \"printer/B.inc\"<F>B.inc=X(1)<F>B.h=#include \"printer/A.h\"|1"
  "a spaced directive|A -> B -> A|A.h=  #  include  \"printer/B.h\"<F>B.cpp=#include \"printer/A.h\"|1"
  "a circle among units that pass|B -> C -> B|A.h=#include \"printer/B.h\"<F>B.h=#include \"printer/C.h\"<F>C.cpp=#include \"printer/B.h\"<F>D.cpp=#include \"printer/A.h\"|1"
  "a chain and a diamond|-|A.h=#include \"printer/B.h\"<NL>#include \"printer/C.h\"<F>B.h=#include \"printer/D.h\"<F>C.cpp=#include \"printer/D.h\"<F>D.h=int d<SC>|0"
  "a unit includes its own header|-|A.cpp=#include \"printer/A.h\"<NL>#include \"printer/B.h\"<F>A.h=#pragma once<F>B.h=#pragma once|0"
  "a name one letter longer|-|Port.cpp=#include \"printer/PortOwners.h\"<F>PortOwner.cpp=#include \"printer/Port.h\"<F>PortOwners.h=#pragma once|0"
  "a name that differs in case|-|A.h=#include \"printer/B.h\"<F>B.cpp=#include \"printer/a.h\"|0"
  "the same name in a subfolder|-|A.h=#include \"printer/B.h\"<F>B.cpp=#include \"printer/dialogs/A.h\"<F>dialogs/A.h=#include \"printer/B.h\"|0"
  "the same name in another folder|-|A.h=#include \"printer/B.h\"<F>B.cpp=#include \"app/A.h\"|0"
  "a commented-out include|-|A.h=#include \"printer/B.h\"<F>B.cpp=// #include \"printer/A.h\"|0"
  "an include inside a block comment|-|A.h=#include \"printer/B.h\"<F>B.cpp=/* the old way:<NL>#include \"printer/A.h\"<NL>*/<NL>#include \"printer/B.h\"|0"
  "a block comment that ends on its line|A -> B -> A|A.h=#include \"printer/B.h\"<F>B.cpp=/* one line */ int b<SC><NL>#include \"printer/A.h\"|1")

function(write_case_tree root circle text)
  string(REPLACE "<F>" ";" files "${text}")
  foreach(f IN LISTS files)
    string(REGEX MATCH "^([^=]*)=(.*)$" matched "${f}")
    set(name "${CMAKE_MATCH_1}")
    set(body "${CMAKE_MATCH_2}")
    string(REPLACE "<NL>" "\n" body "${body}")
    string(REPLACE "<SC>" ";" body "${body}")
    file(WRITE ${root}/printer/${name} "${body}\n")
  endforeach()
endfunction()
# A stop names the circle whole and alone: not as the tail of a longer walk ("D -> B -> C -> B").
set(rows "")
foreach(row IN LISTS cases)
  string(REGEX REPLACE "^([^|]*)[|]([^|]*)[|]" "\\1|[^>] \\2 [(]|" row "${row}")
  list(APPEND rows "${row}")
endforeach()
include(${CMAKE_CURRENT_LIST_DIR}/GuardCases.cmake)
run_guard_cases("include circles" "" ${rows})

# The program's own folder.
execute_process(COMMAND ${CMAKE_COMMAND} -DGEM_SOURCE_DIR=${GEM_SOURCE_DIR} -DCHECK_ROOT=${GEM_SOURCE_DIR}
                        -P ${CMAKE_SCRIPT_MODE_FILE}
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "printer/: ${err}")
endif()
