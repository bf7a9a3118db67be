# game_picture(target FILE ...): has ImageMagick draw an icon or bitmap for the target's resource script, which names it
# as FILE. The arguments after FILE are convert's; those that name a file of the folder become dependencies.
function(game_picture target file)
    find_program(IMAGEMAGICK_CONVERT convert REQUIRED)
    set(output ${CMAKE_CURRENT_BINARY_DIR}/${file})
    set(drawings ${ARGN})
    list(FILTER drawings INCLUDE REGEX "\\.mvg$")
    list(TRANSFORM drawings REPLACE "^mvg:" "")
    if(file MATCHES "\\.bmp$")
        set(format -type TrueColor BMP3:${output})
    else()
        set(format ${output})
    endif()
    add_custom_command(OUTPUT ${output} COMMAND ${IMAGEMAGICK_CONVERT} ${ARGN} ${format}
        DEPENDS ${drawings} WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} VERBATIM)

    get_target_property(scripts ${target} SOURCES)
    list(FILTER scripts INCLUDE REGEX "\\.rc$")
    set_property(SOURCE ${scripts} APPEND PROPERTY OBJECT_DEPENDS ${output})
    set_property(SOURCE ${scripts} PROPERTY INCLUDE_DIRECTORIES ${CMAKE_CURRENT_BINARY_DIR})
endfunction()
