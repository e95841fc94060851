# JUCE's modules are INTERFACE libraries whose sources compile into every target that links
# them. To compile JUCE once per configuration, exactly one static library links the modules
# privately; the executables that use it borrow its include paths and definitions instead.
function(movra_use_juce_library target library)
    target_link_libraries(${target} PRIVATE ${library})
    target_include_directories(${target} PRIVATE $<TARGET_PROPERTY:${library},INCLUDE_DIRECTORIES>)
    target_compile_definitions(${target} PRIVATE $<TARGET_PROPERTY:${library},COMPILE_DEFINITIONS>)
    target_compile_features(${target} PRIVATE cxx_std_17)
endfunction()

# The program's and the tests' sources compile in batches of eight: one compiler run parses the
# JUCE headers for all of them, which is most of each source's compile time. JUCE's own module
# sources in a target stay on their own, without our warning flags. Names in anonymous
# namespaces must therefore differ between the sources of one target.
option(MOVRA_UNITY_BUILD "Compile the program's and the tests' sources in batches" ON)

function(movra_batch_sources target)
    file(GLOB _juce_module_sources ${JUCE_MODULES_DIR}/*/*.cpp ${JUCE_MODULES_DIR}/*/*.mm)
    set_source_files_properties(${_juce_module_sources} TARGET_DIRECTORY ${target}
                                PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON COMPILE_OPTIONS -w)

    if(NOT MOVRA_UNITY_BUILD)
        return()
    endif()

    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)

    # Xlib's macros (None, Bool, KeyPress...) would break the JUCE headers of the next source in
    # a batch: sources that include Xlib, directly or through the tests' X11 helpers,
    # compile on their own.
    get_target_property(_sources ${target} SOURCES)
    foreach(_source IN LISTS _sources)
        if(_source MATCHES "\\.cpp$" AND NOT _source MATCHES "^${JUCE_MODULES_DIR}/")
            file(STRINGS ${_source} _xlib REGEX "#include [<\"][^>\"]*(X11|HostedEditorWindow)")
            if(_xlib)
                set_source_files_properties(${_source} TARGET_DIRECTORY ${target}
                                            PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
            endif()
        endif()
    endforeach()
endfunction()

# Flags for the program's own sources (never on targets that compile JUCE's sources). The last
# two are GCC's own: clang (the sanitizer build) does not know them.
set(MOVRA_WARNING_FLAGS -Wall -Wextra -Wno-deprecated-declarations
    $<$<CXX_COMPILER_ID:GNU>:-Wno-dangling-pointer> $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)

# Debian's JUCE leaves out its bundled zlib, libpng and libjpeg: link the system ones.
find_package(PkgConfig REQUIRED)
pkg_check_modules(MOVRA_SYSLIBS REQUIRED IMPORTED_TARGET GLOBAL zlib libpng libjpeg)
