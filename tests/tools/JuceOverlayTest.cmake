# cmake -D SOURCE_DIR=<project root> -D WORK_DIR=<scratch folder> -D MAKE_PROGRAM=<ninja>
#       -P JuceOverlayTest.cmake
#
# Builds a scratch project whose "JUCE" is a small module of the test's own, mended by the
# project's overlay rules (cmake/MovraJuceOverlay.cmake) from a series of three patches, and checks
# that the overlay follows its series, its patches and its sources: the series mends the program in
# its order (a patch that needs an earlier one fails when put before it); a header edited changes
# no copy; a patch missing from the series, one with no header, or one whose header does not name
# every earlier patch of its sources it is placed on, fails the build; a mend dropped
# from the series leaves the others in and, the last one gone, no copy behind; a changed source is
# mended anew without a configure by hand, as is a changed patch; a patch that no longer applies
# exactly (other context, another line) fails the build.

function(fail message)
    message(FATAL_ERROR "JuceOverlay: ${message}")
endfunction()

set(modules "${WORK_DIR}/modules")
set(patches "${WORK_DIR}/patches")
set(build "${WORK_DIR}/build")
set(overlay "${build}/juce-overlay")

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}/cmake" "${modules}/probe_module/parts" "${patches}")
file(COPY "${SOURCE_DIR}/cmake/MovraJuceOverlay.cmake" DESTINATION "${WORK_DIR}/cmake")

