# Read by cpack for each package it makes: the installer is named as one, beside the zip.
# The installer installs the files themselves, not the zip's folder around them.
if(CPACK_GENERATOR STREQUAL "NSIS")
    set(CPACK_PACKAGE_FILE_NAME "${CPACK_PACKAGE_FILE_NAME}-setup")
    set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
endif()
