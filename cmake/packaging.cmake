# The program's packages: `cmake --build <build> --target package` (CPack). Windows builds
# make their installers here; every other build makes a Debian package. The package says what
# the metainfo says: one summary, description and home page for software centres and apt.

include(${CMAKE_CURRENT_LIST_DIR}/metainfo_text.cmake)
sumflash_read_metainfo(${PROJECT_SOURCE_DIR}/res/org.example.Sumflash.metainfo.xml metainfo)

# Values reach CPack as written here (a Windows path's backslashes included), not read again
# as CMake code.
set(CPACK_VERBATIM_VARIABLES ON)
set(CPACK_PACKAGE_NAME sumflash)
set(CPACK_PACKAGE_VENDOR Sumflash)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${metainfo_SUMMARY}")
set(CPACK_PACKAGE_HOMEPAGE_URL "${metainfo_HOMEPAGE}")
set(CPACK_PACKAGE_CONTACT "Sumflash maintainers <maintainers@sumflash.example.org>")
set(CPACK_STRIP_FILES ON)
# Directories the install creates, whatever the umask of whoever packages.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

if(WIN32)
    # An NSIS installer (a Start-menu entry with the program's icon, and an uninstaller) and
    # a portable zip. makensis runs on the build machine; the installer is a Windows program.
    set(CPACK_GENERATOR NSIS ZIP)
    set(SUMFLASH_WINDOWS_PACKAGE ${CPACK_PACKAGE_NAME}-${CPACK_PACKAGE_VERSION}-win64)
    set(CPACK_PACKAGE_FILE_NAME ${SUMFLASH_WINDOWS_PACKAGE})
    set(CPACK_PACKAGE_INSTALL_DIRECTORY Sumflash)
    set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Sumflash)
    # Laid out as Windows programs are: sumflash.exe at the top of Program Files\Sumflash, not
    # in the bin\ a plain `cmake --install` gives. The packages hold this component alone, as
    # one installer with no choice of parts.
    install(TARGETS sumflash RUNTIME DESTINATION . COMPONENT windows EXCLUDE_FROM_ALL)
    set(CPACK_INSTALL_CMAKE_PROJECTS "${PROJECT_BINARY_DIR};${PROJECT_NAME};windows;/")
    set(CPACK_MONOLITHIC_INSTALL ON)
    # The Start-menu entry: sumflash.exe, shown as "Sumflash".
    set(CPACK_PACKAGE_EXECUTABLES sumflash Sumflash)
    set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
    set(CPACK_NSIS_DISPLAY_NAME Sumflash)
    set(CPACK_NSIS_PACKAGE_NAME Sumflash)
    set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/res/sumflash.ico)
    set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/res/sumflash.ico)
    # Apps & features shows the program's own icon.
    set(CPACK_NSIS_INSTALLED_ICON_NAME sumflash.exe)
    # A running program's file cannot be removed: the uninstaller removes it first, so that
    # nothing else goes while Sumflash runs, and asks for it to be closed (Retry tries again).
    # Silent (/S) it does not wait: it stops with error level 2, everything left in place.
    set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS [=[
  sumflash_remove:
  ClearErrors
  Delete "$INSTDIR\sumflash.exe"
  IfErrors 0 sumflash_removed
  MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "Sumflash is running. Close Sumflash first, then choose Retry to remove it." /SD IDCANCEL IDRETRY sumflash_remove
  SetErrorLevel 2
  Abort "Sumflash is running: it was not removed."
  sumflash_removed:
]=])
    set(CPACK_NSIS_URL_INFO_ABOUT "${CPACK_PACKAGE_HOMEPAGE_URL}")
    set(CPACK_NSIS_CONTACT "${CPACK_PACKAGE_CONTACT}")
    set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
    set(CPACK_NSIS_MODIFY_PATH OFF)
    set(CPACK_NSIS_EXECUTABLE ${PROJECT_SOURCE_DIR}/packaging/windows/makensis_amd64.sh)
    # The installer's own face: the art generator's pictures on the welcome and finish pages
    # and in the other pages' header. NSIS 3.08 takes one picture for each place and stretches
    # it to the place's size at the display's scale, so there is no double-density version to
    # give; its own text is drawn at that scale.
    set(CPACK_NSIS_MUI_WELCOMEFINISHPAGE_BITMAP ${PROJECT_SOURCE_DIR}/res/installer/welcome.bmp)
    set(CPACK_NSIS_MUI_UNWELCOMEFINISHPAGE_BITMAP ${PROJECT_SOURCE_DIR}/res/installer/welcome.bmp)
    set(CPACK_NSIS_MUI_HEADERIMAGE ${PROJECT_SOURCE_DIR}/res/installer/header.bmp)
    set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
    # The installer's licence page shows the program's own terms, not CPack's placeholder;
    # the terms go with every copy, installed or unzipped, as they ask.
    set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
    install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt COMPONENT windows)
