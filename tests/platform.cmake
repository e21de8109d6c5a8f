# The platform layer and the list file writer.
lumo_add_test(test_dialogs SOURCES test_dialogs.cpp LIBS lumo_platform)
lumo_add_test(test_ansi SOURCES test_ansi.cpp LIBS lumo_platform)
# Under Wine the system's code page follows the locale: the code page tests once per page.
if(WIN32 AND CMAKE_CROSSCOMPILING)
    foreach(_page_locale IN ITEMS 1252:de_DE.UTF-8 1250:pl_PL.UTF-8 1251:ru_RU.UTF-8 932:ja_JP.UTF-8 65001:hi_IN.UTF-8)
        string(REPLACE ":" ";" _page_locale ${_page_locale})
        list(GET _page_locale 0 _page)
        list(GET _page_locale 1 _locale)
        add_test(NAME test_ansi_${_page} COMMAND test_ansi systemPage)
        set_tests_properties(test_ansi_${_page} PROPERTIES
            ENVIRONMENT "LUMO_WINE_LOCALE=${_locale};LUMO_ANSI_PAGE=${_page}" TIMEOUT 120 LABELS windows)
    endforeach()
endif()
lumo_add_test(test_textfile SOURCES test_textfile.cpp LIBS lumo_platform)
lumo_add_test(test_inifile SOURCES test_inifile.cpp LIBS lumo_platform)
lumo_add_test(test_helpfont SOURCES test_helpfont.cpp LIBS lumo_platform)
lumo_add_test(test_listfile SOURCES test_listfile.cpp LIBS lumo_table)
