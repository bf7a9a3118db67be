# cmake -DOUTPUT=file -DTABLE=client/scene/game/GameSceneWindows.h -DROOT=source -DFOLDER=client/ui
#   -P ListSceneWindowHeaders.cmake
# Writes a header that includes, for every window of the scene's table, the header under FOLDER that defines its class,
# so that a new window needs only its own files and its line. A window that the scene makes but whose class no header
# defines stops the build. The file is written only when its text changes.
file(READ ${TABLE} table)
string(REGEX MATCHALL "X\\([A-Za-z0-9_]+, *[0-9]+," lines "${table}")
if(NOT lines)
    message(FATAL_ERROR "${TABLE}: no window lines")
endif()

# Each class that a header defines, as "class CName" at the start of a line with its bases or nothing after it.
file(GLOB_RECURSE headers ${ROOT}/${FOLDER}/*.h)
foreach(header ${headers})
    file(READ ${header} text)
    string(REGEX MATCHALL "\nclass C[A-Za-z0-9_]+( final)?( :[^\n;]*)?\n" definitions "\n${text}")
    foreach(definition ${definitions})
        string(REGEX REPLACE "^\nclass C([A-Za-z0-9_]+).*$" "\\1" name "${definition}")
        file(RELATIVE_PATH relative ${ROOT} ${header})
        set(header_of_${name} ${relative})
    endforeach()
endforeach()

set(includes "")
foreach(line ${lines})
    string(REGEX REPLACE "^X\\(([A-Za-z0-9_]+), *([0-9]+),$" "\\1;\\2" fields "${line}")
    list(GET fields 0 name)
    list(GET fields 1 step)
    if(DEFINED header_of_${name})
        list(APPEND includes "#include \"${header_of_${name}}\"")
    elseif(NOT step EQUAL 0)
        message(FATAL_ERROR "${TABLE}: no header of ${FOLDER} defines class C${name}, which the scene makes")
    endif()
endforeach()
list(REMOVE_DUPLICATES includes)
list(SORT includes)
list(JOIN includes "\n" includes)
file(CONFIGURE OUTPUT ${OUTPUT} CONTENT "#pragma once\n\n${includes}\n")
