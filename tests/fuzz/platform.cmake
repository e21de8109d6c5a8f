# Readers of the files beside the program: the settings file, the help text, the help font.
if(TARGET lumo_platform)
    lumo_add_fuzzer(fuzz_ini SOURCES fuzz_ini.cpp LIBS lumo_platform)
    lumo_add_fuzzer(fuzz_textfile SOURCES fuzz_textfile.cpp LIBS lumo_platform)
    lumo_add_fuzzer(fuzz_helpfont SOURCES fuzz_helpfont.cpp LIBS lumo_platform)
endif()
