# The help window and the settings file of the application.
if(TARGET lumo_app)
    lumo_add_test(test_helpwindow SOURCES test_helpwindow.cpp LIBS lumo_app)
    target_compile_definitions(test_helpwindow PRIVATE
        LUMO_DONATION_URL="${LUMO_DONATION_URL}"
        LUMO_SHIPPED_HELP="${PROJECT_SOURCE_DIR}/resources/hilfe.txt")
    lumo_add_test(test_settings SOURCES test_settings.cpp LIBS lumo_app)
endif()
