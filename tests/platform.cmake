# The platform layer, the list file writer and the settings file.
lumo_add_test(test_dialogs SOURCES test_dialogs.cpp LIBS lumo_platform)
lumo_add_test(test_ansi SOURCES test_ansi.cpp LIBS lumo_platform)
lumo_add_test(test_textfile SOURCES test_textfile.cpp LIBS lumo_platform)
lumo_add_test(test_inifile SOURCES test_inifile.cpp LIBS lumo_platform)
lumo_add_test(test_helpfont SOURCES test_helpfont.cpp LIBS lumo_platform)
lumo_add_test(test_listfile SOURCES test_listfile.cpp LIBS lumo_table)
# The settings file, built from its source while the application library grows.
lumo_add_test(test_settings SOURCES test_settings.cpp ${PROJECT_SOURCE_DIR}/src/app/settings.cpp LIBS lumo_platform)
target_include_directories(test_settings PRIVATE ${PROJECT_SOURCE_DIR}/src)
