# Sanitizer builds (configured as RelWithDebInfo) optimise at -O1 with line tables only: their
# reports still name every frame's file and line, and they compile in less than half the time
# of -O2 with full debug information (a 2-core machine builds the whole test command's three
# builds in its time).
if(NOT MOVRA_SANITIZE STREQUAL "")
    set(CMAKE_C_FLAGS_RELWITHDEBINFO "-O1 -g1 -DNDEBUG")
    set(CMAKE_CXX_FLAGS_RELWITHDEBINFO "-O1 -g1 -DNDEBUG")
endif()

if(MOVRA_SANITIZE STREQUAL "address")
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
elseif(MOVRA_SANITIZE STREQUAL "thread")
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
elseif(NOT MOVRA_SANITIZE STREQUAL "")
    message(FATAL_ERROR "Unknown MOVRA_SANITIZE value '${MOVRA_SANITIZE}'")
endif()

# Fuzzing: every object gets coverage instrumentation; the fuzz programs link libFuzzer's driver.
if(MOVRA_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "MOVRA_FUZZ needs clang (configure with CXX=clang++-14)")
    endif()
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()
