# sumflash_add_rc_resources(<target> <rc_file> <function_name> [LAYOUT <file>]
#                           [INCLUDE_DIRS <folder>...] [DEPENDS <file>...])
#
# Translates <rc_file> with rc2cpp at build time into a .cpp in the current binary folder
# that defines "const platform::ResourceBundle& <function_name>()", and adds it to
# <target>; with LAYOUT, also the dialogs' client rectangles in pixels into <file>.
# INCLUDE_DIRS are searched for included and embedded files not beside the script; DEPENDS
# names files made by the build that the script reads, so they are made first. rc2cpp
# writes a depfile, so a change to the script, to a file it includes or to a file it embeds
# reruns the translation.
function(sumflash_add_rc_resources target rc_file function_name)
    cmake_parse_arguments(ARG "" "LAYOUT" "INCLUDE_DIRS;DEPENDS" ${ARGN})
    cmake_path(ABSOLUTE_PATH rc_file BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} NORMALIZE
               OUTPUT_VARIABLE script)
    cmake_path(GET script STEM stem)
    set(output ${CMAKE_CURRENT_BINARY_DIR}/${stem}_${function_name}.cpp)
    cmake_path(RELATIVE_PATH script BASE_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE shown)

    set(extra_arguments)
    if(ARG_LAYOUT)
        list(APPEND extra_arguments --layout ${ARG_LAYOUT})
    endif()
    foreach(folder IN LISTS ARG_INCLUDE_DIRS)
        list(APPEND extra_arguments --include ${folder})
    endforeach()
    add_custom_command(
        OUTPUT ${output} ${ARG_LAYOUT}
        COMMAND rc2cpp ${script} ${output} ${function_name} --depfile ${output}.d ${extra_arguments}
        DEPENDS rc2cpp ${script} ${ARG_DEPENDS}
        DEPFILE ${output}.d
        COMMENT "Translating ${shown}"
        VERBATIM)

    target_sources(${target} PRIVATE ${output})
    # The generated tables hold no Qt classes; moc need not read the embedded art.
    set_source_files_properties(${output} PROPERTIES SKIP_AUTOGEN ON)
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
endfunction()
