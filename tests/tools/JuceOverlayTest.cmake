# cmake -D SOURCE_DIR=<project root> -D WORK_DIR=<scratch folder> -D MAKE_PROGRAM=<ninja>
#       -P JuceOverlayTest.cmake
#
# Builds a scratch project whose "JUCE" is a small module of the test's own, mended by the
# project's overlay rules (cmake/MovraJuceOverlay.cmake), and checks that the overlay follows its
# patches and its sources: a patch mends the program; a patch dropped leaves no copy behind and the
# program compiles the original again; a changed source is mended anew without a configure by
# hand, as is a changed patch; a patch that no longer applies exactly (other context, another
# line) fails the build.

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

set(patch_text "What the probe's patch mends.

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
file(WRITE "${patches}/probe_Part.cpp.patch" "${patch_text}")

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
        fail("the build went on with a patch that does not apply exactly")
    endif()
    # CMake wraps long messages: compare with the line breaks and indents as single spaces.
    string(REGEX REPLACE "[ \t\r\n]+" " " flat_output "${output}")
    string(FIND "${flat_output}" "${message}" at)
    if(at EQUAL -1)
        fail("the failed build does not say \"${message}\":\n${output}")
    endif()
endfunction()

build_and_run("2 10")
file(GLOB_RECURSE copies RELATIVE "${overlay}" "${overlay}/*")
list(SORT copies)
if(NOT copies STREQUAL "probe_module/parts/probe_Part.cpp;probe_module/probe_module.cpp")
    fail("the overlay holds \"${copies}\" instead of the mended source and its including copy")
endif()

# A change of the module's source that the patch still fits is mended anew.
write_module_part(1 20)
build_and_run("2 20")

# So is a change of the patch itself.
string(REPLACE "+    return 2;" "+    return 3;" edited_patch_text "${patch_text}")
file(WRITE "${patches}/probe_Part.cpp.patch" "${edited_patch_text}")
build_and_run("3 20")

# The patch dropped: no copy left behind, and the original is compiled again.
file(REMOVE "${patches}/probe_Part.cpp.patch")
build_and_run("1 20")
if(EXISTS "${overlay}/probe_module/parts/probe_Part.cpp")
    fail("the copy of a source no longer mended stays in the overlay")
endif()

# Back again, then sources the patch no longer fits: other context, the same text a line lower.
file(WRITE "${patches}/probe_Part.cpp.patch" "${patch_text}")
build_and_run("2 20")

write_module_part(3 20)
build_fails_with("does not apply exactly")

write_module_part(1 20)
file(READ "${modules}/probe_module/parts/probe_Part.cpp" text)
file(WRITE "${modules}/probe_module/parts/probe_Part.cpp" "// One line more\r\n${text}")
build_fails_with("does not apply exactly")

file(REMOVE_RECURSE "${WORK_DIR}")
message(STATUS "JuceOverlay: the overlay follows its patches and the sources they mend")
