# Run by CPack on the staged package: the program loses the sections a stripped Debian
# binary does without (the compiler's .comment and the .note), as dh_strip does.
file(GLOB programs "${CPACK_TEMPORARY_DIRECTORY}/usr/bin/*")
foreach(program IN LISTS programs)
    execute_process(COMMAND "${CPACK_STRIP_COMMAND}" --remove-section=.comment --remove-section=.note
        "${program}" RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "could not strip ${program}")
    endif()
endforeach()
