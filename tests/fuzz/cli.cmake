# lumo-convert's handling of input lines, in each input form.
if(TARGET lumo_cli)
    lumo_add_fuzzer(fuzz_cli_lines SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz_cli_lines.cpp LIBS lumo_cli lumo_conversion)
endif()
