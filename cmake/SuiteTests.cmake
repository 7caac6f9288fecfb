# One CTest test per GoogleTest suite: a sanitizer build pays hundreds of milliseconds to start each process,
# so one process per test costs far more than the tests themselves. Each suite runs as
# `<program> --gtest_filter=<Suite>.*`, and its output still names every test that ran, failed or was skipped.

# Registers the suites of `target` with CTest, each named <prefix><Suite>. The suites are listed when ctest
# runs, so a test added to the program needs no new configure.
function(tovrak_suite_tests target)
    cmake_parse_arguments(ARG "" "PREFIX;ENVIRONMENT" "" ${ARGN})
    set(list_script "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake")
    file(GENERATE OUTPUT "${list_script}" CONTENT
"execute_process(COMMAND \"$<TARGET_FILE:${target}>\" --gtest_list_tests
    OUTPUT_VARIABLE listing RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
    add_test(\"${ARG_PREFIX}listing\" \"$<TARGET_FILE:${target}>\" --gtest_list_tests)
    return()
endif()
string(REPLACE \"\\n\" \";\" lines \"\${listing}\")
foreach(line IN LISTS lines)
    # A suite line starts in the first column and ends its name with a dot; test lines are indented.
    if(line MATCHES \"^([^ #][^ ]*)\\\\.\")
        set(suite \"\${CMAKE_MATCH_1}\")
        if(NOT suite MATCHES \"^DISABLED_\")
            add_test(\"${ARG_PREFIX}\${suite}\" \"$<TARGET_FILE:${target}>\" \"--gtest_filter=\${suite}.*\")
            set_tests_properties(\"${ARG_PREFIX}\${suite}\" PROPERTIES ENVIRONMENT \"${ARG_ENVIRONMENT}\")
        endif()
    endif()
endforeach()
")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${list_script}")
endfunction()
