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

# The resources of a Windows program: the version information that Explorer shows in the file's
# properties (from the project's version), and optionally the program icon and the application
# manifest (lumo.exe).
#   lumo_add_windows_resources(TARGET DESCRIPTION text [ICON file.ico] [MANIFEST file.manifest.in])
set(LUMO_COPYRIGHT "Copyright (C) 2026 Moravek" CACHE STRING "Copyright line of the Windows programs' version information")
set(LUMO_COMPANY "Moravek" CACHE STRING "Company name of the Windows programs' version information")
enable_language(RC)
function(lumo_add_windows_resources target)
    cmake_parse_arguments(PARSE_ARGV 1 _arg "" "DESCRIPTION;ICON;MANIFEST" "")
    set(LUMO_RC_FILE_NAME ${target}.exe)
    set(LUMO_RC_INTERNAL_NAME ${target})
    set(LUMO_RC_DESCRIPTION "${_arg_DESCRIPTION}")
    set(LUMO_RC_COPYRIGHT "${LUMO_COPYRIGHT}")
    set(LUMO_RC_COMPANY "${LUMO_COMPANY}")
    set(LUMO_RC_VERSION_DOTS ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0)
    set(LUMO_RC_VERSION_COMMAS ${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},${PROJECT_VERSION_PATCH},0)
    set(LUMO_RC_ICON "")
    set(LUMO_RC_MANIFEST "")
    set(_dir ${CMAKE_BINARY_DIR}/resources/${target})
    set(_depends "")
    if(_arg_ICON)
        # The first icon group is the one Explorer shows for the file.
        set(LUMO_RC_ICON "1 ICON \"${_arg_ICON}\"")
        list(APPEND _depends ${_arg_ICON})
    endif()
    if(_arg_MANIFEST)
        configure_file(${_arg_MANIFEST} ${_dir}/${target}.manifest @ONLY)
        # CREATEPROCESS_MANIFEST_RESOURCE_ID (1), RT_MANIFEST (24)
        set(LUMO_RC_MANIFEST "1 24 \"${_dir}/${target}.manifest\"")
        list(APPEND _depends ${_dir}/${target}.manifest)
    endif()
    configure_file(${PROJECT_SOURCE_DIR}/resources/windows/version.rc.in ${_dir}/${target}.rc @ONLY)
    set_source_files_properties(${_dir}/${target}.rc PROPERTIES OBJECT_DEPENDS "${_depends}")
    target_sources(${target} PRIVATE ${_dir}/${target}.rc)
endfunction()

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

# lumo-<version>-win64.msi: the Windows Installer package of the same files, for a system-wide
# installation into Program Files\lumo with a Start menu entry (msitools' wixl). The installed
# folder is marked, so that lumo keeps each user's files in %APPDATA%\lumo.
function(lumo_add_windows_msi)
    find_program(LUMO_WIXL wixl REQUIRED)
    set(_name lumo-${PROJECT_VERSION}-win64)
    set(_stage ${CMAKE_BINARY_DIR}/msi)
    set(_msi ${CMAKE_BINARY_DIR}/${_name}.msi)
    set(_files ${PROJECT_SOURCE_DIR}/resources/icons/lumo.ico ${PROJECT_SOURCE_DIR}/resources/hilfe.txt
               ${PROJECT_SOURCE_DIR}/resources/lumo-installed.txt)
    # wixl takes the files from beside its source.
    configure_file(${PROJECT_SOURCE_DIR}/resources/windows/lumo.wxs.in ${_stage}/lumo.wxs @ONLY)
    add_custom_command(OUTPUT ${_msi}
        COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:lumo> $<TARGET_FILE:lumo-convert> ${_files} ${_stage}
        COMMAND ${LUMO_WIXL} --arch x64 --output ${_msi} ${_stage}/lumo.wxs
        DEPENDS lumo lumo-convert ${_stage}/lumo.wxs ${_files}
        COMMENT "Building ${_name}.msi")
    add_custom_target(windows_msi DEPENDS ${_msi})
endfunction()
