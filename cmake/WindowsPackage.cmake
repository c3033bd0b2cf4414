# The Windows packages (the "package" target, or cpack in the build folder): a zip holding both
# programs at its top, the icon and a short read-me; and, with the window and makensis (Debian's
# nsis), an installer of the same files for one user, without administrator rights
# (nsis/NSIS.template.in).
install(FILES ${PROJECT_SOURCE_DIR}/res/veltrane.ico DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/cmake/ReadMe-Windows.txt DESTINATION . RENAME ReadMe.txt)
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME Veltrane)
set(CPACK_PACKAGE_VENDOR "PELLUCID FORGE")
set(CPACK_PACKAGE_FILE_NAME veltrane-${PROJECT_VERSION}-windows)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)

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
    set(installed veltrane.exe veltrane-cli.exe veltrane.ico ReadMe.txt Uninstall.exe)
    list(TRANSFORM installed PREPEND "  !insertmacro RefuseForeign ")
    string(JOIN "\n" CPACK_VELTRANE_REFUSE_FOREIGN ${installed})
    set(CPACK_NSIS_UNINSTALL_NAME Uninstall)
    set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/nsis/InstallerName.cmake)
else()
    message(STATUS "makensis not found: the Windows packages are the zip only")
endif()
include(CPack)
