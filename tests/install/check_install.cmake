# SPDX-FileCopyrightText: 2026 The Vandrel team
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs the build into a temporary prefix, as a packager or a user would, and
# checks what lands there. Run by CTest (tests/CMakeLists.txt) as
#
#   cmake -D CHECK=files|validators -D BUILD_DIR=... -D CONFIG=... -D WORK_DIR=...
#         -D APP_ID=... -D VERSION=... -D BINDIR=... -D DATADIR=... -D MANDIR=...
#         -D ICON_SIZES=16,32,... -P check_install.cmake
#
# CHECK=files: an install with --prefix and one with DESTDIR each yield exactly
# the game's files, and the files agree with one another (the desktop entry's
# program and icon exist, the metainfo launches the desktop entry, every icon has
# the size its folder says, no text names a placeholder host). CHECK=validators:
# the desktop entry, the metainfo and the manual page pass desktop-file-validate,
# appstreamcli (with its checks on the network) and man with nothing reported; a
# validator that is not installed makes the test report itself skipped.

cmake_minimum_required(VERSION 3.25)

foreach(variable CHECK BUILD_DIR CONFIG WORK_DIR APP_ID VERSION BINDIR DATADIR MANDIR ICON_SIZES)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "check_install.cmake needs -D ${variable}=...")
    endif()
endforeach()
string(REPLACE "," ";" ICON_SIZES "${ICON_SIZES}")

set(desktop_entry ${DATADIR}/applications/${APP_ID}.desktop)
set(metainfo ${DATADIR}/metainfo/${APP_ID}.metainfo.xml)
set(manual_page ${MANDIR}/man6/vandrel.6)
set(expected_files ${BINDIR}/vandrel ${desktop_entry} ${metainfo} ${manual_page})
foreach(size IN LISTS ICON_SIZES)
    list(APPEND expected_files ${DATADIR}/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
endforeach()
list(SORT expected_files)

# Runs `cmake --install` with the given extra arguments; fails the test if it fails.
function(install_build)
    execute_process(
        COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --config ${CONFIG} ${ARGN}
        RESULT_VARIABLE result
        OUTPUT_VARIABLE output
        ERROR_VARIABLE output
    )
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "cmake --install ${ARGN} failed:\n${output}")
    endif()
endfunction()

