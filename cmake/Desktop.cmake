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

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quolm)
set(CPACK_PACKAGE_VENDOR "Quolm")
set(CPACK_PACKAGE_CONTACT "Quolm developers <quolm@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Editor for the VXL voxel models of Tiberian Sun and Red Alert 2")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
