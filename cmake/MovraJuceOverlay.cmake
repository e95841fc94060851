# What JUCE 7.0.5's own code does wrong in a host is mended in copies of its sources made at
# configure time: the overlay. The mends are a series of unified diffs against JUCE 7.0.5, one per
# mend (a patch may mend several sources), each opening with what it mends, why, and what it needs
# from earlier patches or from the program. The folder's `series` file lists them in the order they
# apply; a patch of the folder that the series does not list, or one the series lists twice or
# that is missing, fails the configure. Each patch is applied to the copies the earlier ones left
# (a source's first copy is JUCE's, line ends made Unix ones); a patch that does not apply exactly
# (a hunk that needs fuzz or lands at another line) fails the configure, so another JUCE is
# reviewed instead of built unmended. A patch's hunks are therefore placed on the lines the earlier
# patches of the same sources left: its header names them all in a line "Placed on: a.patch,
# b.patch." ("Placed on: nothing." when no earlier patch mends its sources), and a line that names
# other patches fails the configure. Dropping or re-basing a mend means re-basing the patches
# placed on it; a patch of other sources is untouched.
#
# The overlay folder then holds exactly the mended set and the including sources compiled in place
# of JUCE's: whatever is not (a mend dropped since the last configure) is removed, and a copy is
# written only when its text changed (a module takes a minute to compile). The configure runs
# again when the series, a patch or a JUCE source it read changes.

find_program(MOVRA_PATCH_PROGRAM patch REQUIRED)

# Reads a JUCE source as text with Unix line ends (Debian's sources have Windows ones), and makes
# the configure depend on it.
function(movra_read_juce_source relative_path out_variable)
    set(_source ${JUCE_MODULES_DIR}/${relative_path})
    if(NOT EXISTS ${_source})
        message(FATAL_ERROR "The JUCE overlay needs ${_source}, which this JUCE lacks: review the overlay")
    endif()
    set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_source})
    file(READ ${_source} _text)
    string(REPLACE "\r\n" "\n" _text "${_text}")
    set(${out_variable} "${_text}" PARENT_SCOPE)
endfunction()

