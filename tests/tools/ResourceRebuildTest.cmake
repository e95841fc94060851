# cmake -D SOURCE_DIR=<project root> -D WORK_DIR=<scratch folder> -D MAKE_PROGRAM=<ninja>
#       -P ResourceRebuildTest.cmake
#
# Builds the embedded resources of a scratch project that uses the project's own resource rules
# (resources/CMakeLists.txt and cmake/MovraResourceDigests.cmake) and checks that the generated
# sources follow the files' contents: a file whose contents change is embedded anew even when
# its modification time goes back in time; a file that is only touched changes nothing.

function(fail message)
    message(FATAL_ERROR "ResourceRebuild: ${message}")
endfunction()

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}/cmake" "${WORK_DIR}/resources/icons" "${WORK_DIR}/resources/translations")
file(COPY "${SOURCE_DIR}/cmake/MovraResourceDigests.cmake" DESTINATION "${WORK_DIR}/cmake")
file(COPY "${SOURCE_DIR}/resources/CMakeLists.txt" DESTINATION "${WORK_DIR}/resources")
file(WRITE "${WORK_DIR}/CMakeLists.txt" "cmake_minimum_required(VERSION 3.22)
project(ResourceRebuild LANGUAGES C CXX)
find_package(JUCE 7.0.5 EXACT CONFIG REQUIRED)
add_subdirectory(resources)
")

set(icon "${WORK_DIR}/resources/icons/IconTest.bin")
file(WRITE "${icon}" "ABCD")
file(WRITE "${WORK_DIR}/resources/translations/texts.txt" "language: test\n")

execute_process(COMMAND "${CMAKE_COMMAND}" -S "${WORK_DIR}" -B "${WORK_DIR}/build" -G Ninja
                        "-DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM}"
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)

if(NOT status EQUAL 0)
    fail("configuring the scratch project failed:\n${output}")
endif()

set(generated "${WORK_DIR}/build/resources/juce_binarydata_MovraBinaryData/JuceLibraryCode")

# Builds the generated sources; sets ran to whether the generator ran and embedded to the text
# of all generated sources.
function(build_resources)
    execute_process(COMMAND "${MAKE_PROGRAM}" -C "${WORK_DIR}/build" "resources/juce_binarydata_MovraBinaryData/JuceLibraryCode/BinaryData1.cpp"
                    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)

    if(NOT status EQUAL 0)
        fail("building the resources failed:\n${output}")
    endif()

    string(FIND "${output}" "Generating" found)

    if(found EQUAL -1)
        set(ran FALSE PARENT_SCOPE)
    else()
        set(ran TRUE PARENT_SCOPE)
    endif()

    file(GLOB sources "${generated}/BinaryData*.cpp")
    set(text "")

    foreach(source IN LISTS sources)
        file(READ "${source}" content)
        string(APPEND text "${content}")
    endforeach()

    set(embedded "${text}" PARENT_SCOPE)
endfunction()

# The generator writes a file this small as a string literal.
set(first "\"ABCD\"")
set(second "\"WXYZ\"")

build_resources()
if(NOT ran OR embedded STREQUAL "")
    fail("the first build generated nothing")
endif()
string(FIND "${embedded}" "${first}" at)
if(at EQUAL -1)
    fail("the first build does not embed the icon's bytes")
endif()

build_resources()
if(ran)
    fail("a build with nothing changed ran the generator again")
endif()

# New contents with an old modification time.
file(WRITE "${icon}" "WXYZ")
execute_process(COMMAND touch -d "2001-01-01 00:00:00" "${icon}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    fail("could not set the icon's time back")
endif()

build_resources()
if(NOT ran)
    fail("changed contents did not run the generator")
endif()
string(FIND "${embedded}" "${second}" at)
if(at EQUAL -1)
    fail("the rebuilt resources do not embed the icon's new bytes")
endif()
string(FIND "${embedded}" "${first}" at)
if(NOT at EQUAL -1)
    fail("the rebuilt resources still embed the icon's old bytes")
endif()

# Touched only.
execute_process(COMMAND "${CMAKE_COMMAND}" -E touch "${icon}")
build_resources()
if(ran)
    fail("a touched file with the same contents ran the generator again")
endif()

file(REMOVE_RECURSE "${WORK_DIR}")
message(STATUS "ResourceRebuild: the embedded resources follow the files' contents")
