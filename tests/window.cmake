# The converter window, driven in the offscreen platform.
if(TARGET lumo_window)
    lumo_add_test(test_window SOURCES test_window.cpp test_window_fixture.h LIBS lumo_window)
    lumo_add_test(test_window_table SOURCES test_window_table.cpp test_window_fixture.h LIBS lumo_window)
    foreach(t test_window test_window_table)
        target_include_directories(${t} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
    endforeach()
endif()
