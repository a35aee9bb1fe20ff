# The language level and warnings of our own targets. Only the language level reaches a host.
function(fendral_compile_options target)
    target_compile_features(${target} PUBLIC cxx_std_20)
    set_target_properties(${target} PROPERTIES
        CXX_EXTENSIONS OFF
        POSITION_INDEPENDENT_CODE ON
        COMPILE_WARNING_AS_ERROR ${FENDRAL_WARNINGS_AS_ERRORS})
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-missing-braces -Wnon-virtual-dtor)
endfunction()

# Adds every source file in and below the given folders of the current directory.
function(fendral_add_sources target)
    list(TRANSFORM ARGN APPEND "/*.cpp" OUTPUT_VARIABLE patterns)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${patterns})
    target_sources(${target} PRIVATE ${sources})
endfunction()
