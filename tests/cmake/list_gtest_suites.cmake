# Run by ctest when it starts (see gtest_suites.cmake): lists the suites of
# `program` and adds a test entry for each, named after the suite.
get_filename_component(program_name "${program}" NAME)
execute_process(COMMAND "${program}" --gtest_list_tests
                WORKING_DIRECTORY "${working_directory}"
                OUTPUT_VARIABLE listing RESULT_VARIABLE listed)
if(NOT listed EQUAL 0)
  # A program that cannot list its tests (not built, or failing at start) is
  # one failing entry rather than no entry at all.
  add_test("${program_name}.list" "${program}" --gtest_list_tests)
  set_tests_properties("${program_name}.list" PROPERTIES LABELS "${labels}" TIMEOUT ${timeout})
  return()
endif()
# Suite lines start in the first column and end with a dot; the test lines
# below them are indented. Comments (parameter values) go first, with the
# characters that would split or bracket a CMake list.
string(REGEX REPLACE "  #[^\n]*" "" listing "${listing}")
string(REGEX REPLACE "[][;]" "" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
foreach(line IN LISTS lines)
  if(line MATCHES "^([A-Za-z_][A-Za-z0-9_/]*)\\.$")
    set(suite ${CMAKE_MATCH_1})
    add_test("${suite}" "${program}" "--gtest_filter=${suite}.*")
    set_tests_properties("${suite}" PROPERTIES WORKING_DIRECTORY "${working_directory}"
                                               LABELS "${labels}" TIMEOUT ${timeout})
  endif()
endforeach()
