# JUCE's modules are INTERFACE libraries whose sources compile into every target that links
# them. To compile JUCE once per configuration, exactly one static library links the modules
# privately; the executables that use it borrow its include paths and definitions instead.
function(movra_use_juce_library target library)
    target_link_libraries(${target} PRIVATE ${library})
    target_include_directories(${target} PRIVATE $<TARGET_PROPERTY:${library},INCLUDE_DIRECTORIES>)
    target_compile_definitions(${target} PRIVATE $<TARGET_PROPERTY:${library},COMPILE_DEFINITIONS>)
    target_compile_features(${target} PRIVATE cxx_std_17)
endfunction()

# Flags for the program's own sources (never on targets that compile JUCE's sources).
set(MOVRA_WARNING_FLAGS -Wall -Wextra -Wno-deprecated-declarations -Wno-dangling-pointer)

# Debian's JUCE leaves out its bundled zlib, libpng and libjpeg: link the system ones.
find_package(PkgConfig REQUIRED)
pkg_check_modules(MOVRA_SYSLIBS REQUIRED IMPORTED_TARGET GLOBAL zlib libpng libjpeg)
