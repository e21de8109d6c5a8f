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
function(lumo_include_root target)
    get_filename_component(_folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
    set(_root ${CMAKE_BINARY_DIR}/include/${_folder})
    get_target_property(_sources ${target} SOURCES)
    set(_any FALSE)
    set(_written)
    foreach(_source IN LISTS _sources)
        if(NOT _source MATCHES "\\.h$")
            continue()
        endif()
        get_filename_component(_path ${_source} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
        get_filename_component(_name ${_source} NAME)
        file(CONFIGURE OUTPUT ${_root}/${_folder}/${_name} CONTENT "#include \"${_path}\"\n" @ONLY)
        list(APPEND _written ${_root}/${_folder}/${_name})
        set(_any TRUE)
    endforeach()
    # A header taken out of the sources is no longer published.
    file(GLOB _published ${_root}/${_folder}/*.h)
    foreach(_old IN LISTS _published)
        if(NOT _old IN_LIST _written)
            file(REMOVE ${_old})
        endif()
    endforeach()
    if(NOT _any)
        message(FATAL_ERROR "lumo_include_root: ${target} lists no header among its sources")
    endif()
    target_include_directories(${target} PUBLIC ${_root})
endfunction()
