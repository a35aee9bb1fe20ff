# The language level and warnings of our own targets. Only the language level reaches a host.
function(fendral_compile_options target)
    target_compile_features(${target} PUBLIC cxx_std_20)
    set_target_properties(${target} PROPERTIES
        CXX_EXTENSIONS OFF
        POSITION_INDEPENDENT_CODE ON
        COMPILE_WARNING_AS_ERROR ${FENDRAL_WARNINGS_AS_ERRORS})
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-missing-braces -Wnon-virtual-dtor
        -Wsuggest-override -Wmissing-declarations -Wold-style-cast -Wimplicit-fallthrough -Wcast-qual)
endfunction()

# Adds every source file in and below the given folders of the current directory, but for the one after EXCEPT.
function(fendral_add_sources target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" EXCEPT "")
    list(TRANSFORM arg_UNPARSED_ARGUMENTS APPEND "/*.cpp" OUTPUT_VARIABLE patterns)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${patterns})
    if(arg_EXCEPT)
        list(FILTER sources EXCLUDE REGEX "^${arg_EXCEPT}/")
    endif()
    target_sources(${target} PRIVATE ${sources})
endfunction()
