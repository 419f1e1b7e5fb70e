# vorn_gtest_suites(TARGET TIMEOUT SECONDS LABELS LABEL): one test entry per
# test suite of the gtest program TARGET, each running the suite's tests in one
# process under its own time limit. The suites are listed when ctest starts,
# so a new test needs no new configure run. A failing entry's output names the
# failing tests ("[  FAILED  ] Suite.Test").
set(VORN_GTEST_SUITES_LISTER ${CMAKE_CURRENT_LIST_DIR}/list_gtest_suites.cmake)

function(vorn_gtest_suites target)
  cmake_parse_arguments(ARG "" "TIMEOUT;LABELS" "" ${ARGN})
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake)
  file(GENERATE OUTPUT ${include_file} CONTENT
"set(program \"$<TARGET_FILE:${target}>\")
set(working_directory \"${CMAKE_CURRENT_BINARY_DIR}\")
set(timeout ${ARG_TIMEOUT})
set(labels ${ARG_LABELS})
include(\"${VORN_GTEST_SUITES_LISTER}\")
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()
