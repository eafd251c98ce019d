# What a Linux desktop needs beside the two programs: the menu entry, the map file type, the
# icon in every theme size, AppStream metadata and the manual pages.
include(GNUInstallDirs)
set(TESSELLOR_LINUX_RES ${PROJECT_SOURCE_DIR}/res/linux)

install(FILES ${TESSELLOR_LINUX_RES}/tessellor.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${TESSELLOR_LINUX_RES}/tessellor-mime.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME tessellor.xml)
install(FILES ${TESSELLOR_LINUX_RES}/org.tessellor.Tessellor.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The sizes scripts/draw_resources.py draws; the 32 pixel one is also the window icon.
foreach(size 16 32 48 64 128 256)
    if(size EQUAL 32)
        set(icon ${PROJECT_SOURCE_DIR}/res/icons/tessellor.png)
    else()
        set(icon ${PROJECT_SOURCE_DIR}/res/icons/tessellor_${size}.png)
    endif()
    install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME tessellor.png)
endforeach()

# Manual pages and the changelog go compressed, without a time stamp so builds are repeatable.
set(compressed)
foreach(source doc/man/tessellor.1 doc/man/tessellor-cli.1 packaging/changelog)
    get_filename_component(name ${source} NAME)
    set(output ${PROJECT_BINARY_DIR}/packaging/${name}.gz)
    add_custom_command(OUTPUT ${output}
                       COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/packaging
                       COMMAND gzip -9 -n -c ${PROJECT_SOURCE_DIR}/${source} > ${output}
                       DEPENDS ${PROJECT_SOURCE_DIR}/${source} VERBATIM)
    list(APPEND compressed ${output})
endforeach()
add_custom_target(tessellor_compressed_docs ALL DEPENDS ${compressed})
install(FILES ${PROJECT_BINARY_DIR}/packaging/tessellor.1.gz ${PROJECT_BINARY_DIR}/packaging/tessellor-cli.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_BINARY_DIR}/packaging/changelog.gz ${PROJECT_SOURCE_DIR}/packaging/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tessellor)
