# Installing on Linux: the programs, Help.rtf, the desktop entry, icon, AppStream metadata, man
# pages and the Debian package.
include(GNUInstallDirs)
install(TARGETS pelmark pelmark-convert RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES data/Help.rtf DESTINATION ${CMAKE_INSTALL_DATADIR}/pelmark)
install(FILES data/pelmark.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES data/pelmark.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES data/org.pelmark.Pelmark.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES data/package/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/pelmark)

# Manual pages and the changelog go in compressed, as Debian keeps them: gzip -n, so the same
# sources give the same bytes.
find_program(GZIP gzip REQUIRED)
set(compressed)
foreach(source data/pelmark.1 data/pelmark-convert.1 data/package/changelog)
    get_filename_component(name ${source} NAME)
    set(output ${CMAKE_BINARY_DIR}/compressed/${name}.gz)
    add_custom_command(OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/compressed
        COMMAND ${GZIP} -9nc ${PROJECT_SOURCE_DIR}/${source} > ${output}
        DEPENDS ${source} VERBATIM)
    list(APPEND compressed ${output})
endforeach()
add_custom_target(pelmark_compressed_docs ALL DEPENDS ${compressed})
install(FILES ${CMAKE_BINARY_DIR}/compressed/pelmark.1.gz ${CMAKE_BINARY_DIR}/compressed/pelmark-convert.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_BINARY_DIR}/compressed/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/pelmark)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pelmark)
set(CPACK_PACKAGE_VENDOR "Pelmark")
set(CPACK_PACKAGE_CONTACT "Pelmark developers <developers@pelmark.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Cash register cliche editor and code listing converter")
set(CPACK_PACKAGE_DESCRIPTION_FILE ${PROJECT_SOURCE_DIR}/data/package/description)
set(CPACK_PACKAGE_HOMEPAGE_URL "https://pelmark.org/")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's own Russian texts (dialogs, buttons, context menus) come from the translations package.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, qt6-translations-l10n")
include(CPack)