# Every file under `root`, relative to it, must be exactly the expected files.
function(expect_exactly_the_game root)
    file(GLOB_RECURSE found LIST_DIRECTORIES false RELATIVE ${root} ${root}/*)
    list(SORT found)
    if(NOT found STREQUAL expected_files)
        string(REPLACE ";" "\n  " found_lines "${found}")
        string(REPLACE ";" "\n  " expected_lines "${expected_files}")
        message(FATAL_ERROR "${root} holds\n  ${found_lines}\nbut should hold exactly\n  ${expected_lines}")
    endif()
endfunction()

# Fails unless `text` (read from `file`) matches `regex`.
function(expect_match file text regex)
    if(NOT text MATCHES "${regex}")
        message(FATAL_ERROR "${file} does not match ${regex}:\n${text}")
    endif()
endfunction()

function(check_files)
    set(prefix ${WORK_DIR}/prefix)
    install_build(--prefix ${prefix})
    expect_exactly_the_game(${prefix})

    # Packagers install into a staging folder: nothing may land outside it.
    set(ENV{DESTDIR} ${WORK_DIR}/staging)
    install_build(--prefix /opt/vandrel)
    unset(ENV{DESTDIR})
    file(GLOB staged RELATIVE ${WORK_DIR}/staging ${WORK_DIR}/staging/*)
    if(NOT staged STREQUAL "opt")
        message(FATAL_ERROR "DESTDIR install put ${staged} into the staging folder, not just opt")
    endif()
    expect_exactly_the_game(${WORK_DIR}/staging/opt/vandrel)

    execute_process(COMMAND test -x ${prefix}/${BINDIR}/vandrel RESULT_VARIABLE not_executable)
    if(NOT not_executable EQUAL 0)
        message(FATAL_ERROR "${prefix}/${BINDIR}/vandrel is not executable")
    endif()

    # The desktop entry starts the installed program and names the installed icon.
    file(READ ${prefix}/${desktop_entry} entry)
    expect_match(${desktop_entry} "${entry}" "\nExec=vandrel\n")
    expect_match(${desktop_entry} "${entry}" "\nIcon=${APP_ID}\n")
    expect_match(${desktop_entry} "${entry}" "\nCategories=Game;ArcadeGame;\n")

    # The metainfo describes this id, launches that desktop entry and carries
    # this build's version.
    file(READ ${prefix}/${metainfo} info)
    expect_match(${metainfo} "${info}" "<id>${APP_ID}</id>")
    expect_match(${metainfo} "${info}" "<launchable type=\"desktop-id\">${APP_ID}\\.desktop</launchable>")
    expect_match(${metainfo} "${info}" "<binary>vandrel</binary>")
    expect_match(${metainfo} "${info}" "<release version=\"${VERSION}\" date=\"[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]\"")

    # The manual page is section 6, games, of this build's version.
    file(READ ${prefix}/${manual_page} page)
    expect_match(${manual_page} "${page}" "\n\\.TH VANDREL 6 [0-9-]+ \"Vandrel ${VERSION}\" \"Games\"\n")

    # A field whose real value does not exist yet is left out, not filled with a
    # host reserved for examples (example.org, www.example.com, foo.example).
    foreach(text_file ${desktop_entry} ${metainfo} ${manual_page})
        file(READ ${prefix}/${text_file} text)
        string(TOLOWER "${text}" text)
        if(text MATCHES "([a-z0-9-]+\\.)*example\\.[a-z]+|[a-z0-9-]+\\.example([^a-z0-9.-]|$)")
            message(FATAL_ERROR "${text_file} names the placeholder host ${CMAKE_MATCH_0}")
        endif()
    endforeach()

    # Each icon is a PNG with an alpha channel (colour type 6) of its folder's size:
    # the signature, then the IHDR chunk's width and height as 32-bit big-endian
    # numbers, bit depth and colour type.
    foreach(size IN LISTS ICON_SIZES)
        set(icon ${prefix}/${DATADIR}/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
        file(READ ${icon} header LIMIT 26 HEX)
        math(EXPR side "${size}" OUTPUT_FORMAT HEXADECIMAL)
        string(REGEX REPLACE "^0x" "" side ${side})
        string(LENGTH ${side} digits)
        math(EXPR padding "8 - ${digits}")
        string(REPEAT "0" ${padding} zeros)
        set(side ${zeros}${side})
        set(expected_header "89504e470d0a1a0a0000000d49484452${side}${side}0806")
        if(NOT header STREQUAL expected_header)
            message(FATAL_ERROR "${icon} is not a ${size}x${size} RGBA PNG (header ${header})")
        endif()
    endforeach()
endfunction()

function(check_validators)
    set(prefix ${WORK_DIR}/prefix)
    install_build(--prefix ${prefix})
    set(missing)

    find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
    if(DESKTOP_FILE_VALIDATE)
        # It exits non-zero only on errors; warnings and hints are faults here too.
        execute_process(
            COMMAND ${DESKTOP_FILE_VALIDATE} ${prefix}/${desktop_entry}
            RESULT_VARIABLE result
            OUTPUT_VARIABLE output
            ERROR_VARIABLE output
        )
        message("desktop-file-validate ${desktop_entry}: exit ${result}\n${output}")
        if(NOT result EQUAL 0 OR NOT output STREQUAL "")
            message(FATAL_ERROR "desktop-file-validate rejects ${desktop_entry}")
        endif()
    else()
        list(APPEND missing desktop-file-validate)
    endif()

    find_program(APPSTREAMCLI appstreamcli)
    if(APPSTREAMCLI)
        # The metainfo on its own, then the installed tree, which also checks that
        # the desktop entry it launches is there. The checks that need the network
        # stay on: they look at the URLs the metainfo names, and it names none.
        # Errors, warnings and infos are faults; only the pedantic level, shown
        # with --pedantic, is not looked at (it asks for a lower-case id, but
        # org.vandrel.Vandrel is the id every desktop already knows the game by).
        foreach(command "validate;--explain;${prefix}/${metainfo}" "validate-tree;--explain;${prefix}")
            execute_process(
                COMMAND ${APPSTREAMCLI} ${command}
                RESULT_VARIABLE result
                OUTPUT_VARIABLE output
                ERROR_VARIABLE output
            )
            string(REPLACE ";" " " shown "${command}")
            message("appstreamcli ${shown}: exit ${result}\n${output}")
            if(NOT result EQUAL 0 OR output MATCHES "(^|\n)[EWI]: ")
                message(FATAL_ERROR "appstreamcli ${shown} reports faults")
            endif()
        endforeach()
    else()
        list(APPEND missing appstreamcli)
    endif()

    find_program(MAN man)
    if(MAN)
        # man renders the page as a reader's terminal would and reports every
        # warning of groff's (-Z: the rendering itself is thrown away).
        execute_process(
            COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8 MANROFFSEQ= MANWIDTH=80
                ${MAN} --warnings -E UTF-8 -l -Tutf8 -Z ${prefix}/${manual_page}
            RESULT_VARIABLE result
            OUTPUT_QUIET
            ERROR_VARIABLE output
        )
        message("man --warnings -l ${manual_page}: exit ${result}\n${output}")
        if(NOT result EQUAL 0 OR NOT output STREQUAL "")
            message(FATAL_ERROR "man reports faults in ${manual_page}")
        endif()
    else()
        list(APPEND missing man)
    endif()

    if(missing)
        string(REPLACE ";" ", " missing "${missing}")
        message("${missing} not installed: validation skipped")
    endif()
endfunction()

file(REMOVE_RECURSE ${WORK_DIR})
if(CHECK STREQUAL "files")
    check_files()
elseif(CHECK STREQUAL "validators")
    check_validators()
else()
    message(FATAL_ERROR "CHECK must be files or validators, not ${CHECK}")
endif()
