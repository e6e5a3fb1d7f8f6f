# What a desktop looks for, in the system folders under the install prefix: the desktop
# entries, the MIME types of *.vxl and *.hva files and the icons; the programs are also found in
# bin when they live in a folder of their own (the data beside them). Then the Debian package of
# all of it.

# The desktop's files name the editor: a build without it installs only the command-line tool.
set(programs quolm-cli)
if(QUOLM_GUI)
    list(APPEND programs quolm fennick)
    install(FILES ${CMAKE_SOURCE_DIR}/data/quolm.desktop DESTINATION share/applications)
    install(FILES ${CMAKE_SOURCE_DIR}/data/quolm-vxl.xml DESTINATION share/mime/packages)
    # *.hva files open in the animation editor.
    install(FILES ${CMAKE_SOURCE_DIR}/data/quolm-fennick.desktop DESTINATION share/applications)
    install(FILES ${CMAKE_SOURCE_DIR}/data/quolm-hva.xml DESTINATION share/mime/packages)
    install(FILES ${CMAKE_SOURCE_DIR}/data/icons/quolm-1.png
            DESTINATION share/icons/hicolor/64x64/mimetypes RENAME model-x-hva.png)
    install(FILES ${CMAKE_SOURCE_DIR}/data/icons/quolm-1.png
            DESTINATION share/icons/hicolor/64x64/apps RENAME quolm.png)
    install(FILES ${CMAKE_SOURCE_DIR}/data/icons/quolm-1.png
            DESTINATION share/icons/hicolor/64x64/mimetypes RENAME model-x-vxl.png)
endif()

if(NOT QUOLM_PROGRAM_DIR STREQUAL "bin")
    # Relative links, so the tree works under any prefix and any scratch root.
    file(RELATIVE_PATH to_programs /bin /${QUOLM_PROGRAM_DIR})
    set(links ${CMAKE_BINARY_DIR}/install-links)
    file(MAKE_DIRECTORY ${links})
    foreach(program ${programs})
        file(CREATE_LINK ${to_programs}/${program} ${links}/${program} SYMBOLIC)
        install(FILES ${links}/${program} DESTINATION bin)
    endforeach()
endif()

# The manual pages, made from each program's --help in the build (cmake/MakeManPage.cmake), and
# the bash completion of quolm-cli.
set(man_summary_quolm "editor of the voxel models of Tiberian Sun and Red Alert 2")
set(man_summary_quolm-cli "inspect, check, convert and edit voxel models without a window")
set(man_summary_fennick "animation editor of Tiberian Sun and Red Alert 2 units")
set(man_pages)
foreach(program ${programs})
    set(page ${CMAKE_BINARY_DIR}/man/${program}.1)
    add_custom_command(OUTPUT ${page}.gz
        COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${program}> -DNAME=${program}
                "-DSUMMARY=${man_summary_${program}}" -DVERSION=${PROJECT_VERSION}
                -DOUT=${page} -P ${CMAKE_SOURCE_DIR}/cmake/MakeManPage.cmake
        COMMAND gzip -9nf ${page}
        DEPENDS ${program} ${CMAKE_SOURCE_DIR}/cmake/MakeManPage.cmake
        COMMENT "Manual page of ${program}" VERBATIM)
    list(APPEND man_pages ${page}.gz)
endforeach()
add_custom_target(man_pages ALL DEPENDS ${man_pages})
install(FILES ${man_pages} DESTINATION share/man/man1)
install(FILES ${CMAKE_SOURCE_DIR}/data/package/quolm-cli.bash-completion
        DESTINATION share/bash-completion/completions RENAME quolm-cli)

# What a Debian package needs beside the programs: who keeps it, its copyright and changelog.
set(QUOLM_MAINTAINER "Quolm maintainers <maintainers@users.noreply.c-seed-7c7b1fb0.example>"
    CACHE STRING "The package's maintainer, a name and a mail address")
string(TIMESTAMP QUOLM_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
configure_file(${CMAKE_SOURCE_DIR}/data/package/changelog.in ${CMAKE_BINARY_DIR}/changelog @ONLY)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/changelog.gz
    COMMAND gzip -9nkf ${CMAKE_BINARY_DIR}/changelog
    DEPENDS ${CMAKE_BINARY_DIR}/changelog VERBATIM)
add_custom_target(package_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/changelog.gz)
install(FILES ${CMAKE_SOURCE_DIR}/data/package/copyright ${CMAKE_BINARY_DIR}/changelog.gz
        DESTINATION share/doc/quolm)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quolm)
set(CPACK_PACKAGE_VENDOR "Quolm")
set(CPACK_PACKAGE_CONTACT "${QUOLM_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${QUOLM_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "editor of the voxel models of Tiberian Sun and Red Alert 2")
# The summary above is the synopsis; CPack puts each line of this under it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Quolm edits the VXL voxel models of the games Tiberian Sun and Red Alert 2
slice by slice in three views, fixes their normals and saves files the games
load. Its animation editor, fennick, edits the HVA animations that pose a
model's sections, and quolm-cli inspects, checks, converts and edits models in
batch jobs, with a lint of what the games trip over.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# libOstrand.so is a plug-in the editor opens by its path, not a library for the loader: the
# package needs no ldconfig calls and no shlibs file. CPack adds such calls for any shared
# object under /usr/lib when it works out the dependencies itself, so scripts/package works
# them out with dpkg-shlibdeps and hands them in.
set(QUOLM_PACKAGE_DEPENDS "" CACHE STRING
    "The package's Depends (as dpkg-shlibdeps gives them); empty: CPack works them out")
if(QUOLM_PACKAGE_DEPENDS)
    set(CPACK_DEBIAN_PACKAGE_DEPENDS "${QUOLM_PACKAGE_DEPENDS}")
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
else()
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
