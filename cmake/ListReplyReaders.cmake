# cmake -DOUTPUT=file -DFOLDER=client/net/protocol -P ListReplyReaders.cmake
# Writes a header that includes every header declaring a reply reader (`Reply<Body> ReadName(PacketBytes packet)`) and
# defines FOR_EACH_REPLY_READER(X), which names each reader once, so that code that must reach every reader cannot
# miss a new one. The file is written only when its text changes.
file(GLOB headers ${FOLDER}/*.h)
set(includes "")
set(readers "")
foreach(header ${headers})
    file(READ ${header} text)
    string(REGEX MATCHALL "Reply<[A-Za-z0-9_]+>[ \t\r\n]+Read[A-Za-z0-9_]+\\(PacketBytes" declarations "${text}")
    # A reader declared in another form would be missed without a word; it stops the build instead.
    string(REGEX MATCHALL "[^A-Za-z0-9_]Read[A-Za-z0-9_]+\\(PacketBytes" named "${text}")
    list(LENGTH declarations declared)
    list(LENGTH named readerCount)
    if(NOT declared EQUAL readerCount)
        message(FATAL_ERROR "${header}: a reader is not declared as `Reply<Body> ReadName(PacketBytes packet);`")
    endif()
    if(NOT declarations)
        continue()
    endif()
    cmake_path(GET header FILENAME name)
    string(APPEND includes "#include \"client/net/protocol/${name}\"\n")
    foreach(declaration ${declarations})
        string(REGEX REPLACE "^.*[ \t\r\n](Read[A-Za-z0-9_]+)\\(PacketBytes$" "\\1" reader "${declaration}")
        string(APPEND readers " \\\n    X(${reader})")
    endforeach()
endforeach()
file(CONFIGURE OUTPUT ${OUTPUT} CONTENT "#pragma once\n\n${includes}\n#define FOR_EACH_REPLY_READER(X)${readers}\n")
