# The Windows package (the "package" target, or cpack in the build folder): a zip holding both
# programs at its top, the icon and a short read-me.
install(FILES ${PROJECT_SOURCE_DIR}/res/veltrane.ico DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/cmake/ReadMe-Windows.txt DESTINATION . RENAME ReadMe.txt)
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_FILE_NAME veltrane-${PROJECT_VERSION}-windows)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
include(CPack)