else()
    include(GNUInstallDirs)
    include(${CMAKE_CURRENT_LIST_DIR}/deb_texts.cmake)
    include(${CMAKE_CURRENT_LIST_DIR}/font_packages.cmake)
    set(deb_source ${PROJECT_SOURCE_DIR}/packaging/deb)
    set(deb_build ${PROJECT_BINARY_DIR}/packaging/deb)

    set(CPACK_GENERATOR DEB)
    set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
    set(CPACK_DEBIAN_PACKAGE_SECTION education)
    # Linked and stripped as Debian's own programs are: the offset table read-only once the
    # libraries are bound (relro, now), and no compiler notes.
    target_link_options(sumflash PRIVATE LINKER:-z,relro LINKER:-z,now)
    set(CPACK_STRIP_COMMAND "${CMAKE_STRIP}")
    set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/deb_strip.cmake)
    # CPack puts the summary before it.
    sumflash_deb_description("${metainfo_DESCRIPTION}" CPACK_DEBIAN_PACKAGE_DESCRIPTION)

    # The libraries come from the binary; the fonts from the substitution table: a face's
    # first choice is needed for the window to look as designed, its fallbacks stand in.
    # Qt's own Chinese texts (standard buttons) are welcome but not needed.
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
    sumflash_font_packages(${PROJECT_SOURCE_DIR}/framework/font_substitutes.cpp
        SUMFLASH_DEB_FONT_DEPENDS SUMFLASH_DEB_FONT_RECOMMENDS)
    list(JOIN SUMFLASH_DEB_FONT_DEPENDS ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
    set(recommends ${SUMFLASH_DEB_FONT_RECOMMENDS} qt6-translations-l10n)
    list(JOIN recommends ", " CPACK_DEBIAN_PACKAGE_RECOMMENDS)

    # What Debian wants in every package: the copyright (the holder and terms from LICENSE)
    # and a changelog (from the metainfo's releases).
    sumflash_deb_licence(${PROJECT_SOURCE_DIR}/LICENSE SUMFLASH_COPYRIGHT SUMFLASH_LICENSE_TERMS)
    configure_file(${deb_source}/copyright.in ${deb_build}/copyright @ONLY)
    sumflash_deb_changelog(${deb_build}/changelog ${CPACK_PACKAGE_NAME} "${CPACK_PACKAGE_CONTACT}"
        metainfo)
    add_custom_command(OUTPUT ${deb_build}/changelog.gz
        # -n: no name or time stamp, so the same text gives the same bytes.
        COMMAND gzip -9nkf changelog
        DEPENDS ${deb_build}/changelog
        WORKING_DIRECTORY ${deb_build}
        VERBATIM)
    add_custom_target(sumflash_deb_changelog ALL DEPENDS ${deb_build}/changelog.gz)

    # Only in the package: a plain `cmake --install` into a prefix leaves Debian's files out.
    set(doc_dir ${CMAKE_INSTALL_DATADIR}/doc/${CPACK_PACKAGE_NAME})
    install(FILES ${deb_build}/copyright ${deb_build}/changelog.gz DESTINATION ${doc_dir}
        COMPONENT debian EXCLUDE_FROM_ALL)
    set(CPACK_INSTALL_CMAKE_PROJECTS
        "${PROJECT_BINARY_DIR};${PROJECT_NAME};ALL;/"
        "${PROJECT_BINARY_DIR};${PROJECT_NAME};debian;/")
endif()

include(CPack)
