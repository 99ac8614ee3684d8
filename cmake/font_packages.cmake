# The Debian font packages of the font substitution table, read from the table itself so the
# package's dependencies follow every change to it. A row is
#     {u"<face>", u"<family>", <weight>, "<package>"}
# and a face's rows come in order of preference.

# sumflash_font_packages(<table source> <first choices var> <fallbacks var>): the package of
# each face's first row, and of its other rows (without those already first choices).
function(sumflash_font_packages table first_var fallback_var)
    file(READ "${table}" source)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${table}")
    set(s "[ \t\r\n]*")
    set(row_pattern "{${s}u\"([^\"]+)\"${s},${s}u\"[^\"]+\"${s},[^,{}]+,${s}\"([^\"]+)\"${s}}")
    string(REGEX MATCHALL "${row_pattern}" rows "${source}")
    if(NOT rows)
        message(FATAL_ERROR "${table}: no rows {u\"face\", u\"family\", weight, \"package\"} found")
    endif()

    set(faces "")
    set(first "")
    set(fallbacks "")
    foreach(row IN LISTS rows)
        string(REGEX MATCH "${row_pattern}" row "${row}")
        set(face "${CMAKE_MATCH_1}")
        set(package "${CMAKE_MATCH_2}")
        if(face IN_LIST faces)
            list(APPEND fallbacks "${package}")
        else()
            list(APPEND faces "${face}")
            list(APPEND first "${package}")
        endif()
    endforeach()
    list(REMOVE_DUPLICATES first)
    list(REMOVE_DUPLICATES fallbacks)
    list(REMOVE_ITEM fallbacks ${first})
    set(${first_var} "${first}" PARENT_SCOPE)
    set(${fallback_var} "${fallbacks}" PARENT_SCOPE)
endfunction()
