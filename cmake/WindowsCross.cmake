# What the Windows cross build (cmake/mingw-w64-x86_64.cmake) needs beyond a native build.

# CLI11 is header-only, but the host's package puts all of /usr/include on the include path,
# where Linux headers would shadow mingw's. The cross build gets its own copy of the headers
# and a config that names only that copy.
find_path(LUMO_HOST_CLI11_INCLUDE_DIR CLI/CLI.hpp PATHS /usr/include NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(LUMO_HOST_CLI11_INCLUDE_DIR)
    set(_lumo_cli11 ${CMAKE_BINARY_DIR}/cross/cli11)
    file(COPY ${LUMO_HOST_CLI11_INCLUDE_DIR}/CLI DESTINATION ${_lumo_cli11}/include)
    file(WRITE ${_lumo_cli11}/lib/cmake/CLI11/CLI11Config.cmake
         "if(NOT TARGET CLI11::CLI11)\n"
         "    add_library(CLI11::CLI11 INTERFACE IMPORTED)\n"
         "    set_target_properties(CLI11::CLI11 PROPERTIES INTERFACE_INCLUDE_DIRECTORIES \"${_lumo_cli11}/include\")\n"
         "endif()\n")
    set(CLI11_DIR ${_lumo_cli11}/lib/cmake/CLI11 CACHE PATH "CLI11 for the cross build" FORCE)
    set(LUMO_CLI11_INCLUDE_DIR ${_lumo_cli11}/include CACHE PATH "CLI11 headers for the cross build" FORCE)
endif()

# ctest and `make test-windows` run the Windows programs under Wine, in a Wine prefix of this
# build folder that the first run creates.
if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/scripts/wine-run.sh --prefix ${CMAKE_BINARY_DIR}/wineprefix)
endif()

# A static Qt links no plugin that a program does not name: every executable defined in `dir`
# gets the given plugins (lumo the Windows platform and style; the tests the offscreen platform too).
function(lumo_import_static_plugins dir)
    if(NOT TARGET Qt6::Core)
        return()
    endif()
    get_target_property(_type Qt6::Core TYPE)
    if(NOT _type STREQUAL "STATIC_LIBRARY")
        return()
    endif()
    get_property(_targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(_target IN LISTS _targets)
        get_target_property(_kind ${_target} TYPE)
        if(_kind STREQUAL "EXECUTABLE")
            qt_import_plugins(${_target} INCLUDE ${ARGN})
        endif()
    endforeach()
endfunction()

# A Qt 6.4 built without Direct2D leaves the DirectWrite font database out of QtGui, while its
# windows platform plugin still names it, for `-platform windows:fontengine=directwrite` only.
# lumo never asks for that engine: the name is bound to abort() so the programs link.
function(lumo_bind_missing_directwrite target)
    if(NOT TARGET Qt6::Gui)
        return()
    endif()
    get_target_property(_features Qt6::Gui QT_ENABLED_PRIVATE_FEATURES)
    if("directwrite3" IN_LIST _features AND NOT "direct2d" IN_LIST _features)
        target_link_options(${target} INTERFACE "LINKER:--defsym=_ZN31QWindowsDirectWriteFontDatabaseC1Ev=abort")
    endif()
endfunction()

# lumo-<version>-win64.zip: the two programs and the help text in one folder, ready to be
# unpacked where the operator may write (the settings file and the list file go beside lumo.exe).
function(lumo_add_windows_zip)
    set(_name lumo-${PROJECT_VERSION}-win64)
    set(_stage ${CMAKE_BINARY_DIR}/zip/${_name})
    set(_zip ${CMAKE_BINARY_DIR}/${_name}.zip)
    add_custom_command(OUTPUT ${_zip}
        COMMAND ${CMAKE_COMMAND} -E rm -rf ${CMAKE_BINARY_DIR}/zip
        COMMAND ${CMAKE_COMMAND} -E make_directory ${_stage}
        COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:lumo> $<TARGET_FILE:lumo-convert>
                ${PROJECT_SOURCE_DIR}/resources/hilfe.txt ${_stage}
        COMMAND ${CMAKE_COMMAND} -E rm -f ${_zip}
        COMMAND ${CMAKE_COMMAND} -E chdir ${CMAKE_BINARY_DIR}/zip
                ${CMAKE_COMMAND} -E tar cf ${_zip} --format=zip ${_name}
        DEPENDS lumo lumo-convert ${PROJECT_SOURCE_DIR}/resources/hilfe.txt
        COMMENT "Packing ${_name}.zip")
    add_custom_target(windows_zip DEPENDS ${_zip})
endfunction()
