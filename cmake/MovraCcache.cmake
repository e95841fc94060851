# JUCE's core stamps __DATE__/__TIME__ into the build; without time_macros sloppiness
# ccache would miss on juce_core every time.
find_program(MOVRA_CCACHE ccache)
if(MOVRA_CCACHE)
    set(_launcher ${CMAKE_COMMAND} -E env CCACHE_SLOPPINESS=time_macros,include_file_mtime,include_file_ctime CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} ${MOVRA_CCACHE})
    set(CMAKE_C_COMPILER_LAUNCHER ${_launcher})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${_launcher})
endif()
