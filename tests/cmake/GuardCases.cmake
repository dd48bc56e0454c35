# The table runner of the configure step's guard tests. Each row (name | file | text | must the
# check stop?) becomes a small tree, written by the including script's write_case_tree(root file
# text); the script then runs itself on it with CHECK_ROOT set, and that child run's fatal error is
# the verdict. A stop must name the row's file, followed by what after_file matches (a regex).
# Rows hold no semicolons: they would split the row.
function(run_guard_cases label after_file)
  set(failures "")
  set(i 0)
  foreach(row IN LISTS ARGN)
    string(REGEX MATCH "^([^|]*)[|]([^|]*)[|](.*)[|]([01])$" matched "${row}")
    set(name "${CMAKE_MATCH_1}")
    set(file "${CMAKE_MATCH_2}")
    set(text "${CMAKE_MATCH_3}")
    set(expected "${CMAKE_MATCH_4}")
    math(EXPR i "${i} + 1")
    set(root ${WORK}/case${i})
    file(REMOVE_RECURSE ${root})
    write_case_tree(${root} "${file}" "${text}")
    execute_process(COMMAND ${CMAKE_COMMAND} -DGEM_SOURCE_DIR=${GEM_SOURCE_DIR} -DCHECK_ROOT=${root}
                            -P ${CMAKE_SCRIPT_MODE_FILE}
                    RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
    if(rc EQUAL 0)
      set(stopped 0)
    else()
      set(stopped 1)
    endif()
    if(NOT stopped EQUAL expected)
      list(APPEND failures "${name}: stopped=${stopped}, expected ${expected} ${err}")
    elseif(stopped AND NOT err MATCHES "${file}${after_file}")
      list(APPEND failures "${name}: the message does not name ${file}${after_file}: ${err}")
    endif()
  endforeach()
  if(failures)
    list(JOIN failures "\n" text)
    message(FATAL_ERROR "${text}")
  endif()
  message(STATUS "${label}: ${i} cases")
endfunction()
