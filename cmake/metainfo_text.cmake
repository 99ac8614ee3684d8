# Texts of the AppStream metainfo, for packages that describe the program the way software
# centres do: one source for the summary, the description, the home page and the releases.
# Reads the untranslated texts only; the file is ours, so a small reader will do.

function(_sumflash_xml_text raw out_var)
    string(REGEX REPLACE "[ \t\r\n]+" " " text "${raw}")
    string(STRIP "${text}" text)
    string(REPLACE "&lt;" "<" text "${text}")
    string(REPLACE "&gt;" ">" text "${text}")
    string(REPLACE "&quot;" "\"" text "${text}")
    string(REPLACE "&apos;" "'" text "${text}")
    string(REPLACE "&amp;" "&" text "${text}")
    set(${out_var} "${text}" PARENT_SCOPE)
endfunction()

# The untranslated paragraphs (<p> without xml:lang) of an XML fragment, as a list.
function(_sumflash_xml_paragraphs fragment out_var)
    string(REGEX MATCHALL "<p>[^<]*</p>" raw_paragraphs "${fragment}")
    set(paragraphs "")
    foreach(raw IN LISTS raw_paragraphs)
        string(REGEX REPLACE "^<p>(.*)</p>$" "\\1" raw "${raw}")
        _sumflash_xml_text("${raw}" text)
        list(APPEND paragraphs "${text}")
    endforeach()
    set(${out_var} "${paragraphs}" PARENT_SCOPE)
endfunction()

# sumflash_read_metainfo(<file> <prefix>) sets, in the caller's scope:
#   <prefix>_SUMMARY      the one-line summary
#   <prefix>_DESCRIPTION  the description's paragraphs, a list
#   <prefix>_HOMEPAGE     the homepage URL
#   <prefix>_RELEASES     the releases' versions, newest first, a list; for each version V,
#   <prefix>_RELEASE_<V>_DATE and <prefix>_RELEASE_<V>_NOTES (a list of paragraphs)
function(sumflash_read_metainfo file prefix)
    file(READ "${file}" xml)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${file}")
    # Semicolons would split CMake lists: no text of ours holds one (beyond the entities'
    # own), and none may.
    string(REGEX REPLACE "&[a-z]+;" "" without_entities "${xml}")
    if(without_entities MATCHES ";")
        message(FATAL_ERROR "${file}: a semicolon in the metainfo cannot be packaged")
    endif()

    if(NOT xml MATCHES "<summary>([^<]*)</summary>")
        message(FATAL_ERROR "${file}: no untranslated <summary>")
    endif()
    _sumflash_xml_text("${CMAKE_MATCH_1}" summary)

    # The component's own description comes before the releases and their descriptions.
    string(FIND "${xml}" "<releases>" releases_at)
    if(releases_at EQUAL -1)
        set(head "${xml}")
        set(releases_xml "")
    else()
        string(SUBSTRING "${xml}" 0 ${releases_at} head)
        string(SUBSTRING "${xml}" ${releases_at} -1 releases_xml)
    endif()
    if(NOT head MATCHES "<description>(.*)</description>")
        message(FATAL_ERROR "${file}: no <description>")
    endif()
    _sumflash_xml_paragraphs("${CMAKE_MATCH_1}" description)
    if(NOT description)
        message(FATAL_ERROR "${file}: the <description> has no untranslated paragraph")
    endif()

    if(NOT xml MATCHES "<url type=\"homepage\">([^<]*)</url>")
        message(FATAL_ERROR "${file}: no homepage <url>")
    endif()
    _sumflash_xml_text("${CMAKE_MATCH_1}" homepage)

    set(versions "")
    while(TRUE)
        string(FIND "${releases_xml}" "<release " start)
        if(start EQUAL -1)
            break()
        endif()
        string(SUBSTRING "${releases_xml}" ${start} -1 releases_xml)
        # A release without notes ends with its tag, <release .../>.
        string(FIND "${releases_xml}" ">" end)
        math(EXPR before_end "${end} - 1")
        string(SUBSTRING "${releases_xml}" ${before_end} 1 slash)
        if(NOT slash STREQUAL "/")
            string(FIND "${releases_xml}" "</release>" end)
            if(end EQUAL -1)
                message(FATAL_ERROR "${file}: a <release> without its </release>")
            endif()
        endif()
        string(SUBSTRING "${releases_xml}" 0 ${end} release)
        string(SUBSTRING "${releases_xml}" ${end} -1 releases_xml)
        if(NOT release MATCHES "version=\"([^\"]+)\"")
            message(FATAL_ERROR "${file}: a <release> without a version")
        endif()
        set(version "${CMAKE_MATCH_1}")
        if(NOT release MATCHES "date=\"([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9])\"")
            message(FATAL_ERROR "${file}: release ${version} has no date as YYYY-MM-DD")
        endif()
        set(${prefix}_RELEASE_${version}_DATE "${CMAKE_MATCH_1}" PARENT_SCOPE)
        _sumflash_xml_paragraphs("${release}" notes)
        set(${prefix}_RELEASE_${version}_NOTES "${notes}" PARENT_SCOPE)
        list(APPEND versions "${version}")
    endwhile()

    set(${prefix}_SUMMARY "${summary}" PARENT_SCOPE)
    set(${prefix}_DESCRIPTION "${description}" PARENT_SCOPE)
    set(${prefix}_HOMEPAGE "${homepage}" PARENT_SCOPE)
    set(${prefix}_RELEASES "${versions}" PARENT_SCOPE)
endfunction()
