# lumo-convert: the entry function on in-memory streams, and the built program through a pipe.
if(TARGET lumo_cli)
    lumo_add_test(test_cli SOURCES test_cli.cpp LIBS lumo_cli lumo_conversion)
    target_compile_definitions(test_cli PRIVATE LUMO_CONVERT="$<TARGET_FILE:lumo-convert>"
                                                LUMO_VERSION="${PROJECT_VERSION}")
    add_dependencies(test_cli lumo-convert)
endif()
