# The Windows packages (the "package" target, or cpack in the build folder): a zip holding both
# programs in one folder, the icon, a short read-me and the message catalogues (LANG\veltrane.mo);
# and, with the window and makensis (Debian's nsis), an installer of the same files for one user,
# without administrator rights (nsis/NSIS.template.in).
install(FILES ${PROJECT_SOURCE_DIR}/res/veltrane.ico DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/cmake/ReadMe-Windows.txt DESTINATION . RENAME ReadMe.txt)
# The toolkit's own texts (the message boxes' buttons) in Japanese: wxMSW's build compiles its
# source package's locale/ja.po into its prefix; the window looks for it in ja\ beside itself,
# where the build tree has it too.
set(VELTRANE_WX_CATALOGUE ${VELTRANE_WXMSW_PREFIX}/share/locale/ja/LC_MESSAGES/wxstd-3.2.mo)
if(TARGET veltrane AND EXISTS ${VELTRANE_WX_CATALOGUE})
    file(COPY ${VELTRANE_WX_CATALOGUE} DESTINATION ${PROJECT_BINARY_DIR}/app/ja)
    install(FILES ${VELTRANE_WX_CATALOGUE} DESTINATION ${CMAKE_INSTALL_BINDIR}/ja)
    set(VELTRANE_WX_CATALOGUE_INSTALLED ja/wxstd-3.2.mo)
endif()
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME Veltrane)
set(CPACK_PACKAGE_VENDOR "PELLUCID FORGE")
set(CPACK_PACKAGE_FILE_NAME veltrane-${PROJECT_VERSION}-windows)
# The zip unpacks into one folder of its own name, not among whatever lies where it is unpacked.
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)

find_program(VELTRANE_MAKENSIS makensis)
if(VELTRANE_MAKENSIS)
    # The installer's shortcuts start the window: without it, cpack -G NSIS alone makes one.
    if(TARGET veltrane)
        list(APPEND CPACK_GENERATOR NSIS)
    endif()
    # CPack takes the installer's script from the first NSIS.template.in on the module path.
    list(PREPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR}/nsis)
    set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/res/veltrane.ico)
    set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/res/veltrane.ico)
    # Every name the installer puts into its folder: it refuses a folder where one of them
    # exists and was not installed by it, so that it replaces no other program's file.
    set(installed veltrane.exe veltrane-cli.exe veltrane.ico ReadMe.txt Uninstall.exe
        ${VELTRANE_WX_CATALOGUE_INSTALLED})
    foreach(language IN LISTS VELTRANE_LANGUAGES)
        list(APPEND installed ${language}/veltrane.mo)
    endforeach()
    list(TRANSFORM installed PREPEND "  !insertmacro RefuseForeign ")
    string(JOIN "\n" CPACK_VELTRANE_REFUSE_FOREIGN ${installed})
    set(CPACK_NSIS_UNINSTALL_NAME Uninstall)
    set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/nsis/InstallerName.cmake)
else()
    message(STATUS "makensis not found: the Windows packages are the zip only")
endif()
include(CPack)
