set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

# Without contraction the same touches give the same game on every processor.
add_compile_options(-ffp-contract=off -Wall -Wextra -Wnon-virtual-dtor -Woverloaded-virtual -Werror)
# g++ 12 sees overlapping copies in ordinary std::string concatenation; designated initialisers may omit fields.
add_compile_options(-Wno-restrict -Wno-missing-field-initializers)
add_compile_definitions(GLM_FORCE_CTOR_INIT)
add_link_options(LINKER:--as-needed)

set(ZELVANE_SANITIZERS "" CACHE STRING "Comma-separated list for -fsanitize")
if(ZELVANE_SANITIZERS)
    add_compile_options(-fsanitize=${ZELVANE_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    # Instrumentation makes these flow warnings fire inside the standard library.
    add_compile_options(-Wno-maybe-uninitialized -Wno-tsan)
    add_link_options(-fsanitize=${ZELVANE_SANITIZERS})
endif()

find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_INODECACHE=1
        CCACHE_SLOPPINESS=pch_defines,time_macros ${CCACHE})
    add_compile_options(-fpch-preprocess)
endif()

find_program(MOLD mold)
if(MOLD)
    add_link_options(-fuse-ld=mold)
endif()
