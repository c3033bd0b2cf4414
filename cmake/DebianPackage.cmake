# The Debian package (cpack -G DEB in the build folder): veltrane_VERSION_ARCH.deb holding
# everything install() names under /usr, the manual page of veltrane-cli made from its --help and
# the copyright file.
# The window's desktop files come from res/; the message catalogues are installed by po/ into
# ${CMAKE_INSTALL_LOCALEDIR}/LANG/LC_MESSAGES and come in the same way.

# The manual page is the tool's own --help, so that the two never disagree: in English, whatever
# the language of the machine that builds it.
find_program(VELTRANE_HELP2MAN help2man)
if(VELTRANE_HELP2MAN)
    set(manual ${CMAKE_CURRENT_BINARY_DIR}/veltrane-cli.1)
    add_custom_command(OUTPUT ${manual}.gz
        COMMAND ${CMAKE_COMMAND} -E env LANGUAGE=en ${VELTRANE_HELP2MAN} --no-info --section=1
            "--name=rename photos and other files after their modification time"
            --output=${manual} $<TARGET_FILE:veltrane-cli>
        COMMAND gzip -9nf ${manual}
        DEPENDS veltrane-cli
        COMMENT "Making the manual page of veltrane-cli")
    add_custom_target(veltrane_cli_manual ALL DEPENDS ${manual}.gz)
    install(FILES ${manual}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
else()
    message(WARNING "help2man not found: the package has no manual page for veltrane-cli")
endif()

# The window's manual page is written by hand (res/veltrane.1).
if(TARGET veltrane)
    set(windowManual ${CMAKE_CURRENT_BINARY_DIR}/veltrane.1.gz)
    add_custom_command(OUTPUT ${windowManual}
        COMMAND gzip -9nc ${CMAKE_CURRENT_SOURCE_DIR}/res/veltrane.1 > ${windowManual}
        DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/res/veltrane.1
        COMMENT "Making the manual page of veltrane")
    add_custom_target(veltrane_manual ALL DEPENDS ${windowManual})
    install(FILES ${windowManual} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

# Debian's machine-readable copyright file (cmake/debian/copyright). The project states no
# licence, so the file says what holds without one: none is granted, all rights are reserved.
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/cmake/debian/copyright
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/veltrane)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME veltrane)
set(CPACK_PACKAGE_VENDOR "PELLUCID FORGE")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "rename photos and other files after their time")
# Debian's description lines are at most 80 characters.
set(CPACK_PACKAGE_DESCRIPTION
    "Veltrane gives photos and other files new names made from their modification\n"
    "time, or from the time a photo says it was taken (20040123-102334.JPG), in\n"
    "place or as copies in a remembered destination folder. It shows the whole plan\n"
    "before anything is touched, never overwrites a file, and can take the renames\n"
    "of a run back. veltrane-cli does the same from a terminal.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_VENDOR}")
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The libraries the programs link are found by dpkg-shlibdeps; the window's Japanese texts
# need a Japanese font, which no library names.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(TARGET veltrane)
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-vlgothic | fonts-ipafont-gothic")
endif()
set(CPACK_STRIP_FILES ON)
# The programs' relocations are all made at start, so that the table they go through can be made
# read-only (Debian's bindnow hardening).
foreach(program veltrane veltrane-cli)
    if(TARGET ${program})
        target_link_options(${program} PRIVATE LINKER:-z,now)
    endif()
endforeach()
include(CPack)
