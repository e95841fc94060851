# cmake -D LIST=<file list, one path a line> -D OUTPUT=<digest file> -P MovraResourceDigests.cmake
#
# Writes one line per listed file, its SHA-256 and its path, and touches OUTPUT only when that
# text differs from what it holds: whatever depends on OUTPUT is rebuilt exactly when a file's
# contents changed, whatever its modification time says.
file(STRINGS "${LIST}" files)
set(text "")

foreach(file IN LISTS files)
    if(EXISTS "${file}")
        file(SHA256 "${file}" digest)
    else()
        set(digest "missing")
    endif()

    string(APPEND text "${digest}  ${file}\n")
endforeach()

set(old "")

if(EXISTS "${OUTPUT}")
    file(READ "${OUTPUT}" old)
endif()

if(NOT old STREQUAL text)
    file(WRITE "${OUTPUT}" "${text}")
endif()
