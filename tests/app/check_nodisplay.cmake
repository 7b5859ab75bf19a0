# SPDX-FileCopyrightText: 2026 The Vandrel team
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs the game where no display can be opened and checks that it says so in one
# line and exits with status 1, instead of aborting.
#
#   cmake -D PROGRAM=<vandrel> -D CASE=<case> -D WORK_DIR=<dir> -P check_nodisplay.cmake
#
# CASE is one of:
#   x11_unset          DISPLAY unset, QT_QPA_PLATFORM=xcb
#   x11_nothing_there  DISPLAY=:9999, where no server listens
#   wayland_nothing    QT_QPA_PLATFORM=wayland, WAYLAND_DISPLAY naming no socket in
#                      an empty XDG_RUNTIME_DIR

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
file(CHMOD "${WORK_DIR}" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)

# Whatever the session around the test holds, only these say where a display is.
set(environment --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=XDG_SESSION_TYPE "XDG_RUNTIME_DIR=${WORK_DIR}")
if(CASE STREQUAL "x11_unset")
    list(APPEND environment QT_QPA_PLATFORM=xcb)
    set(expected "X11, but DISPLAY is not set")
elseif(CASE STREQUAL "x11_nothing_there")
    list(APPEND environment QT_QPA_PLATFORM=xcb DISPLAY=:9999)
    set(expected "X11 display \":9999\"")
elseif(CASE STREQUAL "wayland_nothing")
    list(APPEND environment QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=nothing-here)
    set(expected "Wayland display \"${WORK_DIR}/nothing-here\"")
else()
    message(FATAL_ERROR "unknown CASE '${CASE}'")
endif()

execute_process(
    COMMAND ${CMAKE_COMMAND} -E env ${environment} "${PROGRAM}"
    WORKING_DIRECTORY "${WORK_DIR}"
    RESULT_VARIABLE status
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err
    TIMEOUT 60)

set(failures "")
# A signal shows here as its name ("Child aborted"), not as a number.
if(NOT status STREQUAL "1")
    string(APPEND failures "exit status is '${status}', not 1\n")
endif()
if(NOT out STREQUAL "")
    string(APPEND failures "stdout is not empty:\n${out}\n")
endif()
string(REGEX MATCHALL "\n" newlines "${err}")
list(LENGTH newlines lines)
if(NOT lines EQUAL 1 OR NOT err MATCHES "\n$")
    string(APPEND failures "stderr is not exactly one line:\n${err}\n")
endif()
string(FIND "${err}" "no display could be opened (tried ${expected})" found)
if(found EQUAL -1)
    string(APPEND failures "stderr does not name the display tried (${expected}):\n${err}\n")
endif()
file(GLOB cores "${WORK_DIR}/core*")
if(cores)
    string(APPEND failures "core files: ${cores}\n")
endif()

if(failures)
    message(FATAL_ERROR "${CASE}:\n${failures}")
endif()
message(STATUS "${CASE}: ${err}")
