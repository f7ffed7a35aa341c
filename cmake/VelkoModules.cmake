# Helpers for the modules of the installed layout.

# A loadable module (driver, resource library, print module, ...): an ELF shared
# object with the exact file name the system looks for, loaded with LoadLibraryW.
#   velko_add_module(<target> DIRECTORY <dir> NAME <base name> SUFFIX <.dll|.zdi> SOURCES ...)
function(velko_add_module target)
    cmake_parse_arguments(M "" "DIRECTORY;NAME;SUFFIX" "SOURCES" ${ARGN})
    add_library(${target} MODULE ${M_SOURCES})
    set_target_properties(${target} PROPERTIES
        PREFIX ""
        OUTPUT_NAME ${M_NAME}
        SUFFIX ${M_SUFFIX}
        LIBRARY_OUTPUT_DIRECTORY ${M_DIRECTORY})
    # Static libraries linked in stay private to the module (each module has
    # its own MFC module state, as on the target).
    target_link_options(${target} PRIVATE -Wl,--exclude-libs,ALL)
    # Its own functions called directly rather than through its symbol
    # table: nothing outside takes their place.
    target_link_options(${target} PRIVATE -Wl,-Bsymbolic-functions)
    # Every symbol resolved at link time, in every build: under the
    # sanitizers the module links the shared sanitizer runtimes itself
    # (-fsanitize at link time, see VELKO_SANITIZE).
    target_link_options(${target} PRIVATE -Wl,--no-undefined)
endfunction()

include(VelkoResources)
