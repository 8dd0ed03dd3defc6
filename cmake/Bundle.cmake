# Bundle layout in the build tree: VantoMenu.app/Contents/{Info.plist, MacOS, Resources, PlugIns, Frameworks}.
set(VANTO_APP_CONTENTS ${CMAKE_BINARY_DIR}/VantoMenu.app/Contents)
set(VANTO_APP_MACOS ${VANTO_APP_CONTENTS}/MacOS)
set(VANTO_APP_RESOURCES ${VANTO_APP_CONTENTS}/Resources)
set(VANTO_APP_PLUGINS ${VANTO_APP_CONTENTS}/PlugIns)
set(VANTO_APP_FRAMEWORKS ${VANTO_APP_CONTENTS}/Frameworks)

# Puts a shared library into the main bundle's Frameworks folder.
function(vanto_framework_library target)
    set_target_properties(${target} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${VANTO_APP_FRAMEWORKS})
endfunction()

# Makes an executable the program of the bundle at BUNDLE_DIR (".../Name.app"), with an Info.plist
# configured from INFO_PLIST; the program finds the shared libraries of the main bundle's Frameworks.
function(vanto_bundle_program target)
    cmake_parse_arguments(ARG "" "BUNDLE_DIR;INFO_PLIST;FRAMEWORKS_RPATH" "" ${ARGN})
    set_target_properties(${target} PROPERTIES
        RUNTIME_OUTPUT_DIRECTORY ${ARG_BUNDLE_DIR}/Contents/MacOS
        BUILD_RPATH "$ORIGIN/${ARG_FRAMEWORKS_RPATH};${VANTO_APP_FRAMEWORKS}")
    configure_file(${ARG_INFO_PLIST} ${ARG_BUNDLE_DIR}/Contents/Info.plist @ONLY)
endfunction()

# A plug-in bundle: NAME.EXT/Contents/{Info.plist, MacOS/NAME.so}, in OUTPUT_DIR.
function(vanto_plugin_bundle target)
    cmake_parse_arguments(ARG "" "NAME;EXTENSION;OUTPUT_DIR;INFO_PLIST" "" ${ARGN})
    if(NOT ARG_EXTENSION)
        set(ARG_EXTENSION plugin)
    endif()
    set(dir ${ARG_OUTPUT_DIR}/${ARG_NAME}.${ARG_EXTENSION}/Contents)
    set_target_properties(${target} PROPERTIES
        PREFIX "" OUTPUT_NAME ${ARG_NAME} SUFFIX ".so"
        LIBRARY_OUTPUT_DIRECTORY ${dir}/MacOS)
    set(BUNDLE_NAME ${ARG_NAME})
    if(ARG_INFO_PLIST)
        configure_file(${ARG_INFO_PLIST} ${dir}/Info.plist @ONLY)
    else()
        configure_file(${PROJECT_SOURCE_DIR}/cmake/PluginInfo.plist.in ${dir}/Info.plist @ONLY)
    endif()
endfunction()
