# Each library publishes its own headers, and only those, under the name of its folder:
# "conversion/fields.h", "window/formhexdinzk.h". A library sees the headers of the libraries it
# links and no others, so an include against the layers' direction (conversion <- platform <-
# table <- window <- app; lumo-convert on the conversions only) fails to compile instead of
# quietly tying the layers together.
#
# lumo_include_root(TARGET) gives TARGET a folder of its own in the build tree,
# include/<folder>/<folder>/, with one forwarding header for each header among its sources,
# and makes include/<folder> its public include path. The forwarding headers are written at
# configure time and only when they change; a new header is a line in the library's sources,
# as a new source file is.
#
# The headers named after PRIVATE are the library's own helpers: they go into a root of their own,
# include/<folder>_private/<folder>/, on the library's private include path only, so that they are
# included by the same name inside the library and cannot be included from outside it.
function(lumo_include_root target)
    cmake_parse_arguments(_arg "" "" "PRIVATE" ${ARGN})
    get_filename_component(_folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
    set(_root ${CMAKE_BINARY_DIR}/include/${_folder})
    set(_private_root ${CMAKE_BINARY_DIR}/include/${_folder}_private)
    get_target_property(_sources ${target} SOURCES)
    set(_any FALSE)
    set(_written)
    foreach(_source IN LISTS _sources)
        if(NOT _source MATCHES "\\.h$")
            continue()
        endif()
        get_filename_component(_path ${_source} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
        get_filename_component(_name ${_source} NAME)
        if(_name IN_LIST _arg_PRIVATE)
            set(_forward ${_private_root}/${_folder}/${_name})
        else()
            set(_forward ${_root}/${_folder}/${_name})
            set(_any TRUE)
        endif()
        file(CONFIGURE OUTPUT ${_forward} CONTENT "#include \"${_path}\"\n" @ONLY)
        list(APPEND _written ${_forward})
    endforeach()
    # A header taken out of the sources, or made private, is no longer published.
    file(GLOB _published ${_root}/${_folder}/*.h ${_private_root}/${_folder}/*.h)
    foreach(_old IN LISTS _published)
        if(NOT _old IN_LIST _written)
            file(REMOVE ${_old})
        endif()
    endforeach()
    if(NOT _any)
        message(FATAL_ERROR "lumo_include_root: ${target} lists no public header among its sources")
    endif()
    target_include_directories(${target} PUBLIC ${_root})
    if(_arg_PRIVATE)
        target_include_directories(${target} PRIVATE ${_private_root})
    endif()
endfunction()
