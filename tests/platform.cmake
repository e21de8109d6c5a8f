# The platform layer and the list file writer.
lumo_add_test(test_dialogs SOURCES test_dialogs.cpp LIBS lumo_platform)
lumo_add_test(test_ansi SOURCES test_ansi.cpp LIBS lumo_platform)
lumo_add_test(test_textfile SOURCES test_textfile.cpp LIBS lumo_platform)
lumo_add_test(test_inifile SOURCES test_inifile.cpp LIBS lumo_platform)
lumo_add_test(test_helpfont SOURCES test_helpfont.cpp LIBS lumo_platform)
lumo_add_test(test_listfile SOURCES test_listfile.cpp LIBS lumo_table)