# The patches of a folder's series file, in its order (blank lines and # comments aside).
function(movra_read_juce_series folder out_variable)
    set(_series ${folder}/series)
    if(NOT EXISTS ${_series})
        message(FATAL_ERROR "${folder} has no series file: list its patches there in the order they apply")
    endif()
    set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_series})

    file(STRINGS ${_series} _lines)
    set(_patches)
    foreach(_line IN LISTS _lines)
        string(STRIP "${_line}" _name)
        if(_name STREQUAL "" OR _name MATCHES "^#")
            continue()
        endif()
        if(NOT EXISTS ${folder}/${_name})
            message(FATAL_ERROR "${_series} names ${_name}, which is not in ${folder}")
        endif()
        if(_name IN_LIST _patches)
            message(FATAL_ERROR "${_series} names ${_name} twice")
        endif()
        list(APPEND _patches ${_name})
    endforeach()

    # A patch left out of the series would be a mend silently dropped.
    file(GLOB _present RELATIVE ${folder} CONFIGURE_DEPENDS ${folder}/*.patch)
    foreach(_file IN LISTS _present)
        if(NOT _file IN_LIST _patches)
            message(FATAL_ERROR "${folder}/${_file} is not in the series: list it in ${_series} or remove it")
        endif()
    endforeach()
    set(${out_variable} ${_patches} PARENT_SCOPE)
endfunction()

# The sources a patch mends, from its "+++ b/<path>" lines; the patch must open with its header.
function(movra_patched_sources patch out_variable)
    file(READ ${patch} _text)
    string(PREPEND _text "\n")
    string(FIND "${_text}" "\n--- a/" _first_diff)
    if(_first_diff EQUAL -1)
        message(FATAL_ERROR "${patch} mends no source")
    endif()
    string(SUBSTRING "${_text}" 0 ${_first_diff} _header)
    string(STRIP "${_header}" _header)
    if(_header STREQUAL "")
        message(FATAL_ERROR "${patch} opens with no header: say what it mends, why, and what it needs")
    endif()

    file(STRINGS ${patch} _targets REGEX "^\\+\\+\\+ ")
    set(_paths)
    foreach(_target IN LISTS _targets)
        string(REGEX REPLACE "^\\+\\+\\+ b/([^\t ]+).*$" "\\1" _path "${_target}")
        list(APPEND _paths ${_path})
    endforeach()
    set(${out_variable} ${_paths} PARENT_SCOPE)
endfunction()

# The patch's header must name in its "Placed on:" line exactly the earlier patches of the series
# that mend one of its sources (placed_on, in the series' order).
function(movra_check_juce_patch_placement patch placed_on)
    if(placed_on)
        list(JOIN placed_on ", " _expected)
    else()
        set(_expected "nothing")
    endif()
    file(STRINGS ${patch} _lines REGEX "^Placed on: ")
    if(NOT _lines STREQUAL "Placed on: ${_expected}.")
        message(FATAL_ERROR "${patch} is placed on the lines that earlier patches of its sources left: "
                            "its header must say \"Placed on: ${_expected}.\" (it says \"${_lines}\")")
    endif()
endfunction()

# Applies one patch to the staged copy of its source; any fuzz or offset fails the configure.
function(movra_apply_juce_patch patch staging)
    execute_process(COMMAND ${MOVRA_PATCH_PROGRAM} -p1 --forward --batch --fuzz=0 --no-backup-if-mismatch
                            --reject-file=- -d ${staging} -i ${patch}
                    RESULT_VARIABLE _result OUTPUT_VARIABLE _output ERROR_VARIABLE _output)
    if(NOT _result EQUAL 0 OR _output MATCHES "offset|fuzz")
        message(FATAL_ERROR "${patch} does not apply exactly to this JUCE as the earlier patches of the series leave it: review the overlay\n${_output}")
    endif()
endfunction()

# Copies the staged overlay into its folder (only what changed) and removes what is not staged.
function(movra_sync_juce_overlay staging overlay)
    file(GLOB_RECURSE _staged RELATIVE ${staging} ${staging}/*)
    file(GLOB_RECURSE _present RELATIVE ${overlay} ${overlay}/*)
    foreach(_file IN LISTS _present)
        if(NOT _file IN_LIST _staged)
            file(REMOVE ${overlay}/${_file})
        endif()
    endforeach()
    foreach(_file IN LISTS _staged)
        configure_file(${staging}/${_file} ${overlay}/${_file} COPYONLY)
    endforeach()
endfunction()

# movra_juce_overlay(PATCHES <folder with the patches and their series> OVERLAY <folder>
#                    [COMPILE <target> <source> ...] [INCLUDE <target> ...])
# COMPILE: the target compiles the overlay's copy of this JUCE source (a module's or a plug-in
#   client's including source) in place of JUCE's; the copy includes the mended sources beside it
#   first, and JUCE's own for the rest.
# INCLUDE: the target finds the overlay's mended headers ahead of JUCE's (angle includes).
function(movra_juce_overlay)
    cmake_parse_arguments(PARSE_ARGV 0 _arg "" "PATCHES;OVERLAY" "COMPILE;INCLUDE")
    set(_staging ${CMAKE_CURRENT_BINARY_DIR}/juce-overlay-staging)
    file(REMOVE_RECURSE ${_staging})

    movra_read_juce_series(${_arg_PATCHES} _patches)
    set(_mended)
    set(_applied)
    foreach(_name IN LISTS _patches)
        set(_patch ${_arg_PATCHES}/${_name})
        set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_patch})
        movra_patched_sources(${_patch} _sources)
        set(_placed_on)
        foreach(_earlier IN LISTS _applied)
            foreach(_source IN LISTS _sources)
                if(_source IN_LIST _sources_of_${_earlier})
                    list(APPEND _placed_on ${_earlier})
                    break()
                endif()
            endforeach()
        endforeach()
        set(_sources_of_${_name} ${_sources})
        list(APPEND _applied ${_name})
        foreach(_source IN LISTS _sources)
            if(NOT _source IN_LIST _mended)
                movra_read_juce_source(${_source} _text)
                file(WRITE ${_staging}/${_source} "${_text}")
                list(APPEND _mended ${_source})
            endif()
        endforeach()
        movra_apply_juce_patch(${_patch} ${_staging})
        movra_check_juce_patch_placement(${_patch} "${_placed_on}")
    endforeach()

    # The including sources: a mend added or dropped changes their first line, so they compile
    # again (neither the build tool nor a compiler cache sees a new copy shadowing JUCE's source).
    list(JOIN _mended ", " _mended_text)
    set(_compiled)
    set(_pairs ${_arg_COMPILE})
    while(_pairs)
        list(POP_FRONT _pairs _target _source)
        if(NOT EXISTS ${_staging}/${_source})
            movra_read_juce_source(${_source} _text)
            file(WRITE ${_staging}/${_source} "${_text}")
        endif()
        file(READ ${_staging}/${_source} _text)
        file(WRITE ${_staging}/${_source} "// The JUCE overlay's mended sources: ${_mended_text}\n${_text}")
        list(APPEND _compiled ${_target} ${_source})
    endwhile()

    movra_sync_juce_overlay(${_staging} ${_arg_OVERLAY})

    while(_compiled)
        list(POP_FRONT _compiled _target _source)
        movra_compile_juce_overlay_copy(${_target} ${_source} ${_arg_OVERLAY} "${_mended}")
    endwhile()

    foreach(_target IN LISTS _arg_INCLUDE)
        target_include_directories(${_target} BEFORE PRIVATE ${_arg_OVERLAY})
    endforeach()
endfunction()

# The target compiles the overlay's copy of a JUCE source in place of JUCE's. Its quote includes
# find the copies beside it first, then JUCE's folders of the copy and of its module's mended
# sources (their includes are relative to those).
function(movra_compile_juce_overlay_copy target source overlay mended)
    string(REGEX REPLACE "/.*$" "" _module ${source})
    get_filename_component(_folders ${source} DIRECTORY)
    foreach(_file IN LISTS mended)
        if(_file MATCHES "^${_module}/")
            get_filename_component(_mended_folder ${_file} DIRECTORY)
            list(APPEND _folders ${_mended_folder})
        endif()
    endforeach()
    list(REMOVE_DUPLICATES _folders)
    set(_options -w)
    foreach(_folder IN LISTS _folders)
        list(APPEND _options -iquote ${JUCE_MODULES_DIR}/${_folder})
    endforeach()

    set_source_files_properties(${JUCE_MODULES_DIR}/${source} TARGET_DIRECTORY ${target} PROPERTIES HEADER_FILE_ONLY ON)
    target_sources(${target} PRIVATE ${overlay}/${source})
    set_source_files_properties(${overlay}/${source} TARGET_DIRECTORY ${target}
                                PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON COMPILE_OPTIONS "${_options}")
endfunction()
