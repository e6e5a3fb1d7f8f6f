# quolm_plugin_library(<name> <prog> <proglite>)
#
# Makes the plug-in shared library lib<name>.so carrying <prog> and <proglite> as the blobs
# PROG and PROGLITE. Each is an executable target (embedded without its debug information) or
# a file. The blobs are pulled in by the assembler's .incbin, so the library is rebuilt when
# either program changes and no byte array is ever spelled out.
function(_quolm_plugin_blob name blob input out_var)
    set(copy ${CMAKE_CURRENT_BINARY_DIR}/${name}_${blob}.bin)
    if(TARGET ${input})
        if(CMAKE_OBJCOPY)
            set(command ${CMAKE_OBJCOPY} --strip-debug $<TARGET_FILE:${input}> ${copy})
        else()
            set(command ${CMAKE_COMMAND} -E copy $<TARGET_FILE:${input}> ${copy})
        endif()
    else()
        get_filename_component(input ${input} ABSOLUTE)
        set(command ${CMAKE_COMMAND} -E copy ${input} ${copy})
    endif()
    add_custom_command(OUTPUT ${copy} COMMAND ${command} DEPENDS ${input}
                       COMMENT "Embedding ${input} as ${blob} of ${name}" VERBATIM)
    set(${out_var} ${copy} PARENT_SCOPE)
endfunction()

function(quolm_plugin_library name prog proglite)
    set(here ${CMAKE_CURRENT_FUNCTION_LIST_DIR})
    _quolm_plugin_blob(${name} PROG ${prog} PROG_FILE)
    _quolm_plugin_blob(${name} PROGLITE ${proglite} PROGLITE_FILE)
    set(blobs ${CMAKE_CURRENT_BINARY_DIR}/${name}_blobs.cpp)
    configure_file(${here}/EmbeddedBlobs.cpp.in ${blobs} @ONLY)
    set_source_files_properties(${blobs} PROPERTIES OBJECT_DEPENDS "${PROG_FILE};${PROGLITE_FILE}")
    add_library(${name} SHARED
        ${here}/OstrandExports.cpp
        ${here}/RunEmbeddedEditor.cpp
        ${blobs} ${PROG_FILE} ${PROGLITE_FILE})
    target_link_libraries(${name} PRIVATE quolm_plugin_runner)
    # Only the exports leave the library, none of the layers linked into it.
    set_target_properties(${name} PROPERTIES CXX_VISIBILITY_PRESET hidden
                                             VISIBILITY_INLINES_HIDDEN ON)
    target_link_options(${name} PRIVATE -Wl,--exclude-libs,ALL)
endfunction()
