# The Windows build: each program's icon and version information, a windowed program without a
# console beside it, and an install folder that holds everything the programs load, so that it
# runs from wherever it is unpacked or installed.

function(pelmark_windows_resources target description)
    set(PELMARK_RC_NAME ${target})
    set(PELMARK_RC_DESCRIPTION "${description}")
    set(PELMARK_ICO ${PROJECT_SOURCE_DIR}/data/windows/pelmark.ico)
    configure_file(${PROJECT_SOURCE_DIR}/data/windows/pelmark.rc.in
                   ${CMAKE_BINARY_DIR}/generated/${target}.rc @ONLY)
    target_sources(${target} PRIVATE ${CMAKE_BINARY_DIR}/generated/${target}.rc)
endfunction()

pelmark_windows_resources(pelmark "Pelmark: cash register cliche editor")
pelmark_windows_resources(pelmark-convert "Pelmark: cliche code listing converter")
set_target_properties(pelmark PROPERTIES WIN32_EXECUTABLE ON)
# The converter's entry point is wmain, so that its arguments arrive whole, Cyrillic file names too.
target_link_options(pelmark-convert PRIVATE -municode)

# Qt's own folder, from where its CMake package was found.
get_filename_component(PELMARK_QT_PREFIX "${Qt6_DIR}/../../.." ABSOLUTE)
set(PELMARK_QT_PREFIX ${PELMARK_QT_PREFIX} CACHE INTERNAL "")

# The MinGW runtime, as the compiler names it.
set(mingw_runtime)
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                    OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${found}")
        find_file(found_${dll} ${dll} PATHS /usr/x86_64-w64-mingw32/lib NO_CMAKE_FIND_ROOT_PATH)
        set(found ${found_${dll}})
    endif()
    if(NOT EXISTS "${found}")
        message(FATAL_ERROR "MinGW runtime ${dll} not found")
    endif()
    list(APPEND mingw_runtime ${found})
endforeach()
set(PELMARK_MINGW_RUNTIME ${mingw_runtime} CACHE INTERNAL "")

# Qt's Russian texts are the same files on every system.
find_file(PELMARK_QTBASE_RU qtbase_ru.qm PATHS /usr/share/qt6/translations NO_CMAKE_FIND_ROOT_PATH REQUIRED)

install(TARGETS pelmark pelmark-convert RUNTIME DESTINATION .)
install(FILES data/Help.rtf LICENSE DESTINATION .)
install(FILES ${PELMARK_MINGW_RUNTIME} DESTINATION .)
foreach(module Core Gui Widgets PrintSupport)
    install(FILES ${PELMARK_QT_PREFIX}/bin/Qt6${module}.dll DESTINATION .)
endforeach()
install(FILES ${PELMARK_QT_PREFIX}/plugins/platforms/qwindows.dll DESTINATION plugins/platforms)
# The converter reads RTF and the program's folder through Qt without a window: offscreen.
install(FILES ${PELMARK_QT_PREFIX}/plugins/platforms/qoffscreen.dll DESTINATION plugins/platforms)
install(FILES ${PELMARK_QT_PREFIX}/plugins/styles/qwindowsvistastyle.dll DESTINATION plugins/styles)
install(FILES ${PELMARK_QT_PREFIX}/plugins/imageformats/qico.dll DESTINATION plugins/imageformats)
install(FILES ${PELMARK_QTBASE_RU} DESTINATION translations)
# Qt finds its plugins and translations beside the program, not where it was built.
install(FILES data/windows/qt.conf DESTINATION .)

# The Windows programs and tests run here under Wine: cmake/wine-run.in becomes build-windows/wine-run.
set(PELMARK_WINEPREFIX "$ENV{HOME}/.cache/pelmark/wine" CACHE PATH "Wine prefix for running the Windows build")
set(winepath)
foreach(folder ${PELMARK_QT_PREFIX}/bin ${PELMARK_MINGW_RUNTIME})
    if(NOT IS_DIRECTORY ${folder})
        get_filename_component(folder ${folder} DIRECTORY)
    endif()
    string(REPLACE "/" "\\" folder "Z:${folder}")
    list(APPEND winepath ${folder})
endforeach()
list(REMOVE_DUPLICATES winepath)
list(JOIN winepath ";" PELMARK_WINEPATH)
configure_file(cmake/wine-run.in ${CMAKE_BINARY_DIR}/wine-run @ONLY
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run)
