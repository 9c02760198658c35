# Fails when the x11 test program's list of test functions differs from the one CMakeLists.txt registers,
# as a function left off that list would never run.
# Usage: cmake -DPROGRAM=<x11_windows> -DLISTED=<functions separated by commas> -P CheckFunctions.cmake
cmake_minimum_required(VERSION 3.25)

# Listing the functions shows no window, but QtTest still starts the GUI, which needs a platform.
set(ENV{QT_QPA_PLATFORM} offscreen)
execute_process(COMMAND ${PROGRAM} -functions
                OUTPUT_VARIABLE output
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} -functions failed with ${result}")
endif()

string(REGEX MATCHALL "[A-Za-z_][A-Za-z_0-9]*\\(\\)" calls "${output}")
list(TRANSFORM calls REPLACE "\\(\\)$" "")
if(NOT calls)
    message(FATAL_ERROR "${PROGRAM} -functions listed no test functions")
endif()
string(REPLACE "," ";" listed "${LISTED}")

set(problems "")
foreach(function IN LISTS calls)
    if(NOT function IN_LIST listed)
        string(APPEND problems "\n  ${function} is a test function but is missing from x11_functions in tests/x11/CMakeLists.txt")
    endif()
endforeach()
foreach(function IN LISTS listed)
    if(NOT function IN_LIST calls)
        string(APPEND problems "\n  ${function} is in x11_functions but is no test function of x11_windows")
    endif()
endforeach()
if(problems)
    message(FATAL_ERROR "The x11 tests registered with CTest do not match the program's test functions:${problems}")
endif()
list(LENGTH calls count)
message(STATUS "All ${count} test functions of x11_windows are registered")
