# The third-party libraries, under the names that USES takes: lzo zlib zip lua jpeg vorbisfile vorbisenc boost gtest
# benchmark. Windows' own (d3d8, dsound, ws2_32...) go by their usual names.
if(WIN32)
    set(cache_home "$ENV{XDG_CACHE_HOME}")
    if(NOT cache_home)
        set(cache_home "$ENV{HOME}/.cache")
    endif()
    math(EXPR bits "${CMAKE_SIZEOF_VOID_P} * 8")
    set(GAME_LIBRARIES ${cache_home}/embervow/libraries/win${bits} CACHE PATH "The cross-built third-party libraries")
    if(NOT EXISTS ${GAME_LIBRARIES}/lib)
        message(FATAL_ERROR "No third-party libraries in ${GAME_LIBRARIES}; ./test and ./run build them.")
    endif()
    include_directories(SYSTEM ${GAME_LIBRARIES}/include)
    link_directories(${GAME_LIBRARIES}/lib)
    add_compile_definitions(ZIP_STATIC BENCHMARK_STATIC_DEFINE)
endif()

function(game_third_party name)
    add_library(${name} INTERFACE)
    list(TRANSFORM ARGN PREPEND -l)
    target_link_libraries(${name} INTERFACE ${ARGN})
endfunction()

game_third_party(lzo lzo2)
game_third_party(zlib z)
game_third_party(zip zip z)
game_third_party(lua lua5.1)
game_third_party(jpeg jpeg)
game_third_party(vorbisfile vorbisfile vorbis ogg)
game_third_party(vorbisenc vorbisenc vorbis ogg)
game_third_party(benchmark benchmark shlwapi)
game_third_party(boost)

# GoogleTest is compiled with our flags, since the checked standard library and the sanitizers must agree on both sides.
set(googletest /usr/src/googletest)
include_directories(SYSTEM ${googletest}/googletest/include ${googletest}/googlemock/include)
add_library(gtest STATIC EXCLUDE_FROM_ALL
    ${googletest}/googletest/src/gtest-all.cc ${googletest}/googlemock/src/gmock-all.cc)
target_include_directories(gtest PRIVATE ${googletest}/googletest ${googletest}/googlemock)
target_compile_options(gtest PRIVATE -w)

# The 64-bit toolchain has no import library for Direct3D 8.
if(WIN32 AND CMAKE_SIZEOF_VOID_P EQUAL 8)
    execute_process(COMMAND ${MINGW_TRIPLE}-dlltool -d ${CMAKE_CURRENT_LIST_DIR}/d3d8.def -l libd3d8.a
        WORKING_DIRECTORY ${PROJECT_BINARY_DIR} COMMAND_ERROR_IS_FATAL ANY)
    link_directories(${PROJECT_BINARY_DIR})
endif()
