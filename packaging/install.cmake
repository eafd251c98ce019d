# What a Linux desktop needs beside the two programs: the menu entry, the map file type, the
# icons of the program and of its maps in every theme size and as SVG, AppStream metadata, the
# manual pages and the examples.
include(GNUInstallDirs)
set(TESSELLOR_LINUX_RES ${PROJECT_SOURCE_DIR}/res/linux)

# Named after the AppStream id, so that software centres find the entry of the metadata.
install(FILES ${TESSELLOR_LINUX_RES}/org.tessellor.Tessellor.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${TESSELLOR_LINUX_RES}/tessellor-mime.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME tessellor.xml)
install(FILES ${TESSELLOR_LINUX_RES}/org.tessellor.Tessellor.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The sizes scripts/draw_resources.py draws; the 32 pixel one is also the window icon.
set(TESSELLOR_ICONS ${PROJECT_SOURCE_DIR}/res/icons)
set(TESSELLOR_HICOLOR ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
foreach(size 16 24 32 48 64 96 128 256)
    if(size EQUAL 32)
        set(icon ${TESSELLOR_ICONS}/tessellor.png)
    else()
        set(icon ${TESSELLOR_ICONS}/tessellor_${size}.png)
    endif()
    install(FILES ${icon} DESTINATION ${TESSELLOR_HICOLOR}/${size}x${size}/apps RENAME tessellor.png)
    install(FILES ${TESSELLOR_ICONS}/application-x-tessellor-map_${size}.png
            DESTINATION ${TESSELLOR_HICOLOR}/${size}x${size}/mimetypes
            RENAME application-x-tessellor-map.png)
endforeach()
install(FILES ${TESSELLOR_ICONS}/tessellor.svg DESTINATION ${TESSELLOR_HICOLOR}/scalable/apps)
install(FILES ${TESSELLOR_ICONS}/application-x-tessellor-map.svg
        DESTINATION ${TESSELLOR_HICOLOR}/scalable/mimetypes)

install(FILES ${PROJECT_SOURCE_DIR}/examples/village.map ${PROJECT_SOURCE_DIR}/examples/chips.bmp
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tessellor/examples)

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
