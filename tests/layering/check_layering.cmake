# Fails when the layering is broken: a source outside the Qt backend (framework/qt),
# the tests, the benchmarks and the art generator includes a Qt header; a source outside
# the Win32 backend (framework/win32) and the tests includes windows.h; or a
# toolkit-free target links Qt; or the arithmetic (drill/) includes the framework.
#   cmake -DROOT=<tree> [-DFREE_TARGETS=<name>=<link libraries>;...] -P check_layering.cmake
if(NOT ROOT)
    message(FATAL_ERROR "ROOT is not set")
endif()

# Appends to `offenders` each line of `source` that includes a header matching `header`.
function(collect_includes source header)
    file(STRINGS "${ROOT}/${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]${header}")
    foreach(line IN LISTS lines)
        string(STRIP "${line}" line)
        list(APPEND offenders "${source}: ${line}")
    endforeach()
    set(offenders "${offenders}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE sources RELATIVE "${ROOT}" "${ROOT}/*.h" "${ROOT}/*.hpp" "${ROOT}/*.cpp" "${ROOT}/*.cc")
set(offenders "")
foreach(source IN LISTS sources)
    if(source MATCHES "^(tests|bench|build[^/]*|\\.git)/")
        continue()
    endif()
    if(NOT source MATCHES "^(tools/artgen|framework/qt)/")
        # <QWidget>, <QtCore/...> and the old lower-case <qglobal.h> alike.
        collect_includes("${source}" "(Q|q[a-z0-9_]+\\.h>)")
    endif()
    if(NOT source MATCHES "^framework/win32/")
        collect_includes("${source}" "[Ww][Ii][Nn][Dd][Oo][Ww][Ss]\\.[Hh][>\"]")
    endif()
    if(source MATCHES "^drill/")
        collect_includes("${source}" "framework/")
    endif()
endforeach()

foreach(entry IN LISTS FREE_TARGETS)
    string(REPLACE "=" ";" parts "${entry}")
    list(POP_FRONT parts target)
    if(parts MATCHES "Qt|sumflash_framework")
        list(APPEND offenders "${target} links ${parts}")
    endif()
endforeach()

if(offenders)
    list(JOIN offenders "\n  " text)
    message(FATAL_ERROR "A toolkit outside its backend:\n  ${text}")
endif()
message(STATUS "Layering holds: Qt only in framework/qt, tests and tools/artgen; windows.h only in framework/win32; drill/ free of the framework")
