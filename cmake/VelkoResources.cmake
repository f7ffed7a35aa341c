# Resources of the modules: a resource script (.rc) is compiled by the binutils
# resource compiler into the standard binary resource format (.res), and the
# .res bytes are placed into the module's ".rsrc" section, where the Win32
# stand-in reads them.
#
#   velko_embed_resources(<target> <rc file> [DEPENDS <files>...])
#
# Call it in the folder that defines the target. The script is preprocessed with RC_INVOKED defined, its own folder and the
# Win32 stand-in's include folder on the include path; it is UTF-8. List in
# DEPENDS what the script includes or reads besides itself (headers, bitmaps),
# so that changing any of them rebuilds the .res and relinks the target.

find_program(VELKO_WINDRES x86_64-w64-mingw32-windres REQUIRED)
find_program(VELKO_RC_PREPROCESSOR cpp REQUIRED)
set(VELKO_WIN32_INCLUDE_DIR ${CMAKE_CURRENT_LIST_DIR}/../platform/win32/include)
cmake_path(NORMAL_PATH VELKO_WIN32_INCLUDE_DIR)

function(velko_embed_resources target rc_file)
    cmake_parse_arguments(R "" "" "DEPENDS" ${ARGN})
    cmake_path(ABSOLUTE_PATH rc_file BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} NORMALIZE)
    cmake_path(GET rc_file PARENT_PATH rc_dir)
    cmake_path(GET rc_file STEM rc_name)

    set(out_dir ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources)
    set(res_file ${out_dir}/${rc_name}.res)
    set(asm_file ${out_dir}/${rc_name}_rsrc.S)

    add_custom_command(
        OUTPUT ${res_file}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${out_dir}
        COMMAND ${VELKO_WINDRES} --preprocessor=${VELKO_RC_PREPROCESSOR} -DRC_INVOKED -c 65001
                -I ${rc_dir} -I ${VELKO_WIN32_INCLUDE_DIR} -O res -i ${rc_file} -o ${res_file}
        WORKING_DIRECTORY ${rc_dir}
        DEPENDS ${rc_file} ${R_DEPENDS}
                ${VELKO_WIN32_INCLUDE_DIR}/win32/styles.h ${VELKO_WIN32_INCLUDE_DIR}/win32/version.h
        COMMENT "Compiling resources ${rc_name}.rc"
        VERBATIM)

    # "R" keeps the section when the link drops unreferenced sections.
    file(CONFIGURE OUTPUT ${asm_file} CONTENT [[
    .section .rsrc,"aR"
    .balign 4
    .incbin "@res_file@"
    .section .note.GNU-stack,"",@progbits
]] @ONLY)

    # The assembler does not report .incbin files as dependencies: name the
    # .res explicitly so that a new .res reassembles and relinks.
    set_source_files_properties(${asm_file} TARGET_DIRECTORY ${target} PROPERTIES OBJECT_DEPENDS ${res_file})
    set_source_files_properties(${res_file} TARGET_DIRECTORY ${target} PROPERTIES HEADER_FILE_ONLY TRUE)
    target_sources(${target} PRIVATE ${asm_file} ${res_file})
    # CMake has no rule to link a module from assembler objects alone (a
    # resource-only module); link every module with resources as C++.
    set_target_properties(${target} PROPERTIES LINKER_LANGUAGE CXX)
endfunction()
