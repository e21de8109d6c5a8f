# The converter window, driven in the offscreen platform.
if(TARGET lumo_window)
    lumo_add_test(test_window SOURCES test_window.cpp test_window_fixture.h LIBS lumo_window)
    lumo_add_test(test_window_table SOURCES test_window_table.cpp test_window_fixture.h LIBS lumo_window)
    target_include_directories(test_window PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
    target_include_directories(test_window_table PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
endif()
# The window with the help window and the files beside the program.
if(TARGET lumo_app)
    lumo_add_test(test_window_files SOURCES test_window_files.cpp test_window_fixture.h LIBS lumo_app)
    target_include_directories(test_window_files PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
    target_compile_definitions(test_window_files PRIVATE LUMO_DONATION_URL="${LUMO_DONATION_URL}")
endif()
