# Run by CPack in its staging tree before the package is made. The compiler's version notes
# in .comment serve nobody who runs the programs, and Debian's own builds drop them.
file(GLOB programs "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/bin/*")
foreach(program ${programs})
    execute_process(COMMAND objcopy --remove-section=.comment ${program} RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "objcopy could not drop the .comment section of ${program}")
    endif()
endforeach()
