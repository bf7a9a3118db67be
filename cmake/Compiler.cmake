# Flags shared by every target. They are global so that all targets can share the precompiled headers.
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_OPTIMIZE_DEPENDENCIES ON)

# Relative paths everywhere let a clone in another folder hit the same cache entries.
find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1
        CCACHE_PCH_EXTSUM=1 CCACHE_MAXSIZE=20G
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()

# The resource compiler must not see these.
function(game_cxx_options)
    add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:${ARGN}>")
endfunction()

include_directories(${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
# Designated initializers that leave the other members at their defaults are this project's idiom.
game_cxx_options(-Wall -Wextra -Werror -Wno-missing-field-initializers -g1)

if(GAME_CHECKS)
    game_cxx_options(-O1)
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
else()
    game_cxx_options(-O2)
    add_compile_definitions(NDEBUG)
endif()

if(WIN32)
    enable_language(RC)
    add_compile_definitions(WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0601 DIRECTINPUT_VERSION=0x0800)
    # The sources stay UTF-8. Without TRANSLIT the micro sign in <chrono> would not compile.
    game_cxx_options(-fexec-charset=CP949//TRANSLIT)
    # GCC 12's flow analysis reports these inside the standard library for sound code; the sanitizers find real ones.
    game_cxx_options(-Wno-restrict -Wno-stringop-overflow -Wno-stringop-overread
        -Wno-array-bounds -Wno-maybe-uninitialized -Wno-free-nonheap-object)
    # GCC for Windows keeps values in scratch registers across a call to an inline function that it has seen leave them
    # alone, although the linker may pick another file's copy of that function, which does not.
    game_cxx_options(-fno-ipa-ra)
    add_link_options(-static)
    if(GAME_CHECKS)
        game_cxx_options(-fsanitize=undefined -fno-sanitize=vptr,pointer-overflow -fsanitize-undefined-trap-on-error)
    endif()
else()
    game_cxx_options(-fsanitize=address,undefined,fuzzer-no-link -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()