# The module's sources have Windows line ends, as Debian's JUCE has.
function(write_module_part mended_line other_line)
    string(REPLACE "\n" "\r\n" text "int otherValue() { return ${other_line}; }



// A part of the module
int mendedValue()
{
    return ${mended_line};
}

// The rest of the module
")
    file(WRITE "${modules}/probe_module/parts/probe_Part.cpp" "${text}")
endfunction()

file(WRITE "${modules}/probe_module/probe_module.cpp" "#include \"parts/probe_Part.cpp\"\r\n")
write_module_part(1 10)

# Three mends: the first of mendedValue, the second on top of it (its context is the first's
# result), and one of otherValue.
set(first_patch "Mends mendedValue.

Needs: nothing.

Placed on: nothing.

--- a/probe_module/parts/probe_Part.cpp
+++ b/probe_module/parts/probe_Part.cpp
@@ -5,7 +5,7 @@
 // A part of the module
 int mendedValue()
 {
-    return 1;
+    return 2;
 }
 
 // The rest of the module
")
set(second_patch "Mends mendedValue again.

Needs: first.patch.

Placed on: first.patch.

--- a/probe_module/parts/probe_Part.cpp
+++ b/probe_module/parts/probe_Part.cpp
@@ -5,7 +5,7 @@
 // A part of the module
 int mendedValue()
 {
-    return 2;
+    return 2 * 3;
 }
 
 // The rest of the module
")
set(other_patch "Mends otherValue.

Needs: nothing.

Placed on: first.patch, second.patch.

--- a/probe_module/parts/probe_Part.cpp
+++ b/probe_module/parts/probe_Part.cpp
@@ -1,4 +1,4 @@
-int otherValue() { return 10; }
+int otherValue() { return 10 + 1; }
 
 
 
")

function(write_series)
    set(text "# The probe's mends, in the order they apply.\n")
    foreach(name IN LISTS ARGN)
        string(APPEND text "${name}\n")
    endforeach()
    file(WRITE "${patches}/series" "${text}")
endfunction()

file(WRITE "${patches}/first.patch" "${first_patch}")
file(WRITE "${patches}/second.patch" "${second_patch}")
file(WRITE "${patches}/other.patch" "${other_patch}")
write_series(first.patch second.patch other.patch)

file(WRITE "${WORK_DIR}/main.cpp" "#include <cstdio>
int mendedValue();
int otherValue();
int main() { std::printf (\"%d %d\", mendedValue(), otherValue()); }
")
file(WRITE "${WORK_DIR}/CMakeLists.txt" "cmake_minimum_required(VERSION 3.22)
project(JuceOverlay LANGUAGES CXX)
set(JUCE_MODULES_DIR \"${modules}\")
include(cmake/MovraJuceOverlay.cmake)
add_executable(probe main.cpp \${JUCE_MODULES_DIR}/probe_module/probe_module.cpp)
movra_juce_overlay(PATCHES \"${patches}\" OVERLAY \"${overlay}\"
                   COMPILE probe probe_module/probe_module.cpp)
")

execute_process(COMMAND "${CMAKE_COMMAND}" -S "${WORK_DIR}" -B "${build}" -G Ninja
                        "-DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM}"
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
    fail("configuring the scratch project failed:\n${output}")
endif()

# Builds the probe (the build configures again by itself when it must) and runs it.
function(build_and_run expected_output)
    execute_process(COMMAND "${MAKE_PROGRAM}" -C "${build}" probe
                    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT status EQUAL 0)
        fail("building the probe failed:\n${output}")
    endif()
    execute_process(COMMAND "${build}/probe" RESULT_VARIABLE status OUTPUT_VARIABLE printed)
    if(NOT printed STREQUAL expected_output)
        fail("the probe printed \"${printed}\" where \"${expected_output}\" was expected")
    endif()
endfunction()

# Builds the probe, which must fail with the overlay's message.
function(build_fails_with message)
    execute_process(COMMAND "${MAKE_PROGRAM}" -C "${build}" probe
                    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(status EQUAL 0)
        fail("the build went on where it should have failed with \"${message}\"")
    endif()
    # CMake wraps long messages: compare with the line breaks and indents as single spaces.
    string(REGEX REPLACE "[ \t\r\n]+" " " flat_output "${output}")
    string(FIND "${flat_output}" "${message}" at)
    if(at EQUAL -1)
        fail("the failed build does not say \"${message}\":\n${output}")
    endif()
endfunction()

# Builds the probe and fails when the including copy was compiled again.
function(build_without_recompiling expected_output)
    execute_process(COMMAND "${MAKE_PROGRAM}" -C "${build}" -d explain probe
                    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT status EQUAL 0)
        fail("building the probe failed:\n${output}")
    endif()
    if(output MATCHES "probe_module\\.cpp\\.o")
        fail("a patch's header edited made the mended module compile again:\n${output}")
    endif()
    build_and_run("${expected_output}")
endfunction()

build_and_run("6 11")
file(GLOB_RECURSE copies RELATIVE "${overlay}" "${overlay}/*")
list(SORT copies)
if(NOT copies STREQUAL "probe_module/parts/probe_Part.cpp;probe_module/probe_module.cpp")
    fail("the overlay holds \"${copies}\" instead of the mended source and its including copy")
endif()

# A header edited: the configure runs again and every copy stays as it was.
string(REPLACE "Needs: first.patch." "Needs: first.patch (its result is this one's context)." edited_header "${second_patch}")
file(WRITE "${patches}/second.patch" "${edited_header}")
build_without_recompiling("6 11")

# A patch without a header, and a patch the series does not list, fail the build.
string(REPLACE "Mends otherValue.\n\nNeeds: nothing.\n\nPlaced on: first.patch, second.patch.\n\n" "" headless_patch "${other_patch}")
file(WRITE "${patches}/other.patch" "${headless_patch}")
build_fails_with("opens with no header")
# A header that does not name every earlier patch of its source that it is placed on fails too.
string(REPLACE "Placed on: first.patch, second.patch." "Placed on: second.patch." misplaced_patch "${other_patch}")
file(WRITE "${patches}/other.patch" "${misplaced_patch}")
build_fails_with("its header must say \"Placed on: first.patch, second.patch.\"")
file(WRITE "${patches}/other.patch" "${other_patch}")
file(WRITE "${patches}/stray.patch" "${other_patch}")
build_fails_with("stray.patch is not in the series")
file(REMOVE "${patches}/stray.patch")
build_and_run("6 11")

# The series applies in its order: the second mend before the first does not apply.
write_series(second.patch first.patch other.patch)
build_fails_with("does not apply exactly")
write_series(first.patch second.patch other.patch)
build_and_run("6 11")

# A change of the module's source that the patches still fit is mended anew.
write_module_part(1 10)
file(READ "${modules}/probe_module/parts/probe_Part.cpp" text)
file(WRITE "${modules}/probe_module/parts/probe_Part.cpp" "${text}int addedValue() { return 0; }\r\n")
build_and_run("6 11")

# So is a change of a patch itself.
string(REPLACE "+    return 2 * 3;" "+    return 2 * 4;" edited_patch_text "${second_patch}")
file(WRITE "${patches}/second.patch" "${edited_patch_text}")
build_and_run("8 11")
file(WRITE "${patches}/second.patch" "${second_patch}")

# One mend dropped from the series (and its file): the others stay in.
file(REMOVE "${patches}/other.patch")
write_series(first.patch second.patch)
build_and_run("6 10")

# Every mend dropped: no copy left behind, and the original is compiled again.
file(REMOVE "${patches}/first.patch" "${patches}/second.patch")
write_series()
build_and_run("1 10")
if(EXISTS "${overlay}/probe_module/parts/probe_Part.cpp")
    fail("the copy of a source no longer mended stays in the overlay")
endif()

# Back again, then sources the patches no longer fit: other context, the same text a line lower.
file(WRITE "${patches}/first.patch" "${first_patch}")
write_series(first.patch)
build_and_run("2 10")

write_module_part(3 10)
build_fails_with("does not apply exactly")

write_module_part(1 10)
file(READ "${modules}/probe_module/parts/probe_Part.cpp" text)
file(WRITE "${modules}/probe_module/parts/probe_Part.cpp" "// One line more\r\n${text}")
build_fails_with("does not apply exactly")

file(REMOVE_RECURSE "${WORK_DIR}")
message(STATUS "JuceOverlay: the overlay follows its series, its patches and the sources they mend")
